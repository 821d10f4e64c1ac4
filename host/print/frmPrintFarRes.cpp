/*
 * Builds a dialog of tick boxes, one for each entry of the priorfar page table, and prints or
 * previews the ticked pages through the hub's print object. The constructor makes the controls
 * once and records their layout; Preprocess puts that layout back and restores the saved choices,
 * and Form_Activate then settles line numbering and the Print buttons. DoPrint and
 * mnuPreview_Click hand the print object this window and a control to draw on, and PrintVsp makes
 * the pass over the pages, front page first. m_documentStarted and m_pageFile carry from page to
 * page whether a document is open and which page text is loaded. When the hub's IsExe is false, a
 * developer strip and panel let the page text be edited, marked up, redrawn and saved.
 */
#include "host/print/frmPrintFarRes.h"

#include "host/commands/PdfExport.h"
#include "host/fields/RichTextBox.h"
#include "host/forms/FormSwitch.h"
#include "host/hub/FormSubs.h"
#include "host/hub/Folders.h"
#include "host/print/PrintWindowParts.h"
#include "host/print/PriorFarPages.h"
#include "host/print/clsPrint.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/WrappingCheck.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PagePicture.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace brindle {
namespace {

const QString kFarResCaption = QStringLiteral(
    "*** RIDERS ON THIS SCREEN ARE PRIOR VERSIONS *** For current forms, use the Select Form menu");
const QString kFarResLetterFrame = QStringLiteral("FAR-6 Rev 10/00  Main Contract Form  --  Letter Size");
const QString kFarResLegalFrame = QStringLiteral("FAR-6 Rev 10/00  Main Contract Form  --  Legal Size");
const QString kFarResRiderForm = QStringLiteral("frmFarResRider");

// The further line of a wrapped caption.
constexpr int kFarResExtraLine = 14;

// Makes one page box from its row in the page table. The paper number goes into the Tag property
// as text, so the box itself carries the size its page needs (1 letter, 5 legal). Visibility and
// enabling are the starting state; paperSizeClicked changes both for the main contract pages.
QCheckBox* farResBox(QWidget* parent, const priorfar::PageBox& page, int x, int y, int w) {
    auto* box = printwindows::place<WrappingCheckBox>(parent, page.name, x, y, w, 20);
    box->setText(QString::fromLatin1(page.caption));
    box->setProperty("Tag", QString::number(page.paper));
    box->setVisible(page.visible);
    box->setEnabled(page.enabled);
    return box;
}

// For boxes that are options and not pages: they get no Tag and have no row in the page table.
// PrintCheck has to skip them by name, so a new option box needs its name added there.
QCheckBox* farResOption(QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
    auto* box = printwindows::place<QCheckBox>(parent, name, x, y, w, 20);
    box->setText(caption);
    return box;
}

// What an authoring button inserts: fixed markup around the argument it
// takes (the controls list's field, the typed position, or form..field).
enum class FarResArgument { None, Field, Position, FormField };
// The inserted text is before, then the argument, then after. With 720 typed as the position, the
// Tab row gives "^a^720^"; a row without an argument gives before and after joined.
struct FarResInsertion {
    const char* name;
    const char* caption;
    const char* before;
    FarResArgument argument;
    const char* after;
    // The focus goes back to the page text.
    bool refocus;
};
// The order here is the order of the buttons on the panel and of their Tab stops. Names must be
// unique, because insertMarkup uses the first row whose name matches the button pressed.
const FarResInsertion kFarResInsertions[] = {
    {"cmdBold", "Bold On", "^b^s^", FarResArgument::None, "", false},
    {"cmdBoldOff", "Bold Off", "^b^e^", FarResArgument::None, "", false},
    {"cmdTab", "Tab", "^a^", FarResArgument::Position, "^", false},
    {"cmdTabIndent", "Tab+Indent", "^ai^", FarResArgument::Position, "^", false},
    {"cmdLeftIndent", "Left Indent", "^li^", FarResArgument::Position, "^", false},
    {"cmdInsertField", "InsField", "^tf^", FarResArgument::Field, "^", true},
    {"cmdUField", "InsFieldRetToPos", "^u^", FarResArgument::Field, "^", true},
    {"cmdSoftReturnField", "SoftReturnField", "^gb^1^_________________^gb^2^^tf^", FarResArgument::Field,
     "^^gb^2^ ", true},
    {"cmdSoftReturnFieldDollar", "SoftReturnField $", "^gb^1^$_________________^gb^2^   ^tf^",
     FarResArgument::Field, "^^gb^2^ ", true},
    {"cmdMulitLineField", "MulitLineField", "^gb^1^^tf^", FarResArgument::Field, "^^gb^2^ ", false},
    {"cmdCheckBox", "CheckBox", " ^x^", FarResArgument::Field, "^  ", false},
    {"cmdUe", "UnderlineToEnd", "^ue^^", FarResArgument::None, "", false},
    {"cmbKField", "StrikeoutField", "^ke^", FarResArgument::FormField, "^", true},
    {"cmdKMarkYPos", "Strikeout Mark Begin YPos", "^kb^^", FarResArgument::None, "", true},
};

// FarBarFar on (the package-mode printing defaults) while it lives, put
// back however the work ends.
class FarResPackageDefaults {
public:
    // The old value is read in the initializer list, before the body switches the setting on; the
    // other way round the destructor would put back true whatever had been set before.
    explicit FarResPackageDefaults(FormSubs& hub) : m_hub(hub), m_was(hub.FarBarFar()) { hub.setFarBarFar(true); }
    ~FarResPackageDefaults() { m_hub.setFarBarFar(m_was); }
    // A copy would write the remembered value back a second time, at the end of its own life and
    // perhaps in the middle of another pass, so copying is ruled out.
    FarResPackageDefaults(const FarResPackageDefaults&) = delete;
    FarResPackageDefaults& operator=(const FarResPackageDefaults&) = delete;

private:
    FormSubs& m_hub;
    bool m_was;
};

// The reference printer of the developer's page pictures.
const QString kFarResReferencePrinter = QStringLiteral("HP LaserJet 2300 Series PCL 6");

// A form name that names a file of the program folder and nothing else.
bool farResPlainName(const QString& name) {
    // Blank names, both kinds of slash and the two dot names are refused, so a path built from the
    // name stays in the folder it is joined to. "a..b" passes, since it climbs nowhere; "sub/a"
    // does not.
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

}  // namespace

// Builds the whole window once. The order of creation matters: the page table is read straight
// through by one running index, later steps look up earlier controls by name, and the layout is
// recorded at the very end.
frmPrintFarRes::frmPrintFarRes(FormSubs& hub, QWidget* parent)
    : QDialog(parent), m_hub(hub), m_vsp(new PrintDocument(this)), m_pdf(new PdfWriter(this)) {
    using priorfar::PageFrame;
    setObjectName(QStringLiteral("frmPrintFarRes"));
    setProperty("Tag", QStringLiteral("Far Residential Contract-Riders"));
    setWindowTitle(kFarResCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(840, 640);

    auto* bar = new QMenuBar(this);
    bar->setGeometry(0, 0, 840, 24);
    auto* menus = new MenuModel(bar, this);
    MenuEntry* edit = menus->addMenuArray(nullptr, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"), false);
    menus->addArray(edit, QStringLiteral("mnuFind"), QStringLiteral("&Find"));
    MenuEntry* format = menus->addMenu(nullptr, QStringLiteral("mnuFormat"), QStringLiteral("Format"), false);
    menus->addCommand(format, QStringLiteral("mnuMarkDevCodes"), QStringLiteral("Mark Dev Codes RedBlue"), false);
    printwindows::addPrintMenus(menus);
    menus->addCommand(nullptr, QStringLiteral("mnuSaveDoc"), QStringLiteral("Save Doc"), false);
    menus->addCommand(nullptr, QStringLiteral("mnuLoadDoc"), QStringLiteral("Load Doc"), false);
    printwindows::addPdfMenu(menus);
    connect(menus, &MenuModel::Click, this, [this](MenuEntry* item) { printwindows::runWindowMenu(this, m_menu, item); });

    // The developer panel comes first in the design order: its working-file
    // box is the first box PrintCheck meets.
    auto* panel = printwindows::place<QGroupBox>(this, "Picture1", 10, 380, 820, 210);
    panel->hide();
    // One index walks the page table through all the frames below. The table must therefore hold
    // the working-file box first, then the main contract, the combined rider pages and the
    // individual riders as unbroken runs; whatever follows lands in the Miscellaneous frame.
    std::size_t next = 0;
    const auto& pages = priorfar::pageBoxes();
    farResBox(panel, pages[next++], 10, 8, 250);
    // Editable from the start: the line it types into follows it in the
    // Tab order (a line added later would come last, and Tab and Shift+Tab
    // would pass through the list from the far end of the window).
    auto* informs = printwindows::place<QComboBox>(panel, "cmbInforms", 270, 6, 130, 24);
    informs->setEditable(true);
    // A form's name, typed or chosen.
    vbctl::declareBoxKind(informs, vbctl::BoxKind::Text);

    // Main contract: the letter set and, in the same places, the legal set.
    auto* main = printwindows::place<QGroupBox>(this, "fraFarMain", 10, 30, 400, 190);
    main->setTitle(kFarResLetterFrame);
    // The loop ends at the first entry of another frame, which leaves the index on the first page
    // of the next group.
    for (int row = 0; next < pages.size() && pages[next].frame == PageFrame::MainContract; ++next, ++row) {
        // Legal pages are laid over the letter pages: the row count runs on, so with six letter
        // rows first, legal row 6 becomes place 0 at y 22 and row 7 becomes place 1 at y 44. A
        // change in the number of letter pages has to change the 6 as well. paperSizeClicked shows
        // one set at a time.
        const int inSet = pages[next].paper == 5 ? row - 6 : row;
        farResBox(main, pages[next], 10, 22 + 22 * inSet, 120);
    }
    farResOption(main, "chkNumberLines", QStringLiteral("Number Lines"), 150, 22, 150);
    printwindows::addPaperSizeOptions(main, 150, 50, 120, QStringLiteral("Letter"), QStringLiteral("Legal"),
                                      [this] { paperSizeClicked(); });
    printwindows::placeButton(main, "cmdSelectAllMain", QStringLiteral("Select All"), {150, 110, 110, 28},
                              [this] { printwindows::guarded([this] { cmdSelectAllMain_Click(); }); });

    // The combined rider pages with their numbering boxes.
    auto* comp = printwindows::place<QGroupBox>(this, "fraFarCompRider", 10, 230, 400, 330);
    comp->setTitle(QStringLiteral("FARA-7 7/03  *** NOT CURRENT VERSION ***"));
    // The captions of pages 7 and 8 wrap onto a second line (page 8's when
    // bold, in use); the rows below them make room.
    for (int row = 0; next < pages.size() && pages[next].frame == PageFrame::RiderPages; ++next, ++row) {
        // Rows 8 and up start again at place 0, so a second set of eight lies exactly over the
        // first.
        const int slot = row % 8;
        // Place 6 starts at y 154 and, 34 high after its second line, ends at 188; place 7 gets
        // the extra 14 and starts at 190, just clear of it.
        QCheckBox* page = farResBox(comp, pages[next], 10, 22 + 22 * slot + (slot > 6 ? kFarResExtraLine : 0), 380);
        if (slot >= 6) page->resize(page->width(), page->height() + kFarResExtraLine);
    }
    // Both taller boxes push the rows beneath them down, 28 in total. The controls placed below
    // the pages add this to their y.
    constexpr int belowPages = 2 * kFarResExtraLine;
    // Hidden boxes that carry the numbers a rider page prints, one pair for each of the eight
    // places. numberRiderPages fills them before a pass, and they sit beside the row they belong
    // to.
    for (int slot = 1; slot <= 8; ++slot) {
        auto* page = printwindows::place<QLineEdit>(comp, "", 360, 22 + 22 * (slot - 1), 30, 20);
        // The name is put together here from the place number, "txtPnRider1" to "txtPnRider8", and
        // numberRiderPages builds the same name to find the box again.
        page->setObjectName(QStringLiteral("txtPnRider%1").arg(slot));
        vbctl::declareCount(page, 0, 999);
        page->hide();
        // The addendum number the page prints: the one typed below, or a count.
        auto* addendum = printwindows::place<QLineEdit>(comp, "txtAddNo", 320, 22 + 22 * (slot - 1), 30, 20);
        // The eight addendum boxes share one name, so the Index property is what tells them apart
        // in a lookup. It counts from 1, like the page-number boxes.
        addendum->setProperty("Index", slot);
        vbctl::declareBoxKind(addendum, vbctl::BoxKind::Text);
        addendum->hide();
    }
    auto* total = printwindows::place<QLineEdit>(comp, "txtTotalPages", 320, 200, 30, 20);
    vbctl::declareCount(total, 0, 999);
    total->hide();
    farResOption(comp, "chkPrintPageNos", QStringLiteral("Print page #'s"), 10, 206 + belowPages, 150)->setChecked(true);
    printwindows::place<QLabel>(comp, "lblAddendumNo", 10, 234 + belowPages, 380, 40)
        ->setText(QStringLiteral("Addendum No. (If omitted, each page will generate a new addendum number:"));
    // An addendum's number as the user writes it ("3", "3A").
    vbctl::declareBoxKind(printwindows::place<QLineEdit>(comp, "txtAddendumNo", 10, 278 + belowPages, 60, 22),
                          vbctl::BoxKind::Text);

    // The individual riders, two columns.
    auto* riders = printwindows::place<QGroupBox>(this, "fraFarIndivRiders", 420, 30, 410, 300);
    riders->setTitle(QStringLiteral("FARA-7 Indiv. Riders - NOT CURRENT"));
    for (int i = 0; next < pages.size() && pages[next].frame == PageFrame::IndividualRiders; ++next, ++i) {
        // Twelve riders to a column: rider 13 (counting from 0) goes to the second column at x 210
        // and the second row at y 44.
        QCheckBox* rider = farResBox(riders, pages[next], 10 + 200 * (i / 12), 22 + 22 * (i % 12), 190);
        // This box is moved far out of view but stays a child of the frame, so lookups by name
        // still find it. Its place in the grid stays empty, as the riders after it do not move up.
        if (rider->objectName() == QLatin1String("chkInsul")) rider->move(-20000, 22);
    }

    auto* misc = printwindows::place<QGroupBox>(this, "Frame1", 420, 340, 410, 120);
    misc->setTitle(QStringLiteral("Miscellaneous"));
    // Takes whatever the table still holds. Two rows, at y 22 and 44, fit above the buttons at y
    // 74; a third entry here would need the buttons moved down.
    for (int i = 0; next < pages.size(); ++next, ++i) farResBox(misc, pages[next], 10, 22 + 22 * i, 390);
    printwindows::placeButton(misc, "cmdPrintLeadPamphlet", QStringLiteral("Lead Paint Pamphlet"), {10, 74, 180, 28},
                              [this] { cmdPrintLeadPamphlet_Click(); });
    printwindows::placeButton(misc, "cmdEnergy", QStringLiteral("Energy Brochure"), {200, 74, 180, 28},
                              [this] { cmdEnergy_Click(); });

    auto* inUse = printwindows::place<QLabel>(this, "Label5", 10, 566, 200, 20);
    inUse->setText(QStringLiteral("Bold Riders are in Use"));
    QFont bold = inUse->font();
    bold.setBold(true);
    inUse->setFont(bold);

    printwindows::place<QLabel>(this, "lblNumberOfCopies", 220, 566, 180, 20)
        ->setText(QStringLiteral("Number of Copies to Print"));
    printwindows::placeCopiesList(this, 400, 564, 60, 24, {"1", "2", "3", "4", "5", "6", "10", "20", "30", "40", "50"});
    // Ticked before the layout is recorded, so a fresh load brings Collate back ticked.
    farResOption(this, "chkCollate", QStringLiteral("    Collate"), 470, 566, 120)->setChecked(true);

    printwindows::placeButton(this, "cmdPrint", QStringLiteral("Print"), {10, 598, 120, 30},
                              [this] { printwindows::guarded([this] { DoPrint(); }); })
        ->setDefault(true);
    printwindows::placeButton(this, "cmdPrintPreview", QStringLiteral("Print Preview"), {140, 598, 120, 30},
                              [this] { printwindows::guarded([this] { cmdPrintPreview_Click(); }); });
    printwindows::placeButton(this, "cmdSelectNone", QStringLiteral("Select None"), {270, 598, 120, 30},
                              [this] { printwindows::guarded([this] { cmdSelectNone_Click(); }); });
    printwindows::placeButton(this, "cmdCancel", QStringLiteral("Close"), {710, 598, 120, 30},
                              [this] { cmdCancel_Click(); });

    // The page-text box and the pictures, parked outside the window; the
    // developer strip with its Save button, hidden.
    m_rich = printwindows::addPageTextBox(this);
    // Must follow the page-text box, the Picture1 panel and the forms list, since it connects to
    // the first and adds to or looks up the others. It must also come before the layout is
    // recorded, so that its controls are part of it.
    addDeveloperControls();

    m_vsp->setObjectName(QStringLiteral("vsPrinter1"));
    m_pdf->setObjectName(QStringLiteral("VsPDF"));
    QuillonMod::ContractPagesWithoutPrinter(m_hub, *m_vsp, vbctl::formTag(this));
    m_vsp->setPreview(false);
    // The hub is told of each line the control begins. It records from the control of the print
    // job, so code that starts lines has to hand that control to the print object first, as
    // cmdRefresh_Click and cmdStrip_Click do.
    connect(m_vsp, &PrintDocument::lineStarted, this, [this] { m_hub.GenNewLines(); });
    auto* view = new PrintPreview(m_vsp, this);
    view->setObjectName(QStringLiteral("vsPrinter1Preview"));
    m_vsp->setVisible(false);

    // Every page box's click (also from code) re-evaluates Print.
    for (const priorfar::PageBox& page : pages) {
        // The working-file box is connected in addDeveloperControls to workingFileClicked, which
        // ends with PrintCheck itself; connecting it here too would run the check twice.
        if (page.name == QLatin1String("chkWorkingFileInforms")) continue;
        connect(box(QString::fromLatin1(page.name)), &QCheckBox::stateChanged, this, [this] { PrintCheck(); });
    }
    QCheckBox* numberLines = box(QStringLiteral("chkNumberLines"));
    connect(numberLines, &QCheckBox::stateChanged, this, [this, numberLines] {
        // While Preprocess restores a saved transaction, the change comes from the stored ticks.
        // Without this test it would overwrite the user's own setting.
        if (m_preparing) return;
        const bool on = numberLines->checkState() == Qt::Checked;
        // The hub's value serves the pages printed in this run; the saved value is what
        // Form_Activate reads back at the next activation.
        m_hub.setLineNumbering(on);
        printwindows::saveWindowSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("LineNumbering"),
                                        on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    QCheckBox* pageNos = box(QStringLiteral("chkPrintPageNos"));
    connect(pageNos, &QCheckBox::stateChanged, this, [this, pageNos] {
        if (m_preparing) return;
        printwindows::saveWindowSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("PrintPageNos"),
                                        pageNos->checkState() == Qt::Checked ? QStringLiteral("1")
                                                                             : QStringLiteral("0"));
    });

    // Has to stay the last step: loadStep returns the window to the state recorded here, so a
    // control or default set up after this point would not be part of what is restored.
    m_design.record(this);
}

frmPrintFarRes::~frmPrintFarRes() = default;

QObject* frmPrintFarRes::richTextBox() const { return m_rich; }
QObject* frmPrintFarRes::printControl() const { return m_vsp; }
// A replacement control, while one is set, stands in for the window's own. The preview and
// developer commands go through here, while DoPrint, the printer choice and the PDF command use
// m_vsp directly, so the two are not interchangeable.
QObject* frmPrintFarRes::myVsp() const { return m_replacement ? m_replacement.data() : m_vsp; }
QObject* frmPrintFarRes::pdfWriter() const { return m_pdf; }

// Gives null when the control found is not a check box. Most callers use the result at once
// without a test, so each name in the priorfar lists must belong to a box built by the
// constructor.
QCheckBox* frmPrintFarRes::box(const QString& name) const {
    return qobject_cast<QCheckBox*>(vbctl::findControl(this, name));
}

QWidget* frmPrintFarRes::control(const char* name) const {
    return vbctl::findControl(this, QString::fromLatin1(name));
}

// Brings the window back to its recorded state before each use, because the same window object
// serves one transaction after another. The restore comes first; the developer lists are filled
// after it, or it could undo them.
void frmPrintFarRes::loadStep() {
    // The window as it was designed, as a fresh load has it: no bold marks
    // of an earlier transaction.
    m_design.restore();
    // With no page file named, cmdSave_Click refuses to write, so text left from an earlier use
    // cannot be saved over a page.
    m_pageFile.clear();
    if (auto* word = qobject_cast<QLabel*>(control("lblDevPrintWord"))) word->clear();
    m_legalPaper = false;
    m_documentStarted = false;
    if (!m_hub.IsExe()) developerLoad();
}

// Hands the hub the rider form by name and as a window. Both Preprocess and a change of paper size
// come here, the second after it has cleared the old marks.
void frmPrintFarRes::markRidersInUse() {
    QWidget* riderForm = m_hub.FormFromString(kFarResRiderForm);
    m_hub.ShowUseTabIndex(kFarResRiderForm, riderForm);
}

// Loads the window for the current transaction; it does not show it. The steps depend on their
// order: layout first, then the marks, the saved ticks, the paper size that may cancel some of
// those ticks, and last the values that hold whatever was saved.
void frmPrintFarRes::Preprocess() {
    loadStep();
    if (!m_picFill) markRidersInUse();
    // Hides the replacement control if there is one; the line after it hides the window's own,
    // which may be a different object.
    if (QWidget* shown = qobject_cast<QWidget*>(myVsp())) shown->hide();
    m_vsp->setVisible(false);
    if (!m_hub.IsExe()) m_menu.PreProcessMenu(this);
    // Lowered before the paper size is restored below: paperSizeClicked then stops before the part
    // that clears bold captions, and the marks set a few lines up survive.
    m_formActivated = false;
    {
        // Restoring the transaction's ticks is no user's click: the
        // line-number and page-number settings stay the user's.
        m_preparing = true;
        // Lowers the flag on every way out of the block. If the restore threw and the flag stayed
        // up, later clicks on the two options would no longer be saved.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_preparing};
        m_hub.LoadControlsFromCol(this);
    }
    // The option's click runs only on a change: a fresh window must hide
    // the other size's boxes whatever was chosen.
    m_legalPaper = printwindows::restorePaperSize(this, m_hub.MyAppTitle(), QStringLiteral("FarResPaperSize"));
    // Must come after the saved ticks are loaded, as it removes those that belong to the other
    // paper size. The legal rider pages lose theirs in either case.
    paperSizeClicked();
    // Where nothing has been saved yet, page numbers are on.
    const QString pageNos =
        GetSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("PrintPageNos"), QStringLiteral("1"));
    {
        m_preparing = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_preparing};
        // Val reads the leading number of the text and gives 0 for text without one, so a damaged
        // setting unticks the box and raises no error.
        vbctl::setCheckValue(box(QStringLiteral("chkPrintPageNos")), vb::CInt(vb::Val(pageNos)));
    }
    // Set after the saved choices are loaded, so a number of copies kept from an earlier printing
    // does not carry over.
    vbctl::setValueText(control("cmbNumberOfCopies"), QStringLiteral("1"));
    // Also after the load: this page starts unticked each time, even if it was ticked when the
    // transaction was last stored.
    box(QStringLiteral("chkFara5Page2"))->setCheckState(Qt::Unchecked);
}

// For callers that pass a value; the value has no effect and the load is the same as without it.
void frmPrintFarRes::Preprocess(const QVariant& PrintTime) {
    Q_UNUSED(PrintTime);
    Preprocess();
}

// Showing the window counts as an activation. Later ones, when the user comes back from another
// window, arrive through changeEvent.
void frmPrintFarRes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_activations.shown();
    printwindows::guarded([this] { Form_Activate(); });
}

void frmPrintFarRes::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (m_activations.reactivated(this, event)) printwindows::guarded([this] { Form_Activate(); });
}

// Runs on each activation, not once per load, so whatever it sets is set again when the user
// returns to the window. Page ticks are left alone in the program edition; in developer mode
// developerActivation may change them.
void frmPrintFarRes::Form_Activate() {
    m_formActivated = true;
    const QString numbering =
        GetSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("LineNumbering"), QStringLiteral("0"));
    // A saved "1" ticks the box; "0", empty text or another number unticks it. If this changes the
    // box, its handler runs, which passes the value to the hub and writes the same setting back.
    box(QStringLiteral("chkNumberLines"))->setCheckState(vb::Val(numbering) == 1.0 ? Qt::Checked : Qt::Unchecked);
    // Nothing has been edited since this activation; the next change of the page text turns Save
    // on again.
    control("cmdSave")->setEnabled(false);
    m_hub.LoadPrintForm();
    PrintCheck();
    MenuModel* menus = MenuModel::of(this);
    // The program edition hides the developer menus, panel, page text and strip here and leaves
    // before the developer layout is applied.
    if (m_hub.IsExe()) {
        menus->entry(QStringLiteral("mnuLoadDoc"))->setVisible(false);
        menus->entry(QStringLiteral("mnuSaveDoc"))->setVisible(false);
        menus->entry(QStringLiteral("mnuFormat"))->setVisible(false);
        menus->element(QStringLiteral("mnuEdit"), 0)->setVisible(false);
        for (const char* name : {"Picture1", "RichTextBox1", "fraDevPrint"}) control(name)->hide();
        return;
    }
    for (const char* name : {"mnuLoadDoc", "mnuSaveDoc", "mnuFormat"})
        menus->entry(QString::fromLatin1(name))->setVisible(true);
    developerActivation();
}

// Brings the page boxes into line with the chosen paper size. It is called by the size options and
// directly by Preprocess, so it reads the choice afresh and works whether or not anything changed.
void frmPrintFarRes::paperSizeClicked() {
    // The legal rider pages are hidden and unticked under both sizes, before the choice is even
    // read.
    for (const QString& name : priorfar::legalRiderPages()) {
        box(name)->hide();
        box(name)->setCheckState(Qt::Unchecked);
    }
    m_legalPaper = printwindows::legalPaperChosen(this);
    for (const QString& name : priorfar::letterMainPages()) {
        box(name)->setVisible(!m_legalPaper);
        box(name)->setEnabled(!m_legalPaper);
    }
    for (const QString& name : priorfar::legalMainPages()) {
        box(name)->setVisible(m_legalPaper);
        box(name)->setEnabled(m_legalPaper);
    }
    auto* frame = qobject_cast<QGroupBox*>(control("fraFarMain"));
    if (m_legalPaper) {
        frame->setTitle(kFarResLegalFrame);
        // Hiding a box does not clear its tick, and PrintCheck goes by the tick and not by what is
        // visible. A letter page left ticked here could keep Print enabled for a page the user
        // cannot see.
        for (const QString& name : priorfar::letterMainPages()) box(name)->setCheckState(Qt::Unchecked);
    } else {
        frame->setTitle(kFarResLetterFrame);
        for (const QString& name : priorfar::legalMainPages() + priorfar::legalRiderPages())
            box(name)->setCheckState(Qt::Unchecked);
    }
    // During Preprocess the riders have just been marked, so the bold captions must stay; once the
    // window is active they are cleared and marked anew below.
    if (!m_formActivated) return;
    for (QWidget* c : vbctl::formControls(this)) {
        if (!qobject_cast<QCheckBox*>(c)) continue;
        QFont font = c->font();
        // Bold is taken off every check box and not just the riders, because Underliner adds bold
        // and does not remove it.
        font.setBold(false);
        c->setFont(font);
    }
    markRidersInUse();
}

// Makes bold the captions of the boxes that belong to one tab index; one index may stand for
// several boxes, or for none, and then nothing happens. Marks add up over calls until
// paperSizeClicked or the layout restore clears them.
void frmPrintFarRes::Underliner(int MyTabIndex) {
    for (const QString& name : priorfar::boldBoxes(MyTabIndex)) {
        QCheckBox* rider = box(name);
        QFont font = rider->font();
        font.setBold(true);
        rider->setFont(font);
    }
}

// Looks for the first ticked page and stops there, since one is enough to enable Print and Print
// Preview. It runs after each change of a page box, so it must stay cheap and must not tick pages
// itself.
void frmPrintFarRes::PrintCheck() {
    QCheckBox* first = nullptr;
    for (QWidget* c : vbctl::formControls(this)) {
        auto* page = qobject_cast<QCheckBox*>(c);
        if (!page) continue;
        const QString name = c->objectName();
        // These three are options. Counted as pages, Collate alone, ticked from the start, would
        // keep Print enabled with no page chosen.
        if (name.contains(QLatin1String("chkPrintPageNos")) || name.contains(QLatin1String("Collate")) ||
            name.contains(QLatin1String("chkNumberLines")))
            continue;
        if (page->checkState() == Qt::Checked) {
            first = page;
            break;
        }
    }
    // The pointer serves as the yes or no: null, no ticked page, disables both buttons.
    control("cmdPrint")->setEnabled(first);
    control("cmdPrintPreview")->setEnabled(first);
    if (first && !m_hub.IsExe() && first->objectName() != QLatin1String("chkWorkingFileInforms"))
        box(QStringLiteral("chkWorkingFileInforms"))->setCheckState(Qt::Unchecked);
}

// Works out the page and addendum numbers from the ticks as they stand, so it has to run before
// any rider page is drawn. Boxes of places without a number are overwritten too, which removes the
// numbers of an earlier pass.
void frmPrintFarRes::numberRiderPages() {
    const QStringList slotBoxes = priorfar::riderSlots();
    std::vector<bool> ticked;
    // The ticks are passed on in the order of the slot list, and the answers are read back by
    // position.
    for (const QString& name : slotBoxes) ticked.push_back(box(name)->checkState() == Qt::Checked);
    const bool pageNumbers = box(QStringLiteral("chkPrintPageNos"))->checkState() == Qt::Checked;
    const auto numbers =
        priorfar::riderNumbers(ticked, pageNumbers, vbctl::valueText(control("txtAddendumNo")));
    // Entry 2 of the result goes to "txtPnRider3" and to the "txtAddNo" with Index 3. The result
    // may hold at most eight entries, one for each pair of boxes.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const QString slot = QString::number(i + 1);
        vbctl::setValueText(vbctl::findControl(this, QStringLiteral("txtPnRider") + slot), numbers[i].page);
        vbctl::setValueText(vbctl::findControl(this, QStringLiteral("txtAddNo"), slot), numbers[i].addendum);
    }
}

// The front page has its own path and does not go through PrintAForm: this method loads the text,
// opens the document or a new page, and draws. Unticked, it leaves the document state untouched,
// and the first form printed then starts the document.
void frmPrintFarRes::printFrontPage() {
    if (box(QStringLiteral("chkFront"))->checkState() != Qt::Checked) return;
    // The control comes from the print object and not from m_vsp, because a job may be set to draw
    // on the replacement control.
    QObject* job = objectOf(getRequired(m_hub.PrintSubs(), u"vsP"));
    if (!job) raiseVb(vberr::ObjectNotSet);
    m_hub.setLoadedPage(QStringLiteral("front"));
    m_pageFile = QStringLiteral("/PrtFarRM.txt");
    // The page text first: a page that cannot be read prints no sheet
    // rather than the page before it.
    letRequired(m_rich, u"Text", QString());
    if (!m_hub.LoadRtfFromBin(m_rich, m_hub.ProgDir() + m_pageFile)) return;
    // Set before the sheet is begun, so that the new page takes letter size even if the page
    // before it was legal.
    letRequired(job, u"PaperSize", 1);
    callRequired(job, m_documentStarted ? u"NewPage" : u"StartDoc");
    // Tells the forms printed after this one that a document is open; they then add pages to it
    // and do not start another.
    m_documentStarted = true;
    QString name = QStringLiteral("PrtFarRM.txt");
    m_hub.GetToPrint(this, name);
    // Applied once more, so the forms that follow begin from the initial settings and not from
    // what the front page left behind.
    m_hub.PrinterInitialSettings(this);
}

// The pass itself. NewPageTest true means the caller already has a document open, and the first
// page is added to it; false makes the first page printed start one. The argument is read once at
// the top and not written back.
void frmPrintFarRes::PrintVsp(bool& NewPageTest) {
    // The package-mode printing defaults hold for the pass only, whatever
    // way it ends.
    const FarResPackageDefaults farBarFar(m_hub);
    // Comes after the package defaults are switched on, so the settings are made while they are in
    // force.
    m_hub.PrinterInitialSettings(this);
    m_documentStarted = NewPageTest;
    numberRiderPages();
    // No total is known to this pass, and one left from an earlier use must not print.
    vbctl::setValueText(control("txtTotalPages"), QString());
    printwindows::storeChoicesWhenPrinting(m_hub);
    printFrontPage();
    // The list fixes the printing order, whatever the order of the boxes on the screen. The page
    // file and the document state are members, so each form takes up where the last one stopped.
    for (const QString& name : priorfar::printOrder())
        m_hub.PrintSubs()->PrintAForm(box(name), m_pageFile, m_documentStarted, false);
}

void frmPrintFarRes::PrintVsp() {
    bool newPage = false;
    PrintVsp(newPage);
}

// Answers true when there is nothing to object to: in the program edition, or when the
// working-file box is not ticked. Otherwise the typed name must be plain and either be in the
// forms list, upper and lower case alike, or have a file: "frmX" needs "chkPffrmX.txt" in the
// program folder. The caller words the outcome for the message.
bool frmPrintFarRes::workingPageNamed(const QString& outcome) {
    QCheckBox* working = box(QStringLiteral("chkWorkingFileInforms"));
    if (m_hub.IsExe() || !working || working->checkState() != Qt::Checked) return true;
    auto* forms = qobject_cast<QComboBox*>(control("cmbInforms"));
    const QString form = forms->currentText();
    // The page of a form of the list, written already or still to be
    // written (the page being typed), or a page text the folder holds.
    if (farResPlainName(form) &&
        (forms->findText(form, Qt::MatchFixedString) >= 0 ||
         files::isFile(files::resolveCaseInsensitive(m_hub.ProgDir() + QStringLiteral("/chkPf") + form +
                                                     QStringLiteral(".txt"))))) {
        // Clears the complaint about an earlier name, which would otherwise stay under the
        // buttons.
        sayOnTheStrip(QString());
        return true;
    }
    // Both values go in with one arg call. Chained calls would search the typed name for place
    // markers as well, and a name with "%2" in it would spoil the message.
    sayOnTheStrip(QStringLiteral("No page text is named \"%1\": no form of the forms list has that name, so %2.")
                      .arg(form, outcome));
    return false;
}

// The one place for what a developer command could not do; an empty word clears the line.
void frmPrintFarRes::sayOnTheStrip(const QString& word) {
    if (auto* label = qobject_cast<QLabel*>(control("lblDevPrintWord"))) label->setText(word);
}

// The control and the window are set on the print object before its own DoPrint starts, because
// printFrontPage asks that object for the control to draw on.
void frmPrintFarRes::DoPrint() {
    if (!workingPageNamed(QStringLiteral("nothing was printed"))) return;
    clsPrint* job = m_hub.PrintSubs();
    job->setvsP(m_vsp);
    job->setMyPrintForm(this);
    job->DoPrint();
}

void frmPrintFarRes::mnuPreview_Click(qint16 Index) {
    // The name check applies to index 0 alone; other menu indexes go straight to the print object,
    // even with an unusable name in the box.
    if (Index == 0 && !workingPageNamed(QStringLiteral("it was not previewed"))) return;
    m_hub.PrintSubs()->mnuPreviewClicked(Index, true, this, myVsp(), nullptr);
}

// Page numbers and Collate are choices about how to print and keep their state. Every page that
// loses its tick runs PrintCheck, so the Print buttons go off with the last one.
void frmPrintFarRes::cmdSelectNone_Click() {
    for (QWidget* c : vbctl::formControls(this)) {
        auto* page = qobject_cast<QCheckBox*>(c);
        if (!page || c->objectName().contains(QLatin1String("chkPrintPageNos")) ||
            c->objectName().contains(QLatin1String("Collate")))
            continue;
        page->setCheckState(Qt::Unchecked);
    }
}

// Ticks the set that belongs to the current paper size and adds to the ticks already made
// elsewhere. m_legalPaper must be up to date here, which paperSizeClicked sees to.
void frmPrintFarRes::cmdSelectAllMain_Click() {
    for (const QString& name : m_legalPaper ? priorfar::legalMainPages() : priorfar::letterMainPages())
        box(name)->setCheckState(Qt::Checked);
}

void frmPrintFarRes::cmdCancel_Click() {
    // Lasts until the method ends, so the wait cursor covers the whole of the closing steps.
    Hourglass hourglass;
    reject();
}

void frmPrintFarRes::cmdPrintLeadPamphlet_Click() {
    formswitch::openProgramPdf(m_hub.ProgDir(), QStringLiteral("leadpdfe.pdf"));
}

void frmPrintFarRes::cmdEnergy_Click() {
    // An empty Path setting is treated as no brochure available: the user gets the message and no
    // file is tried.
    if (GetSetting(m_hub.MyAppTitle(), QStringLiteral("Preferences"), QStringLiteral("Path"), QString()).isEmpty()) {
        MsgBox(QStringLiteral("Unable to load energy brochure in PDF format. Check Corvane's web site for more "
                              "information. Error Number: 0 Line 0"),
               vbExclamation, QStringLiteral("Error loading PDF file."));
        return;
    }
    formswitch::openProgramPdf(m_hub.ProgDir(), QStringLiteral("Energy.pdf"));
}

// Esc and the frame's close button also end up here, since QDialog turns both into reject. A false
// answer keeps the window open. The paper size is saved under the key that Preprocess restores it
// from.
void frmPrintFarRes::reject() {
    if (printwindows::closingSavesPaper(m_hub, this, QStringLiteral("FarResPaperSize"), m_legalPaper)) QDialog::reject();
}

void frmPrintFarRes::mnuHistory_Click() {
    qint16 item = 0;
    m_hub.ClickMenuToolsSubMenu(item, this);
}

void frmPrintFarRes::mnuSelectPrinter_Click() { m_vsp->PrintDialog(0); }

void frmPrintFarRes::mnuCreatePdf_Click() { printwindows::createPdf(m_hub, this, m_vsp, 0); }

void frmPrintFarRes::mnuViewPdf_Click() { printwindows::viewPdf(m_hub, this, 10); }

void frmPrintFarRes::mnuViewPdfAll_Click() { printwindows::viewPdfAll(m_hub, this, 1); }

// ---- Developer mode ------------------------------------------------------------

void frmPrintFarRes::addDeveloperControls() {
    // The authoring panel (hidden until Menu shows it): the lists, the
    // working-file paper size and the markup buttons.
    QWidget* panel = control("Picture1");
    auto* controls = printwindows::place<QComboBox>(panel, "cmbControls", 270, 34, 200, 24);
    // Names can be picked but not typed, so the markup can name only controls that were found on
    // the form.
    controls->setEditable(false);
    qobject_cast<QComboBox*>(control("cmbInforms"))->setEditText(QStringLiteral("cmbInforms"));
    auto* active = printwindows::place<QRadioButton>(panel, "optActiveForm", 480, 8, 120, 20);
    active->setText(QStringLiteral("ActiveForm"));
    // Checked before the handlers are connected, so building the window does not set off a refill
    // of the controls list.
    active->setChecked(true);
    auto* selected = printwindows::place<QRadioButton>(panel, "optSelectedForm", 480, 34, 120, 20);
    selected->setText(QStringLiteral("SelectedForm"));
    // Changing between the two options toggles both of them. Acting on the one switched on gives
    // one refill for each change and not two.
    connect(active, &QRadioButton::toggled, this, [this](bool on) {
        if (on) printwindows::guarded([this] { controlsListClicked(false); });
    });
    connect(selected, &QRadioButton::toggled, this, [this](bool on) {
        if (on) printwindows::guarded([this] { controlsListClicked(true); });
    });
    auto* paper = printwindows::place<QLineEdit>(panel, "txtPaperSize", 610, 8, 30, 22);
    paper->setText(QStringLiteral("1"));
    printwindows::keepPaperSizesOnly(paper);
    printwindows::place<QLabel>(panel, "lblPaperSize", 646, 8, 170, 22)
        ->setText(QStringLiteral("Paper Size 1=Letter; 5=Legal"));
    // Put into the markup as typed, as the developer writes a position.
    vbctl::declareBoxKind(printwindows::place<QLineEdit>(panel, "txtTabPosition", 610, 34, 80, 22),
                          vbctl::BoxKind::Text);
    printwindows::place<QLabel>(panel, "Label2", 10, 60, 800, 20)
        ->setText(QStringLiteral("Insert afer space, with insetion point at next character."));
    // Counts the buttons into a grid four wide: button 5 stands at x 210, y 114. After the 14 rows
    // of the table the count is 14, which puts Last Form Used at x 410, y 174. One more button
    // fits beside it; a fifth row would run past the panel's height of 210.
    int i = 0;
    for (const FarResInsertion& row : kFarResInsertions) {
        const QString name = QString::fromLatin1(row.name);
        printwindows::placeButton(panel, row.name, QString::fromLatin1(row.caption),
                                  {10 + 200 * (i % 4), 84 + 30 * (i / 4), 194, 26},
                                  [this, name] { printwindows::guarded([this, name] { insertMarkup(name); }); });
        ++i;
    }
    printwindows::placeButton(panel, "cmdLastForm", QStringLiteral("Last Form Used"),
                              {10 + 200 * (i % 4), 84 + 30 * (i / 4), 194, 26},
                              [this] { printwindows::guarded([this] { cmdLastForm_Click(); }); });
    auto* plain = printwindows::place<RichTextBox>(this, "Text1", 20000, 400, 300, 100);
    vbctl::declareBoxKind(plain, vbctl::BoxKind::Text);
    // A working box for cmdStrip_Click, kept hidden as well as outside the window.
    plain->hide();

    // The developer strip at the window's foot.
    auto* strip = printwindows::place<QGroupBox>(this, "fraDevPrint", 0, 560, 840, 44);
    strip->setTitle(QStringLiteral("Frame1"));
    strip->hide();
    // The buttons stand 76 apart from x 4, so the eleventh runs from 764 to 836 and just fits the
    // strip's 840.
    printwindows::placeButtons<frmPrintFarRes>(this, strip, {
        {"cmdRefresh", "Refresh", &frmPrintFarRes::cmdRefresh_Click},
        {"cmdPreview", "Preview", &frmPrintFarRes::cmdPreview_Click},
        {"cmdPageForward", "Page Fwd", &frmPrintFarRes::cmdPageForward_Click},
        {"cmdPageBack", "Page Back", &frmPrintFarRes::cmdPageBack_Click},
        {"cmdHidePreview", "Hide Preview", &frmPrintFarRes::cmdHidePreview_Click},
        {"cmdDevPrint", "Print", &frmPrintFarRes::cmdDevPrint_Click},
        {"cmdSave", "Save", &frmPrintFarRes::cmdSave_Click},
        {"cmdMenu", "Menu", &frmPrintFarRes::cmdMenu_Click},
        {"cmdStrip", "strip", &frmPrintFarRes::cmdStrip_Click},
        {"cmdCreateUnt", "creat unt", &frmPrintFarRes::cmdCreateUnt_Click},
        {"cmdBrokerInfo", "UserInfo", &frmPrintFarRes::cmdBrokerInfo_Click},
    }, {4, 14, 72, 26}, 11, {76, 0});
    control("cmdBrokerInfo")->setEnabled(false);
    control("cmdHidePreview")->setProperty("Index", 0);
    // Under the buttons: what a preview, print or save could not do.
    strip->resize(strip->width(), 66);
    // At y 42 and 20 high the word ends at 62, which is why the strip was made 66 high.
    auto* word = printwindows::place<QLabel>(strip, "lblDevPrintWord", 6, 42, 828, 20);
    word->setStyleSheet(QStringLiteral("color: #C00000;"));

    // The panel's boxes and buttons one after the other, as the panel shows
    // them: the lists, options and boxes row by row, then the buttons.
    QList<QWidget*> panelOrder;
    for (const char* name : {"chkWorkingFileInforms", "cmbInforms", "optActiveForm", "txtPaperSize", "cmbControls",
                             "optSelectedForm", "txtTabPosition"})
        panelOrder << control(name);
    for (const FarResInsertion& row : kFarResInsertions) panelOrder << control(row.name);
    panelOrder << control("cmdLastForm");
    // Each control is chained to the next one, hence the stop one short of the end. A widget added
    // to the panel has to be put in this list, or it keeps the Tab place of its creation.
    for (qsizetype i = 0; i + 1 < panelOrder.size(); ++i) QWidget::setTabOrder(panelOrder[i], panelOrder[i + 1]);

    connect(box(QStringLiteral("chkWorkingFileInforms")), &QCheckBox::stateChanged, this,
            [this] { printwindows::guarded([this] { workingFileClicked(); }); });
    // Save becomes available with a change of the text and goes off again after a successful save
    // or a new activation.
    connect(m_rich, &RichTextBox::Change, this, [this] { control("cmdSave")->setEnabled(true); });
}

// Fills the developer lists anew at each load, since the active form may be another one by now.
void frmPrintFarRes::developerLoad() {
    MenuModel::of(this)->entry(QStringLiteral("mnuMarkDevCodes"))->setVisible(true);
    fillControlsList(m_hub.pubActiveForm());
    auto* forms = qobject_cast<QComboBox*>(control("cmbInforms"));
    // The list lives as long as the window, so the names of the previous load go before the hub
    // fills it again.
    forms->clear();
    m_hub.ComboInforms(forms);
    forms->model()->sort(0);
    // The reference printer of the page pictures, when there is one.
    try {
        // A machine without this printer is the ordinary case: the failure is swallowed, and the
        // load goes on. mnuSaveDoc_Click asks about the printer later, when it matters.
        letRequired(myVsp(), u"Device", kFarResReferencePrinter);
    } catch (...) {
    }
}

// Lists the text boxes, check boxes and option buttons of a form, sorted by name. Each name
// carries the index text the hub gives for the control, so that members of a control array can be
// told apart.
void frmPrintFarRes::fillControlsList(QWidget* form) {
    auto* list = qobject_cast<QComboBox*>(control("cmbControls"));
    list->clear();
    // Tested after the clear, so with no form the list ends up empty and does not keep another
    // form's names.
    if (!form) return;
    QStringList names;
    for (QWidget* c : vbctl::formControls(form)) {
        const QString type = vbctl::controlTypeName(c);
        if (type == QLatin1String("TextBox") || type == QLatin1String("CheckBox") ||
            type == QLatin1String("OptionButton"))
            names << c->objectName() + m_hub.IndexNo(c);
    }
    names.sort();
    list->addItems(names);
}

void frmPrintFarRes::controlsListClicked(bool selectedForm) {
    // Before activation the options change through the layout restore and not through the
    // developer, and developerLoad fills the list itself.
    if (!m_formActivated) return;
    if (!selectedForm) {
        fillControlsList(m_hub.pubActiveForm());
        return;
    }
    QWidget* form = nullptr;
    try {
        // The name is typed by hand, so the lookup may throw as well as give null; both end in the
        // same fallback to the active form.
        form = m_hub.FormFromString(vbctl::valueText(control("cmbInforms")));
    } catch (...) {
        form = nullptr;
    }
    if (form) {
        fillControlsList(form);
        return;
    }
    // No such form: the active form's controls, under its option.
    qobject_cast<QRadioButton*>(control("optActiveForm"))->setChecked(true);
}

// Lays out the developer view and proposes the form the developer was working on as the working
// file.
void frmPrintFarRes::developerActivation() {
    printwindows::developerLayout(this, myVsp(), m_rich, control("fraDevPrint"));
    QWidget* active = m_hub.pubActiveForm();
    const QString name = active ? vbctl::formName(active) : QString();
    qobject_cast<QComboBox*>(control("cmbInforms"))->setEditText(name);
    // When this ticks the box, workingFileClicked runs and clears the page ticks made before.
    // Without an active form there is no name to print under, so the box is left unticked.
    box(QStringLiteral("chkWorkingFileInforms"))->setCheckState(name.isEmpty() ? Qt::Unchecked : Qt::Checked);
}

void frmPrintFarRes::workingFileClicked() {
    QCheckBox* working = box(QStringLiteral("chkWorkingFileInforms"));
    if (working->checkState() == Qt::Checked) {
        // The working file prints alone, its lines numbered.
        for (QCheckBox* other : findChildren<QCheckBox*>())
            if (other != working) other->setCheckState(Qt::Unchecked);
        // Must follow the loop above, which unticks this box along with the others.
        box(QStringLiteral("chkNumberLines"))->setCheckState(Qt::Checked);
    }
    PrintCheck();
}

// Puts the markup of the pressed button into the page text. The button is known by its object name
// alone; a name that is not in the table inserts nothing.
void frmPrintFarRes::insertMarkup(const QString& button) {
    for (const FarResInsertion& row : kFarResInsertions) {
        if (button != QLatin1String(row.name)) continue;
        const QString field = vbctl::valueText(control("cmbControls"));
        QString argument;
        switch (row.argument) {
        case FarResArgument::None: break;
        case FarResArgument::Field: argument = field; break;
        case FarResArgument::Position: argument = vbctl::valueText(control("txtTabPosition")); break;
        case FarResArgument::FormField:
            // Form and control are joined by two dots: form "frmA" with field "txtB" gives
            // "^ke^frmA..txtB^".
            argument = vbctl::valueText(control("cmbInforms")) + QStringLiteral("..") + field;
            break;
        }
        // Replaces the selected text, or inserts at the caret when nothing is selected.
        m_rich->setSelText(QString::fromLatin1(row.before) + argument + QString::fromLatin1(row.after));
        if (row.refocus) m_rich->SetFocus();
        return;
    }
}

void frmPrintFarRes::cmdPageBack_Click() { printwindows::previewPageBack(myVsp()); }

void frmPrintFarRes::cmdPageForward_Click() { printwindows::previewPageForward(myVsp()); }

void frmPrintFarRes::cmdPreview_Click() {
    // A name that names no page text is not kept as the last form used.
    if (!workingPageNamed(QStringLiteral("it was not previewed"))) return;
    // Stored before the preview runs, so Last Form Used can bring the name back even if the
    // preview does not finish.
    SaveSetting(m_hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("LastDevPrintFormPF"),
                vbctl::valueText(control("cmbInforms")));
    m_hub.PrintSubs()->mnuPreviewClicked(0, false, this, myVsp(), nullptr);
    // Needs the page text that the preview has loaded, so it cannot come earlier; the caret is
    // then put back to the top.
    m_hub.MarkDevPrintCodes(m_rich, false);
    m_rich->setSelStart(0);
    // The panel is raised above the other controls when opened and would lie over the preview.
    control("Picture1")->hide();
}

void frmPrintFarRes::cmdHidePreview_Click() { printwindows::hidePreview(myVsp(), m_rich); }

// Redraws the edited text without leaving the place the developer is at. It does not load a page
// file first, as printFrontPage does, since that would replace the text just edited.
void frmPrintFarRes::cmdRefresh_Click() {
    // Caret and preview page are both noted before drawing and put back at the end, so the
    // developer sees the same page and goes on typing at the same spot.
    const qint32 caret = m_rich->SelStart();
    const QVariant page = getRequired(m_vsp, u"PreviewPage");
    // One control started, drawn on and ended: the job's control is the
    // screen's own.
    clsPrint* job = m_hub.PrintSubs();
    job->setvsP(myVsp());
    job->setMyPrintForm(this);
    {
        // The inner block ends the package defaults as soon as the document is finished, also when
        // a drawing step throws.
        const FarResPackageDefaults farBarFar(m_hub);
        callRequired(myVsp(), u"ZOrder");
        m_hub.setLoadedPage(QString());
        m_hub.PrinterInitialSettings(this);
        callRequired(myVsp(), u"StartDoc");
        QString pageName = box(QStringLiteral("chkFarResPicFill"))->checkState() == Qt::Checked
                               ? QStringLiteral("chkFarResPicFill")
                               : QString();
        m_hub.GetToPrint(this, pageName);
        callRequired(myVsp(), u"EndDoc");
    }
    letRequired(m_vsp, u"PreviewPage", page);
    m_rich->setSelStart(caret);
    m_rich->SetFocus();
}

void frmPrintFarRes::cmdSave_Click() {
    // The text is written back to the page it was loaded from: before a
    // preview has loaded one there is no page to write it to.
    if (m_pageFile.isEmpty()) {
        sayOnTheStrip(QStringLiteral("No page text is loaded yet: Preview the page first, then Save; nothing was saved."));
        return;
    }
    sayOnTheStrip(QString());
    // Save goes off once the text is written. After a failure it stays on, and the developer can
    // try again without changing the text.
    if (printwindows::savePageText(m_hub, m_rich, m_pageFile)) control("cmdSave")->setEnabled(false);
}

void frmPrintFarRes::cmdMenu_Click() {
    QWidget* panel = control("Picture1");
    // isHidden asks whether the panel itself was hidden, whereas isVisible would also be false
    // whenever a parent is not on the screen.
    if (!panel->isHidden()) {
        panel->hide();
        return;
    }
    panel->show();
    // The panel was created before the page frames and would otherwise open beneath them.
    panel->raise();
    panel->move(0, panel->y());
}

// Only fills in the name that cmdPreview_Click stored; the box is emptied if none was stored.
// Nothing is previewed until the developer asks for it.
void frmPrintFarRes::cmdLastForm_Click() {
    qobject_cast<QComboBox*>(control("cmbInforms"))
        ->setEditText(GetSetting(m_hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("LastDevPrintFormPF"),
                                 QString()));
}

void frmPrintFarRes::cmdStrip_Click() {
    QObject* vsp = myVsp();
    // The lines the control starts are recorded from the job's control:
    // the screen's own.
    m_hub.PrintSubs()->setvsP(vsp);
    m_hub.PrintSubs()->setMyPrintForm(this);
    // Font size, paper and margins are fixed here, so the line breaks found do not depend on what
    // an earlier job left set on the control.
    letRequired(vsp, u"FontSize", 10);
    letRequired(vsp, u"PaperSize", 1);
    for (const char16_t* margin : {u"MarginBottom", u"MarginLeft", u"MarginRight", u"MarginTop"})
        letRequired(vsp, QStringView(margin), 1440);
    m_hub.striphats(vsp, control("Text1"), m_rich);
}

void frmPrintFarRes::cmdCreateUnt_Click() { m_hub.CreateFormUntitledFile(this, QString()); }

void frmPrintFarRes::cmdDevPrint_Click() { callRequired(myVsp(), u"PrintDoc"); }

void frmPrintFarRes::cmdBrokerInfo_Click() {
    MsgBox(QStringLiteral("View User Info from Far/Bar Print Screen"), vbOKOnly, m_hub.MyAppTitle());
}

// Writes each page of the current preview as a picture, and then the line file, under the name in
// the forms list. The pages must have been previewed before, as nothing is drawn here.
void frmPrintFarRes::mnuSaveDoc_Click() {
    // A replacement control may be of another class and then has no pages to save; the command
    // ends with an error before any file is written.
    auto* doc = qobject_cast<PrintDocument*>(myVsp());
    if (!doc) raiseVb(vberr::ObjectNotSet);
    // A warning and not a bar: OK goes on with the current printer, and any other answer leaves
    // without writing.
    if (!doc->Device().contains(QLatin1String("2300"))) {
        const QString crlf = QStringLiteral("\r\n");
        if (MsgBox(QStringLiteral("Set printer to HP2300 PCL6.") + crlf + crlf +
                       QStringLiteral("Make sure file was saved, exit print screen, return to devPrint, Select 2300 "
                                      "printer, preview form and try again.") +
                       crlf + crlf + QStringLiteral("PROCEED?"),
                   vbExclamation + vbOKCancel, QStringLiteral("Select Correct Printer")) != vbOK)
            return;
    }
    const QString form = vbctl::valueText(control("cmbInforms"));
    // The forms list is editable: only a plain name makes files, and only
    // in the program folder.
    if (!farResPlainName(form)) raiseVb(52, QStringLiteral("Bad file name: ") + form);
    // For form "frmX" with three pages the files are "frmX0.svg", "frmX1.svg", "frmX2.svg" and
    // "frmX.lns", all in the program folder.
    const QString base = m_hub.ProgDir() + u'/' + form;
    MsgBox(base, vbOKOnly, QStringLiteral("MyPath"));
    const int pages = doc->PageCount();
    // Preview pages count from 1, while the page vector and the file names count from 0, hence the
    // n - 1 in both. With no pages the loop does nothing and the line file alone is written.
    for (int n = 1; n <= pages; ++n) {
        doc->setPreviewPage(n);
        // The first file that cannot be written ends the command.
        printdoc::savePagePicture(doc->document().pages[static_cast<std::size_t>(n - 1)],
                                  base + QString::number(n - 1) + QStringLiteral(".svg"));
    }
    // A line file that cannot be written is reported there, and the old
    // one stays.
    m_hub.SaveXoLines(base + QStringLiteral(".lns"));
}

void frmPrintFarRes::mnuLoadDoc_Click() {
    // The saved folder wins over the default user files folder. The file name is joined on without
    // a separator, so either value has to end in one.
    const QString folder = GetSetting(m_hub.MyAppTitle(), QStringLiteral("Preferences"),
                                      QStringLiteral("UserFilesDirectory"),
                                      QuillonMod::UserFilesFolder(m_hub.ProgPath()));
    callRequired(myVsp(), u"LoadDoc", {folder + QStringLiteral("DevExample.vpd")});
}

void frmPrintFarRes::mnuMarkDevCodes_Click() { m_hub.MarkDevPrintCodes(m_rich, false); }

}  // namespace brindle


#include "moc_frmPrintFarRes.cpp"
