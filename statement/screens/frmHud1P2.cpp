#include "statement/screens/frmHud1P2.h"

#include "controls/ZtTextControlBase.h"
#include "host/data/Formats.h"
#include "host/fields/FieldAccess.h"
#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/Commission.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/KeyRules.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/NoChangeEvents.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/DesignSheet.h"

#include <QCheckBox>
#include <algorithm>

namespace brindle::ledra {

namespace hud1p2 {
namespace {

namespace fn = fieldname;
using grid::Page2;

const QString kOutOfBalance = QStringLiteral("Out of Balance");
const QString kRetainedTitle = QStringLiteral("Retained Commission");

QString money(Currency amount) { return formats::FormatCurrency(amount); }

// The boxes of lines 801 and 802 by their field names.
struct LoanChargeLine {
    const char* percent;
    const char* buyer;
    const char* seller;
};
LoanChargeLine loanChargeLine(int line) {
    if (line == 801) return {fn::LoanOriginationFee, fn::LoanOriginationFeeBX, fn::LoanOriginationFeeSX};
    return {fn::LoanDiscount, fn::LoanDiscountFeeBX, fn::LoanDiscountFeeSX};
}

// The field that holds the loan is asked for at each call, so the fees follow when LoanAmountField
// names another one.
Currency loanAmount() { return MoneyToCurrency(FieldValue(LoanAmountField())); }

// The fee as the statement writes it: the exact product rounded once to
// cents.
Currency writtenFee(int line) {
    return PercentCharge(loanAmount(), FieldValue(QString::fromLatin1(loanChargeLine(line).percent)));
}

QString outOfBalance(int line) {
    return QStringLiteral("Line ") + QString::number(line) + QStringLiteral(" is out of balance.");
}

// Picture 5: the commission worksheet of line 700, the two brokers of lines
// 701 and 702 with the parts of the deposit they keep, line 703 and line
// 704.
void commission(DesignSheet& d) {
    d.label(5, QStringLiteral("700."), grid::cell(0, Page2::Number));
    d.label(5, QStringLiteral("Total Sales/Broker's Commission based on price $"), grid::place(0, 885, 5500));
    d.text(kZtText, 85, 5, fn::CommissionPrice).lock().cap("3.5i").at(grid::place(0, 6450, 1850));
    d.label(5, QStringLiteral("@"), grid::place(0, 8400, 300));
    // Locked at first like its two neighbours; setTotalPercentMode opens this one while the total
    // percent is typed by hand.
    d.text(kZtText, 86, 5, fn::CommissionTotalPercent).style(keyrules::Numbers).lock().cap("3.5i").at(grid::place(0, 8750, 900));
    d.label(5, QStringLiteral("% ="), grid::place(0, 9750, 600));
    d.text(kZtText, 87, 5, fn::CommissionTotal).lock().cap("3.5i").at(grid::place(0, 10400, 2100));
    d.label(5, QStringLiteral("Division of Commission (line 700) as follows:"), grid::place(1, 885, 6000));
    grid::pageTwoHeads(d, 5, 3);
    struct Broker {
        int line;
        int percentIndex;
        int amountIndex;
        const char *percent, *amount, *to;
        const char *percentTip, *amountTip, *toTip, *pocTip;
    };
    const Broker brokers[] = {
        {701, 68, 62, fn::Commission1Percent, fn::Commission1Amount, fn::Commission1To,
         "Enter % for commission to Broker 1", "Enter flat commission dollar amount to Broker 1",
         "Enter name of broker 1", "Commission paid outside closing to broker 1"},
        {702, 69, 63, fn::Commission2Percent, fn::Commission2Amount, fn::Commission2To,
         "Enter % for commission to Broker 2", "Enter flat commission dollar amount to Broker 2",
         "Enter name of broker 2", "Commission paid outside closing to broker 2"},
    };
    for (const Broker& b : brokers) {
        const int row = b.line - 698;
        d.lineNumber(b.line, 5, grid::cell(row, Page2::Number));
        d.right(kZtTextRight, b.percentIndex, 5, QString::fromUtf8(b.percent))
            .style(5)
            .cap("7")
            .tip(QString::fromUtf8(b.percentTip))
            .at(grid::place(row, 885, 900));
        d.label(5, QStringLiteral("% $"), grid::place(row, 1830, 500));
        // The payee is given as the name of the field in which the broker's name is typed, so the
        // amount follows a change of that name.
        d.amount(kZtTextRight, b.amountIndex, 5, QString::fromUtf8(b.amount))
            .payee(QString::fromUtf8(b.to))
            .tip(QString::fromUtf8(b.amountTip))
            .at(grid::place(row, 2350, 2200));
        d.text(QStringLiteral("ztPayTo"), b.line, 5, QString::fromUtf8(b.to))
            .cap("3.5i")
            .payee("True")
            .tip(QString::fromUtf8(b.toTip))
            .at(grid::cell(row, Page2::Payee));
        d.amount(QStringLiteral("ztPOC"), b.line, 5).tip(QString::fromUtf8(b.pocTip)).at(grid::cell(row, Page2::Poc));
        d.pocCombo(b.line, 5).at(grid::cell(row, Page2::PocBy));
    }
    for (int broker = 0; broker < 2; ++broker) {
        const int row = 5 + broker;
        d.check(QStringLiteral("chkRetainedCommission"), broker, 5,
                QStringLiteral("Amount of Deposit Retained by Broker:"))
            .at(grid::place(row, 885, 9000));
        // Locked until its check box is ticked; chkRetainedCommission_Click opens and closes it.
        d.amount(QStringLiteral("ztCommissionRetained"), broker, 5,
                 QString::fromLatin1(broker == 0 ? fn::Commission1Retained : fn::Commission2Retained))
            .lock()
            .tip(broker == 0 ? QStringLiteral("Enter amount of deposit retained at closing by Broker 1 for commission")
                             : QStringLiteral("Enter amount of deposit retained at closing by Broker 2 for commission"))
            .at(grid::cell(row, Page2::Poc));
    }
    d.lineNumber(703, 5, grid::cell(7, Page2::Number));
    d.label(5, QStringLiteral("Commission paid at Settlement"), grid::cell(7, Page2::Description));
    d.amount(kZtTextRight, 64, 5, fn::B(703)).at(grid::cell(7, Page2::Borrower));
    d.amount(kZtTextRight, 65, 5, fn::S(703)).at(grid::cell(7, Page2::Seller));
    d.lineNumber(704, 5, grid::cell(8, Page2::Number));
    d.text(QStringLiteral("ztLD"), 704, 5, fn::LD(704)).cap("3.5i").at(grid::cell(8, Page2::Description));
    d.text(QStringLiteral("ztPayTo"), 704, 5, fn::PayTo(704))
        .cap("3.5i")
        .payee("True")
        .tip(QStringLiteral("Enter Payee Name or Click Payee Menu"))
        .at(grid::cell(8, Page2::Payee));
    d.amount(QStringLiteral("ztPOC"), 704, 5).at(grid::cell(8, Page2::Poc));
    d.pocCombo(704, 5).at(grid::cell(8, Page2::PocBy));
    d.amount(kZtTextRight, 66, 5, fn::B(704)).payee(fn::PayTo(704)).disbursement("D").at(grid::cell(8, Page2::Borrower));
    d.amount(kZtTextRight, 67, 5, fn::S(704)).payee(fn::PayTo(704)).at(grid::cell(8, Page2::Seller));
    d.check(QStringLiteral("chkEnterTotalPercent"), -1, 5, QStringLiteral("Enter Total Percent"))
        .at(grid::place(10, 885, 3000));
}

// Picture 6: lines 801 to 811. Lines 801 and 802 carry a percent of the
// loan instead of a description.
void loanCharges(DesignSheet& d) {
    const char* descriptions[] = {"Appraisal Fee", "Credit Report", "Lender's Inspection Fee",
                                  "Mortgage Ins. Application Fee", "Assumption Fee"};
    d.label(6, QStringLiteral("800.   Items Payable In Connection WIth Loan"), grid::place(0, 120, 8000));
    grid::pageTwoHeads(d, 6, 2);
    for (int line = 801; line <= 811; ++line) {
        const int row = line - 799;
        // What stands in the description's place comes first, as it does on
        // the screen: the line's other boxes follow it to its right.
        if (line <= 802) {
            const bool origination = line == 801;
            d.label(6, origination ? QStringLiteral("Loan Origination Fee") : QStringLiteral("Loan Discount"),
                    grid::place(row, 885, 2300));
            d.right(kZtTextRight, origination ? 70 : 71, 6, origination ? fn::LoanOriginationFee : fn::LoanDiscount)
                .style(5)
                .cap("8")
                .tip(QStringLiteral("Enter %"))
                .at(grid::place(row, 3250, 1000));
            d.label(6, QStringLiteral("%"), grid::place(row, 4300, 300));
        } else if (line <= 807) {
            // The descriptions of lines 803 to 807 are ztLD(13) to ztLD(17).
            d.text(QStringLiteral("ztLD"), line - 790, 6, fn::LD(line))
                .cap("3.5i")
                .initial(QString::fromUtf8(descriptions[line - 803]))
                .at(grid::cell(row, Page2::Description));
        } else if (line >= 809) {
            d.text(kZtText, line, 6, fn::LD(line)).cap("3.5i").at(grid::cell(row, Page2::Description));
        }
        const ChargeLine c = addChargeLine(d, line, 6, row, line == 808);
        if (line <= 802) {
            const bool origination = line == 801;
            // These names must agree with those of loanChargeLine, through which the fee is worked
            // and written; otherwise it would go to fields that these boxes do not show.
            c.borrower.ztName = origination ? fn::LoanOriginationFeeBX : fn::LoanDiscountFeeBX;
            c.seller.ztName = origination ? fn::LoanOriginationFeeSX : fn::LoanDiscountFeeSX;
        }
    }
}

}  // namespace
}  // namespace hud1p2

// The fee to four places, against which balanceLoanCharge compares an entry; writtenFee gives the
// same product in cents. A loan of 100,005.00 at 0.125 % makes 125.00625: this returns 125.0062,
// half going to the even digit, while writtenFee returns 125.01.
Currency LoanChargeFee(int line) {
    return hud1p2::loanAmount().timesRateOver(
        MoneyToDecimal(FieldValue(QString::fromLatin1(hud1p2::loanChargeLine(line).percent))), 100,
        Currency::Rounding::FourPlacesHalfEven);
}

frmHud1P2::frmHud1P2(QWidget* parent) : PageTwoForm(StatementFormId::Hud1P2, {5, 6}, parent) {
    DesignSheet d;
    hud1p2::commission(d);
    hud1p2::loanCharges(d);
    buildDesign(*this, d);
    wireChargeRows(true);
    for (int i = 0; i < 2; ++i) {
        // The boxes can be looked up from here on because buildDesign has created them.
        auto* check = qobject_cast<QCheckBox*>(box(QStringLiteral("chkRetainedCommission"), i));
        check->installEventFilter(this);
        // The host's fill and the commission rules set the box from code:
        // those changes are clicks too.
        connect(check, &QCheckBox::stateChanged, this, [this, i] {
            try {
                chkRetainedCommission_Click(i);
            } catch (...) {
                ledra::MsgBox(systemErrorText(QStringLiteral("chkRetainedCommission"), currentVbFailure()),
                              vbExclamation, QStringLiteral("Error"));
            }
        });
    }
    auto* totalPercent = qobject_cast<ZtTextControlBase*>(box(kZtText, 86));
    // The double-click only arms the switch; the mode changes when a ")" follows.
    connect(totalPercent, &ZtTextControlBase::DblClick, this, [this] { m_totalPercentArmed = true; });
    // The toggle key never reaches the field handler: this box's keys come
    // here first and go on to the handler unless swallowed.
    QObject::disconnect(totalPercent, &ZtTextControlBase::KeyPress, nullptr, nullptr);
    // With the old connection gone, this is the way by which a key reaches the field handler.
    // onTotalPercentKey runs first and sets a swallowed key to 0, which is then not passed on.
    connect(totalPercent, &ZtTextControlBase::KeyPress, this, [this, totalPercent](qint16& ascii) {
        onTotalPercentKey(ascii);
        if (ascii != 0 && fieldEvents()) fieldEvents()->KeyPress(totalPercent, ascii);
    });
    connect(totalPercent, &ZtTextControlBase::Change, this, [this] { totalPercentChanged(); });
}

void frmHud1P2::OpenCalculationWorksheet(bool& Cancel) { openCalculationWorksheet(Cancel); }

void frmHud1P2::preprocessOwn(bool printTime) {
    if (printTime) return;
    // A broker without a positive commission has nothing to retain from the deposit, so the box
    // cannot be ticked.
    box(QStringLiteral("chkRetainedCommission"), 0)->setEnabled(amountOf(fieldname::Commission1Amount) > Currency());
    box(QStringLiteral("chkRetainedCommission"), 1)->setEnabled(amountOf(fieldname::Commission2Amount) > Currency());
}

// Accepts the box first and stops when acceptRightBox returns none. After that the field's name
// decides what is worked from the new value, and each branch ends by refreshing the totals,
// directly or through the routine it calls.
void frmHud1P2::ztTextRight_Validate(int Index, bool& Cancel) {
    namespace fn = fieldname;
    QString typed;
    QWidget* b = acceptRightBox(Index, Cancel, typed);
    if (!b) return;
    const QString name = fieldNameOf(b);
    const bool brokerAmount = name == QLatin1String(fn::Commission1Amount) || name == QLatin1String(fn::Commission2Amount);
    // Asked of the text as it was typed, since the accepted box may already show a formatted zero.
    // An emptied percent needs no such care: its branch writes an empty amount when the product is
    // not above zero.
    const bool emptied = brokerAmount && typed.trimmed().isEmpty();
    // An emptied amount stays empty rather than showing ".00".
    if (emptied) writeField(name, QString());
    const bool first = name == QLatin1String(fn::Commission1Percent) || name == QLatin1String(fn::Commission1Amount);
    if (name == QLatin1String(fn::Commission1Percent) || name == QLatin1String(fn::Commission2Percent)) {
        // A percent is taken of the price in L101: 3 on a price of 250,000.00 writes 7,500.00 into
        // the same broker's amount.
        const Currency amount = PercentCharge(amountOf(fn::L(101)), vbctl::valueText(b));
        writeField(first ? fn::Commission1Amount : fn::Commission2Amount,
                   amount > Currency() ? hud1p2::money(amount) : QString());
        commissionRefresh();
    } else if (brokerAmount) {
        // A flat amount replaces the percent. If the percent stayed, it would contradict the
        // amount beside it and still count towards the total percent.
        writeField(first ? fn::Commission1Percent : fn::Commission2Percent, QString());
        commissionRefresh();
    } else if (name == fn::S(703) || name == fn::B(703)) {
        balanceLine703(name);
        refreshTotals();
    } else if (name == QLatin1String(fn::LoanOriginationFee)) {
        loanChargePercent(801);
    } else if (name == QLatin1String(fn::LoanDiscount)) {
        loanChargePercent(802);
    } else {
        refreshTotals();
    }
}

// Foretells what ztTextRight_Validate would write for `text`, as field name and amount, without
// changing a field. An empty result means that the box is none of those handled here or that the
// text itself does not fit. `percentage` is set before the text is tested, so it also tells the
// kind of a text that is turned down.
QHash<QString, Currency> frmHud1P2::figuresWorkedBy(QWidget* b, const QString& text, bool& percentage) {
    namespace fn = fieldname;
    const QString name = fieldNameOf(b);
    percentage = false;
    for (int line : {801, 802}) {
        const hud1p2::LoanChargeLine names = hud1p2::loanChargeLine(line);
        if (name != QLatin1String(names.percent)) continue;
        percentage = true;
        if (!PercentageFits(text)) return {};
        // Mirrors loanChargePercent, which puts the whole fee on the buyer and sets the seller's
        // part to zero. The two must be changed together.
        return {{QString::fromLatin1(names.buyer), PercentCharge(hud1p2::loanAmount(), text)},
                {QString::fromLatin1(names.seller), Currency()}};
    }
    // A broker's share, typed or worked from the price, and what the
    // commission refresh works from it (ComputeCommission, UpdateLine703):
    // the brokers' sum on line 703.
    const bool byPercent = name == QLatin1String(fn::Commission1Percent) || name == QLatin1String(fn::Commission2Percent);
    const bool byAmount = name == QLatin1String(fn::Commission1Amount) || name == QLatin1String(fn::Commission2Amount);
    if (!byPercent && !byAmount) return {};
    const bool first = name == QLatin1String(fn::Commission1Percent) || name == QLatin1String(fn::Commission1Amount);
    percentage = byPercent;
    if (byPercent ? !PercentageFits(text) : !IsAcceptedAmountText(text)) return {};
    const Currency price = amountOf(fn::L(101));
    // A product below zero counts as zero, matching the validation, which leaves the broker's
    // amount empty in that case.
    const Currency own = byPercent ? std::max(PercentCharge(price, text), Currency()) : MoneyToCurrency(text);
    // The other broker's share is taken from its stored field, because this entry does not change
    // it.
    const Currency other = amountOf(first ? fn::Commission2Amount : fn::Commission1Amount);
    QHash<QString, Currency> worked = Line703For(own, other);
    worked.insert(QString::fromLatin1(first ? fn::Commission1Amount : fn::Commission2Amount), own);
    // The total is worked from the sum of both percents, not from the two amounts: 3 and 2.5 on a
    // price of 200,000.00 give 5.5 %, or 11,000.00. A flat amount has no percent to add, so no
    // total is foretold for it.
    if (byPercent) {
        const QString otherPercent =
            FieldValue(QString::fromLatin1(first ? fn::Commission2Percent : fn::Commission1Percent));
        worked.insert(QString::fromLatin1(fn::CommissionTotal),
                      PercentCharge(price, (MoneyToCurrency(text) + MoneyToCurrency(otherPercent)).toNumberText()));
    }
    return worked;
}

void frmHud1P2::commissionRefresh() {
    namespace fn = fieldname;
    ComputeCommission();
    UpdateLine703();
    // A retained amount is always the most its broker may keep; broker 1 is
    // served from the deposit first.
    const bool secondRetains = amountOf(fn::Commission2Retained) > Currency();
    Currency deposit, own, other;
    if (amountOf(fn::Commission1Retained) > Currency()) {
        // Emptied so that broker 1's limit is worked from the whole deposit. With a deposit of
        // 10,000.00 and commissions of 6,000.00 and 7,000.00, broker 1 keeps 6,000.00 and broker 2
        // the remaining 4,000.00.
        if (secondRetains) writeField(fn::Commission2Retained, QString());
        writeField(fn::Commission1Retained, hud1p2::money(MaxRetainedCommission(0, deposit, own, other)));
    }
    if (secondRetains) writeField(fn::Commission2Retained, hud1p2::money(MaxRetainedCommission(1, deposit, own, other)));
    refreshTotals();
}

void frmHud1P2::balanceLine703(const QString& edited) {
    namespace fn = fieldname;
    const Currency amount1 = amountOf(fn::Commission1Amount);
    const Currency amount2 = amountOf(fn::Commission2Amount);
    // Without a broker's amount there is no sum to balance against, and the typed figure is left
    // alone.
    if (amount1 <= Currency() && amount2 <= Currency()) return;
    const Currency total = amount1 + amount2;
    const Currency entered = amountOf(edited);
    const QString other = edited == fn::S(703) ? fn::B(703) : fn::S(703);
    if (entered > total) {
        // The typed figure stands alone as the commission paid at settlement.
        for (const QString& field : {other, QString::fromLatin1(fn::Commission1Percent),
                                     QString::fromLatin1(fn::Commission2Percent),
                                     QString::fromLatin1(fn::Commission1Amount),
                                     QString::fromLatin1(fn::Commission2Amount)})
            writeField(field, QString());
        ComputeCommission();
    } else if (entered == total) {
        writeField(other, QString());
    } else {
        writeField(other, hud1p2::money(total - entered));
    }
}

// Runs for a tick and for an untick, whether by the user or from code. An untick sets the retained
// amount to zero and locks it. A tick fills in the most this broker may keep and opens the box, or
// is taken back when the other broker has used up the deposit.
void frmHud1P2::chkRetainedCommission_Click(int Index) {
    namespace fn = fieldname;
    host().MyChangeEvent(this);
    QWidget* check = box(QStringLiteral("chkRetainedCommission"), Index);
    QWidget* retained = box(QStringLiteral("ztCommissionRetained"), Index);
    HostContract& h = host();
    // Lock, colour and tab stop are changed together, so that a locked box also looks locked and
    // is passed over by the Tab key.
    auto lockRetained = [&](bool locked) {
        fieldstate::set(retained, QStringLiteral("Locked"), locked);
        fieldstate::set(retained, QStringLiteral("BackColor"), locked ? h.MyYellow() : h.MyWhite());
        fieldstate::set(retained, QStringLiteral("TabStop"), !locked);
    };
    auto shielded = [&](const QString& text) {
        // Lives until the end of this small function, so the change events are held back for this
        // one text alone.
        NoChangeEventsWhile quiet(fieldEvents());
        vbctl::setText(retained, text);
    };
    if (vbctl::valueText(check) != QLatin1String("1")) {
        vbctl::setText(retained, QStringLiteral("0.00"));
        lockRetained(true);
        return;
    }
    // The indexes are 0 and 1, so 1 - Index is the other broker.
    const QString otherText = vbctl::valueText(box(QStringLiteral("ztCommissionRetained"), 1 - Index));
    const Currency deposit = amountOf(fn::L(201));
    const Currency available = deposit - MoneyToCurrency(otherText);
    if (available <= Currency()) {
        // Unticking runs this handler again for the unticked box.
        vbctl::setCheckValue(check, 0);
        lockRetained(true);
        shielded(QStringLiteral("0.00"));
        // The refusal is silent until the form has been activated, since ticks also come from the
        // host's fill of a statement.
        if (FormActivated())
            ledra::MsgBox(QStringLiteral("The retained commission for this broker cannot exceed the deposit ($") +
                              hud1p2::money(deposit) + QStringLiteral(")") +
                              QStringLiteral(" minus the commission retained by the other broker ($") + otherText +
                              QStringLiteral(")."),
                          vbInformation, hud1p2::kRetainedTitle);
        return;
    }
    const Currency own = amountOf(Index == 0 ? fn::Commission1Amount : fn::Commission2Amount);
    // The smaller of the two limits: with 4,000.00 left of the deposit, a commission of 7,000.00
    // retains 4,000.00 and one of 3,000.00 retains 3,000.00.
    shielded(hud1p2::money(available < own ? available : own));
    lockRetained(false);
}

// Checks a typed retained amount in two stages: as an amount by validateBox, then against the
// limit set by the deposit and the commission. A figure equal to the limit is accepted; a larger
// one is refused and the earlier figure put back.
void frmHud1P2::ztCommissionRetained_Validate(int Index, bool& Cancel) {
    QWidget* b = box(QStringLiteral("ztCommissionRetained"), Index);
    // Read before validateBox runs, so that the refusal below can restore the figure from before
    // the edit.
    const QString remembered = oldVal();
    validateBox(b, Cancel);
    if (Cancel) return;
    Currency deposit, own, other;
    const Currency limit = MaxRetainedCommission(static_cast<qint16>(Index), deposit, own, other);
    if (MoneyToCurrency(vbctl::valueText(b)) <= limit) return;
    // Names the limit that was hit. With a deposit of 10,000.00 and 6,000.00 retained by the other
    // broker, 4,000.00 is left: a commission of 7,000.00 leads to the deposit message, one of
    // 3,000.00 to the commission message.
    const QString prompt =
        own > deposit - other
            ? QStringLiteral("The retained commission for this broker cannot exceed the deposit ($") +
                  hud1p2::money(deposit) + QStringLiteral(")") +
                  QStringLiteral(" minus the commission retained by the other broker ($") + hud1p2::money(other) +
                  QStringLiteral(").")
            : QStringLiteral("The retained commission for this broker cannot exceed the commission payable to this "
                             "broker ") +
                  QStringLiteral("($") + hud1p2::money(own) + QStringLiteral(").");
    ledra::MsgBox(prompt, vbInformation, hud1p2::kRetainedTitle);
    Cancel = true;
    {
        NoChangeEventsWhile quiet(fieldEvents());
        vbctl::setText(b, remembered);
    }
    // The remembered value is set back along with the text, so the next edit is compared with the
    // figure the box really shows.
    fieldEvents()->setOldVal(remembered);
}

// A new percent starts the line afresh: the fee goes to the buyer, and the seller's part and the
// amount in ztPOC become zero. On a loan of 200,000.00, 1.5 writes 3,000.00.
void frmHud1P2::loanChargePercent(int line) {
    const hud1p2::LoanChargeLine names = hud1p2::loanChargeLine(line);
    writeField(names.buyer, hud1p2::money(hud1p2::writtenFee(line)));
    writeField(names.seller, QStringLiteral(".00"));
    vbctl::setText(box(QStringLiteral("ztPOC"), line), QStringLiteral(".00"));
    refreshTotals();
}

void frmHud1P2::balanceLoanCharge(int line, bool buyerColumn, Currency entered) {
    const Currency fee = LoanChargeFee(line);
    // Without a percent or a loan there is no fee to hold the line to, and any entry stands.
    if (fee <= Currency()) return;
    const hud1p2::LoanChargeLine names = hud1p2::loanChargeLine(line);
    const Currency poc = amountOf(fieldname::POC(line));
    // The line balances against the fee as written, in cents.
    if (poc + amountOf(names.seller) + amountOf(names.buyer) == hud1p2::writtenFee(line)) return;
    const QString other = QString::fromLatin1(buyerColumn ? names.seller : names.buyer);
    const bool hud1a = Module1().Hud1AMode;
    const Currency cent = Currency::fromCents(1);
    // With an amount in ztPOC, or with more entered than the whole fee, the other column is not
    // adjusted; the user is told and has to settle the line.
    if (!poc.isZero() || entered > fee) {
        ledra::MsgBox(hud1p2::outOfBalance(line), vbExclamation, hud1p2::kOutOfBalance);
    } else if (entered == fee) {
        writeField(other, QStringLiteral(".00"));
    } else if (entered < fee - cent) {
        // In HUD-1A mode no part is offered to the other column, so the user gets the message
        // without a question.
        if (hud1a) {
            ledra::MsgBox(hud1p2::outOfBalance(line), vbExclamation, hud1p2::kOutOfBalance);
            return;
        }
        const QString n = QString::number(line);
        const QString question = QStringLiteral("Line ") + n +
                                 QStringLiteral(" is out of balance. Do you want to adjust the charge to ") +
                                 (buyerColumn ? QStringLiteral("seller") : QStringLiteral("buyer")) +
                                 QStringLiteral(" in order to balance line ") + n + QStringLiteral("?");
        if (ledra::MsgBox(question, vbYesNo | vbExclamation, hud1p2::kOutOfBalance) == vbYes)
            writeField(other, hud1p2::money(fee - entered));
    } else if (!hud1a) {
        // Reached when the entry is below the fee by a cent or less, which rounding alone can
        // cause. For a fee of 125.0062 an entry of 125.00 counts as the full fee, and the other
        // column is cleared.
        writeField(other, QStringLiteral(".00"));
    }
}

void frmHud1P2::ztTextBX_Validate(int Index, bool& Cancel) { columnLeft(Index, true, Cancel); }

void frmHud1P2::ztTextSX_Validate(int Index, bool& Cancel) { columnLeft(Index, false, Cancel); }

void frmHud1P2::columnLeft(int Index, bool buyerColumn, bool& Cancel) {
    QWidget* b = box(buyerColumn ? QStringLiteral("ztTextBX") : QStringLiteral("ztTextSX"), Index);
    // An unchanged box is left at once, so passing through a line that is out of balance does not
    // bring up the question again.
    if (vbctl::valueText(b) == oldVal()) return;
    validateBox(b, Cancel, 10000000);
    if (Cancel) return;
    if (Index == 801 || Index == 802) balanceLoanCharge(Index, buyerColumn, MoneyToCurrency(vbctl::valueText(b)));
    refreshTotals();
}

void frmHud1P2::ztPOC_Validate(int Index, bool& Cancel) {
    QWidget* b = box(QStringLiteral("ztPOC"), Index);
    if (vbctl::valueText(b) == oldVal()) return;
    validateBox(b, Cancel, 10000000);
    if (Cancel || (Index != 801 && Index != 802)) return;
    const hud1p2::LoanChargeLine names = hud1p2::loanChargeLine(Index);
    const Currency sum = MoneyToCurrency(vbctl::valueText(b)) + amountOf(names.seller) + amountOf(names.buyer);
    if (sum != hud1p2::writtenFee(Index))
        ledra::MsgBox(hud1p2::outOfBalance(Index), vbExclamation, hud1p2::kOutOfBalance);
}

void frmHud1P2::onTotalPercentKey(qint16& KeyAscii) {
    // An unarmed ")" is an ordinary key and goes on to the field handler. Other keys leave the
    // switch armed.
    if (KeyAscii != ')' || !m_totalPercentArmed) return;
    // Set to 0 so that the ")" neither reaches the handler nor counts as input; each switch then
    // needs a new double-click.
    KeyAscii = 0;
    m_totalPercentArmed = false;
    try {
        setTotalPercentMode(!m_totalPercentMode);
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("TotalPercent"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

// Makes either the total percent or the two broker percents editable, never both. Switching on
// also empties the broker percents; switching off opens them again but does not bring back what
// they held.
void frmHud1P2::setTotalPercentMode(bool on) {
    m_totalPercentMode = on;
    HostContract& h = host();
    auto open = [&](QWidget* b, bool opened) {
        fieldstate::set(b, QStringLiteral("Locked"), !opened);
        fieldstate::set(b, QStringLiteral("BackColor"), opened ? h.MyWhite() : h.MyYellow());
    };
    // The total percent is locked, never disabled, with the mode off: its
    // double-click and ")" switch the mode on again, and a disabled box
    // would get neither.
    open(box(kZtText, 86), on);
    for (int index : {68, 69}) {
        QWidget* percent = box(kZtTextRight, index);
        // Unlike the total percent, these boxes can be disabled, since no key or click on them is
        // needed to leave the mode.
        percent->setEnabled(!on);
        open(percent, !on);
        if (on) vbctl::setText(percent, QString());
    }
}

void frmHud1P2::totalPercentChanged() {
    namespace fn = fieldname;
    auto* box = qobject_cast<ZtTextControlBase*>(this->box(kZtText, 86));
    const QString text = box ? box->Text() : QString();
    try {
        const Currency price = amountOf(fn::L(101));
        // Two tests: the percent itself must fit, and so must the commission it makes of the
        // price, so a percent may be refused only because the price is high.
        const bool fits = PercentageFits(text) && WithinAmountLimit(PercentCharge(price, text));
        // Comparing with the taken text prevents an endless round: putting that text back may
        // raise Change again, and it may no longer fit when the price has risen since.
        if (!fits && box && text != m_totalPercentTaken) {
            // The caret goes back over the refused character: typed at the end of "12" it stood at
            // 3 and returns to 2. It is kept between the start and the end of the restored text.
            const int caret = std::max(0, box->SelStart() - 1);
            box->setText(m_totalPercentTaken);
            box->setSelStart(std::min<int>(caret, m_totalPercentTaken.size()));
            vbctl::FieldRouter::beep();
            // The message depends on which test failed: the worked commission when the percent
            // itself fits, otherwise the percent.
            entry::sayFieldMessage(box, PercentageFits(text) ? WorkedFigureRefusal() : PercentageRefusal(text));
            return;
        }
        if (!fits) return;
        m_totalPercentTaken = text;
        writeField(fn::CommissionPrice, hud1p2::money(price));
        writeField(fn::CommissionTotal, hud1p2::money(PercentCharge(price, FieldValue(QString::fromLatin1(
                                                                                fn::CommissionTotalPercent)))));
    } catch (...) {
        // The summary of line 700 only shows what the brokers' lines hold;
        // a failure leaves it as it was.
    }
}

}  // namespace brindle::ledra

#include "moc_frmHud1P2.cpp"
