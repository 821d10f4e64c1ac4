#include "statement/screens/frmHud1P2C.h"

#include "platform/controls/MaskEdBox.h"
#include "statement/shell/FieldNames.h"

namespace brindle::ledra {

namespace {

namespace fn = fieldname;
using grid::Page2;

// Line 901: the borrower's column is "Prepaid Interest"; its amount paid
// outside closing exists but is never shown.
void prepaidInterest(DesignSheet& d) {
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
        .at(grid::place(1, 7530, 1845));
    d.amount(QStringLiteral("ztPOC"), 901, 7).hide().at(grid::cell(1, Page2::Poc));
    d.amount(QStringLiteral("ztTextBX"), 901, 7, fn::PrepaidInterest)
        .payee(fn::LenderName)
        .disbursement("D")
        .at(grid::cell(1, Page2::Borrower));
    d.amount(QStringLiteral("ztTextSX"), 901, 7, fn::S(901)).payee(fn::LenderName).at(grid::cell(1, Page2::Seller));
    // Hidden: the rate last accepted in the per-diem worksheet and the
    // interest's first day.
    d.text(kZtText, 0, 7, fn::NewLoanInterestRate).lock().cap("3.5i").hide().at(grid::place(17, 885, 1500));
    d.text(kZtText, 1, 7, fn::PrepaidInterestFromDate).cap("3.5i").hide().at(grid::place(17, 2600, 1500));
}

// Lines 902 to 905: mortgage insurance and hazard insurance in advance (with
// their months) and two free lines. Their seller's columns name no payee.
void advances(DesignSheet& d) {
    for (int line = 902; line <= 905; ++line) {
        const int row = line - 900;
        const ChargeLine c = addChargeLine(d, line, 7, row, line >= 904);
        c.seller.payeeInfo.clear();
        if (line == 902)
            d.text(kZtText, 88, 7, fn::MIPMonthsAdvance).cap("2").initial(QStringLiteral("12")).at(
                grid::place(row, 2820, 690));
        if (line == 903) d.text(kZtText, 89, 7, fn::HIPMonthsAdvance).cap("2").at(grid::place(row, 2820, 690));
    }
}

// Lines 1001 to 1008: reserves of months times a monthly amount, held by
// the lender.
void reserves(DesignSheet& d) {
    const char* months[] = {fn::HIPMonths, fn::MIPMonths, fn::CityTaxMonths, fn::CountyTaxMonths,
                            fn::AssessmentsMonths};
    for (int line = 1001; line <= 1008; ++line) {
        const int row = line - 994;
        if (line >= 1006)
            d.text(QStringLiteral("ztLD"), line, 7, fn::LD(line)).cap("3.5i").at(grid::cell(row, Page2::Description));
        d.text(QStringLiteral("ztMonthsEscrowed"), line, 7,
               line <= 1005 ? QString::fromUtf8(months[line - 1001]) : fn::Months(line))
            .cap("2")
            .initial(QStringLiteral("12"))
            .at(grid::place(row, 4935, 690));
        d.amount(QStringLiteral("ztMonthlyEscrow"), line, 7, fn::MonthlyEscrow(line)).at(grid::place(row, 7740, 2010));
        d.amount(QStringLiteral("ztTextBX"), line, 7, fn::B(line))
            .payee(fn::LenderName)
            .disbursement("D")
            .at(grid::cell(row, Page2::Borrower));
        d.amount(QStringLiteral("ztTextSX"), line, 7, fn::S(line)).at(grid::cell(row, Page2::Seller));
    }
}

}  // namespace

frmHud1P2C::frmHud1P2C(QWidget* parent) : PageTwoForm(StatementFormId::Hud1P2C, {7}, parent) {
    DesignSheet d;
    prepaidInterest(d);
    advances(d);
    reserves(d);
    buildDesign(*this, d);
    wireChargeRows(false);
    // The interest's first and last day on line 901.
    for (int index = 0; index < 2; ++index) {
        MaskEdBox* box = addDateBox(*this, QStringLiteral("medAdvanceInterestDate"), index, 7,
                                    grid::place(1, index == 0 ? 2625 : 4980, index == 0 ? 1770 : 1815), QString());
        box->setProperty("Tag", QStringLiteral("1"));
    }
}

void frmHud1P2C::OpenCalculationWorksheet(bool& Cancel) { openCalculationWorksheet(Cancel); }

}  // namespace brindle::ledra

#include "moc_frmHud1P2C.cpp"
