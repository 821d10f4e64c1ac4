#include "statement/shell/StatementCommands.h"

#include "host/commands/CommandWindows.h"
#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayeeAddress.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/print/StatementPrinter.h"

#include <QStringBuilder>
#include <QWidget>

namespace brindle::ledra {

namespace commands {
namespace {

// A new window of a later part of the statement, made by its registered
// maker; VbError 429 while none is installed.
commandwindows::NamedWindow commandWindow(const QString& name) {
    commandwindows::NamedWindow window = commandwindows::makeWindow(name);
    if (!window) raiseVb(vberr::CantCreateObject);
    return window;
}

// The message of a command without one of its own.
void reportFailure(const char* routine) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(QStringLiteral("System Error [") % QLatin1String(routine) % QStringLiteral("]. ") % f.description %
                      QStringLiteral(" Error Number: ") % QString::number(f.number),
                  vbExclamation, QStringLiteral("Error"));
}

QObject* hudTotals() {
    QObject* totals = Module1().HudTotals.get();
    if (!totals) raiseVb(vberr::ObjectNotSet);
    return totals;
}

void refreshTotals() { callRequired(hudTotals(), u"RefreshTotals"); }

// The print document of a print window ("Vp").
QObject* printControlOf(QObject* window) {
    QObject* vp = objectOf(getRequired(window, u"Vp"));
    if (!vp) raiseVb(vberr::ObjectNotSet);
    return vp;
}

// Shows the window modally with the normal pointer: the hourglass covered
// only its making.
void showWithPointer(Hourglass& hourglass, QObject* window) {
    hourglass.restore();
    commandwindows::showModal(window);
}

// The setup window with its members set in the order it reads them.
void showSetup(const QString& caption, bool untitled, bool settlementAgentOnly) {
    commandwindows::NamedWindow setup = commandWindow(QStringLiteral("frmSetup"));
    letRequired(setup.get(), u"UsingUntitledFile", untitled);
    if (settlementAgentOnly) {
        letRequired(setup.get(), u"SetupSettlementAgent", true);
        letRequired(setup.get(), u"Caption", caption);
        setRequired(setup.get(), u"HudForm", host().pubActiveForm());
    } else {
        setRequired(setup.get(), u"HudForm", host().pubActiveForm());
        letRequired(setup.get(), u"Caption", caption);
    }
    commandwindows::showModal(setup.get());
}

// The three boxes of a party's address and the party's payee key.
struct PartyAddress {
    int first;
    const char* partyKey;
};
constexpr PartyAddress kParties[] = {
    {10, fieldname::Borrower1Name},
    {15, fieldname::Seller1Name},
    {21, fieldname::LenderName},
};

}  // namespace
}  // namespace commands

void PrintStatement() {
    int step = 1;
    try {
        commandwindows::NamedWindow window = commands::commandWindow(QStringLiteral("frmPrintDisplay"));
        SetPrinter(commands::printControlOf(window.get()));
        step = 2;
        Hourglass hourglass;
        step = 3;
        commands::refreshTotals();
        step = 4;
        commands::showWithPointer(hourglass, window.get());
        step = 5;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("System Error [CMFP]. ") % f.description % QStringLiteral(" Error Number:  ") %
                          QString::number(f.number) % QStringLiteral(" Line: ") % QString::number(step),
                      vbCritical, QStringLiteral("Error"));
    }
}

void Print1099() {
    try {
        Hourglass hourglass;
        commandwindows::NamedWindow window = commands::commandWindow(QStringLiteral("frm1099"));
        SetPrinter(commands::printControlOf(window.get()));
        commands::showWithPointer(hourglass, window.get());
    } catch (...) {
        commands::reportFailure("Print1099");
    }
}

void ShowSetup1099() {
    try {
        commandwindows::NamedWindow window = commands::commandWindow(QStringLiteral("frmSetup1099"));
        commandwindows::showModal(window.get());
    } catch (...) {
        commands::reportFailure("Setup1099");
    }
}

void ShowDisbursements(QWidget* form) {
    try {
        commandwindows::NamedWindow window = commands::commandWindow(QStringLiteral("frmDisbursements"));
        setRequired(window.get(), u"HudForm", form);
        commands::refreshTotals();
        commandwindows::showModal(window.get());
    } catch (...) {
        commands::reportFailure("ShowDisbursements");
    }
}

void ToolsMenuClick(QWidget* form) {
    try {
        letRequired(FormMenuEntry(form, QStringLiteral("mnu1099")), u"Enabled", !Module1().Hud1AMode);
        host().ClickMenuTools(form);
    } catch (...) {
        commands::reportFailure("ToolsMenuClick");
    }
}

void CheckForUpdate() {
    try {
        host().HudCheckForUpdate();
    } catch (...) {
        commands::reportFailure("CheckForUpdate");
    }
}

void SetupStampsTaxes() {
    try {
        QString answer;
        {
            commandwindows::NamedWindow chooser =
                commands::commandWindow(QStringLiteral("dlgChooseCurrentFileOrUntitledChanges"));
            answer = callRequired(chooser.get(), u"Choose").toString();
        }
        if (answer == QLatin1String("Untitled"))
            commands::showSetup(QStringLiteral("Setup Default Entries for Stamps/Taxes (1202-1205) for New Files"),
                                true, false);
        else if (answer == QLatin1String("Current"))
            commands::showSetup(QStringLiteral("Setup Stamps/Taxes (1202-1205) for Current File Only"), false, false);
    } catch (...) {
        commands::reportFailure("SetupStampsTaxes");
    }
}

void SetupSettlementAgent() {
    try {
        HostContract& h = host();
        // The defaults are taken from the open statement: only a new file
        // without changes gives them clean.
        const QString again = QStringLiteral("then choose Tools > Setup Settlement Agent again.");
        if (!h.UsingUnitledFile()) {
            ledra::MsgBox(QStringLiteral("The settlement agent's information for new files is set up from a new, "
                                         "untitled file: start one with File > New, ") +
                              again,
                          vbExclamation, QStringLiteral("Start a New File First"));
            return;
        }
        if (h.FileChanged()) {
            ledra::MsgBox(QStringLiteral("This new, untitled file has changes. The settlement agent's information for "
                                         "new files is set up from a new file that has none: start one with File > "
                                         "New (save these changes first if you want them), ") +
                              again,
                          vbExclamation, QStringLiteral("Start a New File First"));
            return;
        }
        commands::showSetup(QStringLiteral("Setup Default Settlement Agent Information for New Files"), true, true);
    } catch (...) {
        commands::reportFailure("SetupSettlementAgent");
    }
}

void AdjustCash(qint16 index, QWidget* /*form*/) {
    try {
        if (index != Module1().CashMenuIndex) return;
        if (!Module1().Hud1AMode) {
            ledra::MsgBox(QStringLiteral("This function only applies to HUD-1A transactions. Click OK to return to the "
                                         "prior screen"),
                          vbInformation, QStringLiteral("Function not applicable"));
            return;
        }
        Hourglass hourglass;
        commandwindows::NamedWindow window = commands::commandWindow(QStringLiteral("frmCash"));
        commands::showWithPointer(hourglass, window.get());
    } catch (...) {
        commands::reportFailure("AdjustCash");
    }
}

void RecalculateStamps(QWidget* /*form*/) {
    try {
        UpdateStamps();
    } catch (...) {
        commands::reportFailure("RecalculateStamps");
    }
}

void PocComboKeyDown(QObject* combo, qint16& KeyCode) {
    try {
        if (KeyCode != vbkeys::vbKeyDelete) return;
        KeyCode = 0;
        vbctl::setText(qobject_cast<QWidget*>(combo), QString());
    } catch (...) {
        commands::reportFailure("PocComboKeyDown");
    }
}

void PocComboKeyPress(QObject* combo, qint16& KeyAscii) {
    const qint16 key = KeyAscii;
    // No character of its own goes into the box.
    KeyAscii = 0;
    try {
        auto* box = qobject_cast<QWidget*>(combo);
        switch (key) {
        case ' ': vbctl::setText(box, QString()); break;
        case 'b':
        case 'B': vbctl::setText(box, QStringLiteral("Buyer")); break;
        case 's':
        case 'S':
            // A HUD-1A has no seller.
            if (!Module1().Hud1AMode) vbctl::setText(box, QStringLiteral("Seller"));
            break;
        case 'l':
        case 'L': vbctl::setText(box, QStringLiteral("Lender")); break;
        default: break;
        }
    } catch (...) {
        commands::reportFailure("PocComboKeyPress");
    }
}

bool UpdatePartyPayeeAddress(const QVariant& ztTextArray, qint16 Index) {
    const commands::PartyAddress* party = nullptr;
    for (const commands::PartyAddress& p : commands::kParties)
        if (Index >= p.first && Index <= p.first + 2) party = &p;
    if (!party) return false;
    int step = 2;
    try {
        QString lines[3];
        const QList<QWidget*> boxes = fieldstate::controlArray(ztTextArray);
        for (int i = 0; i < 3; ++i) {
            QWidget* box = nullptr;
            for (QWidget* b : boxes)
                if (vbctl::indexText(b) == QString::number(party->first + i)) box = b;
            if (!box) raiseVb(vberr::SubscriptOutOfRange);
            lines[i] = vbctl::valueText(box);
        }
        step = 3;
        const QString key = QString::fromLatin1(party->partyKey);
        clsPayees* filePayees = HudTotals().FilePayees();
        const PayeePtr payee = filePayees->PayeeObjectFromZtName(key);
        // A party without a payee has no address to keep yet.
        if (!payee) return true;
        step = 4;
        std::shared_ptr<clsPayeeAddress> address = ReadPayeeAddressText(payee->Address());
        if (!address) address = std::make_shared<clsPayeeAddress>();
        step = 5;
        address->setAddress1(lines[0]);
        address->setAddress2(lines[1]);
        address->setCity(lines[2]);
        step = 6;
        const QString newText = PayeeAddressText(*address);
        step = 7;
        filePayees->PayeeNameBuilder(key, payee->PayeeName(), key, QString(), newText);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("Error Processing Address") % f.description % QStringLiteral(" Error Number: ") %
                          QString::number(f.number) % QStringLiteral(" Line ") % QString::number(step),
                      vbExclamation, QStringLiteral("Error"));
    }
    return true;
}

}  // namespace brindle::ledra
