#pragma once
// The status bar of the program's windows: the main window's, and that of a
// data-entry form that stands as a window of its own.
#include <QDateTime>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTimer>

class QLabel;

namespace brindle {

// The status bar `sbStatusBar`. A text written to SimpleText shows at
// once in place of the panels; an empty text brings the three panels back:
// "Status", the date (mm/dd/yyyy) and the time, kept current.
class StatusBar : public QStatusBar {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "StatusBar")
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE setSimpleText)

public:
    explicit StatusBar(QWidget* parent = nullptr);

    QString SimpleText() const { return m_simpleText; }
    void setSimpleText(const QString& text);

    // The panels' texts, left to right.
    QStringList panelTexts() const;
    // Shows this moment in the date and time panels.
    void showDateTime(const QDateTime& now);

private:
    QLabel* m_status;
    QLabel* m_date;
    QLabel* m_time;
    QTimer m_clock;
    QString m_simpleText;
};

}  // namespace brindle
