/*
 * Runs menu and tool bar commands on a window handed in as a plain QWidget, casting to
 * StatementForm only where the form's own routines are needed. CALCULATE, PAYEES and a closing
 * from code go through ValidateFirst before they act. Tool bar keys are turned into menu entry
 * names and run by the form's menu, so a button and its menu entry take one path. The replaceable
 * link routine is kept here, while the totals and the host are reached through Module1 and host().
 */
#include "statement/shell/FormCommands.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/HostContract.h"
#include "host/windows/frmTip.h"
#include "platform/controls/ActiveControl.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/LinkedLines.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"
#include "statement/shell/StatementForm.h"

#include <QStringBuilder>
#include <QWidget>

namespace brindle::ledra {
namespace {

// Automation error: the object the closing reached is gone.
constexpr int kFormLibraryDisconnected = 440;

// Held as a local static so that it exists from the first call on, even one made during static
// initialisation. An empty routine means the built-in LinkTest.
LinkRoutine& installedLinkRoutine() {
    static LinkRoutine routine;
    return routine;
}

// May return nullptr when nothing has the focus. ValidateFirst, PAYEES and LineDescrip use this
// same lookup, so they agree on which box is meant.
QObject* commandFocusedBox(QWidget* form) {
    if (auto* statement = qobject_cast<StatementForm*>(form)) return statement->ActiveControl();
    return vbctl::activeControl(form);
}

// The file's payee list of the statement's totals; nullptr while there are
// no totals.
QObject* filePayeeList() {
    // PayeesCommand calls this inside its try, so a failure to read FilePayees ends there.
    QObject* totals = Module1().HudTotals.get();
    return totals ? objectOf(getRequired(totals, u"FilePayees")) : nullptr;
}

}  // namespace

bool ValidateFirst(QWidget* form) { return ValidateActiveControl(form, commandFocusedBox(form)); }

// ---- CALCULATE and PAYEES ------------------------------------------------------

void setLinkRoutine(LinkRoutine routine) { installedLinkRoutine() = std::move(routine); }

// An installed routine decides alone and is asked even when box is nullptr; without one, no box
// counts as not linked. Setting an empty routine brings LinkTest back.
bool FocusedBoxLinked(QWidget* form, QObject* box) {
    if (installedLinkRoutine()) return installedLinkRoutine()(form, box);
    return box && LinkTest(box);
}

void CalculateCommand(QWidget* form) {
    auto* statement = qobject_cast<StatementForm*>(form);
    if (!statement) return;
    // Cleared before the validation, which may set it again. A True left from an earlier command
    // would make the check below drop this one.
    statement->setWorksheetAnswered(false);
    if (!ValidateFirst(form)) return;
    // The box's validation asked "Worksheet In Use" and has dealt with the
    // worksheet itself: the command opens no second one.
    if (statement->WorksheetAnswered()) return;
    bool cancel = false;
    statement->CalculateRoutine(cancel);
}

void PayeesCommand(QWidget* form) {
    if (!ValidateFirst(form)) return;
    // Looked up after the validation, so the command acts on the box that has the focus by then.
    QObject* box = commandFocusedBox(form);
    if (FocusedBoxLinked(form, box)) {
        ledra::MsgBox(QStringLiteral("A payee cannot be entered for this item since it is linked to an offsetting "
                                     "entry on the other side of the settlement statement. It is not a disbursement"),
                      vbInformation, QStringLiteral("Selected Entry Cannot Have a Payee"));
        return;
    }
    try {
        // Without totals the command ends with no message. The link test above stands outside this
        // try, so its failures reach the caller.
        if (QObject* payees = filePayeeList()) callRequired(payees, u"MenuPayees", {box});
    } catch (...) {
        // The payees dialog reports what it has to say itself.
    }
}

// ---- Tool bar --------------------------------------------------------------------

bool ToolbarSavesAs() {
    try {
        HostContract& h = host();
        // Nine characters take in the dot: "Untitled.hud" gives "UNTITLED." and matches, while
        // "Untitled2.hud" gives "UNTITLED2" and does not.
        const bool untitled = h.OpenFile().toUpper().left(9) == QLatin1String("UNTITLED.");
        return untitled || !h.FileChanged();
    } catch (...) {
        return true;
    }
}

void ToolbarButtonCommand(QWidget* form, const QString& key) {
    try {
        // Stays null for a key that is not listed, which ends the command below. Keys are compared
        // with their case, so "save" does nothing.
        const char* entry = nullptr;
        if (key == QLatin1String("New"))
            entry = "mnuFileNew";
        else if (key == QLatin1String("Open"))
            entry = "mnuFileOpen";
        else if (key == QLatin1String("Print"))
            entry = "mnuFilePrint";
        else if (key == QLatin1String("Save"))
            entry = ToolbarSavesAs() ? "mnuFileSaveAs" : "mnuFileSave";
        if (!entry) return;
        auto* statement = qobject_cast<StatementForm*>(form);
        if (statement) statement->runMenuEntry(QString::fromLatin1(entry));
    } catch (...) {
        // A tool bar command that fails ends quietly; the command reports
        // what it has to say itself.
    }
}

// ---- Help --------------------------------------------------------------------------

void OpenQuickStartGuide() {
    try {
        const QString folder = host().ProgDir();
        // The file is found whatever the case of its name, which matters on file systems that tell
        // case apart. Both failures below are raised as errors so that the one handler words the
        // message.
        const QString path = files::findCaseInsensitive(folder, QStringLiteral("hudquickstart.pdf"));
        if (!files::isFile(path))
            raiseVb(vberr::FileNotFound, QStringLiteral("The quick start guide is not installed: ") + path);
        if (!ui().openWithDesktop(path))
            raiseVb(vberr::PathFileAccess, QStringLiteral("No program could open ") + path);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("Unable to load PDF file. ") % f.description % QStringLiteral(" Error no. ") %
                          QString::number(f.number),
                      vbExclamation, QStringLiteral("Error"));
    }
}

void ShowHelpfulTips() {
    // The window lives on the stack, which works because the modal call returns only once it is
    // closed.
    frmTip tips(frmTip::Variant::Ledra);
    commandwindows::showModal(&tips);
}

// ---- Developer items -----------------------------------------------------------

void ShowLineDescription(QWidget* form, bool pageTwo) {
    // Page 2 works from the focused box and ends here; page 1 below asks for a name and reads the
    // registry record.
    if (pageTwo) {
        QObject* box = commandFocusedBox(form);
        if (!box) return;
        // The keyboard in no box of a line: nothing to describe.
        const CallResult named = getOptional(box, u"ztName");
        if (!named.done()) return;
        const QString ztName = named.value.toString();
        const QString line = LineNumberOfControl(ztName, box->objectName(), host().IndexNo(box));
        ledra::MsgBox(line + QLatin1Char(' ') + LineDescriptionOfControl(ztName), vbOKOnly);
        return;
    }
    // No value means the user cancelled; that and a blank entry both end the command quietly.
    const std::optional<QString> typed = ui().inputBox(QStringLiteral("Enter ztName"));
    if (!typed || typed->trimmed().isEmpty()) return;
    const QString name = typed->trimmed();
    const std::shared_ptr<clsField> record = FindField(name);
    if (!record) {
        ledra::MsgBox(QStringLiteral("No field of the statement is named ") + name + QLatin1Char('.'), vbOKOnly);
        return;
    }
    ledra::MsgBox(QStringLiteral("Key: ") % record->Key % QStringLiteral(" PayeeInfo: ") % record->PayeeInfo, vbOKOnly);
    // PayeeInfo is either "True" in any case, when the payee is looked up under this field's own
    // name, or the name to look it up under. With PayeeInfo "True" field A uses A; with "B" it
    // uses B.
    const QString payee =
        record->PayeeInfo.toUpper() == QLatin1String("TRUE") ? PayeeNameOf(name) : PayeeNameOf(record->PayeeInfo);
    ledra::MsgBox(LineNumberOfField(name) % QLatin1Char(' ') % LineDescriptionOfField(name) % QLatin1Char(' ') %
                      record->DisbursementType % QLatin1Char(' ') % payee % QLatin1Char(' ') % record->RelatedCheckBox,
                  vbOKOnly);
}

// ---- Closing ---------------------------------------------------------------------

bool CloseRefused(QWidget* form) {
    try {
        // The host's own closings (the end of the program, forms it lets
        // go) take the box in use as it stands: checking it would store its
        // text and write its linked lines into forms already gone.
        if (host().OkToUnload()) return false;
        if (!ValidateFirst(form)) return true;
        // The unloader sets this through its reference to keep the window; left False, the closing
        // goes on.
        bool cancel = false;
        host().Unloader(cancel, form);
        return cancel;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        // Both failure paths answer False, so an error while closing does not keep the window
        // open. This one is silent because the object is already gone.
        if (f.number == kFormLibraryDisconnected) return false;
        ledra::MsgBox(QString::number(f.number) % QLatin1Char(' ') % f.description %
                          QStringLiteral(" occurred in accessing a form dll. If you experience program or data errors, "
                                         "you may need to reinstall this software and the form selected. If that does "
                                         "not help, contact technical support."),
                      vbOKOnly);
        return false;
    }
}

}  // namespace brindle::ledra
