#include "statement/screens/frmHud1B.h"

#include "controls/ZtTextControlBase.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/StampControls.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/CalculateCommand.h"
#include "statement/screens/DesignSheet.h"
#include "statement/screens/PageOneEntry.h"
#include "statement/screens/PageOneFollowUps.h"
#include "statement/screens/frmHud1.h"
#include "statement/shell/LibraryStart.h"

namespace brindle::ledra {

namespace {

namespace fn = fieldname;
using grid::Page1;

// One line pair of lines 200 and 500 and the indexes of its four boxes.
struct Line {
    int line;            // 201 to 219; the partner is line + 300
    int borrowerDesc;    // ztText index
    int borrowerAmount;  // ztTextRight index
    int sellerDesc;
    int sellerAmount;
};

constexpr Line kLines[] = {
    {201, 47, 24, 50, 26}, {202, 48, 25, 49, 27}, {203, 54, 30, 55, 33}, {204, 51, 28, 52, 65},
    {205, 53, 31, 56, 32}, {206, 57, 34, 58, 35}, {207, 59, 36, 60, 37}, {208, 61, 38, 62, 39},
    {209, 63, 40, 64, 41}, {210, 65, 42, 68, 44}, {211, 66, 43, 67, 45}, {212, 72, 48, 73, 51},
    {213, 69, 46, 70, 47}, {214, 71, 49, 74, 50}, {215, 75, 52, 76, 53}, {216, 77, 54, 78, 55},
    {217, 79, 56, 80, 57}, {218, 81, 58, 82, 59}, {219, 83, 60, 84, 61},
};

// The fixed descriptions: the borrower's and the seller's text.
struct Fixed {
    int line;
    const char* borrower;
    const char* seller;
};
// A line listed here gets both descriptions locked with these words. On a line that is not listed,
// the borrower's description is left unlocked and without an initial text.
constexpr Fixed kFixed[] = {
    {201, "Deposit or earnest money", "Excess deposit (see instructions)"},
    {202, "Principal amount of new loan(s)", "Settlement charges to seller (line 1400)"},
    {203, "Existing loan(s) taken subject to", "Existing loan(s) taken subject to"},
    {210, "City/town taxes", "City/town taxes"},
    {211, "County taxes", "County taxes"},
    {212, "Assessments", "Assessments"},
};

void reductions(DesignSheet& d) {
    const QString prorateTip = QStringLiteral("Click Calculate to Prorate");
    for (const Line& x : kLines) {
        const int line = x.line;
        const int partner = line + 300;
        const int picture = line <= 209 ? 3 : 4;
        const int row = kFirstLineRow + (line <= 209 ? line - 201 : line - 210);
        const bool taxLine = line >= 210 && line <= 212;
        const QString descCap = taxLine ? QStringLiteral("0.9i") : QStringLiteral("2.5i");

        BoxDesign& ld = d.text(kZtText, x.borrowerDesc, picture, fn::LD(line))
                            .cap(descCap)
                            .at(grid::cell(row, Page1::BorrowerDescription));
        BoxDesign& l =
            d.amount(kZtTextRight, x.borrowerAmount, picture, fn::L(line)).at(grid::cell(row, Page1::BorrowerAmount));
        BoxDesign& sd = d.text(kZtText, x.sellerDesc, picture, fn::LD(partner))
                            .cap(descCap)
                            .at(grid::cell(row, Page1::SellerDescription));
        BoxDesign& s =
            d.amount(kZtTextRight, x.sellerAmount, picture, fn::L(partner)).at(grid::cell(row, Page1::SellerAmount));

        for (const Fixed& f : kFixed) {
            if (f.line != line) continue;
            ld.lock().initial(QString::fromUtf8(f.borrower));
            sd.lock().initial(QString::fromUtf8(f.seller));
        }
        if (line == 202) {
            s.lock();
            l.calculate(QString::fromUtf16(kMortgageInstrument)).payee(fn::LenderName).disbursement("R");
        }
        // The linked pairs: the seller's boxes follow the borrower's.
        if (line == 203 || line >= 205) {
            // The borrower's box names its follower and the link box that joins them. The seller's
            // boxes are locked because their content comes from the borrower's side while the pair
            // is linked.
            ld.related(fn::LD(partner), chkLink(line));
            l.related(fn::L(partner), chkLink(line));
            sd.lock();
            s.lock();
            if (line != 203) s.linkBox(chkLink(line));
        }
        if (line == 204) l.relatedObject = fn::L(partner);  // no link box: the partner never follows
        if (line >= 204 && line <= 209) l.calculate(QStringLiteral("mortgage»no»»‡")).payee("True").disbursement("R");
        if (line >= 204 && line <= 206) s.payoff(QStringLiteral("»»»»»‡"));
        if (line >= 204 && line <= 209) s.payee("True").disbursement("D");
        if (line >= 210) {
            ld.prorate(fn::L(line)).tip(prorateTip);
            l.prorate(fn::L(line)).tip(prorateTip);
        }
        if (line >= 213) {
            l.payee("True").disbursement("R");
            sd.prorate(fn::L(partner));
            s.prorate(fn::L(partner)).payee("True").disbursement("D");
        }
        switch (line) {
        case 201:
            l.tip(QStringLiteral("Enter total deposit paid by borrower regardless of to whom paid"));
            s.tip(QStringLiteral("Enter amount of deposit paid from Broker directly to Seller"));
            break;
        case 204:
            l.tip(QStringLiteral("Click Calculate to designate this line as a mortgage on which stamps/taxes should "
                                 "be paid"));
            s.tip(QStringLiteral("Click calculate to compute payoff amount"));
            break;
        default:
            if (line >= 205 && line <= 209) s.tip(QStringLiteral("Unlink, then click calculate to compute payoff amount"));
            break;
        }
    }
    // Hidden stores of the payee lists, the payoffs, the receipts and
    // disbursements and the draft stamp.
    d.right(kZtTextRight, 62, 3, fn::FilePayees).cap("1000").hide().at(grid::place(14, 120, 1500));
    // The indexes of these stores must stay clear of those in kLines, which leaves 29, 62 and 63
    // free among the amounts and uses 47 to 84 for the descriptions.
    d.right(kZtTextRight, 63, 3, fn::ZtControlPayees).cap("1000").hide().at(grid::place(14, 1800, 1500));
    d.right(kZtTextRight, 29, 3, fn::DisbursementsWithheld).hide().at(grid::place(14, 3480, 1500));
    d.text(kZtText, 86, 3, fn::PayoffInfo).lock().cap("2.5i").hide().at(grid::place(14, 5160, 1500));
    d.text(kZtText, 85, 3, fn::PayoffDialog).hide().at(grid::place(14, 6840, 1500));
    d.text(kZtText, 18, 4, fn::DisbursementsWorksheet).hide().at(grid::place(14, 120, 1500));
    d.text(kZtText, 88, 4, fn::PrintDraft).hide().at(grid::place(14, 1800, 1500));
}

// The pairs the user links and unlinks, in the order their look is restored.
const QList<int> kHud1BSwitchableLines = {205, 206, 207, 208, 209, 213, 214, 215, 216, 217, 218, 219};

}  // namespace

frmHud1B::frmHud1B(QWidget* parent) : StatementForm(StatementFormId::Hud1B, {3, 4}, parent) {
    DesignSheet d;
    reductions(d);
    buildDesign(*this, d);
    AddLineHeadings(*this, 3, QStringLiteral("200.  Amounts Paid By Or In Behalf Of Borrower"),
                    QStringLiteral("500.  Reductions In Amount Due To Seller"));
    AddLineHeadings(*this, 4, QStringLiteral("Adjustments for items unpaid by Seller"),
                    QStringLiteral("Adjustments for items unpaid by Seller"));
    for (const Line& x : kLines) {
        if (x.line != 203 && x.line < 205) continue;
        const int picture = x.line <= 209 ? 3 : 4;
        const int row = kFirstLineRow + (x.line <= 209 ? x.line - 201 : x.line - 210);
        AddLinkBox(*this, picture, x.line, row, kHud1BSwitchableLines.contains(x.line), [this](int line) {
            // A failed link ends in a message here instead of passing on to the code that made the
            // call.
            try {
                LinkLine(line);
            } catch (...) {
                ledra::MsgBox(systemErrorText(QStringLiteral("Link"), currentVbFailure()), vbExclamation,
                              QStringLiteral("Error"));
            }
        });
    }
    // The developer's double click on a description.
    for (QWidget* c : vbctl::formControls(this)) {
        auto* box = qobject_cast<ZtTextControlBase*>(c);
        if (!box || c->objectName() != kZtText) continue;
        // The index is captured by value, so the look-up does not depend on the loop's variables
        // later on.
        const int index = vbctl::indexText(c).toInt();
        connect(box, &ZtTextControlBase::DblClick, this, [this, index] {
            try {
                ztText_DblClick(index);
            } catch (...) {
                // A developer's look-up that fails shows nothing.
            }
        });
    }
}

void frmHud1B::ztTextRight_Validate(int /*Index*/, bool& Cancel) {
    // The box is found by the focus, so this has to run while the box being left is still the
    // active control.
    QWidget* box = qobject_cast<QWidget*>(ActiveControl());
    ValidateLineAmount(*this, box, Cancel, [box](const QString& ztName, const QString& oldVal) {
        // The callback gets the text from before the edit, while the box already holds the new
        // one; the follow-ups need both to see what changed. The other lines have none.
        if (ztName.compare(QLatin1String("L201"), Qt::CaseInsensitive) == 0)
            FollowNewDeposit(oldVal, vbctl::valueText(box));
        else if (ztName.compare(QLatin1String("L202"), Qt::CaseInsensitive) == 0)
            FollowNewLoanAmount(oldVal, vbctl::valueText(box));
    });
}

void frmHud1B::ztText_Validate(int /*Index*/, bool& Cancel) {
    ValidateLineText(*this, qobject_cast<QWidget*>(ActiveControl()), Cancel, false);
}

void frmHud1B::TextLinker(QObject* MyActiveControl, bool Cancel) { CopyToLinkedPartner(*this, MyActiveControl, Cancel); }

void frmHud1B::ztText_DblClick(int Index) {
    // The look-up is for developers and stays silent where the host reports IsExe.
    if (host().IsExe()) return;
    ledra::MsgBox(PayeeNameOf(vbctl::findControl(this, kZtText, QString::number(Index))));
}

void frmHud1B::InitializeFormApp() { InitializeLibrary(); }

void frmHud1B::preprocessOwn(bool printTime) {
    // Raised before each stage, so that the failure message can name the one that broke: 2 for the
    // prorations and links, 4 for the stamp boxes, 6 for the totals.
    int step = 2;
    try {
        if (!printTime) {
            AttachProrations(this);
            // The links are shown on the form on screen (the host's active
            // form), where ToggleLink looks for them.
            if (host().pubActiveForm() == this) RestoreLinks(kHud1BSwitchableLines);
        }
        // With LoadZtNameOn set, the preparation ends after the links, and neither stamps nor
        // totals are touched.
        if (Module1().LoadZtNameOn) return;
        step = 4;
        RestoreStampControls(this);
        step = 6;
        if (Module1().HudTotals) HudTotals().RefreshTotals();
    } catch (...) {
        ReportPageOnePreparationFailure(QStringLiteral("Error processing Page 1: "), step);
    }
}

void frmHud1B::CalculateActiveField(bool& Cancel) { CalculateField(this, Cancel); }

}  // namespace brindle::ledra

#include "moc_frmHud1B.cpp"
