#include "statement/screens/frmHud1P2C.h"

#include "host/data/Formats.h"
#include "host/hub/HostContract.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/PrepaidInterest.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/modDates.h"
#include "statement/dialogs/WorksheetDialog.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/KeyRules.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/DesignSheet.h"

#include <QPushButton>

namespace brindle::ledra {

namespace hud1p2c {
namespace {

namespace fn = fieldname;
using grid::Page2;

constexpr qint64 kColumnMaximum = 10000000;
constexpr qint64 kMonthlyMaximum = 1000000;
const QString kDateControl = QStringLiteral("medAdvanceInterestDate");
// The section's caption, the interest's days and the dates button stand on
// the first row; the column heads end above line 901's row.
constexpr int kLine901Row = 3;

// Line 901: the borrower's column is "Prepaid Interest"; its amount paid
// outside closing and its payer exist but are never shown.
void prepaidInterest(DesignSheet& d) {
    d.label(7, QStringLiteral("900.   Items Required By Lender To Be Paid In Advance"), grid::place(0, 90, 7400));
    grid::pageTwoHeads(d, 7, kLine901Row);
    d.label(7, QStringLiteral("901.   Interest from"), grid::place(kLine901Row, 15, 2565));
    d.label(7, QStringLiteral("to"), grid::place(kLine901Row, 4440, 480));
    d.label(7, QStringLiteral("@ $"), grid::place(kLine901Row, 6900, 600));
    d.label(7, QStringLiteral("/day"), grid::place(kLine901Row, 9420, 600));
    d.text(kZtText, 1001, 7, fn::AdvanceInterestDaysDisplay)
        .lock()
        .cap("3.5i")
        .tip(QStringLiteral("Displays calculated days for per diem interest"))
        .at(grid::place(0, 7530, 2490));
    d.right(kZtTextRight, 72, 7, fn::DailyInterest)
        .style(5)
        .cap("9")
        .calculate(fn::DailyInterest)
        .initial(QStringLiteral(".00"))
        .tip(QStringLiteral("Click Calculate to compute per diem interest"))
        .at(grid::place(kLine901Row, 7530, 1845));
    d.amount(QStringLiteral("ztPOC"), 901, 7).hide().at(grid::cell(kLine901Row, Page2::Poc));
    d.pocCombo(901, 7).hide().at(grid::cell(kLine901Row, Page2::PocBy));
    d.amount(QStringLiteral("ztTextBX"), 901, 7, fn::PrepaidInterest)
        .payee(fn::LenderName)
        .disbursement("D")
        .at(grid::cell(kLine901Row, Page2::Borrower));
    d.amount(QStringLiteral("ztTextSX"), 901, 7, fn::S(901)).payee(fn::LenderName).at(grid::cell(kLine901Row, Page2::Seller));
    // Hidden: the rate last accepted in the per-diem worksheet and the
    // interest's first day.
    d.text(kZtText, 0, 7, fn::NewLoanInterestRate).lock().cap("3.5i").hide().at(grid::place(kLine901Row + 16, 885, 1500));
    d.text(kZtText, 1, 7, fn::PrepaidInterestFromDate).cap("3.5i").hide().at(grid::place(kLine901Row + 16, 2600, 1500));
}

// Lines 902 to 905: mortgage insurance and hazard insurance in advance (with
// their months) and two free lines. Their seller's columns name no payee.
void advances(DesignSheet& d) {
    for (int line = 902; line <= 905; ++line) {
        const int row = line - 901 + kLine901Row;
        // The months in the description's place come first, as they do on
        // the screen: the line's other boxes follow them to their right.
        if (line == 902) {
            d.label(7, QStringLiteral("Mortg. Ins. for"), grid::place(row, 885, 1900));
            d.text(kZtText, 88, 7, fn::MIPMonthsAdvance).style(keyrules::Numbers).cap("2").initial(QStringLiteral("12")).at(
                grid::place(row, 2820, 690));
            d.label(7, QStringLiteral("months"), grid::place(row, 3600, 1200));
        }
        if (line == 903) {
            d.label(7, QStringLiteral("Haz. Ins. for"), grid::place(row, 885, 1900));
            d.text(kZtText, 89, 7, fn::HIPMonthsAdvance).style(keyrules::Numbers).cap("2").at(grid::place(row, 2820, 690));
            d.label(7, QStringLiteral("years"), grid::place(row, 3600, 1200));
        }
        const ChargeLine c = addChargeLine(d, line, 7, row, line >= 904);
        c.seller.payeeInfo.clear();
    }
}

// Lines 1001 to 1008: reserves of months times a monthly amount, held by
// the lender.
void reserves(DesignSheet& d) {
    const char* months[] = {fn::HIPMonths, fn::MIPMonths, fn::CityTaxMonths, fn::CountyTaxMonths,
                            fn::AssessmentsMonths};
    const char* captions[] = {"Hazard Insurance", "Mortgage Insurance", "City Property Taxes",
                              "County Property Taxes", "Annual Assessments"};
    d.label(7, QStringLiteral("1000.   Reserves Deposited With Lender"), grid::place(kLine901Row + 5, 90, 7815));
    for (int line = 1001; line <= 1008; ++line) {
        const int row = line - 1001 + kLine901Row + 6;
        d.lineNumber(line, 7, grid::cell(row, Page2::Number));
        if (line >= 1006)
            d.text(QStringLiteral("ztLD"), line, 7, fn::LD(line)).cap("3.5i").at(grid::cell(row, Page2::Description));
        else
            d.label(7, QString::fromLatin1(captions[line - 1001]), grid::cell(row, Page2::Description));
        d.text(QStringLiteral("ztMonthsEscrowed"), line, 7,
               line <= 1005 ? QString::fromUtf8(months[line - 1001]) : fn::Months(line))
            .style(keyrules::Numbers)
            .cap("2")
            .initial(QStringLiteral("12"))
            .at(grid::place(row, 4935, 690));
        d.label(7, QStringLiteral("months @  $"), grid::place(row, 5790, 1845));
        d.amount(QStringLiteral("ztMonthlyEscrow"), line, 7, fn::MonthlyEscrow(line)).at(grid::place(row, 7740, 2010));
        d.label(7, QStringLiteral("per month"), grid::place(row, 10125, 1875));
        d.amount(QStringLiteral("ztTextBX"), line, 7, fn::B(line))
            .payee(fn::LenderName)
            .disbursement("D")
            .at(grid::cell(row, Page2::Borrower));
        d.amount(QStringLiteral("ztTextSX"), line, 7, fn::S(line)).at(grid::cell(row, Page2::Seller));
    }
}

QString money(Currency amount) { return formats::FormatCurrency(amount); }

void warn(const QString& text, const QString& title) { ledra::MsgBox(text, vbExclamation, title); }

// An "Aggregate" adjustment of line 1008 is a credit.
bool aggregateAdjustment(int line) {
    return line == 1008 && FieldValue(fn::LD(1008)).toUpper().startsWith(QLatin1String("AGGREGATE"));
}

// A reserve line's months times its monthly amount, exact at four places
// (a months text that is not a number counts 0).
Currency reserveOf(const frmHud1P2C& form, int line) {
    const QString index = QString::number(line);
    const QString months = vbctl::valueText(vbctl::findControl(&form, QStringLiteral("ztMonthsEscrowed"), index));
    const Currency monthly =
        MoneyToCurrency(vbctl::valueText(vbctl::findControl(&form, QStringLiteral("ztMonthlyEscrow"), index)));
    return monthly.timesRate(MoneyToDecimal(months), Currency::Rounding::FourPlacesHalfEven);
}

Currency magnitude(Currency amount) { return amount < Currency() ? -amount : amount; }

// What a reserve line takes (field name -> amount at cents, as written):
// its reserve in the buyer's column, a credit for the aggregate adjustment,
// and nothing in the seller's; none for a reserve of 0.
QHash<QString, Currency> reserveFigures(const frmHud1P2C& form, int line) {
    const Currency reserve = reserveOf(form, line);
    if (reserve.isZero()) return {};
    const bool credit = aggregateAdjustment(line) && reserve > Currency();
    return {{fn::B(line), MoneyToCurrency(money(credit ? -reserve : reserve))}, {fn::S(line), Currency()}};
}

}  // namespace
}  // namespace hud1p2c

frmHud1P2C::frmHud1P2C(QWidget* parent) : PageTwoForm(StatementFormId::Hud1P2C, {7}, parent) {
    DesignSheet d;
    hud1p2c::prepaidInterest(d);
    hud1p2c::advances(d);
    hud1p2c::reserves(d);
    buildDesign(*this, d);
    wireChargeRows(false);
    // The interest's first and last day on line 901, each saying which it
    // takes on the status line.
    for (int index = 0; index < 2; ++index) {
        MaskEdBox* box = addDateBox(*this, hud1p2c::kDateControl, index, 7,
                                    grid::place(hud1p2c::kLine901Row, index == 0 ? 2625 : 4980, index == 0 ? 1770 : 1815),
                                    index == 0 ? QStringLiteral("Line 901: the day the prepaid interest runs from")
                                               : QStringLiteral("Line 901: the day the prepaid interest runs to"));
        box->setProperty("Tag", QStringLiteral("1"));
        m_interestDates[index] = box;
        connect(box, &MaskEdBox::Change, this, [this, box] { interestDateChanged(box); });
    }
    m_autoDates = addButton(*this, 7, QStringLiteral("cmdPrepaidInterestDates"), -1,
                            QStringLiteral("901: Enter dates (auto)"), grid::place(0, 10125, 2565));
    m_autoDates->setToolTip(
        QStringLiteral("Click to enter disbursement date (from) and interest through date (to)."));
    connect(m_autoDates, &QPushButton::clicked, this, [this] {
        try {
            cmdPrepaidInterestDates_Click();
        } catch (...) {
            ledra::MsgBox(systemErrorText(QStringLiteral("cmdPrepaidInterestDates"), currentVbFailure()),
                          vbExclamation, QStringLiteral("Error"));
        }
    });
    // The calendar button shows under the date box that has the focus. It
    // takes no focus, so the box keeps it while the calendar is open.
    m_cmdGetDate = addButton(*this, 7, QStringLiteral("cmdGetDate"), 0, QStringLiteral("Calendar"),
                             grid::place(hud1p2c::kLine901Row + 1, 2625, 1755));
    m_cmdGetDate->setFocusPolicy(Qt::NoFocus);
    m_cmdGetDate->setVisible(false);
    connect(m_cmdGetDate, &QPushButton::pressed, this, [this] { m_calendarMouseDown = true; });
    connect(m_cmdGetDate, &QPushButton::clicked, this, [this] { cmdGetDate_Click(0); });
}

void frmHud1P2C::OpenCalculationWorksheet(bool& Cancel) { openCalculationWorksheet(Cancel); }

void frmHud1P2C::activateOwn() { layoutAndRefresh(); }

// ---- The columns -------------------------------------------------------------------

void frmHud1P2C::ztTextBX_Validate(int Index, bool& Cancel) {
    columnLeft(box(QStringLiteral("ztTextBX"), Index), true, Index, Cancel);
}

void frmHud1P2C::ztTextSX_Validate(int Index, bool& Cancel) {
    columnLeft(box(QStringLiteral("ztTextSX"), Index), false, Index, Cancel);
}

void frmHud1P2C::columnLeft(QWidget* b, bool buyerColumn, int line, bool& Cancel) {
    if (vbctl::valueText(b) == oldVal()) return;
    validateBox(b, Cancel, hud1p2c::kColumnMaximum);
    if (Cancel) return;
    const Currency entered = MoneyToCurrency(vbctl::valueText(b));
    if (line == 901)
        balanceLine901(buyerColumn, entered);
    else if (line >= 1001 && line <= 1008)
        balanceReserve(b, buyerColumn, line);
    refreshTotals();
}

void frmHud1P2C::balanceLine901(bool buyerColumn, Currency entered) {
    namespace fn = fieldname;
    QString amountText;
    bool computeOnly = true;
    ComputePrepaidInterest(m_interestDates[0]->Text(), m_interestDates[1]->Text(), amountOf(fn::DailyInterest),
                           amountText, computeOnly);
    if (computeOnly) return;
    const Currency interest = MoneyToCurrency(amountText);
    const Currency twoCents = Currency::fromRaw(200);
    const Currency cent = Currency::fromRaw(100);
    if (entered >= interest - twoCents && entered <= interest + twoCents) {
        writeField(buyerColumn ? fn::S(901) : QString::fromLatin1(fn::PrepaidInterest), QStringLiteral("0.00"));
        return;
    }
    const Currency sum = amountOf(fn::PrepaidInterest) + amountOf(fn::S(901));
    if (sum > interest + cent || sum < interest - cent)
        hud1p2c::warn(QStringLiteral("Line 901 is out of balance."), QStringLiteral("Out of Balance"));
}

void frmHud1P2C::balanceReserve(QWidget* b, bool buyerColumn, int line) {
    namespace fn = fieldname;
    Currency reserve = hud1p2c::reserveOf(*this, line);
    Currency entered = MoneyToCurrency(vbctl::valueText(b));
    if (hud1p2c::aggregateAdjustment(line)) {
        // The credit's sign comes first, so that a split of the adjustment
        // is balanced against the credit it makes.
        entered = -hud1p2c::magnitude(entered);
        reserve = -hud1p2c::magnitude(reserve);
        vbctl::setText(b, hud1p2c::money(entered));
        fieldEvents()->setOldVal(vbctl::valueText(b));
    }
    if (reserve.isZero()) return;
    if (entered == reserve) {
        writeField(buyerColumn ? fn::S(line) : fn::B(line), QStringLiteral(".00"));
        return;
    }
    if (amountOf(fn::B(line)) + amountOf(fn::S(line)) != reserve)
        hud1p2c::warn(QStringLiteral("Line ") + QString::number(line) + QStringLiteral(" is out of balance."),
                      QStringLiteral("Line is Out of Balance"));
}

void frmHud1P2C::ztPOC_Validate(int Index, bool& Cancel) {
    QWidget* b = box(QStringLiteral("ztPOC"), Index);
    if (vbctl::valueText(b) == oldVal()) return;
    validateBox(b, Cancel, hud1p2c::kColumnMaximum);
}

// ---- The reserves ------------------------------------------------------------------

void frmHud1P2C::ztMonthlyEscrow_Validate(int Index, bool& Cancel) {
    QWidget* b = box(QStringLiteral("ztMonthlyEscrow"), Index);
    if (vbctl::valueText(b) == oldVal()) return;
    const QString held = oldVal();
    validateBox(b, Cancel, hud1p2c::kMonthlyMaximum);
    if (!Cancel) reserveLeft(b, held, Index, Cancel);
}

void frmHud1P2C::ztMonthsEscrowed_Validate(int Index, bool& Cancel) {
    QWidget* b = box(QStringLiteral("ztMonthsEscrowed"), Index);
    if (vbctl::valueText(b) == oldVal()) return;
    const QString held = oldVal();
    validateBox(b, Cancel);
    if (!Cancel) reserveLeft(b, held, Index, Cancel);
}

void frmHud1P2C::reserveLeft(QWidget* b, const QString& held, int line, bool& Cancel) {
    // A reserve that would carry its line or a total past the limit is
    // refused as a typed amount is: the box gets back what it held.
    if (!WorkedFiguresFit([&] { return hud1p2c::reserveFigures(*this, line); })) {
        ledra::MsgBox(WorkedFigureRefusal());
        fieldEvents()->setOldVal(held);
        fieldEvents()->putBackHeldValue(b);
        Cancel = true;
        return;
    }
    UpdateEscrowLine(line);
}

void frmHud1P2C::UpdateEscrowLine(int line) {
    namespace fn = fieldname;
    const QHash<QString, Currency> figures = hud1p2c::reserveFigures(*this, line);
    if (figures.isEmpty()) return;
    writeField(fn::B(line), hud1p2c::money(figures.value(fn::B(line))));
    writeField(fn::S(line), QStringLiteral("0.00"));
    refreshTotals();
}

// ---- Line 901 ----------------------------------------------------------------------

void frmHud1P2C::recomputeLine901() {
    QString amountText;
    bool computeOnly = false;
    ComputePrepaidInterest(m_interestDates[0]->Text(), m_interestDates[1]->Text(),
                           amountOf(fieldname::DailyInterest), amountText, computeOnly);
    refreshTotals();
}

void frmHud1P2C::ztTextRight_Validate(int Index, bool& Cancel) {
    QString typed;
    QWidget* b = acceptRightBox(Index, Cancel, typed);
    if (!b) return;
    if (fieldNameOf(b) == QLatin1String(fieldname::DailyInterest)) {
        // Shown with four decimals before line 901 uses it: a text the
        // format refuses leaves the box and line 901 as they were.
        QVariant entry = vbctl::valueText(b);
        qint16 digits = 4;
        const QVariant formatted = host().MyNumberFormat(entry, Cancel, digits);
        if (Cancel) {
            fieldEvents()->putBackHeldValue(b);
            return;
        }
        vbctl::setText(b, formatted.toString());
        fieldEvents()->setOldVal(vbctl::valueText(b));
        QString amountText;
        bool computeOnly = false;
        ComputePrepaidInterest(m_interestDates[0]->Text(), m_interestDates[1]->Text(),
                               MoneyToCurrency(vbctl::valueText(b)), amountText, computeOnly);
    }
    refreshTotals();
}

QHash<QString, Currency> frmHud1P2C::figuresWorkedBy(QWidget* b, const QString& text, bool& percentage) {
    percentage = false;
    if (fieldNameOf(b) != QLatin1String(fieldname::DailyInterest)) return {};
    return PrepaidInterestFigures(m_interestDates[0]->Text(), m_interestDates[1]->Text(), MoneyToCurrency(text));
}

void frmHud1P2C::medAdvanceInterestDate_Validate(int Index, bool& Cancel) {
    MaskEdBox* date = m_interestDates[Index == 1 ? 1 : 0];
    if (date->Text() == oldVal()) return;
    MedAdvanceInterestDateValidate(date, Cancel);
}

void frmHud1P2C::MedAdvanceInterestDateValidate(QObject* MyDateBox, bool& Cancel) {
    auto* date = qobject_cast<MaskEdBox*>(MyDateBox);
    if (!date) return;
    if (!AcceptTypedDate(date, Cancel)) {
        writeField(fieldname::AdvanceInterestDaysDisplay, QStringLiteral("Number of Days:  0"));
        return;
    }
    // Dates that would work line 901 past the limit are refused as the
    // daily interest would be: the date box keeps what it held.
    if (line901Refused(m_interestDates[0]->Text(), m_interestDates[1]->Text())) {
        date->setText(oldVal());
        Cancel = true;
        return;
    }
    // The accepted text is the box's value from now on: a second
    // validation of the same entry (the calendar's, a command's guard, or
    // leaving the box) finds nothing changed.
    fieldEvents()->setOldVal(date->Text());
    recomputeLine901();
}

bool frmHud1P2C::line901Refused(const QString& fromDate, const QString& toDate) {
    const bool fits = WorkedFiguresFit(
        [&] { return PrepaidInterestFigures(fromDate, toDate, amountOf(fieldname::DailyInterest)); });
    if (!fits) ledra::MsgBox(WorkedFigureRefusal());
    return !fits;
}

void frmHud1P2C::interestDateChanged(MaskEdBox* date) {
    if (!FormActivated()) return;
    host().setFileChanged(true);
    setFormchanged(true);
    // Only a date the calendar wrote is checked at once; a date being
    // typed is checked when the box is left.
    if (!m_calendarWriting || date != m_textBoxGetsDate) return;
    // Once per pick: the refused date put back is no new pick.
    m_calendarWriting = false;
    bool cancel = false;
    MedAdvanceInterestDateValidate(date, cancel);
    if (cancel) date->setText(fieldEvents()->OldVal().toString());
}

void frmHud1P2C::cmdGetDate_Click(int /*Index*/) {
    m_calendarMouseDown = false;
    FlagGuard writing(m_calendarWriting);
    PickDateFor(m_textBoxGetsDate, m_cmdGetDate);
}

void frmHud1P2C::cmdPrepaidInterestDates_Click() {
    const QString disbursed =
        ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString()).trimmed();
    // A stored date that makes no date is no date either.
    const QDate from = modDates::MedTextToDate(disbursed);
    if (disbursed.isEmpty() || modDates::IsSentinel(from)) {
        hud1p2c::warn(QStringLiteral("Before using this function, enter the settlement and disbursement dates under "
                                     "the program General tab; or enter interest from/to dates manually."),
                      QStringLiteral("Interest 'from' date not updated"));
        return;
    }
    // The first day of the month after the disbursement's: a month on (the
    // last day of a shorter month), back to that month's first day.
    const QDate nextMonth = from.addMonths(1);
    const QDate to = nextMonth.addDays(1 - nextMonth.day());
    if (line901Refused(disbursed, modDates::DateToMedText(to))) return;
    m_interestDates[0]->setText(disbursed);
    if (m_interestDates[0]->Text().trimmed().isEmpty()) return;
    m_interestDates[1]->setText(modDates::DateToMedText(to));
    recomputeLine901();
}

}  // namespace brindle::ledra

#include "moc_frmHud1P2C.cpp"
