#pragma once
// A stand-in for the hub that records every member the main window calls by
// name, as "Member(arg, ...)": the main window shows as "main", another
// window by its name, nothing as "Nothing", texts in quotes.
#include <QObject>
#include <functional>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace brindle::test {

class RecordingHub : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWidget* pubActiveForm READ pubActiveForm)

public:
    QStringList calls;
    QPointer<QWidget> mainWindow;
    QPointer<QWidget> activeForm;
    // What Unloader answers through Cancel, and a hook it runs first (the
    // exit sequence unloading windows).
    int cancelExit = 0;
    std::function<void()> onUnloader;

    QWidget* pubActiveForm() const { return activeForm; }

public slots:
    void ClickMenuFile(QWidget* f) { record("ClickMenuFile", f); }
    void ClickMenuFileNew(QWidget* f) { record("ClickMenuFileNew", f); }
    void ClickMenuFileOpen(QWidget* f) { record("ClickMenuFileOpen", f); }
    void ClickMenuFileSave(QWidget* f) { record("ClickMenuFileSave", f); }
    void ClickMenuFileSaveAs(QWidget* f) { record("ClickMenuFileSaveAs", f); }
    void ClickMenuFileSelectPrinter(QWidget* f) { record("ClickMenuFileSelectPrinter", f); }
    void ClickMenuFilePrint(QWidget* f) { record("ClickMenuFilePrint", f); }
    void ClickMenuFileDevPrint(QWidget* f) { record("ClickMenuFileDevPrint", f); }
    void ClickMenuFileExit(QWidget* f) { record("ClickMenuFileExit", f); }
    void ClickMenuFormat(QWidget* f) { record("ClickMenuFormat", f); }
    void ClickMenuFormatBold(QWidget* f) { record("ClickMenuFormatBold", f); }
    void ClickMenuFormatUnderline(QWidget* f) { record("ClickMenuFormatUnderline", f); }
    void ClickMenuSelectFarBarFront(QWidget* f) { record("ClickMenuSelectFarBarFront", f); }
    void ClickMenuSelectFarBarBack(QWidget* f) { record("ClickMenuSelectFarBarBack", f); }
    void ClickMenuSelectFarBarRider(QWidget* f) { record("ClickMenuSelectFarBarRider", f); }
    void ClickMenuSelectFarBarAddendum(QWidget* f) { record("ClickMenuSelectFarBarAddendum", f); }
    void ClickMenuSelectFarResRider(QWidget* f) { record("ClickMenuSelectFarResRider", f); }
    void ClickMenuFormSingle0(qint16 i, QWidget* f) { record("ClickMenuFormSingle0", i, f); }
    void ClickMenuTools(QWidget* f) { record("ClickMenuTools", f); }
    void ClickMenuToolsStrikeout(QWidget* f) { record("ClickMenuToolsStrikeout", f); }
    void ClickMenuToolsInsertSymbolDegree() { calls << QStringLiteral("ClickMenuToolsInsertSymbolDegree()"); }
    void ClickMenuToolsInsertSymbolSection() { calls << QStringLiteral("ClickMenuToolsInsertSymbolSection()"); }
    void ClickMenuToolsSetUserPreferences(QWidget* f) { record("ClickMenuToolsSetUserPreferences", f); }
    void ClickMenuToolsGenerate(QWidget* f) { record("ClickMenuToolsGenerate", f); }
    void ClickMenuToolsWeb(QWidget* f) { record("ClickMenuToolsWeb", f); }
    void ClickMenuToolsSubMenu(qint16 i, QWidget* f) { record("ClickMenuToolsSubMenu", i, f); }
    void ClickMenuDevToolsEditBackground(QWidget* f) { record("ClickMenuDevToolsEditBackground", f); }
    void ClickMenuDevToolsCancelEditBackground(QWidget* f) { record("ClickMenuDevToolsCancelEditBackground", f); }
    void ClickMenuDevToolsCreateFormUntitledFile(QWidget* f) { record("ClickMenuDevToolsCreateFormUntitledFile", f); }
    void ClickMenuDevToolsSaveToFactoryDefault(QWidget* f) { record("ClickMenuDevToolsSaveToFactoryDefault", f); }
    void ClickMenuDevToolsSubMenu(qint16 i, QWidget* f) { record("ClickMenuDevToolsSubMenu", i, f); }
    void ClickMenuHelpContents(QWidget* f) { record("ClickMenuHelpContents", f); }
    void ClickMenuHelpHelpfulTips(QWidget* f) { record("ClickMenuHelpHelpfulTips", f); }
    void ClickMenuHelpContact(QWidget* f) { record("ClickMenuHelpContact", f); }
    void ClickMenuHelpAbout(QWidget* f) { record("ClickMenuHelpAbout", f); }
    void SelectMenu(qint16 set, qint16 index) {
        calls << QStringLiteral("SelectMenu(%1, %2)").arg(set).arg(index);
    }
    void SelectForm(QWidget* oldForm, const QVariant& newForm, const QString& caption) {
        calls << QStringLiteral("SelectForm(%1, \"%2\", \"%3\")").arg(who(oldForm), newForm.toString(), caption);
    }
    void Unloader(qint16& Cancel, QWidget* MyForm) {
        calls << QStringLiteral("Unloader(%1)").arg(who(MyForm));
        if (onUnloader) onUnloader();
        Cancel = static_cast<qint16>(cancelExit);
    }

private:
    QString who(const QWidget* w) const {
        if (!w) return QStringLiteral("Nothing");
        return w == mainWindow ? QStringLiteral("main") : w->objectName();
    }
    void record(const char* member, const QWidget* f) {
        calls << QStringLiteral("%1(%2)").arg(QString::fromLatin1(member), who(f));
    }
    void record(const char* member, int index, const QWidget* f) {
        calls << QStringLiteral("%1(%2, %3)").arg(QString::fromLatin1(member)).arg(index).arg(who(f));
    }
};

}  // namespace brindle::test
