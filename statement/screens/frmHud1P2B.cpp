#include "statement/screens/frmHud1P2B.h"

#include "controls/ZtTextControlBase.h"
#include "host/commands/CommandWindows.h"
#include "host/data/Formats.h"
#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/RecordingCharges.h"
#include "statement/calc/StampArithmetic.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/calc/StatementOptions.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/DesignSheet.h"
#include "statement/screens/PageOneEntry.h"
#include "statement/screens/frmStamps.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace brindle::ledra {

namespace hud1p2b {
namespace {

namespace fn = fieldname;
using grid::Page2;

const QString kComputeTip = QStringLiteral("Click calculate to compute amount");
const QString kOutOfBalance = QStringLiteral("Out of Balance");
// The limit handed to validateBox for the buyer's, seller's and POC boxes; a refused amount sets
// Cancel.
constexpr qint64 kColumnMaximum = 10000000;

QString money(Currency amount) { return formats::FormatCurrency(amount); }

// The item boxes of lines 1201 to 1203 (ztTextBX indexes) and their fields.
struct Item {
    // Shares one control array with the buyer's columns, whose indexes are their line numbers, so
    // an item's index must stay clear of 1101 to 1307.
    int index;
    int line;
    const char* field;
};
// The indexes and fields must agree with the boxes built in recordingAndOther: an item missing
// here is left out of the line's sum, and leaving its box balances nothing.
constexpr Item kItems[] = {
    {8, 1201, fn::RecordDeed},        {22, 1201, fn::RecordMortgage},        {23, 1201, fn::RecordReleases},
    {24, 1202, fn::CityStampsDeed},   {25, 1202, fn::CityStampsMortgage},    {26, 1203, fn::StateStampsDeed},
    {27, 1203, fn::StateStampsMortgage},
};

const Item* itemOf(int index) {
    for (const Item& item : kItems)
        if (item.index == index) return &item;
    // Null tells columnLeft that a buyer's box is a line's own column and not an item.
    return nullptr;
}

// The items of an itemised line; `changed` counted with `changedText`
// instead of its field's value when given.
Currency itemsOf(int line, const char* changed = nullptr, const QString& changedText = {}) {
    Currency sum;
    for (const Item& item : kItems) {
        if (item.line != line) continue;
        // Counting one item with its earlier text gives the sum as it stood before the edit, which
        // itemChanged needs to tell whether the line was balanced then.
        sum += changed && qstrcmp(changed, item.field) == 0 ? MoneyToCurrency(changedText)
                                                            : MoneyToCurrency(FieldValue(QString::fromLatin1(item.field)));
    }
    return sum;
}

Currency lineTotal(int line) {
    // Both columns together, since an itemised line is balanced when buyer and seller add up to
    // its items, however they share them.
    return MoneyToCurrency(FieldValue(fn::B(line))) + MoneyToCurrency(FieldValue(fn::S(line)));
}

QString warning(int line) { return QStringLiteral("Line ") + QString::number(line) + QStringLiteral(" is out of balance."); }

QString question(int line, bool buyerColumn) {
    const QString n = QString::number(line);
    return QStringLiteral("Line ") + n + QStringLiteral(" is out of balance. Do you want to adjust the charge to ") +
           (buyerColumn ? QStringLiteral("seller") : QStringLiteral("buyer")) +
           QStringLiteral(" in order to balance line ") + n + QStringLiteral("?");
}

// The lender's (or owner's) policy is the buyer's: always in a HUD-1A,
// else only when the Hud Options say exactly "Buyer".
bool policyToBuyer(const char* key) {
    if (Module1().Hud1AMode) return true;
    // A setting that was never stored falls back to "Buyer". Any other stored text, even one that
    // differs in case, makes the policy the seller's.
    return GetSetting(AppTitle(), QStringLiteral("Hud Options"), QString::fromLatin1(key), QStringLiteral("Buyer")) ==
           QLatin1String("Buyer");
}

// The standard descriptions of the HUD-1 form, spelled as the printed
// statement recognises them, so that an unchanged one prints as form text.
const char* const kTitleDescriptions[] = {
    "Settlement or closing fee", "Abstract or title search", "Title examination", "Title insurance binder",
    "Document preparation",      "Notary fees",              "Attorney fees",     "Title insurance",
    "Lender's coverage",         "Owner's coverage",
};

// The row of a line on picture 8: lines 1107 and 1108 each have a row
// beneath them for the items the fee or the insurance includes.
int titleRow(int line) {
    if (line <= 1107) return line - 1099;
    if (line == 1108) return 10;
    return line + 2 - 1099;
}

// Picture 8: lines 1101 to 1113; lines 1109 and 1110 break the title
// insurance into the lender's and the owner's coverage.
void titleCharges(DesignSheet& d) {
    d.label(8, QStringLiteral("1100.   Title Charges"), grid::place(0, 120, 8000));
    grid::pageTwoHeads(d, 8, 2);
    for (int line = 1101; line <= 1113; ++line) {
        const int row = titleRow(line);
        const QString description =
            line <= 1110 ? QString::fromUtf8(kTitleDescriptions[line - 1101]) : QString();
        if (line == 1109 || line == 1110) {
            const bool lender = line == 1109;
            d.lineNumber(line, 8, grid::cell(row, Page2::Number));
            d.text(QStringLiteral("ztLD"), line, 8, fn::LD(line))
                .lock()
                .cap("3.5i")
                .initial(description)
                .at(grid::cell(row, Page2::Description));
            d.label(8, QStringLiteral("Coverage Amount: $"), grid::place(row, 4935, 2500));
            d.amount(kZtTextRight, lender ? 0 : 1, 8, lender ? fn::LendersCoverage : fn::OwnersCoverage)
                .at(grid::place(row, 7500, 2100));
            d.label(8, QStringLiteral("Amount Charged: $"), grid::place(row, 9800, 2400));
            d.amount(kZtTextRight, lender ? 2 : 3, 8, lender ? fn::LendersCost : fn::OwnersCost)
                .tip(QStringLiteral("Choose \"charge to\" borrower/seller option under Tools|HUd Options"))
                .at(grid::place(row, 12300, 2100));
            continue;
        }
        const ChargeLine c = addChargeLine(d, line, 8, row);
        c.description->initial(description);
        // The wording of these two lines is fixed; the descriptions of the other lines built by
        // addChargeLine here stay open to typing.
        if (line == 1101 || line == 1108) c.description->lock();
        if (line == 1107 || line == 1108) {
            // The items the fee or the insurance includes, on the row under
            // its line, next in the Tab order after the line's boxes.
            d.label(8, QStringLiteral("Includes above items numbers"), grid::place(row + 1, 885, 3735));
            d.text(kZtText, line == 1107 ? 1 : 2, 8,
                   line == 1107 ? fn::AttorneyFeeItemNumbers : fn::TitleInsItemNumbers)
                .cap("3.5i")
                .at(grid::place(row + 1, 4935, 5085));
        }
    }
}

// Picture 9: the itemised lines 1201 to 1203, lines 1204 and 1205 and
// section 1300.
void recordingAndOther(DesignSheet& d) {
    struct Itemised {
        int line;
        const char* calculateType;
        QList<std::pair<int, const char*>> items;  // ztTextBX index and field name
        QStringList captions;
    };
    const Itemised itemised[] = {
        {1201,
         "Recording",
         {{8, fn::RecordDeed}, {22, fn::RecordMortgage}, {23, fn::RecordReleases}},
         {QStringLiteral("Recording fees:   Deed $"), QStringLiteral("; Mortgage  $"), QStringLiteral("; Releases  $")}},
        {1202,
         "City/county tax/stamps -- Line 1202",
         {{24, fn::CityStampsDeed}, {25, fn::CityStampsMortgage}},
         {QStringLiteral("City/county tax/stamps:   Deed $"), QStringLiteral("; Mortgage  $")}},
        {1203,
         "State tax/stamps -- Line 1203",
         {{26, fn::StateStampsDeed}, {27, fn::StateStampsMortgage}},
         {QStringLiteral("State tax/stamps:   Deed $"), QStringLiteral("; Mortgage  $")}},
    };
    d.label(9, QStringLiteral("1200.   Government Recording and Transfer Charges"), grid::place(0, 120, 8000));
    grid::pageTwoHeads(d, 9, 2);
    for (const Itemised& x : itemised) {
        const int row = x.line - 1199;
        const QString type = QString::fromUtf8(x.calculateType);
        d.lineNumber(x.line, 9, grid::cell(row, Page2::Number));
        double left = 885;
        int i = 0;
        for (const auto& [index, name] : x.items) {
            const double captionWidth = i == 0 ? 3900 : 1600;
            d.label(9, x.captions[i++], grid::place(row, left, captionWidth));
            left += captionWidth;
            d.amount(QStringLiteral("ztTextBX"), index, 9, QString::fromUtf8(name))
                .calculate(type)
                .tip(kComputeTip)
                .at(grid::place(row, left, 1700));
            left += 1800;
        }
        d.amount(QStringLiteral("ztTextBX"), x.line, 9, fn::B(x.line))
            .calculate(type)
            .payee("True")
            .disbursement("D")
            .tip(kComputeTip)
            .at(grid::cell(row, Page2::Borrower));
        d.amount(QStringLiteral("ztTextSX"), x.line, 9, fn::S(x.line))
            .calculate(type)
            .payee(fn::B(x.line))
            .tip(kComputeTip)
            .at(grid::cell(row, Page2::Seller));
    }
    for (int line : {1204, 1205}) {
        const QString type = QStringLiteral("Other tax/stamps -- Line ") + QString::number(line);
        const ChargeLine c = addChargeLine(d, line, 9, line - 1199);
        c.description->calculate(type);
        c.payee.calculate(type);
        c.poc.tip(QStringLiteral("Enter POC amount"));
        c.borrower.calculate(type).tip(kComputeTip);
        c.seller.calculate(type).tip(kComputeTip);
    }
    d.label(9, QStringLiteral("1300.   Additional Settlement Charges"), grid::place(8, 120, 8000));
    grid::pageTwoHeads(d, 9, 10);
    for (int line = 1301; line <= 1307; ++line) {
        const ChargeLine c = addChargeLine(d, line, 9, line - 1291);
        c.poc.tip(QStringLiteral("Enter POC amount"));
        if (line == 1301) c.description->initial(QStringLiteral("Survey"));
        if (line == 1302) c.description->initial(QStringLiteral("Pest Inspection"));
    }
    d.check(QStringLiteral("chkAddList"), -1, 9,
            QStringLiteral("Carry Totals from 1500 Section (Additional Lines) to Line 1305"))
        .at(grid::place(17, 885, 9000));
    // Hidden stores of the recording and stamps worksheets.
    d.text(kZtText, 15, 9, fn::RecordingWorksheet).lock().hide().at(grid::place(19, 120, 1500));
    d.text(kZtText, 5010, 9, fn::Line1202).cap("3.5i").hide().at(grid::place(19, 1800, 1500));
    d.text(kZtText, 4, 9, fn::Line1203).cap("3.5i").hide().at(grid::place(19, 3480, 1500));
    d.text(kZtText, 5, 9, fn::Line1204).cap("3.5i").hide().at(grid::place(19, 5160, 1500));
    d.text(kZtText, 6, 9, fn::Line1205).cap("3.5i").hide().at(grid::place(19, 6840, 1500));
    d.text(kZtText, 3, 9, fn::StampsWorksheet).lock().hide().at(grid::place(19, 8520, 1500));
}

// An item charged to one party (`fallback` without a choice), or split in
// halves with the odd cent to the buyer (`buyerFirst`) or the seller.
void share(Currency item, ChargeTo to, ChargeTo fallback, Currency& seller, Currency& buyer, bool buyerFirst) {
    // The fallback must be settled before the test for a split, or an item without a choice would
    // be taken as the buyer's by the test below.
    if (to == ChargeTo::None) to = fallback;
    if (to != ChargeTo::Split) {
        (to == ChargeTo::Seller ? seller : buyer) += item;
        return;
    }
    // The first half takes the odd cent: an item of 25.01 gives 12.51 and 12.50, so the two shares
    // still add up to the item.
    Currency first, second;
    SplitInHalves(item, first, second);
    (buyerFirst ? buyer : seller) += first;
    (buyerFirst ? seller : buyer) += second;
}

// A stamps line's worksheet counts as in use while any of its rates would
// compute a tax: a minimum or a rate of either kind, or a tier level with
// the rate of its excess. (A deed tier without an excess rate does not end
// the test: the mortgage's rates still count.)
bool stampsInUse(const WorksheetValues& values) {
    // Zero and negative figures do not count, as they would compute no tax.
    auto positive = [&values](const QString& key) { return MoneyToCurrency(values.value(key)) > Currency(); };
    for (StampsWorksheet::Kind kind : {StampsWorksheet::Deeds, StampsWorksheet::Mortgages}) {
        if (positive(StampsWorksheet::MinimumKey(kind)) || positive(StampsWorksheet::RateKey(kind))) return true;
        if (positive(StampsWorksheet::TierKey(kind)) && positive(StampsWorksheet::ExcessRateKey(kind))) return true;
    }
    return false;
}

void paint(QWidget* box, bool locked) {
    HostContract& h = host();
    fieldstate::set(box, QStringLiteral("Locked"), locked);
    fieldstate::set(box, QStringLiteral("BackColor"), locked ? h.MyYellow() : h.MyWhite());
}

}  // namespace
}  // namespace hud1p2b

frmHud1P2B::frmHud1P2B(QWidget* parent) : PageTwoForm(StatementFormId::Hud1P2B, {8, 9}, parent) {
    // The sheet only describes the controls; buildDesign makes them. Wiring the rows and looking
    // up controls must therefore come after it.
    DesignSheet d;
    hud1p2b::titleCharges(d);
    hud1p2b::recordingAndOther(d);
    buildDesign(*this, d);
    wireChargeRows(true);
    // A developer's double click on a ztText box shows its payee.
    for (QWidget* c : vbctl::formControls(this)) {
        // The cast gives null for labels, check boxes and other kinds of control, so it is tested
        // before the name is compared.
        auto* zt = qobject_cast<ZtTextControlBase*>(c);
        if (zt && c->objectName() == kZtText)
            connect(zt, &ZtTextControlBase::DblClick, this, [this, zt] {
                // Asked at the click and not while wiring, so a change of the mode takes effect on
                // a form that is already open.
                if (IsDeveloperMode()) showPayeeOf(zt);
            });
    }
    auto* carry = qobject_cast<QCheckBox*>(vbctl::findControl(this, QStringLiteral("chkAddList")));
    // The host's fill and the HUD-1A layout set the box from code: those
    // changes are clicks too.
    connect(carry, &QCheckBox::stateChanged, this, [this] {
        // Qt does not support an exception leaving a slot, so a failure ends here as a message.
        try {
            chkAddList_Click();
        } catch (...) {
            ledra::MsgBox(systemErrorText(QStringLiteral("chkAddList"), currentVbFailure()), vbExclamation,
                          QStringLiteral("Error"));
        }
    });
}

void frmHud1P2B::OpenCalculationWorksheet(bool& Cancel) { openCalculationWorksheet(Cancel); }

// Leaves `result` untouched when the worksheet computes nothing, so the caller must preset it. Yes
// keeps the typed amount and clears the worksheet's rates; No shows the worksheet; Cancel, or a
// worksheet that was itself cancelled, puts the old text back.
void frmHud1P2B::ConfirmStampsOverride(QWidget* b, QString& oldText, int& result) {
    const QString type = getRequired(b, u"CalculateType").toString();
    StampsWorksheet stamps(type);
    stamps.Load();
    if (!hud1p2b::stampsInUse(stamps.values())) return;
    const int answer = ledra::MsgBox(
        QStringLiteral("You are changing a value that was calculated by this program for Stamps/Taxes on Line ") +
            stamps.MyHudLine() +
            QStringLiteral(".\r\n\r\nDo you want to override the calculation worksheet? If you click no, the "
                           "worksheet will be displayed where you can change the stamp/tax rate."),
        vbYesNoCancel | vbInformation, QStringLiteral("Worksheet In Use"));
    if (answer == vbYes) {
        // The typed amount stands: the line's rates are kept as nothing.
        stamps.ClearCostInformation();
        // Without storing, the cleared rates would exist just in this local object, and the next
        // edit would load the old ones and ask again.
        stamps.StoreState();
        result = StampsOverridden;
        return;
    }
    if (answer == vbNo) {
        // The flag outlives a single dialog. Cleared first, it can speak only for the worksheet
        // shown now and not for an earlier cancelled one.
        setModalCalculationCancelled(false);
        {
            // A fresh worksheet each time, gone before the answer counts.
            frmStamps worksheet(type);
            worksheet.setHudForm(this);
            commandwindows::showModal(&worksheet);
        }
        if (!ModalCalculationCancelled()) {
            result = StampsWorksheetShown;
            return;
        }
    }
    // The remembered old value is set along with the text, since columnLeft compares the two to
    // see whether a box has changed.
    vbctl::setText(b, oldText);
    fieldEvents()->setOldVal(oldText);
    result = StampsCancelled;
}

void frmHud1P2B::activateOwn() {
    // Must run before the lock below is put back, because the layout opens the seller's columns.
    layoutAndRefresh();
    if (FormActivated()) return;
    // The HUD-1 layout opens every seller's column; a carried line 1305
    // stays shut in both.
    QWidget* b1305 = box(QStringLiteral("ztTextBX"), 1305);
    // chkAddList_Click shuts both columns of a carried line, so the buyer's lock serves as the
    // sign that the seller's must be shut again.
    if (fieldstate::get(b1305, QStringLiteral("Locked")).toBool())
        hud1p2b::paint(box(QStringLiteral("ztTextSX"), 1305), true);
}

void frmHud1P2B::ztTextRight_Validate(int Index, bool& Cancel) {
    namespace fn = fieldname;
    QString typed;
    QWidget* b = acceptRightBox(Index, Cancel, typed);
    if (!b) return;
    const QString name = fieldNameOf(b);
    if (name == QLatin1String(fn::LendersCost) || name == QLatin1String(fn::OwnersCost)) {
        const QHash<QString, Currency> line1108 = line1108Of(name, amountOf(name));
        for (auto it = line1108.cbegin(); it != line1108.cend(); ++it) writeField(it.key(), hud1p2b::money(*it));
    }
    refreshTotals();
}

QHash<QString, Currency> frmHud1P2B::line1108Of(const QString& name, Currency cost) {
    namespace fn = fieldname;
    const bool lenderToBuyer = hud1p2b::policyToBuyer(kChargeLendersPolicyKey);
    const bool ownerToBuyer = hud1p2b::policyToBuyer(kChargeOwnersPolicyKey);
    const bool lender = name == QLatin1String(fn::LendersCost);
    const bool mine = lender ? lenderToBuyer : ownerToBuyer;
    // Each policy in its own column; the other column keeps what the other
    // policy put there.
    if (lenderToBuyer != ownerToBuyer) return {{mine ? fn::B(1108) : fn::S(1108), cost}};
    const Currency other = amountOf(lender ? fn::OwnersCost : fn::LendersCost);
    return {{mine ? fn::B(1108) : fn::S(1108), cost + other}, {mine ? fn::S(1108) : fn::B(1108), Currency()}};
}

// Foretells the fields a typed cost would change, so that they can be judged before anything is
// written. It must follow the same rule as ztTextRight_Validate, hence the shared line1108Of.
QHash<QString, Currency> frmHud1P2B::figuresWorkedBy(QWidget* b, const QString& text, bool& percentage) {
    percentage = false;
    const QString name = fieldNameOf(b);
    if (name != QLatin1String(fieldname::LendersCost) && name != QLatin1String(fieldname::OwnersCost)) return {};
    QHash<QString, Currency> worked = TypedAmountFigures(b, text);
    if (worked.isEmpty()) return {};
    worked.insert(line1108Of(name, MoneyToCurrency(text)));
    return worked;
}

void frmHud1P2B::ztTextBX_Validate(int Index, bool& Cancel) { columnLeft(box(QStringLiteral("ztTextBX"), Index), true, Index, Cancel); }

void frmHud1P2B::ztTextSX_Validate(int Index, bool& Cancel) { columnLeft(box(QStringLiteral("ztTextSX"), Index), false, Index, Cancel); }

// Shared by both columns and by the item boxes, which arrive as buyer's boxes. Lines without a
// rule of their own, such as 1104 or 1303, are validated and go straight to the totals.
void frmHud1P2B::columnLeft(QWidget* b, bool buyerColumn, int Index, bool& Cancel) {
    if (vbctl::valueText(b) == oldVal()) return;
    // Needed after the new text is accepted: a cancelled stamps question restores it, and
    // itemChanged recounts the line with it.
    QString oldText = oldVal();
    validateBox(b, Cancel, hud1p2b::kColumnMaximum);
    if (Cancel) return;
    const Currency entered = MoneyToCurrency(vbctl::valueText(b));
    if (Index == 1108) {
        line1108(buyerColumn, entered);
    } else if (Index >= 1201 && Index <= 1203) {
        itemisedColumn(Index, buyerColumn, entered, b, oldText, Cancel);
    } else if (Index == 1204 || Index == 1205) {
        stampsGuard(b, oldText, Cancel);
    } else if (buyerColumn && hud1p2b::itemOf(Index)) {
        itemChanged(b, oldText, Cancel);
    }
    // Also after a cancelled guard: the line may have been written before.
    refreshTotals();
}

void frmHud1P2B::line1108(bool buyerColumn, Currency entered) {
    namespace fn = fieldname;
    // Taking the sum through its display text and back compares it at the precision shown, like
    // the typed amount.
    const Currency costs = MoneyToCurrency(hud1p2b::money(amountOf(fn::LendersCost) + amountOf(fn::OwnersCost)));
    // Without a breakdown there is nothing to balance against, and the typed amount stands.
    if (costs <= Currency()) return;
    const QString other = buyerColumn ? fn::S(1108) : fn::B(1108);
    // The buyer's figure on a HUD-1A is only reported: with costs of 500, both 600 and 400 bring a
    // message, and no field is changed.
    if (buyerColumn && Module1().Hud1AMode) {
        if (entered > costs)
            ledra::MsgBox(QStringLiteral("Line 1108 is out of balance with lines 1109/1110."), vbExclamation,
                          hud1p2b::kOutOfBalance);
        else if (entered < costs)
            ledra::MsgBox(hud1p2b::warning(1108), vbExclamation, hud1p2b::kOutOfBalance);
        return;
    }
    if (entered > costs) {
        // The typed amount replaces the breakdown of lines 1109 and 1110.
        writeField(other, QStringLiteral(".00"));
        writeField(fn::LendersCost, QStringLiteral(".00"));
        writeField(fn::OwnersCost, QStringLiteral(".00"));
    } else if (entered == costs) {
        writeField(other, QStringLiteral(".00"));
    } else {
        writeField(other, hud1p2b::money(costs - entered));
    }
}

// Returns true when the caller may go on balancing: the worksheet was not in use, or the user
// overrode it. After a shown worksheet it returns false but leaves Cancel alone, so the box can
// still be left; only a cancelled question holds the user there.
bool frmHud1P2B::stampsGuard(QWidget* b, QString& oldText, bool& Cancel) {
    // Preset because ConfirmStampsOverride returns without setting it when no rate would compute a
    // tax.
    int result = StampsNotInUse;
    ConfirmStampsOverride(b, oldText, result);
    // An answered question has dealt with the worksheet: CALCULATE opens
    // none after it.
    if (result != StampsNotInUse) setWorksheetAnswered(true);
    if (result == StampsCancelled) Cancel = true;
    return result == StampsOverridden || result == StampsNotInUse;
}

void frmHud1P2B::itemisedColumn(int line, bool buyerColumn, Currency entered, QWidget* b, QString& oldText,
                                bool& Cancel) {
    const bool stamps = line != 1201;
    if (Module1().Hud1AMode) {
        // The answer is not needed here, since no balancing follows on a HUD-1A; a cancellation
        // still reaches the caller through Cancel.
        if (stamps) stampsGuard(b, oldText, Cancel);
        return;
    }
    const Currency items = hud1p2b::itemsOf(line);
    // Leaves early without items to compare, or when the two columns already add up to them. The
    // stamps question is then not asked either.
    if (items <= Currency() || hud1p2b::lineTotal(line) == items) return;
    const QString other = buyerColumn ? fieldname::S(line) : fieldname::B(line);
    // One party bears the whole line, so the other column can be zeroed without asking.
    if (entered == items) {
        writeField(other, QStringLiteral(".00"));
        return;
    }
    // Comes before the balance messages: if the user cancels or goes to the worksheet, the typed
    // amount is no longer the one to balance.
    if (stamps && !stampsGuard(b, oldText, Cancel)) return;
    // More than the items cannot be balanced by a charge to the other party, so this is only
    // reported.
    if (entered > items) {
        ledra::MsgBox(hud1p2b::warning(line), vbExclamation, hud1p2b::kOutOfBalance);
    } else if (ledra::MsgBox(hud1p2b::question(line, buyerColumn), vbYesNo | vbExclamation, hud1p2b::kOutOfBalance) ==
               vbYes) {
        // With items of 100 and 60 typed for the buyer, Yes puts 40 in the seller's column; No
        // leaves the line at 60 plus whatever the seller had.
        writeField(other, hud1p2b::money(items - entered));
    }
}

// Relies on columnLeft having found the box in the item table, as the entry is used without a test
// for null.
void frmHud1P2B::itemChanged(QWidget* b, const QString& oldText, bool& Cancel) {
    const hud1p2b::Item* item = hud1p2b::itemOf(b->property("Index").toInt());
    const int line = item->line;
    const bool stamps = line != 1201;
    QString old = oldText;
    if (stamps && !stampsGuard(b, old, Cancel)) return;
    if (Module1().Hud1AMode) {
        // A HUD-1A charges the whole line to the buyer, so the sum goes there without any split or
        // balance test.
        writeField(fieldname::B(line), hud1p2b::money(hud1p2b::itemsOf(line)));
        return;
    }
    const Currency total = hud1p2b::lineTotal(line);
    if (hud1p2b::itemsOf(line) == total) return;
    // Tells a line that was balanced from one whose columns were set apart from its items. With a
    // deed of 30, a mortgage of 40 and columns totalling 70, changing the deed to 35 still counts
    // 70 with the old text, so the line is spread again. Had the columns totalled 80, they would
    // be kept and the difference only reported.
    if (hud1p2b::itemsOf(line, item->field, oldText) != total) {
        ledra::MsgBox(QStringLiteral("Line ") + QString::number(line) + QStringLiteral(" is out of balance"),
                      vbInformation, hud1p2b::kOutOfBalance);
        return;
    }
    // The line was balanced before this change: spread it again.
    if (stamps)
        RecomputeStampLine(line, b);
    else
        RecomputeLine1201();
}

void frmHud1P2B::RecomputeLine1201() {
    namespace fn = fieldname;
    RecordingCharges worksheet;
    worksheet.Load();
    // Deed and mortgage go to the buyer unless the worksheet says seller, and releases to the
    // seller unless it says buyer. A worksheet without choices thus turns 30, 40 and 10 into 70
    // for the buyer and 10 for the seller.
    Currency buyer, seller;
    const Currency deed = amountOf(fn::RecordDeed);
    const Currency mortgage = amountOf(fn::RecordMortgage);
    const Currency releases = amountOf(fn::RecordReleases);
    (worksheet.ChargedTo(RecordingCharges::Deeds) == ChargeTo::Seller ? seller : buyer) += deed;
    (worksheet.ChargedTo(RecordingCharges::Mortgages) == ChargeTo::Seller ? seller : buyer) += mortgage;
    (worksheet.ChargedTo(RecordingCharges::Releases) == ChargeTo::Buyer ? buyer : seller) += releases;
    writeField(fn::S(1201), hud1p2b::money(seller));
    writeField(fn::B(1201), hud1p2b::money(buyer));
}

void frmHud1P2B::RecomputeStampLine(int line, QWidget* itemBox) {
    namespace fn = fieldname;
    // The item box names its own worksheet, while `line` selects the fields; the two must belong
    // to the same line.
    StampsWorksheet worksheet(getRequired(itemBox, u"CalculateType").toString());
    worksheet.Load();
    const bool city = line == 1202;
    const Currency deed = amountOf(city ? fn::CityStampsDeed : fn::StateStampsDeed);
    const Currency mortgage = amountOf(city ? fn::CityStampsMortgage : fn::StateStampsMortgage);
    Currency buyer, seller;
    // As the worksheet splits an item: the deed's odd cent to the seller,
    // the mortgage's to the buyer.
    // Without a choice the deed is the seller's, the mortgage the buyer's.
    hud1p2b::share(deed, worksheet.ChargedTo(StampsWorksheet::Deeds), ChargeTo::Seller, seller, buyer, false);
    // Opposite parties take the odd cents. A split deed of 100.01 gives the seller 50.01 and the
    // buyer 50.00, and a split mortgage of 75.01 gives the buyer 37.51 and the seller 37.50, so
    // each column ends at 87.51.
    hud1p2b::share(mortgage, worksheet.ChargedTo(StampsWorksheet::Mortgages), ChargeTo::Buyer, seller, buyer, true);
    writeField(fn::S(line), hud1p2b::money(seller));
    writeField(fn::B(line), hud1p2b::money(buyer));
}

void frmHud1P2B::ztPOC_Validate(int Index, bool& Cancel) {
    QWidget* b = box(QStringLiteral("ztPOC"), Index);
    // Held to the same limit as a column, but no line is balanced and no totals are refreshed from
    // here.
    validateBox(b, Cancel, hud1p2b::kColumnMaximum);
}

void frmHud1P2B::chkAddList_Click() {
    namespace fn = fieldname;
    QWidget* carry = vbctl::findControl(this, QStringLiteral("chkAddList"));
    // The handler runs on stateChanged, so the box already shows its new state; a refusal has to
    // turn it back.
    const bool ticked = vbctl::valueText(carry) == QLatin1String("1");
    // The user's click carries the 1500 section into the totals, or takes
    // it out: one that would take a total past the limit is refused as a
    // typed amount is.
    if (FormActivated() && vbctl::activeControl(this) == carry && !CarriedTotalsFit(ticked)) {
        ledra::MsgBox(WorkedFigureRefusal());
        // Turning the box back would raise stateChanged and run this handler again for a click
        // that was refused.
        const QSignalBlocker quiet(carry);
        vbctl::setCheckValue(carry, ticked ? 0 : 1);
        return;
    }
    // Comes after the limit test, so a refused click is not announced as a change.
    host().MyChangeEvent(this);
    QWidget* description = box(QStringLiteral("ztLD"), 1305);
    QWidget* payee = box(QStringLiteral("ztPayTo"), 1305);
    QWidget* combo = box(QStringLiteral("cmbPoc"), 1305);
    QWidget* poc = box(QStringLiteral("ztPOC"), 1305);
    QWidget* buyer = box(QStringLiteral("ztTextBX"), 1305);
    QWidget* seller = box(QStringLiteral("ztTextSX"), 1305);
    if (ticked) {
        writeField(fn::LD(1305), QStringLiteral("Total From Line 1520"));
        hud1p2b::paint(description, true);
        writeField(fn::PayTo(1305), QString());
        hud1p2b::paint(payee, true);
        bool written = false;
        WriteHostEntry(QStringLiteral("frmHud1P2B"), QString(), QStringLiteral("cmbPoc"), QStringLiteral("1305"),
                       QString(), written);
        hud1p2b::paint(combo, true);
        WriteHostEntry(QStringLiteral("frmHud1P2B"), QString(), QStringLiteral("ztPoc"), QStringLiteral("1305"),
                       QString(), written);
        hud1p2b::paint(poc, true);
        // The columns are shut to typing while the line is carried; their amounts come from the
        // 1500 section's totals just below.
        hud1p2b::paint(buyer, true);
        hud1p2b::paint(seller, true);
        clsHud& totals = EnsureHudTotals();
        writeField(fn::B(1305), hud1p2b::money(totals.Total1500B()));
        writeField(fn::S(1305), hud1p2b::money(totals.Total1500S()));
    } else {
        writeField(fn::LD(1305), QString());
        // The boxes shut by the tick are opened again together; one left out of this list would
        // stay locked on a line that is no longer carried.
        for (QWidget* b : {description, payee, combo, poc, buyer, seller}) hud1p2b::paint(b, false);
        writeField(fn::B(1305), QStringLiteral("0.00"));
        writeField(fn::S(1305), QStringLiteral("0.00"));
    }
    EnsureHudTotals().RefreshTotals();
}

}  // namespace brindle::ledra

#include "moc_frmHud1P2B.cpp"
