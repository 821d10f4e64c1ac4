#include "statement/screens/frmHud1.h"

#include "controls/ZtTextControlBase.h"
#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/Commission.h"
#include "statement/calc/PayoffWorksheet.h"
#include "statement/calc/PrepaidInterest.h"
#include "statement/calc/StampControls.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/clsProrate.h"
#include "statement/calc/modDates.h"
#include "statement/dialogs/WorksheetDialog.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LayoutSwitch.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/CalculateCommand.h"
#include "statement/screens/DesignSheet.h"
#include "statement/screens/PageOneEntry.h"
#include "statement/screens/PageOneFollowUps.h"
#include "statement/shell/FormPayoffBoxes.h"
#include "statement/shell/LibraryStart.h"
#include "statement/shell/StatementCommands.h"
#include "statement/shell/TabHandling.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::ledra {

namespace hud1 {
namespace {

namespace fn = fieldname;
using grid::Page1;

// The columns of picture 0: a label, then its box.
constexpr double kLeftLabel = 120, kLeftBox = 840;
constexpr double kMiddleLabel = 6240, kMiddleBox = 6960;
constexpr double kRightLabel = 12360, kRightBox = 13080;
// A box starts 720 after its label, and this width leaves 600 before the next column: 840 + 4800 =
// 5640 against 6240, and 6960 + 4800 = 11760 against 12360. The agent boxes, 5520 wide from 120,
// end at the same 5640.
constexpr double kBoxWidth = 4800;
// The three dates side by side; the numbers under the right end of them.
constexpr double kDateLeft[] = {6240, 8520, 10800};
// The date columns are 2280 apart, so a caption of this width leaves 120 before the next one. The
// date boxes themselves are placed 1800 wide.
constexpr double kDateWidth = 2160;
// The number captions are 3480 wide, so they end at 12360 + 3480 = 15840, just 60 before their
// boxes.
constexpr double kNumberLabel = kRightLabel, kNumberBox = 15900;

// The switchable pairs of lines 100 and 400, in the order their look is
// restored.
const QList<int> kSwitchableLines = {104, 105, 109, 110, 111, 112};

// The page-1 colour of the HUD-1A switch (light orange).
constexpr qint32 kRefiColour = 0x02C0E0FF;

QRectF at(int row, double x, double w) { return grid::place(row, x, w); }

// Picture 0: the parties, the numbers, the property, the refinance loan
// amount and the hidden stores of the statement.
void generalInformation(DesignSheet& d) {
    // The second argument is the box's index within its control name, not its place on the page;
    // the file number has index 6 and stands above the loan number with index 4. Handlers and
    // look-ups go by name and index, so a box can be moved freely but not renumbered.
    d.text(kZtText, 0, 0, fn::SettlementAgent).cap(SettlementAgentCapacity()).payee("True").at(at(1, kLeftLabel, 5520));
    d.text(kZtText, 1, 0, fn::SettlementAddress1).cap("1.75i").at(at(2, kLeftLabel, 5520));
    d.text(kZtText, 2, 0, fn::SettlementAddress2).cap("1.75i").at(at(3, kLeftLabel, 5520));
    d.text(kZtText, 3, 0, fn::SettlementAddress3).cap("1.75i").at(at(4, kLeftLabel, 5520));
    // The dates beside the agent, then the numbers under their right end.
    d.date(QStringLiteral("medSettleDate"), -1, 0, QStringLiteral("Settlement Date")).at(at(1, kDateLeft[0], 1800));
    d.date(QStringLiteral("medDisburseDate"), -1, 0, QStringLiteral("Disbursement Date")).at(at(1, kDateLeft[1], 1800));
    d.date(QStringLiteral("medProrateDate"), -1, 0, QStringLiteral("Proration Date")).at(at(1, kDateLeft[2], 1800));
    d.text(kZtText, 6, 0, fn::FileNumber).cap("20").at(at(2, kNumberBox, 2340));
    d.text(kZtText, 4, 0, fn::LoanNumber).cap("20").at(at(3, kNumberBox, 2340));
    d.text(kZtText, 5, 0, fn::MortgageInsuranceCaseNumber).cap("30").at(at(4, kNumberBox, 2340));
    d.text(kZtText, 9, 0, fn::Borrower1Name).cap("2.25i").payee(fn::Borrower1Name).at(at(6, kLeftBox, kBoxWidth));
    // Both borrower name boxes carry the first borrower's field as their payee, so the second name
    // does not stand as a payee of its own. The two seller names below are set up in the same way.
    d.text(kZtText, 8, 0, fn::Borrower2Name).cap("2.25i").payee(fn::Borrower1Name).at(at(7, kLeftBox, kBoxWidth));
    d.text(kZtText, 10, 0, fn::BorrowerAddress1).cap("2.25i").at(at(8, kLeftBox, kBoxWidth));
    d.text(kZtText, 11, 0, fn::BorrowerAddress2).cap("2.25i").at(at(9, kLeftBox, kBoxWidth));
    d.text(kZtText, 12, 0, fn::BorrowerAddress3).cap("2.25i").at(at(10, kLeftBox, kBoxWidth));
    d.text(kZtText, 13, 0, fn::Seller1Name).cap("2.125i").payee(fn::Seller1Name).at(at(6, kMiddleBox, kBoxWidth));
    d.text(kZtText, 14, 0, fn::Seller2Name).cap("2.125i").payee(fn::Seller1Name).at(at(7, kMiddleBox, kBoxWidth));
    d.text(kZtText, 15, 0, fn::SellerAddress1).cap("2.125i").at(at(8, kMiddleBox, kBoxWidth));
    d.text(kZtText, 16, 0, fn::SellerAddress2).cap("2.125i").at(at(9, kMiddleBox, kBoxWidth));
    d.text(kZtText, 17, 0, fn::SellerAddress3).cap("2.125i").at(at(10, kMiddleBox, kBoxWidth));
    d.text(kZtText, 87, 0, fn::SellerTIN).cap("12").at(at(11, kMiddleBox, 2400));
    d.text(kZtText, 19, 0, fn::LenderName).cap("2.25i").payee("True").at(at(6, kRightBox, 5040));
    d.text(kZtText, 21, 0, fn::LenderAddress1).cap("2.25i").at(at(8, kRightBox, 5040));
    d.text(kZtText, 22, 0, fn::LenderAddress2).cap("2.25i").at(at(9, kRightBox, 5040));
    d.text(kZtText, 23, 0, fn::LenderAddress3).cap("2.25i").at(at(10, kRightBox, 5040));
    // The property's description is text, read from the left as it prints.
    d.right(QStringLiteral("ztTextRightMulti"), 0, 0, fn::Property)
        .cap("16i")
        .alignLeft()
        .at(QRectF(kLeftLabel, grid::rowTop(13), 18000, 795));
    // Starts locked, as a HUD-1 needs it. showRefinanceAmount finds this box by its name and index
    // 1600 to open or lock it, so the two places must agree.
    d.amount(QStringLiteral("ztLoanAmountRefi"), 1600, 0, fn::RefinanceLoanAmount)
        .lock()
        .calculate(QString::fromUtf16(kMortgageInstrument))
        .payee(fn::LenderName)
        .disbursement("R")
        .at(at(18, 9000, 2400));
    // Hidden stores.
    d.text(kZtText, 7, 0, fn::SettlementDate).cap("20").hide().at(at(24, kLeftLabel, 1500));
    d.text(QStringLiteral("ztTextData"), -1, 0, fn::TextData).hide().at(at(24, 1800, 1500)).dontPrint = true;
    d.text(QStringLiteral("ztProrations"), -1, 0).prorate(fn::L(106)).cap("3.5i").hide().at(at(24, 3480, 1500));
}

// The captions and labels of picture 0.
void generalCaptions(StatementForm& f) {
    auto label = [&f](const char* name, int index, const char* caption, int row, double x, double w) {
        addLabel(f, 0, QString::fromLatin1(name), index, QString::fromLatin1(caption), at(row, x, w));
    };
    label("lblGroup", 0, "Settlement Agent Name and Place", 0, kLeftLabel, 5520);
    label("lblGroup", 1, "Borrower", 5, kLeftLabel, kBoxWidth);
    label("lblGroup", 2, "Seller", 5, kMiddleLabel, kBoxWidth);
    label("lblGroup", 3, "Lender", 5, kRightLabel, kBoxWidth);
    label("lblGroup", 4, "Property", 12, kLeftLabel, kBoxWidth);
    label("lblNumber", 0, "File Number:", 2, kNumberLabel, 3480);
    label("lblNumber", 1, "Loan Number:", 3, kNumberLabel, 3480);
    label("lblNumber", 2, "Mortgage Ins. Case Number:", 4, kNumberLabel, 3480);
    // One index runs through the three columns: 0 to 4 for the borrower, 5 to 9 for the seller,
    // and 10 to 13 for the lender, who has no second name line. That leaves 14 for the TIN caption
    // after the loop.
    int n = 0;
    for (const double x : {kLeftLabel, kMiddleLabel, kRightLabel}) {
        // An exact comparison of doubles is sound here because x is copied from the very same
        // constant.
        const bool lender = x == kRightLabel;
        label("lblParty", n++, "Name", 6, x, 720);
        if (!lender) label("lblParty", n++, "Name", 7, x, 720);
        label("lblParty", n++, "Addr1", 8, x, 720);
        label("lblParty", n++, "Addr2", 9, x, 720);
        label("lblParty", n++, "Addr3", 10, x, 720);
    }
    label("lblParty", n, "TIN", 11, kMiddleLabel, 720);
    label("lblDate", 0, "Settlement Date:", 0, kDateLeft[0], kDateWidth);
    label("lblDate", 1, "Disbursement Date", 0, kDateLeft[1], kDateWidth);
    label("lblDate", 2, "Proration Date", 0, kDateLeft[2], kDateWidth);
    label("lblLoanType", -1, "Type of Loan:", 16, kLeftLabel, 1500);
}

// One pair of page-1 lines: the borrower's line (1xx) and the seller's
// (4xx = 1xx + 300), on `row` of `picture`.
struct LinePair {
    int line;
    int row;
    int picture;
};

LinePair pairOf(int line) {
    const int n = line - 101;
    const bool first = line <= 105;
    return {line, kFirstLineRow + (first ? n : n - 5), first ? 1 : 2};
}

// Lines 101 to 112 and 401 to 412 (pictures 1 and 2).
void grossAmounts(DesignSheet& d) {
    for (int line = 101; line <= 112; ++line) {
        const int n = line - 101;
        const int partner = line + 300;
        const LinePair p = pairOf(line);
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
            ld.initial(QStringLiteral("Contract Sales Price"));
            l.calculate(QString::fromUtf16(kDeedInstrument)).tip(QStringLiteral("Sales Price"));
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
    d.text(QStringLiteral("StampControls"), -1, 1, fn::StampControls)
        .hide()
        .initial(NewStatementStampControls())
        .at(grid::place(16, 120, 1500));
}

// A statement value read without a message, as the transaction holds it
// ("" when it holds none).
QString quietValue(const QString& fieldName) {
    // Goes from the field name to its registry record and then reads the control on that record's
    // form, so it also reaches fields on other pages. The record is used at once: pass names that
    // are registered.
    const std::shared_ptr<clsField> record = FieldRecord(fieldName);
    return ControlValueOnForm(record->Form, record->ControlName, record->Index);
}

// The written flag is dropped, so a caller cannot tell whether the value was taken. Read the field
// back where that matters.
void writeField(const QString& fieldName, const QString& value) {
    bool written = false;
    SetFieldValue(fieldName, value, written);
}

void writeEntry(const char* form, const char* control, const QString& index, const QString& value) {
    bool written = false;
    WriteHostEntry(QString::fromLatin1(form), QString(), QString::fromLatin1(control), index, value, written);
}

// Lines 1306 and 1307 hold anything: an amount or a paid-outside-closing
// amount other than 0, a description, a payee or a paid-by choice.
bool hud1ALinesInUse() {
    // Amounts are compared as money, so \"0.00\" counts as unused just like an empty box, and
    // texts are trimmed, so a description of spaces does too. The search stops at the first entry
    // found.
    for (int line : {1306, 1307}) {
        const QString index = QString::number(line);
        for (const QString& amount : {fn::B(line), fn::S(line)})
            if (!MoneyToCurrency(quietValue(amount)).isZero()) return true;
        const QString p2b = QStringLiteral("frmHud1P2B");
        if (!MoneyToCurrency(ControlValueOnForm(p2b, QStringLiteral("ztPOC"), index)).isZero()) return true;
        for (const QString& text : {quietValue(fn::LD(line)), quietValue(fn::PayTo(line)),
                                    ControlValueOnForm(p2b, QStringLiteral("cmbPoc"), index)})
            if (!text.trimmed().isEmpty()) return true;
    }
    return false;
}

// Empties the same six entries that hud1ALinesInUse tests. Keep the two lists alike: an entry
// cleared here but not tested there would be deleted without the user being asked.
void clearHud1ALine(int line) {
    const QString index = QString::number(line);
    writeField(fn::LD(line), QString());
    writeField(fn::B(line), QString());
    writeField(fn::S(line), QString());
    writeEntry("frmHud1P2B", "cmbPoc", index, QString());
    writeField(fn::PayTo(line), QString());
    writeEntry("frmHud1P2B", "ztPOC", index, QString());
}

// The refinance loan amount's box, open in a HUD-1A and locked in a HUD-1,
// with its label.
void showRefinanceAmount(QWidget* form, bool open) {
    // Changes the look and the lock only. The amount is emptied by switchToHud1, which does so
    // just before it locks the box.
    HostContract& h = host();
    QWidget* box = vbctl::findControl(form, QStringLiteral("ztLoanAmountRefi"), QStringLiteral("1600"));
    fieldstate::set(box, QStringLiteral("BackColor"), open ? h.MyWhite() : h.MyYellow());
    fieldstate::set(box, QStringLiteral("Locked"), !open);
    vbctl::findControl(form, QStringLiteral("lblLoanAmountRefi"))->setEnabled(open);
}

}  // namespace
}  // namespace hud1

// The order matters: buildDesign creates the boxes, so the date look-ups and the double-click loop
// below it would find nothing if they ran earlier.
frmHud1::frmHud1(QWidget* parent) : StatementForm(StatementFormId::Hud1, {0, 1, 2}, parent) {
    DesignSheet d;
    hud1::generalInformation(d);
    hud1::grossAmounts(d);
    buildDesign(*this, d);
    hud1::generalCaptions(*this);

    m_settleDate = picOptions(0)->findChild<MaskEdBox*>(QStringLiteral("medSettleDate"));
    m_disburseDate = picOptions(0)->findChild<MaskEdBox*>(QStringLiteral("medDisburseDate"));
    m_prorateDate = picOptions(0)->findChild<MaskEdBox*>(QStringLiteral("medProrateDate"));
    // The calendar button shows under the date box that has the focus. It
    // takes no focus, so the box keeps it while the calendar is open.
    m_cmdGetDate = addButton(*this, 0, QStringLiteral("cmdGetDate"), 0, QStringLiteral("Calendar"),
                             hud1::at(2, hud1::kMiddleLabel, 1100));
    m_cmdGetDate->setFocusPolicy(Qt::NoFocus);
    m_cmdGetDate->setVisible(false);
    // A press is signalled before the click, so the flag is already up while the mouse button is
    // down, and cmdGetDate_Click takes it down again before the calendar opens.
    connect(m_cmdGetDate, &QPushButton::pressed, this, [this] { m_calendarMouseDown = true; });
    connect(m_cmdGetDate, &QPushButton::clicked, this, [this] { cmdGetDate_Click(0); });

    // The file's through-date rule of its prorations, a hidden store.
    auto* through = new QLineEdit(picOptions(0));
    through->setObjectName(QStringLiteral("txtProrateThrough"));
    vbctl::declareBoxKind(through, vbctl::BoxKind::Text);
    through->setVisible(false);
    picOptions(0)->setDesignRect(through, grid::place(24, 5160, 1500));

    const QStringList loanTypes = {QStringLiteral("FHA"),      QStringLiteral("FmHA"),     QStringLiteral("Conv Unins"),
                                   QStringLiteral("VA"),       QStringLiteral("Conv Ins"), QStringLiteral("n/a")};
    // The options stand 1800 apart and are 1740 wide, from 1680 for FHA to 1680 + 5 * 1800 = 10680
    // for n/a. The position in the list is also the control index, so reordering the names changes
    // which option an index means.
    for (int i = 0; i < loanTypes.size(); ++i) {
        QRadioButton* option =
            addOption(*this, 0, QStringLiteral("optLoanType"), i, loanTypes[i], hud1::at(16, 1680 + i * 1800, 1740));
        // Qt emits clicked for the user's action and not when code sets the option, so filling the
        // form does not run this handler. The HUD-1A box below needs the opposite and listens to
        // stateChanged.
        connect(option, &QRadioButton::clicked, this, [this, i] { optLoanType_Click(i); });
    }

    m_chkRefi = addCheckBox(*this, 0, QStringLiteral("chkRefi"), -1, QStringLiteral("Use Form Hud-1A (Refinance)"),
                            hud1::at(18, hud1::kLeftLabel, 4200), 0);
    // The host's fill sets the value without a click: every change is one.
    connect(m_chkRefi, &QCheckBox::stateChanged, this, [this] { chkRefi_Click(); });
    // Disabled to match the locked amount box beside it; showRefinanceAmount switches both
    // together.
    addLabel(*this, 0, QStringLiteral("lblLoanAmountRefi"), -1, QStringLiteral("Refinance Loan Amount"),
             hud1::at(18, 6240, 2640))
        ->setEnabled(false);

    // Lines 100 and 400.
    AddLineHeadings(*this, 1, QStringLiteral("100.  Gross Amount Due From Borrower"),
                    QStringLiteral("400.  Gross Amount Due To Seller"));
    AddLineHeadings(*this, 2, QStringLiteral("Adjustments for items paid by seller in advance"),
                    QStringLiteral("Adjustments for items paid by seller in advance"));
    // The developer's double clicks.
    for (QWidget* c : vbctl::formControls(this)) {
        auto* box = qobject_cast<ZtTextControlBase*>(c);
        if (!box || (c->objectName() != kZtText && c->objectName() != kZtTextRight)) continue;
        const bool amount = c->objectName() == kZtTextRight;
        const int index = vbctl::indexText(c).toInt();
        // Name and index are captured now, so the handler does not have to work out its sender.
        // The catch stays inside the slot because Qt does not support exceptions that leave a slot
        // through the signal that called it.
        connect(box, &ZtTextControlBase::DblClick, this, [this, amount, index] {
            try {
                if (amount)
                    ztTextRight_DblClick(index);
                else
                    ztText_DblClick(index);
            } catch (...) {
                // A developer's look-up that fails shows nothing.
            }
        });
    }
    // Eleven lines get a link box, 103 having no partner. The flag passed along is true for the
    // six lines of kSwitchableLines, and the other five remain linked.
    for (int line = 101; line <= 112; ++line) {
        if (line == 103) continue;
        const hud1::LinePair p = hud1::pairOf(line);
        AddLinkBox(*this, p.picture, line, p.row, hud1::kSwitchableLines.contains(line),
                   [this](int clicked) { linkClicked(clicked); });
    }
}

void frmHud1::InitializeFormApp() { InitializeLibrary(); }

void frmHud1::preprocessOwn(bool printTime) {
    // The step number appears as \"Line:\" in the failure message and is the only hint of where
    // the preparation stopped, so raise it before each new part. Printing skips the prorations and
    // links and goes from 2 straight to 4.
    int step = 2;
    try {
        if (!printTime) {
            AttachProrations(this);
            step = 3;
            // The links are shown on the form on screen (the host's active
            // form), where ToggleLink looks for them.
            if (host().pubActiveForm() == this) RestoreLinks(hud1::kSwitchableLines);
        }
        // The developer's rebuild of the field registry reads no statement.
        if (Module1().LoadZtNameOn) return;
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
        if (!Module1().HudTotals) {
            LoadPayeeLists(EnsureHudTotals());
            if (vbctl::valueText(m_chkRefi) == u"1" && m_stampsPending) RecalculateStamps(this);
            m_stampsPending = false;
        }
        step = 6;
        // Totals are refreshed at every preparation, printing included, and last, after the stamp
        // fields and payee lists they follow are in place.
        HudTotals().RefreshTotals();
    } catch (...) {
        ReportPageOnePreparationFailure(QStringLiteral("Error processing General tab: "), step);
    }
}

void frmHud1::activateOwn() {
    // The check boxes take their picture's colour as the form is laid out.
    fieldstate::set(m_chkRefi, QStringLiteral("BackColor"), hud1::kRefiColour);
    // The layout is redone only when the mode differs from the one last laid out, so moving
    // between windows costs nothing.
    const bool hud1a = Module1().Hud1AMode;
    if (ModeLayoutDone() && LayoutHud1AMode() == hud1a) return;
    // The layout reaches the boxes by field name on the form on screen: a
    // window activated behind another form waits until it is that form.
    if (host().pubActiveForm() != this) return;
    try {
        // The done mark is set before the layout and the mode is recorded after it. If the layout
        // fails after a change of mode, the recorded mode is still the old one, and the next
        // activation tries again.
        setModeLayoutDone(true);
        LayoutFormsForMode(this);
        setLayoutHud1AMode(hud1a);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("Error Activating Form, line 1 \r\n") + f.description +
                          QStringLiteral(" Error Number:  ") + QString::number(f.number),
                      vbCritical, QStringLiteral("Error"));
    }
}

// For use inside a catch block: the failure is not passed in but taken as the one being handled.
// The step is printed as the line number of the message.
void ReportPageOnePreparationFailure(const QString& what, int step) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(what + f.description + QStringLiteral(" Error number: ") + QString::number(f.number) +
                      QStringLiteral(" Line: ") + QString::number(step),
                  vbExclamation, QStringLiteral("Error"));
}

// ---- The boxes -------------------------------------------------------------------

void frmHud1::ztTextRight_Validate(int /*Index*/, bool& Cancel) {
    // The box is taken from the active control and not from the index, so this must run while the
    // box being left still has the focus. A changed sales price has follow-ups of its own, hence
    // the callback that looks for L101 in either letter case.
    QWidget* box = qobject_cast<QWidget*>(ActiveControl());
    ValidateLineAmount(*this, box, Cancel, [](const QString& ztName, const QString&) {
        if (ztName.compare(QLatin1String("L101"), Qt::CaseInsensitive) == 0) FollowNewSalesPrice();
    });
}

void frmHud1::ztText_Validate(int /*Index*/, bool& Cancel) {
    ValidateLineText(*this, qobject_cast<QWidget*>(ActiveControl()), Cancel, true);
}

void frmHud1::ztTextRightMulti_Validate(int /*Index*/, bool& Cancel) {
    if (clsControlsSpecial* events = fieldEvents()) events->Validate(ActiveControl(), Cancel);
}

void frmHud1::ztLoanAmountRefi_Validate(int /*Index*/, bool& Cancel) {
    clsControlsSpecial* events = fieldEvents();
    QWidget* box = qobject_cast<QWidget*>(ActiveControl());
    if (!events || !box) return;
    // Taken as a copy before anything is validated, because both the limit check and the
    // follow-ups need the amount as it was. An unchanged amount ends here, so merely passing
    // through the box recalculates nothing.
    const QString oldVal = events->OldVal().toString();
    if (vbctl::valueText(box) == oldVal) return;
    // The loan's charges, line 901 and the stamps follow it, and count alike.
    const QString ztName = getRequired(box, u"ztName").toString();
    // The dependent figures are worked out from the typed amount before it is accepted, so a loan
    // whose charges or stamps would not fit is refused while the statement is still unchanged.
    // Where both sets hold the same field, insert lets the loan amount's figure replace the one
    // from the stamps.
    const bool refused = AmountRefusedPastLimit(events, box, 100000000, Cancel, [&](const QString& typed) {
        QHash<QString, Currency> worked = StampsWorkedWith(ztName, typed);
        worked.insert(LoanAmountWorkedFigures(oldVal, typed));
        return worked;
    });
    if (refused) return;
    events->Validate(box, Cancel, QVariant(qint64(100000000)));
    if (Cancel) return;
    // The box is read again because validation may have formatted the text. The loan's charges
    // come first, then the stamps, and the totals last, so that they add up the new figures.
    FollowNewLoanAmount(oldVal, vbctl::valueText(box));
    RecalculateStamps(this);
    HudTotals().RefreshTotals();
}

void frmHud1::TextLinker(QObject* MyActiveControl, bool Cancel) { CopyToLinkedPartner(*this, MyActiveControl, Cancel); }

void frmHud1::linkClicked(int line) {
    auto* box = qobject_cast<QCheckBox*>(vbctl::findControl(this, chkLink(line)));
    try {
        if ((line == 104 || line == 105) && FormActivated() && box && box->isChecked()) {
            QWidget* activeForm = nullptr;
            QObject* amount = FieldControl(fieldname::L(line), activeForm);
            const QString payoffInfo = amount ? getRequired(amount, u"PayoffInfo").toString() : QString();
            const QString base = clsPayoffInfo(payoffInfo).BaseAmount();
            if (!payoffInfo.isEmpty() && !base.isEmpty() && !MoneyToCurrency(base).isZero()) {
                // The nested click unlinks the pair; this one then applies
                // the unlinked state once more.
                box->setChecked(false);
                const QString n = QString::number(line);
                ledra::MsgBox(QStringLiteral("This line cannot be linked because the existing payoff value for line ") +
                                  n + QStringLiteral(" was automatically calculated by this program.\r\n\r\n(If you "
                                                     "want to cancel the automatic calculation of this line, enter "
                                                     "zero for the amount of line ") +
                                  n + QStringLiteral(".)"),
                              vbInformation, QStringLiteral("Worksheet In Use"));
            }
        }
        LinkLine(line);
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("Link"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

void frmHud1::ztText_DblClick(int /*Index*/) {
    // The look-up works in a development run only; in the built program the double click does
    // nothing.
    if (host().IsExe()) return;
    ledra::MsgBox(QFileInfo(host().OpenFile()).fileName());
}

void frmHud1::ztTextRight_DblClick(int Index) {
    if (host().IsExe()) return;
    ledra::MsgBox(PayeeNameOf(vbctl::findControl(this, kZtTextRight, QString::number(Index))));
}

void frmHud1::optLoanType_Click(int /*Index*/) { host().MyOptClickEvent(this); }

void frmHud1::chkRefi_KeyPress(qint16& KeyAscii) { host().MyChkKeypress(KeyAscii, m_chkRefi); }

// ---- The HUD-1 / HUD-1A switch -----------------------------------------------------

void frmHud1::setRefiQuietly(int value) {
    // The check box answers every change of state, so setting it from code would start the switch
    // again. The guard makes chkRefi_Click return at once while the value is put back.
    FlagGuard guard(m_switchGuard);
    vbctl::setCheckValue(m_chkRefi, value);
}

void frmHud1::chkRefi_Click() {
    if (m_switchGuard) return;
    try {
        // Also runs when the host fills the form, before it is activated. The two switches
        // therefore ask FormActivated before they do work that belongs to a form in use.
        if (vbctl::valueText(m_chkRefi).toInt() > 0)
            switchToHud1A();
        else
            switchToHud1();
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("chkRefi"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

void frmHud1::switchToHud1() {
    // The question comes before anything is changed, so Cancel needs no more than the tick put
    // back: the mode, the layout and the entries are still those of a HUD-1A.
    if (hud1::hud1ALinesInUse()) {
        const int answer = ledra::MsgBox(
            QStringLiteral("Entries on lines 1306 and 1307 apply only to form Hud-1A.\r\n\r\nChanging to form Hud-1 "
                           "for a buy/sell transaction will delete those entries. Proceed?"),
            vbOKCancel | vbQuestion, QStringLiteral("Hud-1"));
        if (answer == vbCancel) {
            setRefiQuietly(1);
            return;
        }
    }
    Module1().Hud1AMode = false;
    LayoutFormsForMode(this);
    hud1::writeField(QString::fromLatin1(fieldname::RefinanceLoanAmount), QString());
    hud1::showRefinanceAmount(this, false);
    hud1::clearHud1ALine(1306);
    hud1::clearHud1ALine(1307);
    if (FormActivated()) HudTotals().RefreshTotals();
    host().MyChangeEvent(this);
    bool force = true;
    SetTabCaptions(tabStrip(), force);
}

void frmHud1::switchToHud1A() {
    HostContract& h = host();
    const bool activated = FormActivated();
    // In the built program a form in use can become a HUD-1A only in a new, untouched file: the
    // name must begin with UNTITLED in any letter case and nothing may have been changed. A named
    // file is refused, and so is an untitled one with entries. Before activation the test is
    // passed over, so a stored HUD-1A can still be filled in.
    if (h.IsExe() && activated &&
        (!h.OpenFile().toUpper().startsWith(QLatin1String("UNTITLED.")) || h.FileChanged())) {
        setRefiQuietly(0);
        ledra::MsgBox(QStringLiteral("To change to form Hud-1A, you must first start a brand new file"), vbInformation,
                      QStringLiteral("Hud-1A"));
        return;
    }
    Module1().Hud1AMode = true;
    // Before the form is activated, the two disbursement fields keep what they hold; they are
    // emptied when the user makes the switch.
    if (activated) {
        hud1::writeField(QString::fromLatin1(fieldname::DisbursementsWorksheet), QString());
        hud1::writeField(QString::fromLatin1(fieldname::DisbursementsWithheld), QString());
    }
    ClearEntriesForHud1A();
    LayoutFormsForMode(this);
    if (!MoneyToCurrency(hud1::quietValue(fieldname::L(202))).isZero()) {
        hud1::writeField(fieldname::L(202), QStringLiteral(".00"));
        m_stampsPending = true;
    }
    if (activated) RecalculateStamps(this);
    hud1::showRefinanceAmount(this, true);
    const QString ld806 = hud1::quietValue(QStringLiteral("LD806"));
    if (ld806 == QLatin1String("Mortgage Ins. Application Fee"))
        hud1::writeField(QStringLiteral("LD806"), Line806Description());
    const QString ld807 = hud1::quietValue(QStringLiteral("LD807"));
    if (ld807 == QLatin1String("Assumption Fee")) hud1::writeField(QStringLiteral("LD807"), Line807Description(false));
    if (hud1::quietValue(QStringLiteral("LD1303")).trimmed().isEmpty())
        hud1::writeField(QStringLiteral("LD1303"), QStringLiteral("Architect./engineer. svcs"));
    if (hud1::quietValue(QStringLiteral("LD1304")).trimmed().isEmpty())
        hud1::writeField(QStringLiteral("LD1304"), QStringLiteral("Building permit"));
    if (ControlValueOnForm(QStringLiteral("frmHud1P2B"), QStringLiteral("chkAddList"), QString()) == u"1") {
        hud1::writeEntry("frmHud1P2B", "chkAddList", QString(), QStringLiteral("0"));
        for (const QString& field : {fieldname::LD(1305), fieldname::B(1305), fieldname::S(1305)})
            hud1::writeField(field, QString());
    }
    if (activated) HudTotals().RefreshTotals();
    h.MyChangeEvent(this);
    bool force = true;
    SetTabCaptions(tabStrip(), force);
}

// ---- The statement dates -----------------------------------------------------------

bool frmHud1::acceptDate(QObject* box, bool& Cancel) {
    auto* date = qobject_cast<MaskEdBox*>(box);
    // On a refused date OldVal stays as it was and the callers stop, so nothing follows a date
    // that was not accepted.
    if (!date || !AcceptTypedDate(date, Cancel)) return false;
    // The accepted text is the box's value from now on: a second
    // validation of the same entry (a command's guard after this one, or
    // leaving the box after the calendar) finds nothing changed.
    fieldEvents()->setOldVal(date->Text());
    return true;
}

void frmHud1::medSettleDate_Validate(bool& Cancel) {
    // OldVal holds the last accepted text. Leaving the box unchanged therefore brings no messages
    // and recalculates nothing.
    if (m_settleDate->Text() == fieldEvents()->OldVal().toString()) return;
    MedSettleDateValidate(m_settleDate, Cancel);
}

void frmHud1::medDisburseDate_Validate(bool& Cancel) {
    if (m_disburseDate->Text() == fieldEvents()->OldVal().toString()) return;
    MedDisburseDateValidate(m_disburseDate, Cancel);
}

void frmHud1::medProrateDate_Validate(bool& Cancel) {
    if (m_prorateDate->Text() == fieldEvents()->OldVal().toString()) return;
    MedProrateDateValidate(m_prorateDate, Cancel);
}

namespace hud1 {
namespace {

void noDisbursementDate() {
    ledra::MsgBox(QStringLiteral("No disbursement date has been entered.  Caluclated Payoff Amounts and Prepaid "
                                 "Interest to Lender have not been updated"),
                  vbInformation, QStringLiteral("Calculations Not Updated"));
}

void interestDatesNotUpdated() {
    ledra::MsgBox(QStringLiteral("Prepaid interest dates (Line 901 in Hud-1 page 2) have not been updated."),
                  vbInformation, QStringLiteral("Prepaid Interest Dates Not Updated"));
}

void redateProrations(const QString& newDate, const QString& oldDate) {
    clsProrate* prorations = Prorations();
    // An emptied proration date re-dates nothing: the prorations keep the
    // dates they had.
    if (!prorations || newDate.trimmed().isEmpty()) return;
    prorations->UpdateProrations(newDate, oldDate);
}

}  // namespace
}  // namespace hud1

namespace hud1 {
namespace {

// Line 901's dates when its start is to follow a moved date (`before`: the
// date it held) to `start`.
struct InterestStart {
    bool held = false;     // line 901 has a from-date
    bool follows = false;  // and it moves with the date
    QString to;
};

InterestStart interestStartOf(const QString& before, const QString& start) {
    const QString p2c = QStringLiteral("frmHud1P2C");
    const QString control = QStringLiteral("medAdvanceInterestDate");
    InterestStart s;
    const QString from = ControlValueOnForm(p2c, control, QStringLiteral("0"));
    s.held = !from.isEmpty();
    if (!s.held) return s;
    s.to = ControlValueOnForm(p2c, control, QStringLiteral("1"));
    // A from-date moved past the to-date would turn line 901 into a credit:
    // the dates and the amount stay as the user set them.
    const QDate startDate = modDates::MedTextToDate(start);
    const QDate toDate = modDates::MedTextToDate(s.to);
    // With a to-date of 07/01, a start of 06/20 or 07/01 itself may follow, but 07/05 may not. If
    // either date is a sentinel there is nothing to compare, and the limit does not apply.
    const bool pastTo = !modDates::IsSentinel(startDate) && !modDates::IsSentinel(toDate) && startDate > toDate;
    s.follows = from == before && !pastTo;
    return s;
}

Currency statementDailyInterest() { return MoneyToCurrency(quietValue(QString::fromLatin1(fieldname::DailyInterest))); }

}  // namespace
}  // namespace hud1

void frmHud1::followInterestStart(const QString& before, const QString& start) {
    // The decision is made before the new from-date is written, because it compares the date held
    // now with the one that moved. Without a from-date there is no message; one that does not
    // follow is reported to the user and left alone.
    const hud1::InterestStart s = hud1::interestStartOf(before, start);
    if (!s.held) return;
    if (!s.follows) {
        hud1::interestDatesNotUpdated();
        return;
    }
    bool written = false;
    WriteHostEntry(QStringLiteral("frmHud1P2C"), QString(), QStringLiteral("medAdvanceInterestDate"),
                   QStringLiteral("0"), start, written);
    QString amount;
    bool quiet = false;
    // The start is passed in as the new date, and the to-date is the one read before the write.
    // The totals are refreshed afterwards, so they take up the new interest.
    ComputePrepaidInterest(start, s.to, hud1::statementDailyInterest(), amount, quiet);
    HudTotals().RefreshTotals();
}

void frmHud1::MedSettleDateValidate(QObject* MyDateBox, bool& Cancel) {
    // Must be read before acceptDate, which replaces OldVal with the new text. Everything below
    // decides by this old date which other dates were following.
    const QString old = fieldEvents()->OldVal().toString();
    if (!acceptDate(MyDateBox, Cancel)) return;
    const QString now = m_settleDate->Text();
    // The proration date and the disbursement date that followed the
    // settlement date follow it again.
    const QString reference = m_disburseDate->Text().isEmpty() ? old : m_disburseDate->Text();
    // With all three dates at 06/01, moving settlement to 06/08 moves disbursement and proration
    // too, and interest that started on 06/01 starts on 06/08. If disbursement was 06/05, it
    // stays, and both the reference and the start are 06/05. Empty dates match as well: the first
    // settlement date typed fills an empty disbursement and proration date.
    const bool disbursementFollows = now != old && m_disburseDate->Text() == old;
    const QString disbursement = disbursementFollows ? now : m_disburseDate->Text();
    const QString start = !disbursement.trimmed().isEmpty() ? disbursement.trimmed() : now.trimmed();
    DateMove move;
    if (now != old && m_prorateDate->Text() == old) {
        move.prorateTo = now;
        move.prorateFrom = m_prorateDate->Text();
    }
    // Set under the same condition that leads to RecalculatePayoffs below, so the payoffs are
    // checked exactly when they would be recalculated.
    if (disbursement == now && !now.isEmpty()) move.disbursement = now;
    move.interestBefore = reference;
    move.interestStart = start;
    // Nothing but the settlement box has changed up to here, so a refusal has only that one box to
    // put back.
    if (dateMoveRefused(m_settleDate, old, move, Cancel)) return;
    if (disbursementFollows) m_disburseDate->setText(now);
    // Also true when the settlement date is moved onto a disbursement date that was already there.
    // Both dates empty gives the message, since payoffs cannot be worked out without a date.
    if (m_disburseDate->Text() == now) {
        if (now.isEmpty())
            hud1::noDisbursementDate();
        else
            RecalculatePayoffs();
    }
    followInterestStart(reference, start);
    const QString prorateBefore = m_prorateDate->Text();
    if (now != old && m_prorateDate->Text() == old) m_prorateDate->setText(now);
    // A proration date that was empty is filled in but re-dates nothing, as there is no earlier
    // date to move the prorations from.
    if (!prorateBefore.isEmpty() && m_prorateDate->Text() != prorateBefore)
        hud1::redateProrations(m_prorateDate->Text(), prorateBefore);
}

void frmHud1::MedDisburseDateValidate(QObject* MyDateBox, bool& Cancel) {
    const QString old = fieldEvents()->OldVal().toString();
    if (!acceptDate(MyDateBox, Cancel)) return;
    const QString now = m_disburseDate->Text().trimmed();
    // Emptying the date is accepted, but payoffs and prepaid interest keep their figures, and the
    // message tells the user so.
    if (now.isEmpty()) {
        hud1::noDisbursementDate();
        return;
    }
    DateMove move;
    move.disbursement = now;
    move.interestBefore = old;
    move.interestStart = now;
    if (dateMoveRefused(m_disburseDate, old, move, Cancel)) return;
    RecalculatePayoffs();
    followInterestStart(old, now);
}

void frmHud1::MedProrateDateValidate(QObject* MyDateBox, bool& Cancel) {
    const QString old = fieldEvents()->OldVal().toString();
    if (!acceptDate(MyDateBox, Cancel)) return;
    // The first proration date entered has no earlier date to move from, so the prorations are
    // left as they are.
    if (old.trimmed().isEmpty()) return;
    const QString now = m_prorateDate->Text();
    DateMove move;
    move.prorateTo = now;
    move.prorateFrom = old;
    if (dateMoveRefused(m_prorateDate, old, move, Cancel)) return;
    hud1::redateProrations(now, old);
}

// Works out what a move would produce and writes nothing. Each part repeats the conditions of the
// step that later does the work, so the check covers the figures that would change; alter a
// follow-up and this must be altered with it. A part of the move left empty is skipped.
QHash<QString, Currency> frmHud1::figuresMovedBy(const DateMove& move) const {
    QHash<QString, Currency> worked;
    clsProrate* prorations = Prorations();
    if (prorations && !move.prorateTo.trimmed().isEmpty() && !move.prorateFrom.trimmed().isEmpty() &&
        move.prorateTo != move.prorateFrom)
        worked = prorations->RedatedAmounts(move.prorateTo, move.prorateFrom);
    // The payoffs are recomputed only on the form the user works on.
    if (!move.disbursement.isEmpty() && FormActivated()) worked.insert(StoredPayoffFiguresOn(move.disbursement));
    if (!move.interestStart.isEmpty()) {
        const hud1::InterestStart s = hud1::interestStartOf(move.interestBefore, move.interestStart);
        if (s.follows) worked.insert(PrepaidInterestFigures(move.interestStart, s.to, hud1::statementDailyInterest()));
    }
    return worked;
}

bool frmHud1::dateMoveRefused(MaskEdBox* box, const QString& held, const DateMove& move, bool& Cancel) {
    // Refused as the figure typed would be, before anything follows the date.
    if (WorkedFiguresFit([&] { return figuresMovedBy(move); })) return false;
    // acceptDate has already recorded the new date as OldVal, so the text and OldVal both go back
    // to the held date. With the text alone restored, the next validation would take the old date
    // for a new entry.
    ledra::MsgBox(WorkedFigureRefusal());
    box->setText(held);
    fieldEvents()->setOldVal(held);
    Cancel = true;
    return true;
}

void frmHud1::cmdGetDate_Click(int /*Index*/) {
    m_calendarMouseDown = false;
    PickDateFor(m_textBoxGetsDate, m_cmdGetDate);
}

void frmHud1::RecalculatePayoffs() {
    // figuresMovedBy has the same test, so on a form that is not activated the payoffs are neither
    // checked nor recalculated.
    if (!FormActivated()) return;
    try {
        FormPayoffBoxes boxes(this);
        RecomputeStoredPayoffs(boxes);
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("RecalculatePayoffs"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

void frmHud1::CalculateActiveField(bool& Cancel) { CalculateField(this, Cancel); }

}  // namespace brindle::ledra

#include "moc_frmHud1.cpp"
