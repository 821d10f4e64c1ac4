#include "statement/screens/frmHud1.h"

#include "platform/controls/MaskEdBox.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/PayoffWorksheet.h"
#include "statement/calc/StampControls.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"
#include "statement/screens/CalculateCommand.h"
#include "statement/screens/FormPayoffBoxes.h"
#include "statement/screens/WorksheetDialog.h"
#include "statement/shell/FieldNames.h"
#include "statement/shell/LibraryStart.h"
#include "statement/shell/clsControlsSpecial.h"

#include <QLineEdit>


namespace brindle::ledra {

namespace {

namespace fn = fieldname;
using grid::Page1;

// Picture 0: the parties, the numbers, the property, the refinance loan
// amount and the hidden stores of the statement.
void generalInformation(DesignSheet& d) {
    const double left = 120, middle = 5280, right = 10440, wide = 4900;
    auto at = [](int row, double x, double w) { return grid::place(row, x, w); };
    d.text(kZtText, 0, 0, fn::SettlementAgent).cap("2.625i").payee("True").at(at(0, left, wide));
    d.text(kZtText, 1, 0, fn::SettlementAddress1).cap("1.75i").at(at(1, left, wide));
    d.text(kZtText, 2, 0, fn::SettlementAddress2).cap("1.75i").at(at(2, left, wide));
    d.text(kZtText, 3, 0, fn::SettlementAddress3).cap("1.75i").at(at(3, left, wide));
    d.text(kZtText, 6, 0, fn::FileNumber).cap("20").at(at(0, right, wide));
    d.text(kZtText, 4, 0, fn::LoanNumber).cap("20").at(at(1, right, wide));
    d.text(kZtText, 5, 0, fn::MortgageInsuranceCaseNumber).cap("30").at(at(2, right, wide));
    d.text(kZtText, 9, 0, fn::Borrower1Name).cap("2.25i").payee(fn::Borrower1Name).at(at(5, left, wide));
    d.text(kZtText, 8, 0, fn::Borrower2Name).cap("2.25i").payee(fn::Borrower1Name).at(at(6, left, wide));
    d.text(kZtText, 10, 0, fn::BorrowerAddress1).cap("2.25i").at(at(7, left, wide));
    d.text(kZtText, 11, 0, fn::BorrowerAddress2).cap("2.25i").at(at(8, left, wide));
    d.text(kZtText, 12, 0, fn::BorrowerAddress3).cap("2.25i").at(at(9, left, wide));
    d.text(kZtText, 13, 0, fn::Seller1Name).cap("2.125i").payee(fn::Seller1Name).at(at(5, middle, wide));
    d.text(kZtText, 14, 0, fn::Seller2Name).cap("2.125i").payee(fn::Seller1Name).at(at(6, middle, wide));
    d.text(kZtText, 15, 0, fn::SellerAddress1).cap("2.125i").at(at(7, middle, wide));
    d.text(kZtText, 16, 0, fn::SellerAddress2).cap("2.125i").at(at(8, middle, wide));
    d.text(kZtText, 17, 0, fn::SellerAddress3).cap("2.125i").at(at(9, middle, wide));
    d.text(kZtText, 87, 0, fn::SellerTIN).cap("12").at(at(10, middle, 2400));
    d.text(kZtText, 19, 0, fn::LenderName).cap("2.25i").payee("True").at(at(5, right, wide));
    d.text(kZtText, 21, 0, fn::LenderAddress1).cap("2.25i").at(at(7, right, wide));
    d.text(kZtText, 22, 0, fn::LenderAddress2).cap("2.25i").at(at(8, right, wide));
    d.text(kZtText, 23, 0, fn::LenderAddress3).cap("2.25i").at(at(9, right, wide));
    d.right(QStringLiteral("ztTextRightMulti"), 0, 0, fn::Property)
        .cap("16i")
        .at(QRectF(left, grid::rowTop(12), 15220, 900));
    d.amount(QStringLiteral("ztLoanAmountRefi"), 1600, 0, fn::RefinanceLoanAmount)
        .lock()
        .calculate(QStringLiteral("mortgage»yes»»‡"))
        .payee(fn::LenderName)
        .disbursement("R")
        .at(at(16, right, 2400));
    // Hidden stores.
    d.text(kZtText, 7, 0, fn::SettlementDate).cap("20").hide().at(at(20, left, 1500));
    d.text(QStringLiteral("ztTextData"), -1, 0, fn::TextData).hide().at(at(20, middle, 1500)).dontPrint = true;
    d.text(QStringLiteral("ztProrations"), -1, 0).prorate(fn::L(106)).cap("3.5i").hide().at(at(20, right, 1500));
}

// One pair of page-1 lines: the borrower's line (1xx) and the seller's
// (4xx = 1xx + 300), on `row` of `picture`.
struct LinePair {
    int line;
    int row;
    int picture;
};

// Lines 101 to 112 and 401 to 412 (pictures 1 and 2).
void grossAmounts(DesignSheet& d) {
    for (int line = 101; line <= 112; ++line) {
        const int n = line - 101;
        const int partner = line + 300;
        const LinePair p{line, line <= 105 ? n : n - 5, line <= 105 ? 1 : 2};
        const bool taxLine = line >= 106 && line <= 108;
        const bool prorated = line >= 106;
        const bool permanentLink = line <= 102 || taxLine;
        const bool switchableLink = line == 104 || line == 105 || line >= 109;
        const QString descCap = taxLine ? QStringLiteral("0.9i") : QStringLiteral("2.5i");

        BoxDesign& ld = d.text(kZtText, line == 101 ? 20 : 23 + n, p.picture, fn::LD(line))
                            .cap(descCap)
                            .at(grid::cell(p.row, Page1::BorrowerDescription));
        BoxDesign& l = d.amount(kZtTextRight, n, p.picture, fn::L(line)).at(grid::cell(p.row, Page1::BorrowerAmount));
        BoxDesign& sd = d.text(kZtText, 35 + n, p.picture, fn::LD(partner))
                            .cap(descCap)
                            .at(grid::cell(p.row, Page1::SellerDescription));
        BoxDesign& s =
            d.amount(kZtTextRight, 12 + n, p.picture, fn::L(partner)).at(grid::cell(p.row, Page1::SellerAmount));

        if (line != 103) {
            ld.related(fn::LD(partner), chkLink(line));
            l.related(fn::L(partner), chkLink(line));
            sd.lock();
            s.lock();
        }
        if (permanentLink) ld.lock();
        if (switchableLink) s.linkBox(chkLink(line));
        if (prorated) {
            ld.prorate(fn::L(line)).tip(QStringLiteral("Click Calculate to Prorate"));
            l.prorate(fn::L(line)).tip(QStringLiteral("Click Calculate to Prorate"));
        }
        if (line >= 109) {
            sd.prorate(fn::L(partner));
            s.prorate(fn::L(partner));
        }
        if (line == 104 || line == 105) l.payoff(QStringLiteral("»»»»»‡"));
        if (line == 104 || line == 105 || line >= 109) {
            l.payee("True").disbursement("D");
            s.payee("True").disbursement("R");
        }
        switch (line) {
        case 101:
            ld.initial(QStringLiteral("101"));
            l.calculate(QStringLiteral("deed»yes»»‡")).tip(QStringLiteral("Sales Price"));
            sd.initial(QStringLiteral("Contract Sales Price"));
            break;
        case 102:
            ld.initial(QStringLiteral("Personal Property"));
            sd.initial(QStringLiteral("Personal Property"));
            break;
        case 103:
            ld.lock().initial(QStringLiteral("Settlement charges to borrower (line 1400)"));
            l.lock();
            s.payee("True").disbursement("R");
            break;
        case 106:
            ld.initial(QStringLiteral("City/town taxes"));
            sd.initial(QStringLiteral("City/town taxes"));
            break;
        case 107:
            ld.initial(QStringLiteral("County taxes"));
            sd.initial(QStringLiteral("County taxes"));
            break;
        case 108:
            ld.initial(QStringLiteral("Assessments"));
            sd.initial(QStringLiteral("Assessments"));
            break;
        default: break;
        }
    }
    d.text(QStringLiteral("StampControls"), -1, 1, fn::StampControls).hide().at(grid::place(12, 120, 1500));
}

}  // namespace

frmHud1::frmHud1(QWidget* parent) : StatementForm(StatementFormId::Hud1, {0, 1, 2}, parent) {
    DesignSheet d;
    generalInformation(d);
    grossAmounts(d);
    buildDesign(*this, d);
    m_settleDate = addDateBox(*this, QStringLiteral("medSettleDate"), -1, 0, grid::place(16, 120, 1800),
                              QStringLiteral("Settlement Date"));
    m_disburseDate = addDateBox(*this, QStringLiteral("medDisburseDate"), -1, 0, grid::place(16, 2400, 1800),
                                QStringLiteral("Disbursement Date"));
    m_prorateDate = addDateBox(*this, QStringLiteral("medProrateDate"), -1, 0, grid::place(16, 4680, 1800),
                               QStringLiteral("Proration Date"));
    // The file's through-date rule of its prorations, a hidden store.
    auto* through = new QLineEdit(picOptions(0));
    through->setObjectName(QStringLiteral("txtProrateThrough"));
    through->setVisible(false);
    picOptions(0)->setDesignRect(through, grid::place(21, 120, 1500));
}

void frmHud1::InitializeFormApp() { InitializeLibrary(); }

void frmHud1::preprocessOwn(bool printTime) {
    // The developer's rebuild of the field registry reads no statement.
    if (Module1().LoadZtNameOn) return;
    int step = 2;
    try {
        if (!printTime) AttachProrations(this);
        step = 4;
        // The stamp-bearing fields come from the statement the first time;
        // later preparations put their types back on this form's boxes.
        if (!Module1().StampFields) {
            EnsureStampFields();
            RestoreStampControls(this);
        } else {
            ApplyStampFields(this);
        }
        step = 5;
        EnsureHudTotals();
        step = 6;
        HudTotals().RefreshTotals();
    } catch (...) {
        ReportPageOnePreparationFailure(QStringLiteral("Error processing General tab: "), step);
    }
}

void ReportPageOnePreparationFailure(const QString& what, int step) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(what + f.description + QStringLiteral(" Error number: ") + QString::number(f.number) +
                      QStringLiteral(" Line: ") + QString::number(step),
                  vbExclamation, QStringLiteral("Error"));
}

void frmHud1::rememberDate(MaskEdBox* box) { fieldEvents()->setOldVal(box->Text()); }

bool frmHud1::acceptDate(MaskEdBox* box, bool& Cancel) {
    if (box->Text() == fieldEvents()->OldVal().toString()) return false;
    if (!AcceptTypedDate(box, Cancel)) return false;
    // The accepted text is the box's value from now on: a second
    // validation of the same entry (a command's guard after this one) finds
    // nothing changed and shows nothing again.
    fieldEvents()->setOldVal(box->Text());
    return true;
}

void frmHud1::medSettleDate_GotFocus() { rememberDate(m_settleDate); }
void frmHud1::medDisburseDate_GotFocus() { rememberDate(m_disburseDate); }
void frmHud1::medProrateDate_GotFocus() { rememberDate(m_prorateDate); }

void frmHud1::medSettleDate_Validate(bool& Cancel) { acceptDate(m_settleDate, Cancel); }

void frmHud1::medDisburseDate_Validate(bool& Cancel) {
    if (!acceptDate(m_disburseDate, Cancel)) return;
    if (m_disburseDate->Text().trimmed().isEmpty()) {
        ledra::MsgBox(QStringLiteral("No disbursement date has been entered.  Caluclated Payoff Amounts and Prepaid "
                              "Interest to Lender have not been updated"),
               vbInformation, QStringLiteral("Calculations Not Updated"));
        return;
    }
    // Every stored payoff is due as of the new date.
    if (!FormActivated()) return;
    try {
        FormPayoffBoxes boxes(this);
        RecomputeStoredPayoffs(boxes);
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("RecalculatePayoffs"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

void frmHud1::medProrateDate_Validate(bool& Cancel) {
    const QString before = fieldEvents()->OldVal().toString();
    if (!acceptDate(m_prorateDate, Cancel)) return;
    // The prorations that started or ended on the old date move with it.
    clsProrate* prorations = Prorations();
    if (!prorations || m_prorateDate->Text().isEmpty()) return;
    try {
        prorations->UpdateProrations(m_prorateDate->Text(), before);
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("UpdateProrations"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

void frmHud1::CalculateActiveField(bool& Cancel) { CalculateField(this, Cancel); }

}  // namespace brindle::ledra

#include "moc_frmHud1.cpp"
