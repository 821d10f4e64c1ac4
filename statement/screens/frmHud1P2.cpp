#include "statement/screens/frmHud1P2.h"

#include "statement/screens/PageTwoCalculate.h"
#include "statement/shell/FieldNames.h"

namespace brindle::ledra {

namespace {

namespace fn = fieldname;
using grid::Page2;

// Picture 5: the commission worksheet of line 700, the two brokers of lines
// 701 and 702, line 703 and line 704.
void commission(DesignSheet& d) {
    d.text(kZtText, 85, 5, fn::CommissionPrice).lock().cap("3.5i").at(grid::place(0, 885, 3000));
    d.text(kZtText, 86, 5, fn::CommissionTotalPercent).lock().cap("3.5i").at(grid::place(0, 4935, 1500));
    d.text(kZtText, 87, 5, fn::CommissionTotal).lock().cap("3.5i").at(grid::place(0, 6600, 3000));
    struct Broker {
        int line;
        int percentIndex;
        int amountIndex;
        const char *percent, *amount, *to, *retained;
        const char *percentTip, *amountTip, *toTip, *retainedTip, *pocTip;
    };
    const Broker brokers[] = {
        {701, 68, 62, fn::Commission1Percent, fn::Commission1Amount, fn::Commission1To, fn::Commission1Retained,
         "Enter % for commission to Broker 1", "Enter flat commission dollar amount to Broker 1", "Enter name of broker 1",
         "Enter amount of deposit retained at closing by Broker 1 for commission",
         "Commission paid outside closing to broker 1"},
        {702, 69, 63, fn::Commission2Percent, fn::Commission2Amount, fn::Commission2To, fn::Commission2Retained,
         "Enter % for commission to Broker 2", "Enter flat commission dollar amount to Broker 2", "Enter name of broker 2",
         "Enter amount of deposit retained at closing by Broker 2 for commission",
         "Commission paid outside closing to broker 2"},
    };
    for (const Broker& b : brokers) {
        const int row = b.line - 700;
        d.right(kZtTextRight, b.percentIndex, 5, QString::fromUtf8(b.percent))
            .style(5)
            .cap("7")
            .tip(QString::fromUtf8(b.percentTip))
            .at(grid::place(row, 885, 1200));
        d.amount(kZtTextRight, b.amountIndex, 5, QString::fromUtf8(b.amount))
            .payee(QString::fromUtf8(b.to))
            .tip(QString::fromUtf8(b.amountTip))
            .at(grid::place(row, 2300, 2400));
        d.text(QStringLiteral("ztPayTo"), b.line, 5, QString::fromUtf8(b.to))
            .cap("3.5i")
            .payee("True")
            .tip(QString::fromUtf8(b.toTip))
            .at(grid::cell(row, Page2::Payee));
        d.amount(QStringLiteral("ztPOC"), b.line, 5).tip(QString::fromUtf8(b.pocTip)).at(grid::cell(row, Page2::Poc));
    }
    for (int broker = 0; broker < 2; ++broker) {
        d.amount(QStringLiteral("ztCommissionRetained"), broker, 5,
                 QString::fromUtf8(broker == 0 ? fn::Commission1Retained : fn::Commission2Retained))
            .lock()
            .tip(QString::fromUtf8(brokers[broker].retainedTip))
            .at(grid::place(3 + broker, 7200, 2400));
    }
    d.amount(kZtTextRight, 64, 5, fn::B(703)).at(grid::cell(5, Page2::Borrower));
    d.amount(kZtTextRight, 65, 5, fn::S(703)).at(grid::cell(5, Page2::Seller));
    d.text(QStringLiteral("ztLD"), 704, 5, fn::LD(704)).cap("3.5i").at(grid::cell(6, Page2::Description));
    d.text(QStringLiteral("ztPayTo"), 704, 5, fn::PayTo(704))
        .cap("3.5i")
        .payee("True")
        .tip(QStringLiteral("Enter Payee Name or Click Payee Menu"))
        .at(grid::cell(6, Page2::Payee));
    d.amount(QStringLiteral("ztPOC"), 704, 5).at(grid::cell(6, Page2::Poc));
    d.amount(kZtTextRight, 66, 5, fn::B(704)).payee(fn::PayTo(704)).disbursement("D").at(grid::cell(6, Page2::Borrower));
    d.amount(kZtTextRight, 67, 5, fn::S(704)).payee(fn::PayTo(704)).at(grid::cell(6, Page2::Seller));
}

// Picture 6: lines 801 to 811. Lines 801 and 802 carry a percent of the
// loan instead of a description.
void loanCharges(DesignSheet& d) {
    const char* descriptions[] = {"Appraisal Fee", "Credit Report", "Lender's Inspection Fee",
                                  "Mortgage Ins. Applic. Fee", "Assumption Fee"};
    for (int line = 801; line <= 811; ++line) {
        const int row = line - 801;
        const ChargeLine c = addChargeLine(d, line, 6, row, line == 808);
        if (line <= 802) {
            const bool origination = line == 801;
            d.right(kZtTextRight, origination ? 70 : 71, 6, origination ? fn::LoanOriginationFee : fn::LoanDiscount)
                .style(5)
                .cap("8")
                .tip(QStringLiteral("Enter %"))
                .at(grid::place(row, 885, 1500));
            c.borrower.ztName = origination ? fn::LoanOriginationFeeBX : fn::LoanDiscountFeeBX;
            c.seller.ztName = origination ? fn::LoanOriginationFeeSX : fn::LoanDiscountFeeSX;
        } else if (line <= 807) {
            // The descriptions of lines 803 to 807 are ztLD(13) to ztLD(17).
            d.text(QStringLiteral("ztLD"), line - 790, 6, fn::LD(line))
                .cap("3.5i")
                .initial(QString::fromUtf8(descriptions[line - 803]))
                .at(grid::cell(row, Page2::Description));
        } else if (line >= 809) {
            d.text(kZtText, line, 6, fn::LD(line)).cap("3.5i").at(grid::cell(row, Page2::Description));
        }
    }
}

}  // namespace

frmHud1P2::frmHud1P2(QWidget* parent) : StatementForm(StatementFormId::Hud1P2, {5, 6}, parent) {
    DesignSheet d;
    commission(d);
    loanCharges(d);
    buildDesign(*this, d);
}

void frmHud1P2::OpenCalculationWorksheet(bool& Cancel) {
    CalculateOnPageTwo(this);
    Cancel = ModalCalculationCancelled();
}

}  // namespace brindle::ledra

#include "moc_frmHud1P2.cpp"
