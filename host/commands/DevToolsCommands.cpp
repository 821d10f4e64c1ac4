// The developer's commands: the print window in editor mode, background
// text editing, the per-form default files, the run-time developer items
// and the colouring of print codes. None of them does anything outside
// developer mode; the menu builder hides their menus there as well.
#include "platform/ui/Hourglass.h"
#include "host/hub/MdiPlacement.h"
#include "host/hub/FormSubs.h"
#include "host/hub/HubHooks.h"
#include "host/commands/CommandWindows.h"
#include "host/menus/clsMenuItem.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextEdit>

namespace brindle {
namespace {

// A hub member another part of the program provides: a missing member is
// no error (that part is not there), a failing one reaches the caller.
void callHubMember(FormSubs* hub, QStringView member) {
    const CallResult r = callByName(hub, member);
    if (r.failed()) throw r.error();
}

// The box's text on the default printer, one paragraph per line. An empty
// box prints nothing.
void printText(const QString& text) {
    if (text.isEmpty()) return;
    PrintDocument doc;
    doc.setPreview(false);
    doc.StartDoc();
    for (const QString& line : text.split(u'\n')) doc.setParagraph(line);
    doc.EndDoc();
}

}  // namespace

void FormSubs::ClickMenuFileDevPrint(QWidget* MyForm) {
    if (IsExe()) return;
    QWidget* active = pubActiveForm();
    if (MyCancel(OldVal(), active)) return;
    Hourglass hourglass;
    // The developer print window of picture-fill forms; one made for this
    // request goes when the command is done.
    commandwindows::NamedWindow devPrintWindow;
    QWidget* picFillWindow = nullptr;
    int step = 1;
    try {
        step = 2;
        QWidget* window = nullptr;
        if (MyForm && vbctl::formName(MyForm).endsWith(QLatin1String("PF"))) {
            devPrintWindow = commandwindows::findWindow(QStringLiteral("frmPrintFarRes"));
            window = devPrintWindow.widget();
            if (!window) raiseVb(91);
            letRequired(window, u"PicFill", true);
            picFillWindow = window;
        } else {
            if (!active) raiseVb(91);
            const CallResult r = getByName(active, u"PrinterForm");
            if (!r.done()) throw r.error();
            window = qobject_cast<QWidget*>(objectOf(r.value));
            if (!window) raiseVb(91);
        }
        step = 3;
        letRequired(window, u"EditorMode", true);
        callRequired(window, u"Preprocess");
        if (mdi::isMdiChild(active)) {
            commandwindows::showModeless(window);
            // Left open: a window made for this request goes when closed.
            if (devPrintWindow.owned()) {
                devPrintWindow.release();
                window->setAttribute(Qt::WA_DeleteOnClose);
            }
        } else {
            commandwindows::showModal(window);
        }
        step = 4;
        if (picFillWindow) letRequired(picFillWindow, u"PicFill", false);
        picFillWindow = nullptr;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        // The print window serves picture-fill forms only while this runs.
        if (picFillWindow) letOptional(picFillWindow, u"PicFill", false);
        MsgBox(QStringLiteral("Unfortunately, your system is not properly set up for printing with this "
                              "application. Error type: CBD. Error No. ") +
                   QString::number(f.number) + QLatin1Char(' ') + f.description + QStringLiteral(" Line: ") +
                   QString::number(step),
               vbCritical, QStringLiteral("Error"));
    }
}

void FormSubs::ClickMenuDevToolsEditBackground(QWidget* /*MyForm*/) {
    if (IsExe()) return;
    if (MyCancel(OldVal(), pubActiveForm())) return;
    setMyBackDoor(true);   // stays on for the rest of the run
    callHubMember(this, u"EditBackground");
}

void FormSubs::ClickMenuDevToolsCancelEditBackground(QWidget* /*MyForm*/) {
    if (IsExe()) return;
    if (MyCancel(OldVal(), pubActiveForm())) return;
    callHubMember(this, u"EditBackGroundCancel");
}

void FormSubs::ClickMenuDevToolsCreateFormUntitledFile(QWidget* /*MyForm*/) {
    if (IsExe()) return;
    // The command works on the active form: the main window alone has none.
    if (!pubActiveForm()) return;
    if (MyCancel(OldVal(), pubActiveForm())) return;
    try {
        CreateFormUntitledFile(pubActiveForm(), QString());
    } catch (...) {
        // CreateFormUntitledFile reports its own failures; nothing else is.
    }
}

void FormSubs::ClickMenuDevToolsSaveToFactoryDefault(QWidget* /*MyForm*/) {
    if (IsExe()) return;
    // The command works on the active form: the main window alone has none.
    if (!pubActiveForm()) return;
    if (MyCancel(OldVal(), pubActiveForm())) return;
    try {
        QWidget* form = pubActiveForm();
        if (!form) raiseVb(vberr::ObjectRequired);
        const QString name = vbctl::formName(form);
        const QByteArray untitled = files::readAll(files::findCaseInsensitive(ProgDir(), name + QStringLiteral(".unt")));
        files::writeAllAtomic(files::findCaseInsensitive(ProgDir(), name + QStringLiteral(".sys")), untitled);
    } catch (...) {
        MsgBox(QStringLiteral("The program was unable to restore Untitled from the factory default file. Instead, "
                              "you can make changes to your current Untitled file through the user preferences "
                              "screen or reinstall this software."),
               vbExclamation, QStringLiteral("Restore Error"));
        return;
    }
    MsgBox(QStringLiteral("The Untitled file (for the current active form only) has been saved to the factory default."),
           vbInformation, QStringLiteral("Factory Default File"));
}

void FormSubs::ClickMenuDevToolsWorkbench(QWidget* /*MyForm*/) {
    if (IsExe()) return;
    try {
        commandwindows::NamedWindow workbench = commandwindows::makeWindow(QStringLiteral("frmPrint"));
        QWidget* window = workbench.widget();
        if (!window) raiseVb(vberr::CantCreateObject);
        hubhooks::prepareWorkbench(*this, window);
        callRequired(window, u"Preprocess", {false});
        commandwindows::showModal(window);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(f.description + QStringLiteral(" Error Number: ") + QString::number(f.number), vbExclamation,
               QStringLiteral("Error"));
    }
}

void FormSubs::ClickMenuDevToolsSubMenu(qint16& MyIndex, QWidget* /*MyForm*/) {
    if (IsExe()) return;
    if (MyCancel(OldVal(), pubActiveForm())) return;
    int step = 1;
    try {
        if (Brindle()) return;
        step = 2;
        // Element 0 is the design-time separator: "GenXO Lines" has an index
        // only once the menu builder has appended it.
        const qint16 genXO = MenuIndexes().GenXOIndex;
        if (genXO > 0 && MyIndex == genXO) GenLNSfile();
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("Error CMDTSM ") + kCrLf + errorTail(f.description, f.number, step), vbExclamation,
               QStringLiteral("Error CMTSM"));
    }
}

void FormSubs::MarkDevPrintCodes(QObject* MyRtf, bool PrintIt) {
    if (IsExe()) return;
    auto* box = qobject_cast<QTextEdit*>(MyRtf);
    if (!box) raiseVb(vberr::NoSuchMember);
    const QString text = box->toPlainText();
    // Each code is ^command^argument^: the first and the third caret enclose it.
    const QColor colours[] = {OleColor(0xFF).toQColor(), OleColor(0xFF0000).toQColor()};
    int codes = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype first = text.indexOf(u'^', from);
        if (first < 0) break;
        const qsizetype second = text.indexOf(u'^', first + 1);
        const qsizetype third = second < 0 ? -1 : text.indexOf(u'^', second + 1);
        if (third < 0) break;
        QTextCursor cursor(box->document());
        cursor.setPosition(static_cast<int>(first));
        cursor.setPosition(static_cast<int>(third + 1), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(colours[codes % 2]);
        cursor.mergeCharFormat(format);
        ++codes;
        from = third + 1;
    }
    if (!PrintIt) return;
    box->setFocus();
    QTextCursor start = box->textCursor();
    start.movePosition(QTextCursor::Start);
    box->setTextCursor(start);
    printText(box->toPlainText());
}

}  // namespace brindle
