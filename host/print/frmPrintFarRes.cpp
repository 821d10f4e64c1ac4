#include "host/print/frmPrintFarRes.h"

#include "host/fields/RichTextBox.h"
#include "host/forms/FormSwitch.h"
#include "host/hub/FormSubs.h"
#include "host/print/PrintWindowParts.h"
#include "host/print/PriorFarPages.h"
#include "host/print/clsPrint.h"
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

// A failure inside a button or menu handler must not leave the Qt slot:
// it is shown and the window stays.
void farResGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(f.description + QStringLiteral(" Error Number: ") + QString::number(f.number), vbExclamation,
               QStringLiteral("Error"));
    }
}

QCheckBox* farResBox(QWidget* parent, const priorfar::PageBox& page, int x, int y, int w) {
    auto* box = printwindows::place<QCheckBox>(parent, page.name, x, y, w, 20);
    box->setText(QString::fromLatin1(page.caption));
    box->setProperty("Tag", QString::number(page.paper));
    box->setVisible(page.visible);
    box->setEnabled(page.enabled);
    return box;
}

QCheckBox* farResOption(QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
    auto* box = printwindows::place<QCheckBox>(parent, name, x, y, w, 20);
    box->setText(caption);
    return box;
}

}  // namespace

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
    menus->addMenu(nullptr, QStringLiteral("mnuFormat"), QStringLiteral("Format"), false);
    printwindows::addPrintMenus(menus);
    menus->addCommand(nullptr, QStringLiteral("mnuSaveDoc"), QStringLiteral("Save Doc"), false);
    menus->addCommand(nullptr, QStringLiteral("mnuLoadDoc"), QStringLiteral("Load Doc"), false);
    printwindows::addPdfMenu(menus);
    connect(menus, &MenuModel::Click, this, [this](MenuEntry* item) {
        const QString name = item->Name();
        auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        if (is("mnuEdit"))
            farResGuarded([this] { m_menu.MenuFindVisible(this); });
        else if (is("mnuFind"))
            farResGuarded([this, item] { m_menu.MenuFindClicked(item->Index(), this); });
        else if (is("mnuPreview"))
            farResGuarded([this, item] { mnuPreview_Click(static_cast<qint16>(item->Index())); });
        else if (is("mnuHistory"))
            farResGuarded([this] { mnuHistory_Click(); });
        else if (is("mnuSelectPrinter"))
            mnuSelectPrinter_Click();
        else if (is("mnuCreatePdf"))
            mnuCreatePdf_Click();
        else if (is("mnuViewPdf"))
            mnuViewPdf_Click();
        else if (is("mnuViewPdfAll"))
            mnuViewPdfAll_Click();
    });

    // The developer panel comes first in the design order: its working-file
    // box is the first box PrintCheck meets.
    auto* panel = printwindows::place<QGroupBox>(this, "Picture1", 420, 470, 410, 60);
    panel->hide();
    std::size_t next = 0;
    const auto& pages = priorfar::pageBoxes();
    farResBox(panel, pages[next++], 10, 8, 250);
    printwindows::place<QComboBox>(panel, "cmbInforms", 270, 6, 130, 24);

    // Main contract: the letter set and, in the same places, the legal set.
    auto* main = printwindows::place<QGroupBox>(this, "fraFarMain", 10, 30, 400, 190);
    main->setTitle(kFarResLetterFrame);
    for (int row = 0; next < pages.size() && pages[next].frame == PageFrame::MainContract; ++next, ++row) {
        const int inSet = pages[next].paper == 5 ? row - 6 : row;
        farResBox(main, pages[next], 10, 22 + 22 * inSet, 120);
    }
    farResOption(main, "chkNumberLines", QStringLiteral("Number Lines"), 150, 22, 150);
    for (int i = 0; i < 2; ++i) {
        auto* option = printwindows::place<QRadioButton>(main, "optPaperSize", 150, 50 + 24 * i, 120, 20);
        option->setProperty("Index", i);
        option->setText(i == 0 ? QStringLiteral("Letter") : QStringLiteral("Legal"));
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) farResGuarded([this] { paperSizeClicked(); });
        });
    }
    printwindows::placeButton(main, "cmdSelectAllMain", QStringLiteral("Select All"), {150, 110, 110, 28},
                              [this] { farResGuarded([this] { cmdSelectAllMain_Click(); }); });

    // The combined rider pages with their numbering boxes.
    auto* comp = printwindows::place<QGroupBox>(this, "fraFarCompRider", 10, 230, 400, 330);
    comp->setTitle(QStringLiteral("FARA-7 7/03  *** NOT CURRENT VERSION ***"));
    for (int row = 0; next < pages.size() && pages[next].frame == PageFrame::RiderPages; ++next, ++row)
        farResBox(comp, pages[next], 10, 22 + 22 * (row % 8), 380);
    for (int slot = 1; slot <= 8; ++slot) {
        auto* page = printwindows::place<QLineEdit>(comp, "", 360, 22 + 22 * (slot - 1), 30, 20);
        page->setObjectName(QStringLiteral("txtPnRider%1").arg(slot));
        page->hide();
        auto* addendum = printwindows::place<QLineEdit>(comp, "txtAddNo", 320, 22 + 22 * (slot - 1), 30, 20);
        addendum->setProperty("Index", slot);
        addendum->hide();
    }
    printwindows::place<QLineEdit>(comp, "txtTotalPages", 320, 200, 30, 20)->hide();
    farResOption(comp, "chkPrintPageNos", QStringLiteral("Print page #'s"), 10, 206, 150)->setChecked(true);
    printwindows::place<QLabel>(comp, "lblAddendumNo", 10, 234, 380, 40)
        ->setText(QStringLiteral("Addendum No. (If omitted, each page will generate a new addendum number:"));
    printwindows::place<QLineEdit>(comp, "txtAddendumNo", 10, 278, 60, 22);

    // The individual riders, two columns.
    auto* riders = printwindows::place<QGroupBox>(this, "fraFarIndivRiders", 420, 30, 410, 300);
    riders->setTitle(QStringLiteral("FARA-7 Indiv. Riders - NOT CURRENT"));
    for (int i = 0; next < pages.size() && pages[next].frame == PageFrame::IndividualRiders; ++next, ++i) {
        QCheckBox* rider = farResBox(riders, pages[next], 10 + 200 * (i / 12), 22 + 22 * (i % 12), 190);
        if (rider->objectName() == QLatin1String("chkInsul")) rider->move(-20000, 22);
    }

    auto* misc = printwindows::place<QGroupBox>(this, "Frame1", 420, 340, 410, 120);
    misc->setTitle(QStringLiteral("Miscellaneous"));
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
    auto* copies = printwindows::place<QComboBox>(this, "cmbNumberOfCopies", 400, 564, 60, 24);
    for (const char* n : {"1", "2", "3", "4", "5", "6", "10", "20", "30", "40", "50"})
        copies->addItem(QString::fromLatin1(n));
    farResOption(this, "chkCollate", QStringLiteral("    Collate"), 470, 566, 120)->setChecked(true);

    printwindows::placeButton(this, "cmdPrint", QStringLiteral("Print"), {10, 598, 120, 30},
                              [this] { farResGuarded([this] { DoPrint(); }); })
        ->setDefault(true);
    printwindows::placeButton(this, "cmdPrintPreview", QStringLiteral("Print Preview"), {140, 598, 120, 30},
                              [this] { farResGuarded([this] { cmdPrintPreview_Click(); }); });
    printwindows::placeButton(this, "cmdSelectNone", QStringLiteral("Select None"), {270, 598, 120, 30},
                              [this] { farResGuarded([this] { cmdSelectNone_Click(); }); });
    printwindows::placeButton(this, "cmdCancel", QStringLiteral("Close"), {710, 598, 120, 30},
                              [this] { cmdCancel_Click(); });

    // The page-text box and the pictures, parked outside the window; the
    // developer strip with its Save button, hidden.
    m_rich = printwindows::addPageTextBox(this);
    auto* strip = printwindows::place<QGroupBox>(this, "fraDevPrint", 420, 540, 410, 50);
    strip->hide();
    printwindows::place<QPushButton>(strip, "cmdSave", 10, 14, 100, 28)->setText(QStringLiteral("Save"));

    m_vsp->setObjectName(QStringLiteral("vsPrinter1"));
    m_pdf->setObjectName(QStringLiteral("VsPDF"));
    m_vsp->setPreview(false);
    connect(m_vsp, &PrintDocument::lineStarted, this, [this] { m_hub.GenNewLines(); });
    auto* view = new PrintPreview(m_vsp, this);
    view->setObjectName(QStringLiteral("vsPrinter1Preview"));
    m_vsp->setVisible(false);

    // Every page box's click (also from code) re-evaluates Print.
    for (const priorfar::PageBox& page : pages) {
        if (page.name == QLatin1String("chkWorkingFileInforms")) continue;
        connect(box(QString::fromLatin1(page.name)), &QCheckBox::stateChanged, this, [this] { PrintCheck(); });
    }
    QCheckBox* numberLines = box(QStringLiteral("chkNumberLines"));
    connect(numberLines, &QCheckBox::stateChanged, this, [this, numberLines] {
        if (m_preparing) return;
        const bool on = numberLines->checkState() == Qt::Checked;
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

    m_design.record(this);
}

frmPrintFarRes::~frmPrintFarRes() = default;

QObject* frmPrintFarRes::richTextBox() const { return m_rich; }
QObject* frmPrintFarRes::printControl() const { return m_vsp; }
QObject* frmPrintFarRes::myVsp() const { return m_replacement ? m_replacement.data() : m_vsp; }
QObject* frmPrintFarRes::pdfWriter() const { return m_pdf; }

QCheckBox* frmPrintFarRes::box(const QString& name) const {
    return qobject_cast<QCheckBox*>(vbctl::findControl(this, name));
}

QWidget* frmPrintFarRes::control(const char* name) const {
    return vbctl::findControl(this, QString::fromLatin1(name));
}

void frmPrintFarRes::loadStep() {
    // The window as it was designed, as a fresh load has it: no bold marks
    // of an earlier transaction.
    m_design.restore();
    m_pageFile.clear();
    m_legalPaper = false;
    m_documentStarted = false;
}

void frmPrintFarRes::markRidersInUse() {
    QWidget* riderForm = m_hub.FormFromString(kFarResRiderForm);
    m_hub.ShowUseTabIndex(kFarResRiderForm, riderForm);
}

void frmPrintFarRes::Preprocess() {
    loadStep();
    if (!m_picFill) markRidersInUse();
    if (QWidget* shown = qobject_cast<QWidget*>(myVsp())) shown->hide();
    m_vsp->setVisible(false);
    if (!m_hub.IsExe()) m_menu.PreProcessMenu(this);
    m_formActivated = false;
    {
        // Restoring the transaction's ticks is no user's click: the
        // line-number and page-number settings stay the user's.
        m_preparing = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_preparing};
        m_hub.LoadControlsFromCol(this);
    }
    m_legalPaper = GetSetting(m_hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("FarResPaperSize"),
                              QStringLiteral("FALSE")) != QLatin1String("FALSE");
    auto* letter = qobject_cast<QRadioButton*>(vbctl::findControl(this, QStringLiteral("optPaperSize"), QStringLiteral("0")));
    auto* legal = qobject_cast<QRadioButton*>(vbctl::findControl(this, QStringLiteral("optPaperSize"), QStringLiteral("1")));
    {
        // The option's click runs only on a change: a fresh window must
        // hide the other size's boxes whatever was chosen.
        const QSignalBlocker quietLetter(letter), quietLegal(legal);
        letter->setChecked(!m_legalPaper);
        legal->setChecked(m_legalPaper);
    }
    paperSizeClicked();
    const QString pageNos =
        GetSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("PrintPageNos"), QStringLiteral("1"));
    {
        m_preparing = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_preparing};
        vbctl::setCheckValue(box(QStringLiteral("chkPrintPageNos")), vb::CInt(vb::Val(pageNos)));
    }
    vbctl::setValueText(control("cmbNumberOfCopies"), QStringLiteral("1"));
    box(QStringLiteral("chkFara5Page2"))->setCheckState(Qt::Unchecked);
}

void frmPrintFarRes::Preprocess(const QVariant& PrintTime) {
    Q_UNUSED(PrintTime);
    Preprocess();
}

void frmPrintFarRes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    farResGuarded([this] { Form_Activate(); });
}

void frmPrintFarRes::Form_Activate() {
    m_formActivated = true;
    const QString numbering =
        GetSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("LineNumbering"), QStringLiteral("0"));
    box(QStringLiteral("chkNumberLines"))->setCheckState(vb::Val(numbering) == 1.0 ? Qt::Checked : Qt::Unchecked);
    control("cmdSave")->setEnabled(false);
    m_hub.LoadPrintForm();
    PrintCheck();
    MenuModel* menus = MenuModel::of(this);
    if (m_hub.IsExe()) {
        menus->entry(QStringLiteral("mnuLoadDoc"))->setVisible(false);
        menus->entry(QStringLiteral("mnuSaveDoc"))->setVisible(false);
        menus->entry(QStringLiteral("mnuFormat"))->setVisible(false);
        menus->element(QStringLiteral("mnuEdit"), 0)->setVisible(false);
        for (const char* name : {"Picture1", "RichTextBox1", "fraDevPrint"}) control(name)->hide();
    }
}

void frmPrintFarRes::paperSizeClicked() {
    for (const QString& name : priorfar::legalRiderPages()) {
        box(name)->hide();
        box(name)->setCheckState(Qt::Unchecked);
    }
    m_legalPaper = vbctl::valueText(vbctl::findControl(this, QStringLiteral("optPaperSize"), QStringLiteral("0"))) !=
                   QLatin1String("True");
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
        for (const QString& name : priorfar::letterMainPages()) box(name)->setCheckState(Qt::Unchecked);
    } else {
        frame->setTitle(kFarResLetterFrame);
        for (const QString& name : priorfar::legalMainPages() + priorfar::legalRiderPages())
            box(name)->setCheckState(Qt::Unchecked);
    }
    if (!m_formActivated) return;
    for (QWidget* c : vbctl::formControls(this)) {
        if (!qobject_cast<QCheckBox*>(c)) continue;
        QFont font = c->font();
        font.setBold(false);
        c->setFont(font);
    }
    markRidersInUse();
}

void frmPrintFarRes::Underliner(int MyTabIndex) {
    for (const QString& name : priorfar::boldBoxes(MyTabIndex)) {
        QCheckBox* rider = box(name);
        QFont font = rider->font();
        font.setBold(true);
        rider->setFont(font);
    }
}

void frmPrintFarRes::PrintCheck() {
    QCheckBox* first = nullptr;
    for (QWidget* c : vbctl::formControls(this)) {
        auto* page = qobject_cast<QCheckBox*>(c);
        if (!page) continue;
        const QString name = c->objectName();
        if (name.contains(QLatin1String("chkPrintPageNos")) || name.contains(QLatin1String("Collate")) ||
            name.contains(QLatin1String("chkNumberLines")))
            continue;
        if (page->checkState() == Qt::Checked) {
            first = page;
            break;
        }
    }
    control("cmdPrint")->setEnabled(first);
    control("cmdPrintPreview")->setEnabled(first);
    if (first && !m_hub.IsExe() && first->objectName() != QLatin1String("chkWorkingFileInforms"))
        box(QStringLiteral("chkWorkingFileInforms"))->setCheckState(Qt::Unchecked);
}

void frmPrintFarRes::numberRiderPages() {
    const bool letter =
        vbctl::valueText(vbctl::findControl(this, QStringLiteral("optPaperSize"), QStringLiteral("0"))) ==
        QLatin1String("True");
    const QStringList slotBoxes = priorfar::riderSlots(!letter);
    std::vector<bool> ticked;
    for (const QString& name : slotBoxes) ticked.push_back(box(name)->checkState() == Qt::Checked);
    const bool pageNumbers = box(QStringLiteral("chkPrintPageNos"))->checkState() == Qt::Checked;
    const auto numbers =
        priorfar::riderNumbers(ticked, pageNumbers, vbctl::valueText(control("txtAddendumNo")));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const QString slot = QString::number(i + 1);
        vbctl::setValueText(vbctl::findControl(this, QStringLiteral("txtPnRider") + slot), numbers[i].page);
        vbctl::setValueText(vbctl::findControl(this, QStringLiteral("txtAddNo"), slot), numbers[i].addendum);
    }
}

void frmPrintFarRes::printFrontPage() {
    if (box(QStringLiteral("chkFront"))->checkState() != Qt::Checked) return;
    QObject* job = objectOf(getRequired(m_hub.PrintSubs(), u"vsP"));
    if (!job) raiseVb(vberr::ObjectNotSet);
    m_hub.setLoadedPage(QStringLiteral("front"));
    m_pageFile = QStringLiteral("/PrtFarRM.txt");
    // The page text first: a page that cannot be read prints no sheet
    // rather than the page before it.
    letRequired(m_rich, u"Text", QString());
    if (!m_hub.LoadRtfFromBin(m_rich, m_hub.ProgDir() + m_pageFile)) return;
    letRequired(job, u"PaperSize", 1);
    callRequired(job, m_documentStarted ? u"NewPage" : u"StartDoc");
    m_documentStarted = true;
    QString name = QStringLiteral("PrtFarRM.txt");
    m_hub.GetToPrint(this, name);
    m_hub.PrinterInitialSettings(this);
}

void frmPrintFarRes::PrintVsp(bool& NewPageTest) {
    // The package-mode printing defaults hold for the pass only, whatever
    // way it ends.
    struct FarBarFarOn {
        FormSubs& hub;
        bool was;
        ~FarBarFarOn() { hub.setFarBarFar(was); }
    } farBarFar{m_hub, m_hub.FarBarFar()};
    m_hub.setFarBarFar(true);
    m_hub.PrinterInitialSettings(this);
    m_documentStarted = NewPageTest;
    numberRiderPages();
    vbctl::setValueText(control("txtTotalPages"), QString());
    m_hub.PrintSubs()->SavePrintForm();
    printFrontPage();
    for (const QString& name : priorfar::printOrder())
        m_hub.PrintSubs()->PrintAForm(box(name), m_pageFile, m_documentStarted, false);
}

void frmPrintFarRes::PrintVsp() {
    bool newPage = false;
    PrintVsp(newPage);
}

void frmPrintFarRes::DoPrint() {
    clsPrint* job = m_hub.PrintSubs();
    job->setvsP(m_vsp);
    job->setMyPrintForm(this);
    job->DoPrint();
}

void frmPrintFarRes::mnuPreview_Click(qint16 Index) {
    m_hub.PrintSubs()->mnuPreviewClicked(Index, true, this, myVsp(), nullptr);
}

void frmPrintFarRes::cmdSelectNone_Click() {
    for (QWidget* c : vbctl::formControls(this)) {
        auto* page = qobject_cast<QCheckBox*>(c);
        if (!page || c->objectName().contains(QLatin1String("chkPrintPageNos")) ||
            c->objectName().contains(QLatin1String("Collate")))
            continue;
        page->setCheckState(Qt::Unchecked);
    }
}

void frmPrintFarRes::cmdSelectAllMain_Click() {
    for (const QString& name : m_legalPaper ? priorfar::legalMainPages() : priorfar::letterMainPages())
        box(name)->setCheckState(Qt::Checked);
}

void frmPrintFarRes::cmdCancel_Click() {
    Hourglass hourglass;
    reject();
}

void frmPrintFarRes::cmdPrintLeadPamphlet_Click() {
    formswitch::openProgramPdf(m_hub.ProgDir(), QStringLiteral("leadpdfe.pdf"));
}

void frmPrintFarRes::cmdEnergy_Click() {
    if (GetSetting(m_hub.MyAppTitle(), QStringLiteral("Preferences"), QStringLiteral("Path"), QString()).isEmpty()) {
        MsgBox(QStringLiteral("Unable to load energy brochure in PDF format. Check Corvane's web site for more "
                              "information. Error Number: 0 Line 0"),
               vbExclamation, QStringLiteral("Error loading PDF file."));
        return;
    }
    formswitch::openProgramPdf(m_hub.ProgDir(), QStringLiteral("Energy.pdf"));
}

void frmPrintFarRes::reject() {
    if (printwindows::closingSavesPaper(m_hub, QStringLiteral("FarResPaperSize"), m_legalPaper)) QDialog::reject();
}

void frmPrintFarRes::mnuHistory_Click() {
    qint16 item = 0;
    m_hub.ClickMenuToolsSubMenu(item, this);
}

void frmPrintFarRes::mnuSelectPrinter_Click() {
    farResGuarded([this] { m_vsp->PrintDialog(0); });
}

void frmPrintFarRes::mnuCreatePdf_Click() { printwindows::createPdf(m_hub, this, m_vsp, 0); }

void frmPrintFarRes::mnuViewPdf_Click() { printwindows::viewPdf(m_hub, this, 10); }

void frmPrintFarRes::mnuViewPdfAll_Click() { printwindows::viewPdfAll(m_hub, this, 1); }

}  // namespace brindle

#include "moc_frmPrintFarRes.cpp"
