/*
 * Answers the markup code's calls by passing them on to the hub, the hub's print object, the
 * per-user settings or a free function. Nothing is cached here: each call asks again, so a change
 * made elsewhere in the hub is seen by the next one. The work left to this layer is small:
 * narrowing a number, joining version parts, and filling in the program directory or application
 * title that the interface does not ask for.
 */
#include "host/print/HubMarkupHost.h"

#include "host/commands/StrikeOutLines.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/print/clsPrint.h"
#include "platform/controls/VbControls.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

namespace brindle {

// The result of PrintSubs is used without a test here and in the four members that follow, so the
// hub must have its print object before markup runs.
QObject* HubMarkupHost::printControl() { return m_hub.PrintSubs()->vsP(); }
int HubMarkupHost::numberOfPages() const { return m_hub.PrintSubs()->NumberOfPages(); }
void HubMarkupHost::setNumberOfPages(int value) { m_hub.PrintSubs()->setNumberOfPages(value); }
int HubMarkupHost::startingLineNo() const { return m_hub.PrintSubs()->StartingLineNo(); }
// The value is narrowed to 16 bits on the way, so it has to lie between -32768 and 32767.
void HubMarkupHost::setStartingLineNo(int value) { m_hub.PrintSubs()->setStartingLineNo(static_cast<qint16>(value)); }
bool HubMarkupHost::isExe() const { return m_hub.IsExe(); }
bool HubMarkupHost::farBarFar() const { return m_hub.FarBarFar(); }
QString HubMarkupHost::loadedPage() const { return m_hub.LoadedPage(); }
void HubMarkupHost::setLoadedPage(const QString& value) { m_hub.setLoadedPage(value); }
bool HubMarkupHost::lineNumberingOn() const { return m_hub.LineNumberingOn(); }
void HubMarkupHost::setLineNumberingOn(bool value) { m_hub.setLineNumberingOn(value); }
bool HubMarkupHost::lineNumbering() const { return m_hub.LineNumbering(); }
bool HubMarkupHost::startNum() const { return m_hub.StartNum(); }
void HubMarkupHost::setStartNum(bool value) { m_hub.setStartNum(value); }
CollectionPtr HubMarkupHost::newLines() const { return m_hub.NewLines(); }
void HubMarkupHost::setNewLines(CollectionPtr lines) { m_hub.setNewLines(std::move(lines)); }
CollectionPtr HubMarkupHost::xoLines() const { return m_hub.XOLines(); }
void HubMarkupHost::setXOLines(CollectionPtr lines) { m_hub.setXOLines(std::move(lines)); }
// A reference to the hub's own object, not a copy: cmd::saveFont stores the font size through it
// and cmd::restoreFont reads it back in a separate call.
markup::RunState& HubMarkupHost::runState() { return m_hub.markupRunState(); }

bool HubMarkupHost::boldIt() const { return m_hub.BoldIt(); }
bool HubMarkupHost::showFar() const { return m_hub.ShowFar(); }
bool HubMarkupHost::reverseTitle() const { return m_hub.ReverseTitle(); }
bool HubMarkupHost::marburyEdition() const { return MarburyEdition; }
QString HubMarkupHost::myCourier() const { return m_hub.MyCourier(); }

// Without an active form the name is empty. The "x" command, which stops for names ending in "PF",
// then goes on to draw its box.
QString HubMarkupHost::activeFormName() const {
    return m_hub.pubActiveForm() ? vbctl::formName(m_hub.pubActiveForm()) : QString();
}

QString HubMarkupHost::myValue(const QString& field, const QString& form, QObject* printWindow) {
    return m_hub.MyValue(field, form, printWindow);
}

QString HubMarkupHost::textFieldPrintValue(const QString& field, const QString& value) {
    return m_hub.TextFieldPrintValue(field, value);
}

QString HubMarkupHost::progDir() const { return m_hub.ProgDir(); }

// The parts are joined without separators, so 4, 2 and 7 give "427". The text cannot be split
// again with certainty: 1, 12, 3 and 11, 2, 3 both give "1123".
QString HubMarkupHost::versionDigits() const {
    return QString::number(BRINDLE_VERSION_MAJOR) + QString::number(BRINDLE_VERSION_MINOR) +
           QString::number(BRINDLE_VERSION_PATCH);
}

// All three settings members pass the hub's title as the application name, so a saved value is
// looked up in the same place only while that title stays the same.
QString HubMarkupHost::getSetting(const QString& section, const QString& key, const QString& defaultValue) {
    return PerUserSettings::instance().GetSetting(m_hub.MyAppTitle(), section, key, defaultValue);
}

void HubMarkupHost::saveSetting(const QString& section, const QString& key, const QString& value) {
    PerUserSettings::instance().SaveSetting(m_hub.MyAppTitle(), section, key, value);
}

void HubMarkupHost::deleteSection(const QString& section) {
    PerUserSettings::instance().DeleteSection(m_hub.MyAppTitle(), section);
}

// The MsgBox called here is the free function; its name differs from this member's only in case,
// so the call does not recurse.
int HubMarkupHost::msgBox(const QString& prompt, int style, const QString& title) { return MsgBox(prompt, style, title); }

QObject* HubMarkupHost::formFromString(const QString& name) { return m_hub.FormFromString(name); }

QString HubMarkupHost::pageFileDate(const QString& pageName) { return m_hub.PageFileDate(pageName); }

QString HubMarkupHost::fileToString(const QString& path) { return m_hub.FileToString(path); }

QString HubMarkupHost::pagePicture(const QString& baseName) {
    return strikeout::findPagePicture(m_hub.ProgDir(), baseName);
}

// The hub's UserLogo takes a third argument that the interface has no place for. It gets a local
// 0, and anything left in that variable is dropped.
void HubMarkupHost::userLogo(QObject* control, QObject* window) {
    qint16 lineWidth = 0;
    m_hub.UserLogo(control, window, lineWidth);
}

void HubMarkupHost::printFormTitleBlock(QObject* control, QObject* window) {
    m_hub.PrintFormTitleBlock(control, window);
}

}  // namespace brindle
