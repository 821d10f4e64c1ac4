#pragma once
// Sample forms of the tabbed-form members: a tabbed form with three pages
// and an additional-terms box (the picture-fill sample is SamplePicFill.h).
// They reach the hub only by name, as a form library does.
#include "SamplePlace.h"
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "SamplePicFill.h"


namespace brindle {
class RichTextBox;
class TabStrip;
}

namespace brindle::tabssample {

class frmSampleTabs : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(int TabStripRows MEMBER m_rows)
    Q_PROPERTY(QString ChangedVal MEMBER m_changedVal)
    Q_PROPERTY(int FileChangedCalls MEMBER m_fileChangedCalls)
    Q_PROPERTY(int ClickCount MEMBER m_clicks)

public:
    bool Formchanged() const { return m_formchanged; }
    void setFormchanged(bool changed) { markFormChanged(m_hub, m_formchanged, changed); }
    // `hub` is the object whose members the form calls by name.
    explicit frmSampleTabs(QObject* hub, int tabs = 3, QWidget* parent = nullptr);

    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void FileChanged() { ++m_fileChangedCalls; }
    void activate();

    TabStrip* strip() const { return m_strip; }
    RichTextBox* terms() const { return m_terms; }
    QWidget* backDown() const { return m_backDown; }
    QWidget* frontUp() const { return m_frontUp; }
    // Line limit of the terms box: 0 routes its changes to
    // AddlTermChangeEvent, else to MyRtfAdditionalTermsChange with it.
    void setTermsLines(int lines) { m_termsLines = lines; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_hub;
    TabStrip* m_strip = nullptr;
    RichTextBox* m_terms = nullptr;
    QWidget* m_backDown = nullptr;
    QWidget* m_frontUp = nullptr;
    bool m_formActivated = false;
    bool m_formchanged = false;
    int m_rows = 1;
    QString m_changedVal;
    int m_fileChangedCalls = 0;
    int m_clicks = 0;
    int m_termsLines = 0;
};

}  // namespace brindle::tabssample
