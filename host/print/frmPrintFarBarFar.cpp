/*
 * Builds the contract print window in code and runs its jobs: a tick box stands for each page, and
 * the ticked ones go out in a fixed order on one print control. Preprocess readies the window for
 * a run, restoring the design, the stored ticks and the paper size in that order, and
 * Form_Activate finishes the set-up on each showing. DoPrint points the hub's shared print engine
 * at this window, and PrintVsp walks the pages, some drawn here through printOwnPage and the rest
 * handed to the engine through printBoxPage. Both kinds share m_pageFile and m_documentStarted,
 * which decide between opening a document and adding a page.
 */
#include "host/print/frmPrintFarBarFar.h"

#include "host/commands/PdfExport.h"
#include "host/commands/PrintWindowMark.h"
#include "host/fields/RichTextBox.h"
#include "host/hub/MdiPlacement.h"
#include "host/hub/FormSubs.h"
#include "host/print/PrintWindowParts.h"
#include "host/print/RidersInUse.h"
#include "host/print/clsPrint.h"
#include "host/markup/NewLine.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace brindle {
namespace {

// A page box: its caption and paper Tag ("1" letter, "5" legal; none for
// the comprehensive rider pages and the picture-fill page).
struct Fb6Box {
    const char* name;
    const char* caption;
    const char* tag;
};

// The order is tied to the mainPlace table in the constructor, which is read with the same index;
// a box added here needs a position added there, or the loop reads past the end of that table.
constexpr Fb6Box kFb6MainBoxes[] = {
    {"chkFront", "Main Contract Page 1", "1"}, {"chkFront2", "Main Contract Page 2", "1"},
    {"chkFrontFLegal1", "Main Contract", "5"}, {"chkBack", "Standards Page 1", "1"},
    {"chkBack2", "Standards Page 2", "1"},     {"chkBackFLegal1", "Standards", "5"}};

// The comprehensive rider pages and the page files the window draws them
// from itself, on legal paper.
struct Fb6RiderPage {
    const char* name;
    const char* caption;
    // Keeps its leading slash, because printOwnPage appends it straight to the program directory;
    // the slash is cut off again for the name given to GetToPrint.
    const char* file;
};
// Array order is both the printing order in PrintVsp and the order from top to bottom in the
// frame, so moving an entry changes both.
constexpr Fb6RiderPage kFb6RiderPages[] = {
    {"chkRider1", "Rider Page 1 (Condo page1)", "/myadd1f.txt"},
    {"chkRider2", "RiderPage 2 (Condo Page 2)", "/myadd2f.txt"},
    {"chkRider3", "Rider Page 3 (VA/FHA)", "/myadd3f.txt"},
    {"chkRider4", "Rider Page 4 (HOA, As-Is and FIRPTA)", "/Myadd4f.txt"},
    {"chkRider5", "Rider Page 5 (Lead-Based Paint, CCCL, Insulation)", "/Myadd5f.txt"},
    {"chkRider6", "Rider Page 6 (So. Fla, Insurance, Attorney Approvals, Rezoning)", "/Myadd6f.txt"},
    {"chkRider7",
     "Rider Page 7 (Sale of Buyer's Property, Kick-Out, Back-up, Seller Financing, Pre-Occupancy, Post-Occupancy, "
     "Existing Tenants)",
     "/Myadd7f.txt"}};

// The individual riders, letter size, in printing order.
constexpr Fb6Box kFb6Riders[] = {{"chkCondo", "Condo", "1"},
                                 {"chkVaFha", "VA/FHA", "1"},
                                 {"chkHoa", "HOA: USE HAD-7", "1"},
                                 {"chkAsIs", "As Is", "1"},
                                 {"chkFirpta", "Firpta", "1"},
                                 {"chkLead", "Lead-Based Paint", "1"},
                                 {"chkAssumption", "Assumption of Mortgage", "1"},
                                 {"chkCccl", "CCCL", "1"},
                                 {"chkInsulation", "Insulation", "1"},
                                 {"chkEvidenceOfTitle", "Evidence of Title (Abstract)", "1"},
                                 {"chkSoFla", "Evidence of Title (So. Fla)", "1"},
                                 {"chkRightToInspect", "Right To Inspect", "1"},
                                 {"chkBuyerAtty", "Buyer's Attorney Approval", "1"},
                                 {"chkSellerAtty", "Seller's Attorney Approval", "1"},
                                 {"chkRezoning", "Rezoning", "1"},
                                 {"chkBuyerSale", "Buyer's Sale", "1"},
                                 {"chkKickout", "Kick-Out", "1"},
                                 {"chkBackUp", "Back-Up", "1"},
                                 {"chkSellerFinancing", "Seller Financing", "1"},
                                 {"chkPreOccup", "Pre-Occupancy", "1"},
                                 {"chkPostOccup", "Post-Occupancy", "1"},
                                 {"chkExistingTenant", "Existing Tenant", "1"}};

// The two pages of the built-in addendum.
bool isAddendumBox(const QString& name) {
    // While m_addendumOnly is set, these are the only boxes that PrintCheck lets enable Print.
    return name == QLatin1String("chkFarBarAddendum") || name == QLatin1String("chkFarBarAddendumLegal");
}

// Every page the window prints, the built-in addendum's two sizes too:
// "Select None" leaves nothing ticked to print.
constexpr const char* kFb6SelectNone[] = {"chkFront",
                                          "chkBack",
                                          "chkFront2",
                                          "chkBack2",
                                          "chkFrontFLegal1",
                                          "chkBackFLegal1",
                                          "chkRider2",
                                          "chkRider1",
                                          "chkRider3",
                                          "chkRider4",
                                          "chkRider5",
                                          "chkRider6",
                                          "chkRider7",
                                          "chkAsIs",
                                          "chkHoa",
                                          "chkLead",
                                          "chkAssumption",
                                          "chkFirpta",
                                          "chkRightToInspect",
                                          "chkInsulation",
                                          "chkCccl",
                                          "chkEvidenceOfTitle",
                                          "chkSoFla",
                                          "chkBuyerAtty",
                                          "chkSellerAtty",
                                          "chkRezoning",
                                          "chkKickout",
                                          "chkSellerFinancing",
                                          "chkPreOccup",
                                          "chkPostOccup",
                                          "chkBackUp",
                                          "chkExistingTenant",
                                          "chkVaFha",
                                          "chkCondo",
                                          "chkBuyerSale",
                                          "chkFarBarAddendum",
                                          "chkFarBarAddendumLegal"};

const QString kFb6Title = QStringLiteral("Corvane's FAR/BAR -- Print");

// Coordinates are relative to the parent frame, not the window. A null tag leaves the Tag property
// unset instead of storing an empty text.
QCheckBox* fb6Box(QWidget* parent, const char* name, const char* caption, const char* tag, int x, int y, int w = 190) {
    auto* box = printwindows::place<QCheckBox>(parent, name, x, y, w, 20);
    box->setText(QString::fromLatin1(caption));
    if (tag) box->setProperty("Tag", QString::fromLatin1(tag));
    return box;
}

}  // namespace

// Creates every control once and connects it; values set before a connect line do not run that
// handler. The print control and the PDF writer are children of the dialog, so Qt deletes them
// with it.
frmPrintFarBarFar::frmPrintFarBarFar(FormSubs& hub, QWidget* parent)
    : QDialog(parent), m_hub(hub), m_vsp(new PrintDocument(this)), m_pdf(new PdfWriter(this)) {
    setObjectName(QStringLiteral("frmPrintFarBarFar"));
    setProperty("Tag", QStringLiteral("Far-Bar Contract-Riders"));
    setWindowTitle(kFb6Title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(820, 600);

    auto* bar = new QMenuBar(this);
    bar->setGeometry(0, 0, 820, 24);
    auto* menus = new MenuModel(bar, this);
    MenuEntry* edit = menus->addMenuArray(nullptr, QStringLiteral("mnuEdit"), QStringLiteral("&Editor"), false);
    menus->addArray(edit, QStringLiteral("mnuFind"), QStringLiteral(" FIND Text"));
    printwindows::addPrintMenus(menus);
    printwindows::addPdfMenu(menus);
    connect(menus, &MenuModel::Click, this, [this](MenuEntry* item) { printwindows::runWindowMenu(this, m_menu, item); });

    // Main contract, with the paper size and Number Lines.
    auto* main = printwindows::place<QGroupBox>(this, "fraBarForms", 10, 30, 390, 170);
    main->setTitle(QStringLiteral("FAR/BAR-6 Rev 10/01  Main Contract Form"));
    // Read in step with kFb6MainBoxes: index 2, chkFrontFLegal1, lands at 200,22 and index 5,
    // chkBackFLegal1, at 200,66. Those two places are provisional, as Preprocess moves both boxes
    // onto the letter-size ones.
    const int mainPlace[][2] = {{10, 22}, {10, 44}, {200, 22}, {10, 66}, {10, 88}, {200, 66}};
    for (std::size_t i = 0; i < std::size(kFb6MainBoxes); ++i)
        fb6Box(main, kFb6MainBoxes[i].name, kFb6MainBoxes[i].caption, kFb6MainBoxes[i].tag, mainPlace[i][0],
               mainPlace[i][1], 180);
    // The pointer is kept because this box is an option, not a page: it is left out of the
    // PrintCheck connections below and gets a handler of its own.
    auto* numberLines = fb6Box(main, "chkNumberLines", "Number Lines", "5", 10, 120, 150);
    printwindows::addPaperSizeOptions(main, 200, 112, 150, QStringLiteral("Letter-size"), QStringLiteral("Legal-size"),
                                      [this] { paperSizeClicked(); });
    // Its page takes letter paper.
    fb6Box(this, "chkPicFill", "PicFill", "1", 10, 420, 150);

    // The comprehensive rider: hidden, its pages print when restored ticked.
    auto* comp = printwindows::place<QGroupBox>(this, "fraCompRider", 10, 210, 390, 210);
    comp->setTitle(QStringLiteral("FBCR2 12/98 Comprehensive Rider to FAR/BAR Contract"));
    // Rows are 22 apart, so the seventh page (i = 6) sits at 22 + 132 = 154 and ends at 174, just
    // above the page-number option at 180. An eighth row would run into that option.
    for (std::size_t i = 0; i < std::size(kFb6RiderPages); ++i)
        fb6Box(comp, kFb6RiderPages[i].name, kFb6RiderPages[i].caption, nullptr, 10, 22 + 22 * static_cast<int>(i),
               300);
    // Takes the same start and step of 22 as the boxes beside it; change the two together to keep
    // each number in line with its page.
    printwindows::addRiderPageNumbers(comp, 320, 22, 22);
    // Ticked before its handler is connected further down, so building the window does not run the
    // page-number click.
    fb6Box(comp, "chkPrintPageNos", "Print page #'s", nullptr, 10, 180, 150)->setChecked(true);
    printwindows::place<QLabel>(comp, "lblLegalSize", 200, 180, 100, 20)->setText(QStringLiteral("Legal Size"));
    comp->hide();

    // The individual riders, two columns; the hidden duplicate Insulation.
    auto* riders = printwindows::place<QGroupBox>(this, "fraQuillonForms", 410, 30, 400, 290);
    riders->setTitle(QStringLiteral("FBCR-5 Individual Riders -- Letter Size"));
    for (std::size_t i = 0; i < std::size(kFb6Riders); ++i) {
        // Eleven riders to a column. Rider 13, chkSellerAtty, gives column 1 and row 2, so x = 205
        // and y = 70. A 23rd rider would start a third column at x = 400, which is already the
        // full width of the frame.
        const int column = static_cast<int>(i) / 11, row = static_cast<int>(i) % 11;
        fb6Box(riders, kFb6Riders[i].name, kFb6Riders[i].caption, kFb6Riders[i].tag, 10 + 195 * column, 22 + 24 * row);
    }
    // The box stays in the rider list but cannot be ticked by hand, and Preprocess unticks it last
    // so that a restored tick does not survive either.
    box("chkHoa")->setEnabled(false);
    // Not an entry of kFb6Riders, so PrintVsp has no page for it; the control exists only under
    // its name, far outside the frame.
    auto* insul = fb6Box(riders, "chkInsul", "Insulation", "1", -20000, 22);
    insul->hide();
    insul->setEnabled(false);

    // The built-in addendum.
    auto* misc = printwindows::place<QGroupBox>(this, "fraMiscForms", 10, 210, 390, 60);
    // Shares its corner, 10,210, with the comprehensive rider frame. That works only while that
    // frame is hidden; showing both would lay one over the other.
    misc->setTitle(QStringLiteral("Built-In User Addendum"));
    fb6Box(misc, "chkFarBarAddendum", "Letter-Size", "1", 10, 24, 150);
    fb6Box(misc, "chkFarBarAddendumLegal", "Legal-Size", "5", 200, 24, 150);

    printwindows::place<QLabel>(this, "lblPrinterInstructions", 10, 280, 380, 20)
        ->setText(QStringLiteral("Forms print in order shown."));
    auto* boldInUse = printwindows::place<QLabel>(this, "lblBoldInUse", 10, 300, 380, 20);
    boldInUse->setText(QStringLiteral("Bold riders are in use."));
    QFont bold = boldInUse->font();
    bold.setBold(true);
    boldInUse->setFont(bold);

    printwindows::place<QLabel>(this, "lblNumberOfCopies", 10, 340, 200, 20)->setText(QStringLiteral("Number of Copies to Print"));
    printwindows::placeCopiesList(this, 210, 338, 60, 24, {"1", "2", "3", "4", "5", "6"});
    fb6Box(this, "chkCollate", "    Collate", nullptr, 10, 370, 150)->setChecked(true);

    // Being the default button, it also answers Enter while no other button has the focus.
    printwindows::placeButton(this, "cmdPrint", QStringLiteral("Print"), {10, 540, 120, 30}, [this] { DoPrint(); })
        ->setDefault(true);
    printwindows::placeButton(this, "cmdPrintPreview", QStringLiteral("Print Preview"), {140, 540, 120, 30},
                              [this] { cmdPrintPreview_Click(); });
    printwindows::placeButton(this, "cmdSelectNone", QStringLiteral("Select None"), {270, 540, 120, 30},
                              [this] { cmdSelectNone_Click(); });
    printwindows::placeButton(this, "cmdCancel", QStringLiteral("Close"), {690, 540, 120, 30},
                              [this] { cmdCancel_Click(); });

    // The page-text box and the pictures, parked outside the window.
    m_rich = printwindows::addPageTextBox(this);
    // The developer frame: its tools come with the developer layout; the
    // preview disables its Save button, the markup draws the user's logo
    // into its picture.
    auto* developer = printwindows::place<QGroupBox>(this, "fraDevPrint", 0, 500, 820, 90);
    developer->setTitle(QStringLiteral("Frame1"));
    developer->hide();
    printwindows::placeButtons<frmPrintFarBarFar>(this, developer, {
        {"cmdRefresh", "Refresh", &frmPrintFarBarFar::cmdRefresh_Click},
        {"cmdPreview", "Preview", &frmPrintFarBarFar::cmdPreview_Click},
        {"cmdPageForward", "Page Fwd", &frmPrintFarBarFar::cmdPageForward_Click},
        {"cmdPageBack", "Page Back", &frmPrintFarBarFar::cmdPageBack_Click},
        {"cmdHidePreview", "Hide Preview", &frmPrintFarBarFar::cmdHidePreview_Click},
        {"cmdDevPrint", "Print", &frmPrintFarBarFar::cmdDevPrint_Click},
        {"cmdSave", "Save", &frmPrintFarBarFar::cmdSave_Click},
        {"cmdBrokerInfo", "UserInfo", nullptr},
        {"cmdLineNumbering", "Lines", &frmPrintFarBarFar::cmdLineNumbering_Click},
        {"cmdCreateUntitled", "create unt", &frmPrintFarBarFar::cmdCreateUntitled_Click},
    }, {4, 18, 70, 26}, 10, {74, 0});
    // The label must exist by this point, as the result is used without a null test. It becomes a
    // child of the developer frame and so hides and shows with it. Its x is the slot after the ten
    // buttons: 4 + 74 * 10 = 744, and with a width of 48 it ends at 792, inside the 820 of the
    // frame.
    auto* userLogo = findChild<QLabel*>(QStringLiteral("imgUserLogo"));
    userLogo->setParent(developer);
    userLogo->setGeometry(4 + 74 * 10, 18, 48, 42);
    // Save is enabled by a change to the page text, and goes off again on each activation and
    // after a successful save.
    connect(m_rich, &RichTextBox::Change, this,
            [this] { vbctl::findControl(this, QStringLiteral("cmdSave"))->setEnabled(true); });

    m_vsp->setObjectName(QStringLiteral("vsPrinter1"));
    m_pdf->setObjectName(QStringLiteral("VsPDF"));
    m_vsp->setPreview(false);
    QuillonMod::ContractPagesWithoutPrinter(m_hub, *m_vsp, vbctl::formTag(this));
    // Each line the control starts is recorded for the line numbers; the
    // strike-out lines are no business of this window.
    connect(m_vsp, &PrintDocument::lineStarted, this, [this] {
        // A non-zero StartNum means the line is not recorded at all, so the collection holds no
        // gap or placeholder for it.
        if (m_hub.StartNum()) return;
        auto line = std::make_shared<NewLine>();
        line->PrintLineNo = m_hub.LineNumberingOn();
        line->CurrentY = m_vsp->CurrentY().toDouble();
        // Entries are added as the lines start, so their order in the collection is the order of
        // drawing. Each keeps the numbering switch and the height as they were at that moment;
        // later changes to either do not reach it.
        m_hub.NewLines()->Add(CollItem(line));
    });
    auto* view = new PrintPreview(m_vsp, this);
    view->setObjectName(QStringLiteral("vsPrinter1Preview"));
    m_vsp->setVisible(false);

    // Every page box's click (also from code) re-evaluates Print.
    for (QWidget* c : vbctl::formControls(this)) {
        // The three boxes passed over are options, and PrintCheck passes over the same three by
        // name. A new option box has to be excluded in both places, or ticking it alone would
        // enable Print.
        auto* page = qobject_cast<QCheckBox*>(c);
        if (!page || page == numberLines || c->objectName() == QLatin1String("chkCollate") ||
            c->objectName() == QLatin1String("chkPrintPageNos"))
            continue;
        connect(page, &QCheckBox::stateChanged, this, [this] { PrintCheck(); });
    }
    // Updates the hub for the current run and the stored setting for later ones. The setting
    // matters within the run too: Form_Activate sets this box from it on every activation, so a
    // tick that was not saved would be lost when the window is next activated.
    connect(numberLines, &QCheckBox::stateChanged, this, [this, numberLines] {
        const bool on = numberLines->checkState() == Qt::Checked;
        m_hub.setLineNumbering(on);
        printwindows::saveWindowSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("LineNumbering"),
                                        on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // ShowUse is handed over as a callback so that the shared page-number code can have this
    // window mark its riders again.
    connect(box("chkPrintPageNos"), &QCheckBox::stateChanged, this,
            [this] { printwindows::pageNumbersClicked(this, m_hub.MyAppTitle(), [this] { ShowUse(); }); });

    // Must stay the last step. It records the state that loadStep returns to before each run, so a
    // control added or altered below this line would not be part of that design.
    m_design.record(this);
}

frmPrintFarBarFar::~frmPrintFarBarFar() = default;

QObject* frmPrintFarBarFar::richTextBox() const { return m_rich; }
QObject* frmPrintFarBarFar::printControl() const { return m_vsp; }
QObject* frmPrintFarBarFar::pdfWriter() const { return m_pdf; }
// The engine belongs to the hub and is not this window's own, so its control and form have to be
// set before it is used for a job here.
QObject* frmPrintFarBarFar::engine() const { return m_hub.PrintSubs(); }

// Yields null when the named control is not a check box. Callers use the result directly, so each
// name passed in must match one given in the constructor.
QCheckBox* frmPrintFarBarFar::box(const char* name) const {
    return qobject_cast<QCheckBox*>(vbctl::findControl(this, QString::fromLatin1(name)));
}

// Restoring comes first because everything after it adjusts the design for this run; the other way
// round, the hiding and moving done below would be undone.
void frmPrintFarBarFar::loadStep() {
    // The window as it was designed, as a fresh load has it.
    m_design.restore();
    // The page names left by the previous run are dropped, so that Save and Refresh do not act on
    // a page from an earlier printing.
    m_pageFile.clear();
    m_refreshPage.clear();
    m_legalPaper = false;
    m_printerCalibration = true;
    MenuModel::of(this)->element(QStringLiteral("mnuEdit"), 0)->setVisible(false);
    // The picture-fill page is offered only when the hub does not report a built program.
    box("chkPicFill")->setVisible(!m_hub.IsExe());
    // The form printed: the one the transaction history chose, else the
    // active form. A form outside the main window prints only the built-in
    // addendum.
    QWidget* printed = qobject_cast<QWidget*>(property(printwindows::kPrintedFormMark).value<QObject*>());
    // The marked form wins over the active one when both exist. The result steers three places:
    // the frames hidden below, the boxes PrintCheck counts and the pages PrintVsp sends.
    m_addendumOnly = !mdi::isMdiChild(printed ? printed : m_hub.pubActiveForm());
    if (!m_addendumOnly) return;
    for (const char* name : {"fraCompRider", "fraBarForms", "fraQuillonForms", "lblPrinterInstructions", "lblBoldInUse",
                             "chkCollate", "cmdSelectNone"})
        vbctl::findControl(this, QString::fromLatin1(name))->hide();
    QWidget* misc = vbctl::findControl(this, QStringLiteral("fraMiscForms"));
    // Moves the addendum frame up into the space of the main contract frame, which was hidden just
    // above.
    misc->move(7, 31);
}

// The order matters. The design is restored first, then the stored ticks are laid over it, then
// the paper size removes ticks that do not fit it, and only then are the riders in use marked.
// Values that must not come from the stored choices, such as the number of copies, are set after
// the load.
void frmPrintFarBarFar::Preprocess() {
    loadStep();
    if (!m_hub.IsExe()) m_menu.PreProcessMenu(this);
    m_vsp->setVisible(false);
    // Stays false until Form_Activate has run for this load.
    m_formActivated = false;
    m_hub.LoadControlsFromCol(this);
    m_legalPaper = printwindows::restorePaperSize(this, m_hub.MyAppTitle(), QStringLiteral("FarBarPaperSize"));
    // Applies the restored size to the boxes. With legal paper restored, for example, a stored
    // tick on chkFront is removed here and chkFrontFLegal1 is shown in its stead.
    paperSizeClicked();
    // Each legal box takes the place of its letter counterpart. They can share it because
    // paperSizeClicked shows only one of the two sizes at a time.
    box("chkFrontFLegal1")->move(box("chkFront")->pos());
    box("chkBackFLegal1")->move(box("chkBack")->pos());
    ShowUse();
    const QString pageNos =
        GetSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("PrintPageNos"), QStringLiteral("1"));
    // With nothing stored the default text "1" ticks the box. Val reads a text without a leading
    // number as 0, which unticks it.
    vbctl::setCheckValue(box("chkPrintPageNos"), vb::CInt(vb::Val(pageNos)));
    vbctl::setValueText(vbctl::findControl(this, QStringLiteral("cmbNumberOfCopies")), QStringLiteral("1"));
    // Cleared here as well as through the handler: stateChanged is emitted only when the state
    // really changes, so a box that was already unticked would leave the numbers standing.
    if (box("chkPrintPageNos")->checkState() == Qt::Unchecked) printwindows::clearRiderPageNumbers(this);
    box("chkHoa")->setCheckState(Qt::Unchecked);
}

// The argument is accepted and ignored; both forms of the call do the same work.
void frmPrintFarBarFar::Preprocess(const QVariant& PrintTime) {
    Q_UNUSED(PrintTime);
    Preprocess();
}

// Every showing runs Form_Activate directly. A later return to the window comes through
// changeEvent, where the call is wrapped in guarded.
void frmPrintFarBarFar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_activations.shown();
    Form_Activate();
}

void frmPrintFarBarFar::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (m_activations.reactivated(this, event)) printwindows::guarded([this] { Form_Activate(); });
}

void frmPrintFarBarFar::Form_Activate() {
    m_printerCalibration = true;
    const QString numbering =
        GetSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("LineNumbering"), QStringLiteral("0"));
    // If this changes the box, its handler runs and passes the value on to the hub. Only a stored
    // number equal to 1 ticks it; "0" or a text without a number unticks it.
    box("chkNumberLines")->setCheckState(vb::Val(numbering) == 1.0 ? Qt::Checked : Qt::Unchecked);
    vbctl::findControl(this, QStringLiteral("cmdSave"))->setEnabled(false);
    m_formActivated = true;
    m_hub.LoadPrintForm();
    // Needed even though the boxes call it themselves, because a load that changed no box has
    // emitted no signal, and the buttons must still match the ticks.
    PrintCheck();
    // Developer printing works on the page texts; ordinary printing hides
    // the page-text box and the developer's tools.
    if (m_editorMode && !m_hub.IsExe()) {
        // The developer layout returns early, so the page-text box and the tools frame are not
        // hidden by the lines that follow.
        printwindows::developerLayout(this, m_vsp, m_rich, vbctl::findControl(this, QStringLiteral("fraDevPrint")));
        return;
    }
    MenuModel::of(this)->element(QStringLiteral("mnuEdit"), 0)->setVisible(false);
    m_rich->hide();
    vbctl::findControl(this, QStringLiteral("fraDevPrint"))->hide();
}

// Reads the chosen size from the option buttons, shows and enables the main contract boxes of that
// size, and unticks those of the other, so that pages for both papers cannot be ticked together.
// Ticks are not carried across: going from letter to legal clears chkFront but does not tick
// chkFrontFLegal1. The addendum boxes are left alone, as both sizes stay on offer.
void frmPrintFarBarFar::paperSizeClicked() {
    m_legalPaper = printwindows::legalPaperChosen(this);
    for (const char* name : {"chkFront", "chkFront2", "chkBack", "chkBack2"}) {
        box(name)->setVisible(!m_legalPaper);
        box(name)->setEnabled(!m_legalPaper);
    }
    for (const char* name : {"chkFrontFLegal1", "chkBackFLegal1"}) {
        box(name)->setVisible(m_legalPaper);
        box(name)->setEnabled(m_legalPaper);
    }
    if (m_legalPaper) {
        for (const char* name : {"chkFront", "chkFront2", "chkBack", "chkBack2"})
            box(name)->setCheckState(Qt::Unchecked);
    } else {
        for (const char* name : {"chkFrontFLegal1", "chkBackFLegal1"}) box(name)->setCheckState(Qt::Unchecked);
    }
}

// Looks for one ticked page box and stops at the first, since a single page is enough to enable
// both Print and Print Preview. It runs on each change of a page box and at the end of
// Form_Activate.
void frmPrintFarBarFar::PrintCheck() {
    // The name is remembered now because pressing Refresh can move the focus to that button. With
    // chkCondo focused the page becomes "chkCondo.TXT".
    if (!m_hub.IsExe()) {
        // The page the developer's Refresh reloads: the focused box's.
        if (QWidget* focused = focusWidget()) m_refreshPage = focused->objectName() + QStringLiteral(".TXT");
    }
    bool any = false;
    for (QWidget* c : vbctl::formControls(this)) {
        if (!qobject_cast<QCheckBox*>(c)) continue;
        const QString name = c->objectName();
        if (name.contains(QLatin1String("chkPrintPageNos")) || name.contains(QLatin1String("Collate")) ||
            name.contains(QLatin1String("chkNumberLines")))
            continue;
        // Pages ticked for another form stay stored, but are not this job's.
        if (m_addendumOnly && !isAddendumBox(name)) continue;
        // Only the value "1" counts, the same test printOwnPage makes, so a box in any other state
        // does not enable Print.
        if (vbctl::valueText(c) == QLatin1String("1")) {
            any = true;
            break;
        }
    }
    vbctl::findControl(this, QStringLiteral("cmdPrint"))->setEnabled(any);
    vbctl::findControl(this, QStringLiteral("cmdPrintPreview"))->setEnabled(any);
}

// Marks riders only when there is contract data to judge by: either the form's values are already
// stored, or it is the active form and has been changed. Otherwise it returns early and leaves the
// marks as they are.
void frmPrintFarBarFar::ShowUse() {
    const QString groupForm = QStringLiteral("frmGroupC");
    if (!m_hub.FormInDataCol(groupForm)) {
        QWidget* active = m_hub.pubActiveForm();
        if (!active || vbctl::formName(active) != groupForm) return;
        if (!getRequired(active, u"Formchanged").toBool()) return;
    }
    // Lives to the end of the function, so it covers both the reset of the forms in use and every
    // field read made for the marks.
    const riders::ShowUseNowOn reading(m_hub);
    m_hub.PrintSubs()->InitilizeFormsUsed();
    const riders::RiderMarks marks = riders::farBar6Marks(
        [this, &groupForm](const QString& field) { return m_hub.MyValue(field, groupForm, this); });
    // Bold is what the lblBoldInUse caption promises the user; the mark and that text have to
    // change together.
    printwindows::showRiderMarks(this, marks, printwindows::InUseMark::Bold);
}

// Prints one page that the window draws itself: loads its text, sets the paper, opens a sheet and
// has the hub draw it. An unticked box returns before anything is touched, so the shared page file
// and started flag keep the values of the last page printed.
void frmPrintFarBarFar::printOwnPage(QCheckBox* page, int paper, const char* file) {
    if (vbctl::valueText(page) != QLatin1String("1")) return;
    // The control is taken from the engine, where DoPrint put it, and not from m_vsp; without one
    // the job stops with an error.
    QObject* control = objectOf(getRequired(engine(), u"vsP"));
    if (!control) raiseVb(vberr::ObjectNotSet);
    m_pageFile = QString::fromLatin1(file);
    // The page text first: a page that cannot be read prints no sheet
    // rather than the page before it.
    letRequired(m_rich, u"Text", QString());
    // A failed load leaves m_documentStarted alone. If the first ticked page fails, the next one
    // still opens the document with StartDoc.
    if (!m_hub.LoadRtfFromBin(m_rich, m_hub.ProgDir() + m_pageFile)) return;
    // The paper has to be set before the sheet is begun, so that the new sheet takes it: 1 is
    // letter and 5 is legal, as in the boxes' tags.
    letRequired(control, u"PaperSize", paper);
    callRequired(control, m_documentStarted ? u"NewPage" : u"StartDoc");
    m_documentStarted = true;
    // Works on a copy without the slash, so "/myfrontf.txt" becomes "myfrontf.txt" while
    // m_pageFile keeps the full form that the next load or save relies on.
    QString name = m_pageFile.mid(1);
    m_hub.GetToPrint(this, name);
    m_hub.PrinterInitialSettings(this);
}

void frmPrintFarBarFar::printBoxPage(const char* name) {
    // Hands over the same started flag that printOwnPage sets, so the engine can tell whether a
    // page drawn here has already opened the document.
    m_hub.PrintSubs()->PrintAForm(box(name), m_pageFile, m_documentStarted, false);
}

// NewPageTest tells whether a document is already open: false makes the first page start one, true
// makes it add a page. The calls below are the printing order, and the window tells the user that
// forms print in the order shown, so keep the two alike.
void frmPrintFarBarFar::PrintVsp(bool& NewPageTest) {
    m_hub.PrinterInitialSettings(this);
    printwindows::storeChoicesWhenPrinting(m_hub);
    m_documentStarted = NewPageTest;
    if (!m_addendumOnly) {
        printOwnPage(box("chkFront"), 1, "/myfrontf.txt");
        printBoxPage("chkFront2");
        printBoxPage("chkFrontFLegal1");
        printOwnPage(box("chkBack"), 1, "/mybackf.txt");
        printBoxPage("chkBack2");
        printBoxPage("chkBackFLegal1");
        // The whole comprehensive rider goes on legal paper, hence the fixed 5. These boxes carry
        // no Tag to take a size from.
        for (const Fb6RiderPage& p : kFb6RiderPages) printOwnPage(box(p.name), 5, p.file);
        for (const Fb6Box& b : kFb6Riders) printBoxPage(b.name);
        printBoxPage("chkPicFill");
    }
    // Keeps the calibration flag off for the addendum pages only. The destructor turns it back on
    // when the function ends, even if one of these pages raises an error; it sets the flag to true
    // and does not bring back an earlier value.
    struct CalibrationOff {
        explicit CalibrationOff(bool& flag) : flag(flag) { flag = false; }
        ~CalibrationOff() { flag = true; }
        bool& flag;
    } addenda(m_printerCalibration);
    printBoxPage("chkFarBarAddendum");
    printBoxPage("chkFarBarAddendumLegal");
}

void frmPrintFarBarFar::PrintVsp() {
    bool newPage = false;
    PrintVsp(newPage);
}

// Control and form are set on every job because the engine is shared through the hub and may still
// hold those of another job.
void frmPrintFarBarFar::DoPrint() {
    clsPrint* job = m_hub.PrintSubs();
    job->setvsP(m_vsp);
    job->setMyPrintForm(this);
    job->DoPrint();
}

// Acts on the control passed in, which need not be m_vsp. The legal-size counterpart below sets
// the same margin; change both together.
void frmPrintFarBarFar::chkFarBarAddendumPostPrintSub(QObject* MyVsp) { letRequired(MyVsp, u"MarginBottom", 1000); }

void frmPrintFarBarFar::chkFarBarAddendumLegalPostPrintSub(QObject* MyVsp) {
    letRequired(MyVsp, u"MarginBottom", 1000);
}

void frmPrintFarBarFar::mnuPreview_Click(qint16 Index) {
    m_hub.PrintSubs()->mnuPreviewClicked(Index, true, this, m_vsp, nullptr);
}

// Covers boxes in hidden frames too. Each box that really changes calls PrintCheck through its
// signal, so the buttons follow without a call here.
void frmPrintFarBarFar::cmdSelectNone_Click() {
    for (const char* name : kFb6SelectNone) box(name)->setCheckState(Qt::Unchecked);
}

void frmPrintFarBarFar::cmdCancel_Click() {
    Hourglass hourglass;
    reject();
}

// Every way of closing ends here, since QDialog sends Escape and the frame's close button through
// reject as well. The paper size is saved under the key Preprocess reads, and a false result keeps
// the window open.
void frmPrintFarBarFar::reject() {
    if (printwindows::closingSavesPaper(m_hub, this, QStringLiteral("FarBarPaperSize"), m_legalPaper)) QDialog::reject();
}

void frmPrintFarBarFar::mnuHistory_Click() {
    qint16 item = 0;
    m_hub.ClickMenuToolsSubMenu(item, this);
}

void frmPrintFarBarFar::mnuSelectPrinter_Click() { m_vsp->PrintDialog(0); }

void frmPrintFarBarFar::mnuCreatePdf_Click() { printwindows::createPdf(m_hub, this, m_vsp, 1); }

void frmPrintFarBarFar::mnuViewPdf_Click() { printwindows::viewPdf(m_hub, this, 1); }

void frmPrintFarBarFar::mnuViewPdfAll_Click() { printwindows::viewPdfAll(m_hub, this, 1); }

// ---- Developer mode ------------------------------------------------------------

void frmPrintFarBarFar::cmdPageBack_Click() { printwindows::previewPageBack(m_vsp); }

void frmPrintFarBarFar::cmdPageForward_Click() { printwindows::previewPageForward(m_vsp); }

// Redraws the remembered page as a document of its own, outside the normal job, and does nothing
// in a built program. The page name comes from PrintCheck and is empty after a load until that has
// run with a control focused.
void frmPrintFarBarFar::cmdRefresh_Click() {
    if (m_hub.IsExe()) return;
    // One control started, drawn on and ended: the job's control is the
    // screen's own.
    clsPrint* job = m_hub.PrintSubs();
    job->setvsP(m_vsp);
    job->setMyPrintForm(this);
    // The settings are applied before StartDoc so that the document begins with them.
    m_hub.PrinterInitialSettings(this);
    m_vsp->StartDoc();
    m_hub.GetToPrint(this, m_refreshPage);
    m_vsp->EndDoc();
    vbctl::findControl(this, QStringLiteral("cmdPreview"))->setFocus();
}

void frmPrintFarBarFar::cmdPreview_Click() {
    m_hub.PrintSubs()->mnuPreviewClicked(0, false, this, m_vsp, nullptr);
}

void frmPrintFarBarFar::cmdHidePreview_Click() { printwindows::hidePreview(m_vsp, m_rich); }

void frmPrintFarBarFar::cmdDevPrint_Click() { m_vsp->PrintDoc(); }

// Writes to the file of the last page loaded, as held in m_pageFile. After a failed save the
// button stays enabled and the edit can be saved again.
void frmPrintFarBarFar::cmdSave_Click() {
    if (printwindows::savePageText(m_hub, m_rich, m_pageFile))
        vbctl::findControl(this, QStringLiteral("cmdSave"))->setEnabled(false);
}

// Flips the hub's switch only; the Number Lines box and the stored setting are not touched.
void frmPrintFarBarFar::cmdLineNumbering_Click() { m_hub.setLineNumbering(!m_hub.LineNumbering()); }

void frmPrintFarBarFar::cmdCreateUntitled_Click() { m_hub.CreateFormUntitledFile(this, QString()); }

}  // namespace brindle

#include "moc_frmPrintFarBarFar.cpp"
