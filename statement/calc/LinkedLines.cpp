#include "statement/calc/LinkedLines.h"

#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/NoChangeEvents.h"

#include <QSignalBlocker>
#include <QWidget>

namespace brindle::ledra {

namespace {

// A box without the property gives an empty text, which the callers take as having no such
// relation.
QString linkProperty(QObject* box, QStringView name) {
    const CallResult r = getOptional(box, name);
    return r.done() ? r.value.toString() : QString();
}

void writeCarryEntry(const char* control, const QString& index, const QString& value) {
    bool written = false;
    WriteHostEntry(QStringLiteral("frmHud1P2B"), QString(), QString::fromLatin1(control), index, value, written);
}

// The three states change together in both directions, so unlinking brings back an editable white
// box in the tab order.
void showPartnerLocked(QWidget* partner, bool linked) {
    HostContract& h = host();
    fieldstate::set(partner, QStringLiteral("Locked"), linked);
    fieldstate::set(partner, QStringLiteral("BackColor"), linked ? h.MyYellow() : h.MyWhite());
    fieldstate::set(partner, QStringLiteral("TabStop"), !linked);
}

// Raises an error in place of returning null, so callers use the result without a test of their
// own.
QWidget* linkedBox(const QString& field) {
    QWidget* form = nullptr;
    QWidget* box = FieldControl(field, form);
    if (!box) raiseVb(vberr::ObjectNotSet);
    return box;
}

}  // namespace

// Runs in two ways. On a user's click the active control is the link box, and a new link copies
// the source. When restoring, the link box is found by the last three characters of the
// description, "LD205" giving "chkLink205", and only the partner's lock is set again; texts,
// payees and totals stay as they are.
void ToggleLink(const QString& description, const QString& partnerDescription, const QString& amount,
                const QString& partnerAmount, bool restoring) {
    HostContract& h = host();
    QWidget* form = h.pubActiveForm();
    if (!form) return;
    if (!restoring) {
        h.MyOptClickEvent(form);
        // A form that is not yet activated goes no further, so clicks raised before that point
        // copy nothing.
        if (!getRequired(form, u"FormActivated").toBool()) return;
    }
    // This guard on the form's ztControls lives until the function returns, so it covers the texts
    // set on the partner boxes below.
    NoChangeEventsWhile quiet(objectOf(getRequired(form, u"ztControls")));
    QWidget* linkBox = restoring ? vbctl::findControl(form, QStringLiteral("chkLink") + description.right(3))
                                 : vbctl::activeControl(form);
    const bool linked = linkBox && vbctl::valueText(linkBox) == u"1";
    QWidget* partnerText = linkedBox(partnerDescription);
    QWidget* partnerValue = linkedBox(partnerAmount);
    if (linked && !restoring) {
        // The partner takes the source's amount: a link that would carry it,
        // or a total it feeds, past the limit is refused as a typed amount
        // is, the link box clear again and the partner as it was.
        const QString value = vbctl::valueText(linkedBox(amount));
        if (!WorkedFiguresFit([&] { return QHash<QString, Currency>{{partnerAmount, MoneyToCurrency(value)}}; })) {
            ledra::MsgBox(WorkedFigureRefusal());
            // Clearing the box would otherwise signal a change and could start this routine again.
            // The blocker ends with the return.
            const QSignalBlocker quietBox(linkBox);
            vbctl::setCheckValue(linkBox, 0);
            return;
        }
    }
    for (QWidget* partner : {partnerText, partnerValue}) showPartnerLocked(partner, linked);
    // Unlinking stops here too: the partner is editable again but keeps the texts it was given.
    if (!linked || restoring) return;
    const QString prorateBox = linkProperty(partnerValue, u"ProrateBox");
    if (!prorateBox.isEmpty()) {
        if (clsProrate* prorations = Prorations()) {
            // The index selects the proration that Checked, which takes no argument, then reports
            // on. Removing it before the copy makes the linked amount the last value written to
            // the box.
            prorations->setIndex(prorateBox);
            if (prorations->Checked()) prorations->Remove(prorateBox);
        }
    }
    vbctl::setText(partnerText, vbctl::valueText(linkedBox(description)));
    QWidget* source = linkedBox(amount);
    vbctl::setText(partnerValue, vbctl::valueText(source));
    // Both sides lose their payee, the source as well as the partner. The removals come before the
    // save, and the totals are refreshed once everything else is in place.
    clsPayees* payees = HudTotals().FilePayees();
    payees->RemovePayeeID(linkProperty(partnerValue, u"ztName"));
    payees->RemovePayeeID(linkProperty(source, u"ztName"));
    // The stored links follow, or the next opening of the file would tie
    // the pair to its payees again.
    payees->SaveZtControlPayeesToPubActiveFormControl(QString());
    HudTotals().RefreshTotals();
}

// Two separate try blocks keep two cases apart: a link box that cannot be found means not linked,
// without a message, while a failure to read its value is shown to the user. Both answer false.
bool LinkTest(QObject* box) {
    if (!box || linkProperty(box, u"RelatedObject").isEmpty()) return false;
    QWidget* checkBox = nullptr;
    try {
        checkBox = vbctl::findControl(vbctl::controlForm(box), linkProperty(box, u"RelatedCheckBox"));
    } catch (const VbError&) {
        // A pair whose link box is not on the form is not linked.
        return false;
    }
    try {
        return vbctl::valueText(checkBox) == u"1";
    } catch (...) {
        ledra::MsgBox(QStringLiteral("LinkTest error: Please try again. If the problem persists, please reinstall this "
                                     "program."),
                      vbExclamation, QStringLiteral("Error"));
        return false;
    }
}

// A linked line's partner lies 300 higher: "L106" gives "L406" and "L205" gives "L505".
QString LinkedPartnerOf(const QString& amountField) {
    if (!amountField.startsWith(QLatin1String("L1")) && !amountField.startsWith(QLatin1String("L2"))) return {};
    bool isLine = false;
    const int line = amountField.mid(1).toInt(&isLine);
    if (!isLine || line < 101 || line > 299) return {};
    const QString linkBox = QStringLiteral("chkLink") + QString::number(line);
    if (ControlValueOnForm(FormOfField(amountField), linkBox, QString()).trimmed() != QLatin1String("1")) return {};
    return QStringLiteral("L") + QString::number(line + 300);
}

// False means that nothing was written, either in HUD-1A mode or because the user cancelled.
bool CarryAdditionalLinesTo1305() {
    if (Module1().Hud1AMode) return false;
    // The carry replaces the line's amounts and description and empties
    // its payer and amount paid outside closing; a payee typed on the line
    // is the user's as well.
    const QString p2b = QStringLiteral("frmHud1P2B");
    const QString line = QStringLiteral("1305");
    // Amounts are compared as money, so a box reading ".00" does not count as in use; texts count
    // once they hold more than blanks.
    const bool inUse = !MoneyToCurrency(FieldValue(QStringLiteral("B1305"))).isZero() ||
                       !MoneyToCurrency(FieldValue(QStringLiteral("S1305"))).isZero() ||
                       !FieldValue(QStringLiteral("LD1305")).trimmed().isEmpty() ||
                       !FieldValue(QStringLiteral("ztPayTo1305")).trimmed().isEmpty() ||
                       !ControlValueOnForm(p2b, QStringLiteral("cmbPoc"), line).trimmed().isEmpty() ||
                       !MoneyToCurrency(ControlValueOnForm(p2b, QStringLiteral("ztPOC"), line)).isZero();
    // No question is asked when the totals are already carried, so repeating the carry does not
    // warn about its own content.
    if (inUse && !CarryTotalsTo1305()) {
        const int answer = ledra::MsgBox(QStringLiteral("Line 1305 (totals for the 1500 section) is already in use. It "
                                                        "will be replaced by the totals on this screen. Proceed?"),
                                         vbOKCancel, QStringLiteral("Overwrite Warning"));
        if (answer == vbCancel) return false;
    }
    writeCarryEntry("chkAddList", QString(), QStringLiteral("1"));
    bool written = false;
    SetFieldValue(QStringLiteral("LD1305"), QStringLiteral("Total From Line 1520"), written);
    writeCarryEntry("cmbPoc", QStringLiteral("1305"), QString());
    writeCarryEntry("ztPOC", QStringLiteral("1305"), QString());
    HudTotals().RefreshTotals();
    return true;
}

}  // namespace brindle::ledra
