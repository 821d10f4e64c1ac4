#include "statement/screens/frmHud1P2B.h"

#include "statement/screens/PageTwoCalculate.h"
#include "statement/shell/FieldNames.h"

namespace brindle::ledra {

namespace {

namespace fn = fieldname;
using grid::Page2;

const QString kComputeTip = QStringLiteral("Click calculate to compute amount");

// Picture 8: lines 1101 to 1113; lines 1109 and 1110 break the title
// insurance into the lender's and the owner's coverage.
void titleCharges(DesignSheet& d) {
    for (int line = 1101; line <= 1113; ++line) {
        const int row = line - 1101;
        if (line == 1109 || line == 1110) {
            const bool lender = line == 1109;
            d.text(QStringLiteral("ztLD"), line, 8, fn::LD(line)).lock().cap("3.5i").at(grid::cell(row, Page2::Description));
            d.amount(kZtTextRight, lender ? 0 : 1, 8, lender ? fn::LendersCoverage : fn::OwnersCoverage)
                .at(grid::place(row, 4935, 2400));
            d.amount(kZtTextRight, lender ? 2 : 3, 8, lender ? fn::LendersCost : fn::OwnersCost)
                .tip(QStringLiteral("Choose \"charge to\" borrower/seller option under Tools|HUd Options"))
                .at(grid::place(row, 7600, 2400));
            continue;
        }
        const ChargeLine c = addChargeLine(d, line, 8, row);
        if (line == 1101 || line == 1108) c.description->lock();
    }
    d.text(kZtText, 1, 8, fn::AttorneyFeeItemNumbers).cap("3.5i").at(grid::place(13, 4935, 5085));
    d.text(kZtText, 2, 8, fn::TitleInsItemNumbers).cap("3.5i").at(grid::place(14, 4935, 5085));
}

// Picture 9: the itemised lines 1201 to 1203, lines 1204 and 1205 and
// section 1300.
void recordingAndOther(DesignSheet& d) {
    struct Itemised {
        int line;
        const char* calculateType;
        QList<std::pair<int, const char*>> items;  // ztTextBX index and field name
    };
    const Itemised itemised[] = {
        {1201, "Recording", {{8, fn::RecordDeed}, {22, fn::RecordMortgage}, {23, fn::RecordReleases}}},
        {1202, "City/county tax/stamps -- Line 1202", {{24, fn::CityStampsDeed}, {25, fn::CityStampsMortgage}}},
        {1203, "State tax/stamps -- Line 1203", {{26, fn::StateStampsDeed}, {27, fn::StateStampsMortgage}}},
    };
    for (const Itemised& x : itemised) {
        const int row = x.line - 1201;
        const QString type = QString::fromUtf8(x.calculateType);
        double left = 885;
        for (const auto& [index, name] : x.items) {
            d.amount(QStringLiteral("ztTextBX"), index, 9, QString::fromUtf8(name))
                .calculate(type)
                .tip(kComputeTip)
                .at(grid::place(row, left, 2400));
            left += 3000;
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
        const ChargeLine c = addChargeLine(d, line, 9, line - 1201);
        c.description->calculate(type);
        c.payee.calculate(type);
        c.poc.tip(QStringLiteral("Enter POC amount"));
        c.borrower.calculate(type).tip(kComputeTip);
        c.seller.calculate(type).tip(kComputeTip);
    }
    for (int line = 1301; line <= 1307; ++line)
        addChargeLine(d, line, 9, line - 1296).poc.tip(QStringLiteral("Enter POC amount"));
    // Hidden stores of the recording and stamps worksheets.
    d.text(kZtText, 15, 9, fn::RecordingWorksheet).lock().hide().at(grid::place(13, 120, 1500));
    d.text(kZtText, 5010, 9, fn::Line1202).cap("3.5i").hide().at(grid::place(13, 1800, 1500));
    d.text(kZtText, 4, 9, fn::Line1203).cap("3.5i").hide().at(grid::place(13, 3480, 1500));
    d.text(kZtText, 5, 9, fn::Line1204).cap("3.5i").hide().at(grid::place(13, 5160, 1500));
    d.text(kZtText, 6, 9, fn::Line1205).cap("3.5i").hide().at(grid::place(13, 6840, 1500));
    d.text(kZtText, 3, 9, fn::StampsWorksheet).lock().hide().at(grid::place(13, 8520, 1500));
}

}  // namespace

frmHud1P2B::frmHud1P2B(QWidget* parent) : StatementForm(StatementFormId::Hud1P2B, {8, 9}, parent) {
    DesignSheet d;
    titleCharges(d);
    recordingAndOther(d);
    buildDesign(*this, d);
}

void frmHud1P2B::OpenCalculationWorksheet(bool& Cancel) {
    CalculateOnPageTwo(this);
    Cancel = ModalCalculationCancelled();
}

}  // namespace brindle::ledra

#include "moc_frmHud1P2B.cpp"
