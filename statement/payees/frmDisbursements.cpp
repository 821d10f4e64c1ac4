/*
 * Shows the settlement's receipts and disbursements as an editable grid beside a recap of
 * receipts, payments and difference, and lets the user save, regenerate, print or pass them to
 * QuickBooks. The worksheet m_ws holds the data and does the arithmetic, while the window copies
 * values between it and its controls. takeBoxes carries the boxes into the worksheet and showModel
 * carries the worksheet back, so a command takes first, then works, then shows. The constructor
 * opens the worksheet, but the grid is loaded on first show. During a transfer, an adapter gives
 * the QuickBooks window access to the same worksheet and boxes.
 */
#include "statement/payees/frmDisbursements.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "host/commands/CommandWindows.h"
#include "host/hub/HostContract.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/Collection.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControls.h"
#include "statement/print/StatementPrinter.h"
#include "statement/payees/QbTransfer.h"
#include "statement/payees/frmQB.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QStringBuilder>

namespace brindle::ledra {

namespace {

// Positions and sizes are in design twips. The grid may reach from kDisbGridLeft to
// kDisbMaxWidthLeft, which is 11250 - 90 = 11160 twips; fitGridWidth keeps it within that.
constexpr double kDisbWidth = 14610;
constexpr double kDisbHeight = 9195;
constexpr int kDisbGridLeft = 90;
constexpr int kDisbGridTop = 30;
constexpr int kDisbGridHeight = 8415;
constexpr int kDisbMaxWidthLeft = 11250;  // the left edge of lblMaxFGWidthPos

QFont disbFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    return f;
}

// Labels may share an object name, as the five Label3 do, and are then told apart by their "Index"
// property. With the default index of -1 that property is not set at all.
QLabel* disbLabel(ElasticOne* in, const char* name, const char* text, const QRectF& twips, int index = -1) {
    auto* l = new QLabel(QString::fromUtf8(text), in);
    l->setObjectName(QString::fromLatin1(name));
    if (index >= 0) l->setProperty("Index", index);
    l->setFont(disbFont());
    l->setWordWrap(true);
    in->setDesignRect(l, twips);
    return l;
}

// The worksheet window as the transfer window sees it while it is open over
// it: the worksheet's posting records and difference, the window's saves and
// its hidden posting boxes.
class DisbursementsQbSheet final : public QbWorksheet {
public:
    // Keeps only a reference, so the form must outlive the sheet; cmdQB_Click meets this by making
    // the sheet a local of the form's own method.
    explicit DisbursementsQbSheet(frmDisbursements& form) : m_form(form) {}

    // A worksheet never built has no records: the transfer sees none.
    Collection& Checks() override { return orNone(m_form.worksheet().Checks); }
    Collection& Deposits() override { return orNone(m_form.worksheet().Deposits); }
    // The difference is read from its displayed text, the same RecapAmount[2] that showModel puts
    // in the third recap label.
    Currency Balance() const override { return MoneyToCurrency(m_form.worksheet().RecapAmount[2]); }
    bool SaveQB(bool OutsideForm) override { return m_form.SaveQB(OutsideForm); }
    bool SaveData(bool OutsideForm) override { return m_form.SaveData(OutsideForm); }
    bool SaveStatementFile() override {
        // Starts as false, so the answer is a failed save unless the host's command sets it.
        bool saved = false;
        host().ClickMenuFileSave(host().pubActiveForm(), saved);
        return saved;
    }
    // The posting values go through the form's controls, not straight to the worksheet. SaveQB and
    // SaveData call takeBoxes first, so what the transfer has written here is included when it
    // saves through them.
    QString ztQbPosting() const override { return vbctl::valueText(m_form.ztQbPosting); }
    void setZtQbPosting(const QString& text) override { vbctl::setText(m_form.ztQbPosting, text); }
    QString ztLastQBPostingTime() const override { return vbctl::valueText(m_form.ztLastQBPostingTime); }
    void setZtLastQBPostingTime(const QString& text) override { vbctl::setText(m_form.ztLastQBPostingTime, text); }
    QString txtAssignedAccountQB() const override { return m_form.txtAssignedAccountQB->text(); }
    void setTxtAssignedAccountQB(const QString& text) override { m_form.txtAssignedAccountQB->setText(text); }
    QString txtErrorMessage() const override { return m_form.txtErrorMessage->text(); }
    void setTxtErrorMessage(const QString& text) override { m_form.txtErrorMessage->setText(text); }
    // A payee without an entry in WholePayeeNames is returned unchanged. The lookup uses find, so
    // asking for an unknown name adds nothing to the map.
    QString WholePayeeName(const QString& payee) const override {
        const auto& names = m_form.worksheet().WholePayeeNames;
        const auto it = names.find(payee);
        return it != names.end() ? it->second : payee;
    }

private:
    // Callers get a reference, so the stand-by collection must be a member and not a temporary.
    // Checks and Deposits share this one m_none.
    Collection& orNone(const CollectionPtr& records) { return records ? *records : m_none; }

    frmDisbursements& m_form;
    Collection m_none;
};

QPushButton* disbButton(ElasticOne* in, const char* name, const char* text, const QRectF& twips) {
    auto* b = new QPushButton(QString::fromUtf8(text), in);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(disbFont());
    in->setDesignRect(b, twips);
    return b;
}

// The box is created from a control name and set up through named properties, so its concrete type
// is not needed here. An empty ztName leaves that property unset, as for the two hidden posting
// boxes.
QWidget* disbAmountBox(ElasticOne* in, const char* name, const QString& ztName, const QRectF& twips, int index = -1) {
    QWidget* box = zttext::createControl(QString::fromLatin1(zttext::ztTextRightName), in, QString::fromLatin1(name));
    if (index >= 0) box->setProperty("Index", index);
    letRequired(box, u"BoxStyle", static_cast<int>(zttext::BoxStyle2::Dollars));
    letRequired(box, u"Alignment", static_cast<int>(zttext::ztAlignment::ztRight));
    if (!ztName.isEmpty()) letRequired(box, u"ztName", ztName);
    in->setDesignRect(box, twips);
    return box;
}

// For use inside a catch block, as it asks for the current failure. The step is the last stage the
// caller had begun: prefix "Error Load RD, Line " with step 5 says that m_ws.Open failed.
void disbFailureBox(const QString& prefix, int step) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(prefix % QString::number(step) % QStringLiteral(" \r\n") % f.description %
               QStringLiteral(" Error Number:  ") % QString::number(f.number),
           vbCritical, QStringLiteral("Error"));
}

// Starts from the label's present palette, so only the text colour changes and its other colours
// stay.
void paintLabel(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// Nearest whole twip of n / d for positive n and d (no halves arise from
// thirds).
int disbShare(int n, int d) { return (n * 2 + d) / (d * 2); }

}  // namespace

// Tries the key on a copy of the cell editor's text and selection. When WorksheetEditorKey returns
// true, the user hears a beep and the grid's editor is left as it was.
void clsVsFlexGrid::KeyPress(int& KeyAscii) {
    if (!MyForm || !MyForm->fg) return;
    FlexGridView& grid = *MyForm->fg;
    WorksheetEditor editor{grid.editText(), grid.editSelStart(), grid.editSelLength()};
    const QString before = editor.text;
    if (WorksheetEditorKey(editor, KeyAscii)) {
        ui().beep();
        return;
    }
    // The text is written back only if the key changed it, and the caret after the text, since a
    // position is only meaningful within the new text.
    if (editor.text != before) {
        grid.setEditText(editor.text);
        grid.setEditSelStart(editor.selStart);
    }
}

frmDisbursements::frmDisbursements(QWidget* parent)
    : StatementDialog(QStringLiteral("frmDisbursements"), QStringLiteral("Receipts and Disbursements"),
                      QSizeF(kDisbWidth, kDisbHeight), parent) {
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    // The handler is captured by value in the inner lambda because the menu command runs long
    // after this helper has returned.
    const auto command = [this, bar](const char* name, const char* caption, void (frmDisbursements::*handler)()) {
        QAction* a = bar->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connectMenuCommand(a, this, [this, handler] { (this->*handler)(); });
    };
    command("mnuPrint", "Print", &frmDisbursements::mnuPrint_Click);
    command("mnuCollapse", "Collapse Outline", &frmDisbursements::mnuCollapse_Click);
    command("mnuExpand", "Expand Outline", &frmDisbursements::mnuExpand_Click);
    layout()->setMenuBar(bar);

    // The view is given the worksheet's own grid, not a copy, so cell changes made by m_ws need no
    // transfer. The grid as a whole is editable; the beforeEdit handler below confines editing to
    // the Pay column.
    m_ws.grid().setEditable(true);
    fg = new FlexGridView(&m_ws.grid(), ElasticOne1);
    fg->setObjectName(QStringLiteral("fg"));
    // Only the Pay column opens an editor: the amount paid.
    fg->setEditorKind(vbctl::BoxKind::Amount);
    ElasticOne1->setDesignRect(fg, QRectF(kDisbGridLeft, kDisbGridTop, 10800, kDisbGridHeight));

    OKButton = disbButton(ElasticOne1, "OKButton", "Save Changes", QRectF(12480, 30, 2055, 420));
    OKButton->setDefault(true);
    cmdRegenerate = disbButton(ElasticOne1, "cmdRegenerate", "Regenerate", QRectF(12480, 520, 2055, 420));
    cmdQB = disbButton(ElasticOne1, "cmdQB", "QuickBooks Pro", QRectF(12480, 1010, 2055, 420));
    CancelButton = disbButton(ElasticOne1, "CancelButton", "Cancel", QRectF(12480, 1500, 2055, 420));

    elBalanceFrame0 = place<ElasticOne>(ElasticOne1, "elBalanceFrame", QRectF(11310, 2280, 3240, 6285), 0);
    // The frame has a design size of its own, and its children are placed relative to it: the box
    // at 1425 lies at 11310 + 1425 = 12735 in the window's design.
    elBalanceFrame0->setDesignSize(QSizeF(3240, 6285));
    ElasticOne* frame = elBalanceFrame0;
    disbLabel(frame, "Label2", "Loan Proceeds:", QRectF(120, 0, 1365, 465));
    ztTextRight0 = disbAmountBox(frame, "ztTextRight", QStringLiteral("Loan Proceeds"), QRectF(1425, 0, 1545, 465), 0);
    vbctl::declareBoxKind(ztTextRight0, vbctl::BoxKind::Amount);
    // Shown only until showModel replaces it with the worksheet's LoanProceeds.
    vbctl::setText(ztTextRight0, QStringLiteral(".00"));
    cmdRecalc = disbButton(frame, "cmdRecalc", "Recalculate", QRectF(1425, 450, 1545, 360));
    disbLabel(frame, "Label3", "Enter net loan proceeds received from Lender, then click recalculate",
              QRectF(105, 900, 3015, 840), 1);
    disbLabel(frame, "Label3", "To balance cash:", QRectF(105, 1800, 2655, 270), 3);
    disbLabel(frame, "Label3", "A.  Uncheck payments withheld by Lender.", QRectF(270, 2160, 2790, 525), 2);
    disbLabel(frame, "Label3", "B.  Check any POC items advanced by Lender to be disbursed by settlement agent.",
              QRectF(270, 2805, 2790, 720), 4);
    disbLabel(frame, "Label3", "Only items where PAY is checked are included in totals.", QRectF(150, 3630, 2940, 690),
              0);
    // The order must match the worksheet's RecapAmount: index 0 is receipts, 1 payments and 2 the
    // difference, which showModel also colours and the transfer reads as its balance.
    const char* recap[] = {"Receipts", "Payments", "Difference"};
    const int tops[] = {4395, 4875, 5400};
    for (int i = 0; i < 3; ++i) {
        lblRecap[i] = disbLabel(frame, "lblRecap", recap[i], QRectF(60, tops[i], 1185, 420), i);
        lblRecapAmount[i] = disbLabel(frame, "lblRecapAmount", "", QRectF(1590, tops[i], 1590, 420), i);
        lblRecapAmount[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    lblInBalance = disbLabel(frame, "lblInBalance", "", QRectF(390, 5820, 2745, 465));
    QFont bold = disbFont();
    bold.setBold(true);
    lblInBalance->setFont(bold);

    // These stay hidden, so their place and size do not matter. showModel fills them and takeBoxes
    // reads them back, which carries the posting values between worksheet and transfer.
    ztLastQBPostingTime = disbAmountBox(ElasticOne1, "ztLastQBPostingTime", QString(), QRectF(0, 0, 100, 100));
    ztQbPosting = disbAmountBox(ElasticOne1, "ztQbPosting", QString(), QRectF(0, 0, 100, 100));
    ztLastQBPostingTime->hide();
    ztQbPosting->hide();
    // Hidden keepers of the last posting: its time, and its record.
    vbctl::declareBoxKind(ztLastQBPostingTime, vbctl::BoxKind::Text);
    vbctl::declareBoxKind(ztQbPosting, vbctl::BoxKind::Text);
    elStatus = place<ElasticOne>(ElasticOne1, "elStatus", QRectF(0, 8715, kDisbWidth, 480));
    txtAssignedAccountQB = new QLineEdit(elStatus);
    txtAssignedAccountQB->setObjectName(QStringLiteral("txtAssignedAccountQB"));
    txtAssignedAccountQB->hide();
    txtErrorMessage = new QLineEdit(elStatus);
    txtErrorMessage->setObjectName(QStringLiteral("txtErrorMessage"));
    txtErrorMessage->hide();
    // An account's name and what QuickBooks answered: words.
    vbctl::declareBoxKind(txtAssignedAccountQB, vbctl::BoxKind::Text);
    vbctl::declareBoxKind(txtErrorMessage, vbctl::BoxKind::Text);
    lblMaxFGWidthPos =
        disbLabel(ElasticOne1, "lblMaxFGWidthPos", "MaxFGWidth", QRectF(kDisbMaxWidthLeft, 8500, 1000, 200));
    lblMaxFGWidthPos->hide();
    VSPrinter1 = new PrintDocument(this);
    VSPrinter1->setObjectName(QStringLiteral("VSPrinter1"));

    // Records the stage reached, for the failure message. A failure is reported and construction
    // goes on, so the window still exists with its buttons connected.
    int step = 1;
    try {
        SetPrinter(VSPrinter1);
        step = 3;
        beginLoad();
        step = 4;
        // Until this is set, GridEditor.KeyPress returns without doing anything.
        GridEditor.MyForm = this;
        GridEditor.Subs = Module1().Host.data();
        // Gives true only after showing the message, which happens when the worksheet has no loan
        // row and the key is neither Esc nor Enter.
        forwardBoxEvents(ztTextRight0, [this](qint16 key) {
            // Esc (closing the window) and Enter are no typing.
            if (hasLoanRow() || key == vbkeys::vbKeyEscape || key == vbkeys::vbKeyReturn) return false;
            ledra::MsgBox(QStringLiteral("You must first enter a Loan Amount on the Hud form (Line 202 for Hud-1 or "
                                         "Line 1600 for Hud-1A) before entering the net loan proceeds."),
                   vbExclamation, QStringLiteral("No Loan Amount Enter in Settlement Statement"));
            return true;
        });
        if (auto* box = qobject_cast<ZtTextControlBase*>(ztTextRight0)) {
            // Without a loan row the box holds nothing, whatever reaches it.
            const auto empty = [this] {
                // Clearing the box raises Change again; the test for an empty box ends that second
                // round. The FormActivated test keeps this from wiping what showModel writes,
                // since showModel switches the flag off meanwhile.
                if (FormActivated() && !hasLoanRow() && !vbctl::valueText(ztTextRight0).isEmpty())
                    vbctl::setText(ztTextRight0, QString());
            };
            connect(box, &ZtTextControlBase::Change, this, empty);
            connect(box, &ZtTextControlBase::KeyDown, this, [empty](qint16&, qint16&) { empty(); });
        }
        step = 5;
        // Only opens the worksheet; formActivate loads its grid when the window is shown.
        m_ws.Open();
    } catch (...) {
        disbFailureBox(QStringLiteral("Error Load RD, Line "), step);
    }

    connect(OKButton, &QPushButton::clicked, this, &frmDisbursements::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmDisbursements::CancelButton_Click);
    connect(cmdRecalc, &QPushButton::clicked, this, &frmDisbursements::cmdRecalc_Click);
    connect(cmdRegenerate, &QPushButton::clicked, this, &frmDisbursements::cmdRegenerate_Click);
    connect(cmdQB, &QPushButton::clicked, this, &frmDisbursements::cmdQB_Click);
    connect(fg, &FlexGridView::beforeEdit, this, [](int, int col, bool& cancel) {
        if (col != DisbursementsWorksheet::ColPay) cancel = true;
    });
    connect(fg, &FlexGridView::afterEdit, this, [this](int, int col) {
        if (col != DisbursementsWorksheet::ColPay) return;
        // The worksheet must take in the edit before showModel runs, otherwise the recap labels
        // and the balance text would show the totals from before it.
        m_ws.PayEdited();
        showModel();
    });
    connect(fg, &FlexGridView::keyPressEdit, this, [this](int, int, int& key) { GridEditor.KeyPress(key); });
}

frmDisbursements::~frmDisbursements() = default;

bool frmDisbursements::hasLoanRow() { return m_ws.HasLoanAmountRow(); }

// The grid is filled before the base class handles the event. The test keeps a later show event
// from loading it again once the form is activated.
void frmDisbursements::showEvent(QShowEvent* event) {
    if (!FormActivated()) formActivate();
    StatementDialog::showEvent(event);
}

// The order matters: the grid must be loaded before its totals can be shown, and its column widths
// are measured from the loaded cells.
void frmDisbursements::formActivate() {
    int step = 1;
    try {
        m_ws.LoadGrid();
        step = 2;
        showModel();
        step = 3;
        fitGridWidth();
    } catch (...) {
        disbFailureBox(QStringLiteral("Error RD FormActivate, Line "), step);
    }
}

// Overwrites the boxes with the worksheet's values. Text that takeBoxes has not yet read is lost,
// which is why the button handlers and ztTextRight_Validate call takeBoxes before coming here.
void frmDisbursements::showModel() {
    // The box shows what the worksheet holds; the change it raises is ours.
    const bool activated = FormActivated();
    setFormActivated(false);
    vbctl::setText(ztTextRight0, m_ws.LoanProceeds);
    vbctl::setText(ztLastQBPostingTime, m_ws.LastQBPostingTime);
    vbctl::setText(ztQbPosting, m_ws.QbPosting);
    // Put back as it was found rather than set to true, because formActivate calls this while the
    // form is not yet activated.
    setFormActivated(activated);
    txtErrorMessage->setText(m_ws.ErrorMessage);
    txtAssignedAccountQB->setText(m_ws.AssignedAccountQB);
    cmdRecalc->setEnabled(m_ws.RecalculateEnabled);
    for (int i = 0; i < 3; ++i) lblRecapAmount[i]->setText(m_ws.RecapAmount[i]);
    paintLabel(lblRecapAmount[2], m_ws.DifferenceColor);
    lblInBalance->setText(m_ws.InBalance);
    paintLabel(lblInBalance, m_ws.InBalanceColor);
}

// The reverse of showModel, but only for the five values that the user or the transfer can change
// through boxes. The recap amounts, colours and balance text flow one way, from worksheet to
// window.
void frmDisbursements::takeBoxes() {
    m_ws.LoanProceeds = vbctl::valueText(ztTextRight0);
    m_ws.LastQBPostingTime = vbctl::valueText(ztLastQBPostingTime);
    m_ws.QbPosting = vbctl::valueText(ztQbPosting);
    m_ws.ErrorMessage = txtErrorMessage->text();
    m_ws.AssignedAccountQB = txtAssignedAccountQB->text();
}

// Sizes the columns to their contents, hides the two that serve only the code by giving them width
// 0, and then fits the grid into the space left of the balance frame by narrowing payee and
// description.
void frmDisbursements::fitGridWidth() {
    FlexGridModel& g = m_ws.grid();
    fg->autoSize(0, 0);  // the outline column holds nothing but its "."
    fg->autoSize(1, 4);
    fg->autoSize(5, 7, 30);
    g.setColWidth(DisbursementsWorksheet::ColFieldName, 0);
    g.setColWidth(DisbursementsWorksheet::ColLender, 0);
    const auto width = [&](int c) {
        // The model's width counts when it is zero or more. A negative one gives no usable width,
        // so the view's width in pixels is converted to twips instead.
        const int w = g.colWidth(c);
        return w >= 0 ? w : fg->columnWidth(c) * FlexGridView::TwipsPerPixel;
    };
    // Begins with 400 twips of room beyond the columns themselves.
    int needed = 400;
    for (int c = 0; c <= 7; ++c) needed += width(c);
    // This second sizing leaves out the 30 used above and comes after the sum, so the grid's width
    // still rests on the roomier columns.
    fg->autoSize(5, 6);
    // The layout is in design twips, known before the window is laid out:
    // nothing waits for it.
    const int available = kDisbMaxWidthLeft - kDisbGridLeft;
    int gridWidth = needed;
    if (available < needed) {
        // The payee column gives up two thirds of the excess and the description one third. With
        // 12160 needed and 11160 available, over is 1000: payee loses 667 and description 333. The
        // two rounded shares add up to the excess exactly, whatever its remainder by 3.
        const int over = needed - available;
        g.setColWidth(DisbursementsWorksheet::ColPayee, width(3) - disbShare(2 * over, 3));
        g.setColWidth(DisbursementsWorksheet::ColDescription, width(2) - disbShare(over, 3));
        gridWidth = available;
    }
    ElasticOne1->setDesignRect(fg, QRectF(kDisbGridLeft, kDisbGridTop, gridWidth, kDisbGridHeight));
}

// Boxes are taken first so that a save includes their present text; SaveQB does the same. The
// transfer window reaches both through DisbursementsQbSheet.
bool frmDisbursements::SaveData(bool OutsideForm) {
    takeBoxes();
    return m_ws.SaveData(OutsideForm);
}

bool frmDisbursements::SaveQB(bool OutsideForm) {
    takeBoxes();
    return m_ws.SaveQB(OutsideForm);
}

void frmDisbursements::ztTextRight_GotFocus(int) { fieldEvents()->GotFocus(ztTextRight0); }

void frmDisbursements::ztTextRight_LostFocus(int) { fieldEvents()->LostFocus(ztTextRight0); }

// Leaves at once when the text equals the old value. Otherwise the new proceeds reach the
// worksheet only after the field's own validation has passed, together with the old text, and the
// totals are then shown afresh.
void frmDisbursements::ztTextRight_Validate(int, bool& Cancel) {
    int step = 1;
    try {
        const QString before = fieldEvents()->OldVal().toString();
        if (vbctl::valueText(ztTextRight0) == before) return;
        step = 2;
        if (!hasLoanRow()) {
            // With no loan row the entry is dropped without setting Cancel, and the worksheet is
            // not told.
            vbctl::setText(ztTextRight0, QString());
            return;
        }
        step = 3;
        fieldEvents()->Validate(ztTextRight0, Cancel);
        // Must come before takeBoxes, so that a rejected amount never enters the worksheet from
        // here.
        if (Cancel) return;
        step = 4;
        takeBoxes();
        m_ws.ProceedsValidated(before);
        showModel();
    } catch (...) {
        disbFailureBox(QStringLiteral("Error RD ZTTR, Line "), step);
    }
}

void frmDisbursements::OKButton_Click() {
    takeBoxes();
    // If SaveChanges returns false the window stays open with its contents.
    if (m_ws.SaveChanges()) accept();
}

void frmDisbursements::CancelButton_Click() {
    // The flag is set by name on the statement form, if there is one, before reject closes the
    // window, so it is in place when the modal call returns.
    if (m_hudForm) letByName(m_hudForm, u"ModalCalculationCancelled", true);
    reject();
}

// Accepting and rejecting a dialog both end here, so RestoreOnClose runs after a save as well as
// after a cancel, and before the base class closes the window.
void frmDisbursements::done(int result) {
    takeBoxes();
    m_ws.RestoreOnClose();
    StatementDialog::done(result);
}

void frmDisbursements::cmdRecalc_Click() {
    takeBoxes();
    m_ws.Recalculate();
    showModel();
}

void frmDisbursements::cmdRegenerate_Click() {
    takeBoxes();
    // A false result leaves the window as it is. After a true one the grid may hold other texts,
    // so the columns are measured again as well.
    if (!m_ws.Regenerate()) return;
    showModel();
    fitGridWidth();
}

void frmDisbursements::cmdQB_Click() {
    takeBoxes();
    if (!m_ws.QuickBooksCanOpen()) return;
    try {
        // Declared before the transfer window, which holds on to it, so it is destroyed after that
        // window.
        DisbursementsQbSheet sheet(*this);
        // The wait cursor covers only the building of the transfer window and is gone before the
        // user works in it. If the building throws, the loop in the catch block removes all
        // override cursors still set.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frmQB transfer(sheet, host().MyAppTitle(), host().OpenFileName(), nullptr, this);
        QApplication::restoreOverrideCursor();
        commandwindows::showModal(&transfer);
    } catch (...) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        ledra::MsgBox(systemErrorText(QStringLiteral("cmdQB"), currentVbFailure()), vbCritical);
    }
    // The transfer wrote the posting boxes: the worksheet takes them before
    // the window shows it again.
    takeBoxes();
    showModel();
}

void frmDisbursements::mnuPrint_Click() {
    try {
        PrintDocument& p = *VSPrinter1;
        p.setPreview(true);  // printed only after the print dialog
        p.setOrientation(1);
        p.setMarginLeft(700);
        p.setMarginRight(700);
        p.setMarginTop(350);
        p.setMarginBottom(350);
        p.StartDoc();
        p.setFontSize(8);
        // A fixed locale keeps the stamp the same whatever the system language. The hour has no
        // leading zero but minutes and seconds do, as in 2:05:09 PM.
        const QString now = QLocale(QLocale::English, QLocale::UnitedStates)
                                .toString(QDateTime::currentDateTime(), QStringLiteral("M/d/yyyy h:mm:ss AP"));
        p.setParagraph(host().OpenFile() + QStringLiteral("  Printed on: ") + now);
        // Starts the grid at the left margin of 700 and 350 below where the heading line ended.
        p.setCurrentX(700);
        p.setCurrentY(p.CurrentY().toDouble() + 350);
        // Wrapped explicitly as a QObject pointer, because a variant made from fg itself would
        // carry the type FlexGridView* instead.
        p.RenderControl(QVariant::fromValue<QObject*>(fg));
        p.EndDoc();
        p.PrintDoc(true);
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("mnuPrint"), currentVbFailure()), vbCritical);
    }
}

// Both outline commands change the worksheet's grid, which fg displays directly, so neither needs
// showModel.
void frmDisbursements::mnuCollapse_Click() { m_ws.CollapseOutline(true); }

void frmDisbursements::mnuExpand_Click() { m_ws.CollapseOutline(false); }

}  // namespace brindle::ledra

#include "moc_frmDisbursements.cpp"
