#include "statement/screens/PageOneEntry.h"

#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/Commission.h"
#include "statement/calc/LinkedLines.h"
#include "statement/calc/Payoff.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/NoChangeEvents.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/DesignSheet.h"
#include "statement/screens/PageOneFollowUps.h"
#include "statement/shell/FormPayoffBoxes.h"
#include "statement/shell/StatementCommands.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>

namespace brindle::ledra {

namespace pageone {
namespace {

QString optionalText(QObject* box, QStringView name) {
    const CallResult r = getOptional(box, name);
    return r.done() ? r.value.toString() : QString();
}

bool calculateEnabled(StatementForm& form) {
    return getRequired(FormMenuEntry(&form, QStringLiteral("mnuCalculate")), u"Enabled").toBool();
}

// The amounts that bear stamps: a change recomputes lines 1202 to 1205.
bool stampLine(const QString& ztName) {
    static const char* const kLines[] = {"L101", "L202", "L204", "L205", "L206", "L207", "L208", "L209"};
    for (const char* line : kLines)
        if (ztName.compare(QLatin1String(line), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace
}  // namespace pageone

QHash<QString, Currency> TypedAmountFigures(QObject* box, const QString& text) {
    // A text the box refuses on its own is the box's to say.
    if (!box || !IsAcceptedAmountText(text)) return {};
    const QString field = pageone::optionalText(box, u"ztName");
    if (field.isEmpty()) return {};
    return {{field, MoneyToCurrency(text)}};
}

bool RefusedPastLimit(FieldEventHandler* events, QWidget* box, bool& Cancel,
                      const std::function<QHash<QString, Currency>()>& work) {
    if (WorkedFiguresFit(work)) return false;
    ledra::MsgBox(WorkedFigureRefusal());
    if (events) events->putBackHeldValue(box);
    Cancel = true;
    return true;
}

bool AmountRefusedPastLimit(FieldEventHandler* events, QWidget* box, qint64 most, bool& Cancel,
                            const std::function<QHash<QString, Currency>(const QString& typed)>& follows) {
    // A larger amount is the box's own to refuse, in its own words.
    const QString typed = vbctl::valueText(box);
    if (!IsAcceptedAmountText(typed)) return false;
    const Currency amount = MoneyToCurrency(typed);
    const Currency limit = Currency::fromCents(most * 100);
    if (amount >= limit || -amount >= limit) return false;
    return RefusedPastLimit(events, box, Cancel, [&] {
        QHash<QString, Currency> worked = follows ? follows(typed) : QHash<QString, Currency>();
        worked.insert(TypedAmountFigures(box, typed));
        return worked;
    });
}

bool ProtectCalculatedValue(StatementForm& form, QWidget* box, const QString& oldVal, bool& Cancel) {
    // The worksheet's own figure written another way overrides nothing.
    if (!pageone::calculateEnabled(form) || vbctl::valueText(box) == oldVal) return true;
    const QString payoffInfo = pageone::optionalText(box, u"PayoffInfo");
    const QString prorateBox = pageone::optionalText(box, u"ProrateBox");
    clsPayoffInfo payoff(payoffInfo);
    bool calculated = false;
    if (!payoffInfo.isEmpty()) {
        const QString base = payoff.BaseAmount();
        calculated = !base.isEmpty() && !MoneyToCurrency(base).isZero();
    } else if (!prorateBox.isEmpty()) {
        if (clsProrate* prorations = Prorations()) {
            prorations->setIndex(prorateBox);
            calculated = prorations->Checked();
        }
    }
    if (!calculated) return true;
    // The typed figure stands only once the answer keeps it: until then the
    // value held for the box is the one before the edit, which Cancel or a
    // worksheet closed without OK puts back.
    clsControlsSpecial* events = form.fieldEvents();
    const QString accepted = vbctl::valueText(box);
    if (events) events->setOldVal(oldVal);
    const int answer = ledra::MsgBox(
        QStringLiteral("The existing value for the field you are changing was previously calculated by this program. "
                       "Do you want to override the calculation worksheet? If you click no, the worksheet will be "
                       "displayed to change any necessary figures."),
        vbYesNoCancel | vbInformation, QStringLiteral("Worksheet In Use"));
    if (answer == vbCancel) {
        vbctl::setText(box, oldVal);
        // The typed text may have been counted while the box held it (a
        // command that refreshes the totals leaves the box unvalidated): the
        // totals follow the value put back.
        HudTotals().RefreshTotals();
        Cancel = true;
        return false;
    }
    form.setWorksheetAnswered(true);
    if (answer == vbYes) {
        if (!payoffInfo.isEmpty()) {
            payoff.setBaseAmount(QString());
            letRequired(box, u"PayoffInfo", payoff.PayoffInfo());
            SavePayoffInfoList(FormPayoffBoxes(&form));
        } else if (clsProrate* prorations = Prorations()) {
            prorations->Remove(prorateBox);
        }
        if (events) events->setOldVal(accepted);
        return true;
    }
    form.CalculateRoutine(Cancel);
    return !Cancel;
}

void CopyToLinkedPartner(StatementForm& form, QObject* box, bool cancel) {
    if (cancel || !box) return;
    QWidget* linkBox = nullptr;
    QString partner;
    try {
        partner = pageone::optionalText(box, u"RelatedObject");
        const QString linkName = pageone::optionalText(box, u"RelatedCheckBox");
        if (partner.isEmpty() || linkName.isEmpty()) return;
        linkBox = vbctl::findControl(&form, linkName);
    } catch (...) {
        // A box whose link box the form does not carry has no link.
        return;
    }
    try {
        if (!linkBox || vbctl::valueText(linkBox) != u"1") return;
        NoChangeEventsWhile quiet(form.fieldEvents());
        // The partner lies on the box's own form, which need not be the
        // form on screen any more (a tab click that hands over to another
        // form validates the box on its way out).
        const std::shared_ptr<clsField> record = FieldRecord(partner);
        QWidget* target = record->Form.compare(form.objectName(), Qt::CaseInsensitive) == 0
                              ? vbctl::findControl(&form, record->ControlName, record->Index)
                              : nullptr;
        if (!target) {
            QWidget* activeForm = nullptr;
            target = FieldControl(partner, activeForm);
        }
        if (!target) raiseVb(vberr::ObjectNotSet);
        vbctl::setText(target, vbctl::valueText(qobject_cast<QWidget*>(box)));
    } catch (...) {
        ledra::MsgBox(QStringLiteral("TextLinker error: Please try again. If the problem persists, please reinstall "
                                     "this program."),
                      vbExclamation, QStringLiteral("Error"));
    }
}

void ValidateLineAmount(StatementForm& form, QWidget* box, bool& Cancel, const AmountFollowUp& followUp) {
    clsControlsSpecial* events = form.fieldEvents();
    if (!events || !box) return;
    const QString oldVal = events->OldVal().toString();
    if (oldVal == vbctl::valueText(box)) return;
    const QString ztName = getRequired(box, u"ztName").toString();
    // An amount that would carry its linked line or a total past what an
    // amount box takes is refused as that figure typed would be; the stamps
    // follow an instrument's amount by themselves, and count alike.
    const QString typed = vbctl::valueText(box);
    const bool refused = RefusedPastLimit(events, box, Cancel, [&] {
        if (!pageone::stampLine(ztName) || !IsAcceptedAmountText(typed)) return TypedAmountFigures(box, typed);
        QHash<QString, Currency> worked = StampsWorkedWith(ztName, typed);
        // The brokers' shares follow the sales price, and line 703 with
        // them; the loan's charges and line 901 follow the loan.
        if (ztName.compare(fieldname::L(101), Qt::CaseInsensitive) == 0)
            worked.insert(CommissionWorkedFromPrice(MoneyToCurrency(typed)));
        else if (ztName.compare(fieldname::L(202), Qt::CaseInsensitive) == 0)
            worked.insert(LoanAmountWorkedFigures(oldVal, typed));
        return worked;
    });
    if (refused) return;
    // The figure is checked before anything is asked or dropped: a figure
    // refused leaves the line and the worksheet behind it as they were.
    events->Validate(box, Cancel);
    if (Cancel) return;
    if (!ProtectCalculatedValue(form, box, oldVal, Cancel)) return;
    CopyToLinkedPartner(form, box, Cancel);
    if (Cancel) return;
    if (followUp) followUp(ztName, oldVal);
    if (pageone::stampLine(ztName))
        RecalculateStamps(&form);
    else
        HudTotals().RefreshTotals();
}

void ValidateLineText(StatementForm& form, QWidget* box, bool& Cancel, bool partyAddresses) {
    clsControlsSpecial* events = form.fieldEvents();
    if (!events || !box) return;
    const QString oldVal = events->OldVal().toString();
    if (vbctl::valueText(box).trimmed() == oldVal) return;
    form.setMyOldVal(oldVal.trimmed());
    events->Validate(box, Cancel);
    if (Cancel) return;
    const QString trimmed = vbctl::valueText(box).trimmed();
    vbctl::setText(box, trimmed);
    // The trimmed text is the accepted one: leaving again changes nothing.
    events->setOldVal(trimmed);
    if (partyAddresses) {
        bool ok = false;
        const qint16 index = static_cast<qint16>(vbctl::indexText(box).toInt(&ok));
        if (ok && UpdatePartyPayeeAddress(QVariant::fromValue<QObject*>(box), index)) return;
    }
    CopyToLinkedPartner(form, box, Cancel);
    HudTotals().FilePayees()->PayeeNameBuilder(box);
}

void LinkLine(int line) {
    const int partner = line + 300;
    ToggleLink(fieldname::LD(line).toLower(), fieldname::LD(partner).toLower(), fieldname::L(line),
               fieldname::L(partner), false);
}

void RestoreLinks(const QList<int>& lines) {
    for (int line : lines)
        ToggleLink(fieldname::LD(line).toLower(), fieldname::LD(line + 300).toLower(), fieldname::L(line),
                   fieldname::L(line + 300), true);
}

void AddLinkBox(StatementForm& form, int picture, int line, int row, bool switchable,
                const std::function<void(int line)>& clicked) {
    QCheckBox* box = addCheckBox(form, picture, chkLink(line), -1, QStringLiteral("  "),
                                 QRectF(7860, grid::rowTop(row), 360, grid::kRowHeight), 1);
    box->setVisible(switchable);
    if (!switchable || !clicked) return;
    // The host's fill sets the value without a click: every change is one.
    StatementForm* owner = &form;
    QObject::connect(box, &QCheckBox::stateChanged, box, [owner, box, clicked, line] {
        if (owner->FormActivated() && vbctl::activeControl(owner) != box) {
            // The box the user was in refused its value and kept the focus:
            // the click did not happen.
            const QSignalBlocker quiet(box);
            box->setChecked(!box->isChecked());
            return;
        }
        clicked(line);
    });
}

void AddLineHeadings(StatementForm& form, int picture, const QString& borrower, const QString& seller) {
    const double top = grid::rowTop(0);
    addLabel(form, picture, QStringLiteral("lblHeading"), picture * 2, borrower, QRectF(120, top, 6720, 345));
    addLabel(form, picture, QStringLiteral("lblHeading"), picture * 2 + 1, seller, QRectF(9240, top, 6720, 345));
    addLabel(form, picture, QStringLiteral("lblLink"), picture * 2, QStringLiteral("Link/"),
             QRectF(7560, top, 960, 345))
        ->setAlignment(Qt::AlignCenter);
    addLabel(form, picture, QStringLiteral("lblLink"), picture * 2 + 1, QStringLiteral("Unlink"),
             QRectF(7560, grid::rowTop(1), 960, 345))
        ->setAlignment(Qt::AlignCenter);
}

}  // namespace brindle::ledra
