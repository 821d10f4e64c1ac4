#include "statement/screens/CalculateCommand.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/HostContract.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LinkedLines.h"
#include "statement/calc/StampControls.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/screens/dlgMortgage.h"
#include "statement/screens/dlgPayoff.h"
#include "statement/screens/frmProrate.h"

#include <QWidget>

namespace brindle::ledra {

namespace {

// A property of the focused control, "" when it has none (a date box).
QString calculateProperty(QObject* box, QStringView name) {
    // A missing property and an empty one both give "", so the isEmpty() tests below treat them
    // alike.
    const CallResult r = getByName(box, name);
    return r.done() ? r.value.toString() : QString();
}

// Meaningful just after a worksheet has closed; CalculateField clears the flag at its start.
bool calculationCancelled(QWidget* form) { return getRequired(form, u"ModalCalculationCancelled").toBool(); }

const QString kCalculateCrLf = QStringLiteral("\r\n");
const QString kLinkedPayoff = QStringLiteral(
    "This line could be used for a loan payoff chargeable to the buyer/borrower. However, this line is presently "
    "linked to an offsetting entry on the other side of the settlement statement. While linked, it cannot be used as "
    "a disbursement.");
const QString kUnlinkForPayoff =
    QStringLiteral(" Unlink the entry before using it as a disbursement for a mortgage payoff.");
const QString kLinkedBasis = QStringLiteral(
    "Since the current line is linked to an offsetting entry on the other side of the settlement statement, it is not a "
    "disbursement. As a result, a basis cannot be entered for this item. Unlink the entry before using entering a basis "
    "for the item.");

}  // namespace

void CalculateField(QWidget* form, bool& Cancel) {
    Cancel = false;
    // Cleared before anything can return: a true left by an earlier calculation would otherwise
    // count as a cancel of this one and put the box back to OldVal.
    letRequired(form, u"ModalCalculationCancelled", false);
    QWidget* box = qobject_cast<QWidget*>(objectOf(getRequired(form, u"ActiveControl")));
    if (!box) return;
    // Kept from before the worksheet, to tell at the end whether the box's text has changed.
    const QString startText = calculateProperty(box, u"Text");
    QObject* events = objectOf(getRequired(form, u"ztControls"));
    const QString calculateType = calculateProperty(box, u"CalculateType");
    // CalculateType decides first: a box that has one is never taken for a prorated or payoff
    // line, even if it carries those properties too.
    if (calculateType.isEmpty()) {
        const QString prorateBox = calculateProperty(box, u"ProrateBox");
        const QString payoffInfo = calculateProperty(box, u"PayoffInfo");
        if (!prorateBox.isEmpty()) {
            clsProrate& prorations = EnsureProrations();
            // The shared prorations must point at this box's entry before the worksheet is made on
            // them.
            prorations.setIndex(prorateBox);
            frmProrate worksheet(prorations);
            commandwindows::showModal(&worksheet);
            Cancel = calculationCancelled(form);
        } else if (!payoffInfo.isEmpty()) {
            const QString disbursed =
                ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString());
            // The link is tested before the date, so a linked line with no disbursement date gets
            // the message about the link. Neither refusal touches Cancel, which stays false.
            if (LinkTest(box)) {
                ledra::MsgBox(kLinkedPayoff + kCalculateCrLf + kCalculateCrLf + kUnlinkForPayoff, vbInformation,
                              QStringLiteral("Linked Entry Cannot be a Disbursement/Loan Payoff"));
            } else if (disbursed.isEmpty()) {
                ledra::MsgBox(QStringLiteral("Enter disbursement date before calculating payoff amount."), vbInformation,
                              QStringLiteral("Disbursement Date Required"));
            } else {
                dlgPayoff worksheet(box);
                commandwindows::showModal(&worksheet);
                Cancel = calculationCancelled(form);
            }
        }
    } else {
        // Lower-cased, so "Mortgage" and "mortgage" choose the same dialog. An instrument other
        // than these two opens nothing and gives no message.
        const QString instrument = clsCalculateType(calculateType).InstrumentType().toLower();
        if (instrument == QLatin1String("mortgage") || instrument == QLatin1String("deed")) {
            // The sales price is always linked to line 401 and still has a basis.
            const bool salesPrice =
                vbctl::controlTypeName(box) == QLatin1String("ztTextRight") && host().IndexNo(box) == u"0";
            if (LinkTest(box) && !salesPrice) {
                ledra::MsgBox(kLinkedBasis, vbInformation,
                              QStringLiteral("Instrument Basis for Transfer/Stamp Tax Calculation"));
            } else {
                dlgMortgage dialog(box);
                commandwindows::showModal(&dialog);
                // The focus coming back to the box is no new entry.
                if (events) letRequired(events, u"NoGotFocus", true);
                Cancel = calculationCancelled(form);
            }
        }
    }
    // Runs after a refusal or when no worksheet opened, too. With OldVal "100" and a worksheet
    // that writes "250", accepting makes OldVal "250", while cancelling sets the text to "100".
    // The text goes back to OldVal and not to startText, so anything typed since the last accepted
    // value is dropped with it.
    if (events) {
        if (Cancel)
            vbctl::setText(box, getRequired(events, u"OldVal").toString());
        else
            // What the worksheet wrote is the box's accepted value: leaving
            // the box is no edit of it.
            letRequired(events, u"OldVal", calculateProperty(box, u"Text"));
    }
    // A changed 1500 line is carried to line 1305 (HUD-1 only; the carry
    // asks before it replaces a line 1305 typed by hand). The page-1 forms
    // leave the carry as it is.
    if (vbctl::formName(form) == QLatin1String("frmHud1P2D") && !Module1().Hud1AMode &&
        calculateProperty(box, u"Text") != startText)
        CarryAdditionalLinesTo1305();
}

}  // namespace brindle::ledra
