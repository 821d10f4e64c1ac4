#pragma once
// A markup host that keeps everything in memory: its own print control,
// settings, page count and line records, a list of the message boxes it was
// asked to show (each answered OK) and forms registered
// by name. For tests, the fuzzer and the benchmark, which print page texts
// without the hub.
#include "host/markup/MarkupHost.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace brindle::markup {

class SimpleMarkupHost : public MarkupHost {
public:
    struct Box {
        QString prompt;
        int style = 0;
        QString title;
    };

    SimpleMarkupHost();
    ~SimpleMarkupHost() override;

    // ---- What a test sets up ----
    void setPrintControl(QObject* control) { m_control = control; }
    void setExe(bool value) { m_isExe = value; }
    void setFarBarFar(bool value) { m_farBarFar = value; }
    void setLineNumbering(bool value) { m_lineNumbering = value; }
    void setReverseTitle(bool value) { m_reverseTitle = value; }
    // The picture pagePicture gives for a base name (letter case ignored).
    void setPagePicture(const QString& baseName, const QString& path);
    // The logo and title-block calls, in order: "UserLogo <window>" and
    // "PrintFormTitleBlock <window>" with the window's object name, after
    // the control's CurrentY as "@<y>".
    const QStringList& logoCalls() const { return m_logoCalls; }
    void setVersionDigits(const QString& value) { m_version = value; }
    void setProgDir(const QString& value) { m_progDir = value; }
    void setBoldIt(bool value) { m_boldIt = value; }
    void setShowFar(bool value) { m_showFar = value; }
    void setMyCourier(const QString& value) { m_courier = value; }
    void setActiveFormName(const QString& value) { m_activeForm = value; }
    void setMarburyEdition(bool value) { m_marbury = value; }
    // The value myValue gives for a field of a form (names in any case); a
    // field without one is empty.
    void setValue(const QString& form, const QString& field, const QString& value);
    // The fields myValue was asked for, as "form..field", in order.
    const QStringList& valuesRead() const { return m_valuesRead; }
    // A form formFromString gives for the name (letter case ignored).
    void addForm(const QString& name, QObject* form);
    // The date pageFileDate gives for a page; a page without one gets ""
    // after a box, as a missing page file does.
    void setPageFileDate(const QString& pageName, const QString& date);
    // The settings, "section/key" -> value, as they stand.
    QHash<QString, QString>& settings() { return m_settings; }
    const QList<Box>& boxes() const { return m_boxes; }
    void clearBoxes() { m_boxes.clear(); }

    // ---- MarkupHost ----
    QObject* printControl() override { return m_control; }
    int numberOfPages() const override { return m_pages; }
    void setNumberOfPages(int value) override { m_pages = value; }
    int startingLineNo() const override { return m_startingLineNo; }
    void setStartingLineNo(int value) override { m_startingLineNo = value; }
    bool isExe() const override { return m_isExe; }
    bool farBarFar() const override { return m_farBarFar; }
    QString loadedPage() const override { return m_loadedPage; }
    void setLoadedPage(const QString& value) override { m_loadedPage = value; }
    bool lineNumberingOn() const override { return m_lineNumberingOn; }
    void setLineNumberingOn(bool value) override { m_lineNumberingOn = value; }
    bool lineNumbering() const override { return m_lineNumbering; }
    bool startNum() const override { return m_startNum; }
    void setStartNum(bool value) override { m_startNum = value; }
    CollectionPtr newLines() const override { return m_newLines; }
    void setNewLines(CollectionPtr lines) override;
    CollectionPtr xoLines() const override { return m_xoLines; }
    void setXOLines(CollectionPtr lines) override;
    RunState& runState() override { return m_run; }
    bool boldIt() const override { return m_boldIt; }
    bool showFar() const override { return m_showFar; }
    bool reverseTitle() const override { return m_reverseTitle; }
    QString myCourier() const override { return m_courier; }
    QString activeFormName() const override { return m_activeForm; }
    bool marburyEdition() const override { return m_marbury; }
    QString myValue(const QString& field, const QString& form, QObject* printWindow) override;
    // The value as it is (no text-field preparation without the hub).
    QString textFieldPrintValue(const QString& field, const QString& value) override;
    QString progDir() const override { return m_progDir; }
    QString versionDigits() const override { return m_version; }
    QString getSetting(const QString& section, const QString& key, const QString& defaultValue) override;
    void saveSetting(const QString& section, const QString& key, const QString& value) override;
    void deleteSection(const QString& section) override;
    int msgBox(const QString& prompt, int style, const QString& title) override;
    QObject* formFromString(const QString& name) override;
    QString pageFileDate(const QString& pageName) override;
    // The file as Windows-1252 text; a missing or unreadable one gives ""
    // after a box naming it.
    QString fileToString(const QString& path) override;
    QString pagePicture(const QString& baseName) override;
    void userLogo(QObject* control, QObject* window) override;
    void printFormTitleBlock(QObject* control, QObject* window) override;

private:
    QPointer<QObject> m_control;
    int m_pages = 0;
    int m_startingLineNo = 0;
    bool m_isExe = true;
    bool m_marbury = false;
    bool m_farBarFar = false;
    QString m_loadedPage;
    bool m_lineNumberingOn = false;
    bool m_startNum = false;
    bool m_lineNumbering = false;
    bool m_reverseTitle = true;
    QHash<QString, QString> m_pictures;
    QStringList m_logoCalls;
    CollectionPtr m_newLines;
    CollectionPtr m_xoLines;
    RunState m_run;
    bool m_boldIt = true;
    bool m_showFar = false;
    QString m_courier = QStringLiteral("Courier New");
    QString m_activeForm;
    QHash<QString, QString> m_values;
    QStringList m_valuesRead;
    QString m_version;
    QString m_progDir;
    QHash<QString, QString> m_settings;
    QList<Box> m_boxes;
    QHash<QString, QPointer<QObject>> m_forms;
    QHash<QString, QString> m_dates;
};

}  // namespace brindle::markup
