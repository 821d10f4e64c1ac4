/*
 * Builds a developer window that loads a page file into a text box, lets it be edited and saved,
 * and draws it on a print document shown in a preview. The load methods tell the hub which kind of
 * page comes, switch the save buttons and fill m_rich; GetPrint_Click then has the hub draw
 * between StartDoc and EndDoc. m_workbenchFile is the shared choice of file: the options, the
 * forms list and LoadAdd1 write it, and the methods for pages other than the main contract and
 * standards load from and save to it. The methods that draw call updatePreviewNote afterwards.
 */
#include "host/print/frmPrint.h"

#include "host/fields/RichTextBox.h"
#include "host/hub/FormSubs.h"
#include "host/print/PrintWindowParts.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/resizer/FillScreen.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace brindle {
namespace {

// The main contract and the standards: loaded from one spelling, saved
// under another (the program folder's names ignore letter case).
const QString kWorkbenchFront = QStringLiteral("/MyFront.txt");
const QString kWorkbenchFrontSaved = QStringLiteral("/Myfront.Txt");
const QString kWorkbenchBack = QStringLiteral("/Myback.txt");
const QString kWorkbenchBackSaved = QStringLiteral("/Myback.Txt");

// The page-file options: the rider pages Add1 to Add7 on legal paper (Add1
// and Add2 only choose the paper; LoadAdd1 reads the file from the option
// set), the other pages on letter paper.
struct WorkbenchOption {
    // Becomes the button's object name. cmdAdd1_Click builds optAdd1 to optAdd7 from a number and
    // looks them up, so those names must keep their form.
    const char* name;
    const char* caption;
    int paperSize;
    const char* file;   // nullptr: the option chooses no file
};
const WorkbenchOption kWorkbenchOptions[] = {
    {"optAdd1", "Add1", 5, nullptr},           {"optAdd2", "Add2", 5, nullptr},
    {"optAdd3", "Add3", 5, "/myadd3.txt"},     {"optAdd4", "Add4", 5, "/myadd4.txt"},
    {"optAdd5", "Add5", 5, "/myadd5.txt"},     {"optAdd6", "Add6", 5, "/myadd6.txt"},
    {"optAdd7", "Add7", 5, "/myadd7.txt"},     {"optAsIs", "AsIS", 1, "/asis.txt"},
    {"optCCCL", "CCCL", 1, "/cccl.txt"},       {"optFirpta", "firpta", 1, "/firpta.txt"},
    {"optHOA", "Hoa", 1, "/hoa.txt"},          {"optInsul", "Insul", 1, "/insul.txt"},
    {"optLead", "Lead", 1, "/lead.txt"},       {"optSfla", "S. Fla", 1, "/sfla.txt"},
    {"optSingle", "single", 1, "/single.txt"}, {"optTransaction", "transaction", 1, "/transact.txt"},
    {"optTransition", "transition", 1, "/transit.txt"},
};

}  // namespace

frmPrint::frmPrint(FormSubs& hub, QWidget* parent) : QDialog(parent), m_hub(hub), m_vsp(new PrintDocument(this)) {
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Form1"));
    // The size used when the window is restored from maximised. The fixed positions below count on
    // it: the option group ends at 990 (10 + 980) across and 710 (620 + 90) down.
    resize(1000, 720);
    screen::keepFrameOnScreen(this);
    setWindowState(Qt::WindowMaximized);

    m_vsp->setObjectName(QStringLiteral("vsPrinter1"));
    m_vsp->setPreview(true);
    auto* view = new PrintPreview(m_vsp, this);
    view->setObjectName(QStringLiteral("vsPrinter1Preview"));
    view->setGeometry(10, 10, 560, 500);
    // An empty preview says how a page comes into it.
    m_previewNote = new QLabel(this);
    m_previewNote->setObjectName(QStringLiteral("lblPreviewNote"));
    m_previewNote->setWordWrap(true);
    m_previewNote->setStyleSheet(QStringLiteral("background: white; padding: 6px;"));
    m_previewNote->setGeometry(30, 60, 520, 70);
    m_rich = printwindows::place<RichTextBox>(this, "RichTextBox1", 580, 10, 410, 500);
    // Tab goes on to the next control, as in the window's other boxes.
    m_rich->setTabChangesFocus(true);
    vbctl::declareBoxKind(m_rich, vbctl::BoxKind::Text);
    // Receives the stripped text; outside the visible area.
    auto* stripped = printwindows::place<RichTextBox>(this, "Text1", 20000, 10, 300, 100);
    vbctl::declareBoxKind(stripped, vbctl::BoxKind::Text);
    stripped->hide();

    // A page file's name, typed or chosen.
    auto* forms = printwindows::place<QComboBox>(this, "cboFormsList", 10, 520, 180, 24);
    forms->setEditable(true);
    vbctl::declareBoxKind(forms, vbctl::BoxKind::Text);
    // Both the box and its edit field are watched, so the focus leaving either one reaches
    // eventFilter.
    forms->installEventFilter(this);
    forms->lineEdit()->installEventFilter(this);
    // ComputeHW's answers, in twips: shown, not typed.
    for (const auto& [name, x] : {std::pair{"txtHeight", 200}, std::pair{"txtWidth", 290}})
        printwindows::place<QLineEdit>(this, name, x, 520, 80, 24)->setReadOnly(true);
    printwindows::place<QCheckBox>(this, "changer", 380, 520, 100, 24)->setText(QStringLiteral("changer"));

    // The entries with nullptr get their click connected further down, because they call the hub,
    // the document or close() rather than a click method of this class.
    printwindows::placeButtons<frmPrint>(this, this, {
        {"cmdLoadBinaryAndDisplay", "Load Main", &frmPrint::cmdLoadBinaryAndDisplay_Click},
        {"cmdLoadStandards", "load stds", &frmPrint::cmdLoadStandards_Click},
        {"cmdAdd1", "LoadAdd1", &frmPrint::cmdAdd1_Click},
        {"cmdLoadFromCbo", "Load CBO", &frmPrint::cmdLoadFromCbo_Click},
        {"cmdSaveRtfToFile", "Save Main", &frmPrint::cmdSaveRtfToFile_Click},
        {"cmdSaveStandards", "save stds", &frmPrint::cmdSaveStandards_Click},
        {"cmdSaveAdd1", "save add1", &frmPrint::cmdSaveAdd1_Click},
        {"GetPrint", "GetPrint", &frmPrint::GetPrint_Click},
        {"Command2", "print", nullptr},
        {"Command1", "preview", &frmPrint::updatePreviewNote},
        {"Command3", "savetoonebin", nullptr},
        {"Command4", "convert prnt files", nullptr},
        {"Command7", "strip", &frmPrint::Command7_Click},
        {"cmdBack", "Page Back", nullptr},
        {"cmdForward", "Page Fwd", nullptr},
        {"cmdComputePage", "ComputeHW", &frmPrint::cmdComputePage_Click},
        {"cmdPrintSetup", "setup", &frmPrint::cmdPrintSetup_Click},
        {"cmdClose", "Close", nullptr},
    }, {10, 554, 104, 28}, 9, {110, 32});
    // A way out besides Escape and the close box, which a maximised window
    // may keep out of sight.
    connect(qobject_cast<QPushButton*>(control("cmdClose")), &QPushButton::clicked, this, [this] { close(); });
    connect(qobject_cast<QPushButton*>(control("Command2")), &QPushButton::clicked, this,
            [this] { printwindows::guarded([this] { m_vsp->PrintDoc(); }); });
    connect(qobject_cast<QPushButton*>(control("Command3")), &QPushButton::clicked, this,
            [this] { m_hub.SavePrintFilesToOneBin(); });
    connect(qobject_cast<QPushButton*>(control("Command4")), &QPushButton::clicked, this,
            [this] { m_hub.ConvertPrintFiles(); });
    connect(qobject_cast<QPushButton*>(control("cmdBack")), &QPushButton::clicked, this,
            [this] { printwindows::guarded([this] { printwindows::previewPageBack(m_vsp); }); });
    connect(qobject_cast<QPushButton*>(control("cmdForward")), &QPushButton::clicked, this,
            [this] { printwindows::guarded([this] { printwindows::previewPageForward(m_vsp); }); });
    // No standards are loaded yet. Load stds and Load CBO turn this button on.
    control("cmdSaveStandards")->setEnabled(false);

    auto* pages = printwindows::place<QGroupBox>(this, "fraPages", 10, 620, 980, 90);
    int i = 0;
    for (const WorkbenchOption& o : kWorkbenchOptions) {
        // Nine options to a row, 108 pixels apart, rows 30 apart. The eleventh (i = 10) lands in
        // column 1 of row 1: x = 10 + 108 = 118, y = 18 + 30 = 48.
        auto* option = printwindows::place<QRadioButton>(pages, o.name, 10 + 108 * (i % 9), 18 + 30 * (i / 9), 104, 24);
        option->setText(QString::fromLatin1(o.caption));
        const int size = o.paperSize;
        const QString file = o.file ? QString::fromLatin1(o.file) : QString();
        // toggled fires both for the option going off and for the one coming on; testing on keeps
        // it to one choice per change. Size and file are captured by value because they are locals
        // of this loop pass.
        connect(option, &QRadioButton::toggled, this, [this, size, file](bool on) {
            if (on) printwindows::guarded([this, size, file] { chooseFile(size, file); });
        });
        ++i;
    }
    {
        // Add1 is set when the window opens; that is no click.
        auto* add1 = qobject_cast<QRadioButton*>(control("optAdd1"));
        // Without the blocker the toggled handler would run chooseFile here and set the paper
        // size. m_workbenchFile stays empty until the user chooses; LoadAdd1 still finds Add1,
        // since it reads the button's state and not the signal.
        const QSignalBlocker quiet(add1);
        add1->setChecked(true);
    }

    // With "changer" ticked, each change of the text rebuilds the whole plain-text document. The
    // note is refreshed in either case.
    connect(m_rich, &RichTextBox::Change, this, [this] {
        if (qobject_cast<QCheckBox*>(control("changer"))->isChecked())
            printwindows::guarded([this] { showPlainText(); });
        updatePreviewNote();
    });
    updatePreviewNote();

    m_hub.LoadPrintForm();
    for (const char* file : {"/myfront.txt", "/myback.txt", "/myadd1.txt", "/myadd2.txt", "/myadd3.txt",
                             "/myadd4.txt", "/myadd5.txt", "/myadd6.txt", "/myadd7.txt"})
        forms->addItem(QString::fromLatin1(file));
    // The first item added to an empty combo box becomes current and would stand in the edit
    // field, so the field is cleared after filling.
    forms->setEditText(QString());
}

frmPrint::~frmPrint() = default;

QObject* frmPrint::richTextBox() const { return m_rich; }
QObject* frmPrint::printControl() const { return m_vsp; }

// Finds a control by the object name it was placed under. Callers use the result without a null
// test, so a name passed here must match one placed in the constructor.
QWidget* frmPrint::control(const char* name) const { return vbctl::findControl(this, QString::fromLatin1(name)); }

void frmPrint::Preprocess(const QVariant& PrintTime) { Q_UNUSED(PrintTime); }

// The filter sits just on the forms list and its edit field, so a FocusOut seen here comes from
// one of them. It only takes the text and passes the event on, which leaves the focus handling to
// Qt.
bool frmPrint::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the forms list takes its text as the page file.
    if (event->type() == QEvent::FocusOut) m_workbenchFile = vbctl::valueText(control("cboFormsList"));
    return QDialog::eventFilter(watched, event);
}

void frmPrint::paperSize(int size) { m_vsp->setPaperSize(size); }

void frmPrint::chooseFile(int size, const QString& file) {
    paperSize(size);
    // Add1 and Add2 pass no file: they change the paper, and the earlier choice of file stays
    // until LoadAdd1 reads the options.
    if (!file.isEmpty()) m_workbenchFile = file;
}

// The file name brings its own leading "/", as ProgDir is joined to it directly. A font size of 0
// leaves the box's font as it is; the main contract and the standards ask for 10.
void frmPrint::loadPage(const QString& file, int fontSize) {
    m_hub.LoadRtfFromBin(m_rich, m_hub.ProgDir() + file);
    if (fontSize > 0) {
        QFont font = m_rich->font();
        font.setPointSize(fontSize);
        m_rich->setFont(font);
    }
}

// The target comes from the button pressed, not from what the box was loaded with. That is why the
// load methods switch the save buttons.
void frmPrint::savePage(const QString& file) { m_hub.SaveRtfToBin(m_rich, m_hub.ProgDir() + file); }

void frmPrint::cmdLoadBinaryAndDisplay_Click() {
    paperSize(5);
    m_hub.setLoadedPage(QStringLiteral("front"));
    // The box is about to hold the main contract, so its own save button goes on and the two that
    // write other files go off.
    control("cmdSaveStandards")->setEnabled(false);
    control("cmdSaveRtfToFile")->setEnabled(true);
    control("cmdSaveAdd1")->setEnabled(false);
    loadPage(kWorkbenchFront, 10);
}

void frmPrint::cmdLoadStandards_Click() {
    paperSize(5);
    m_hub.setLoadedPage(QStringLiteral("back"));
    control("cmdSaveStandards")->setEnabled(true);
    control("cmdSaveAdd1")->setEnabled(false);
    loadPage(kWorkbenchBack, 10);
}

void frmPrint::cmdAdd1_Click() {
    m_hub.setLoadedPage(QString());
    // The options share one group box and exclude each other, so at most one of the seven matches:
    // Add3 gives "/myadd3.txt". With an option such as Lead ticked none matches, and the file
    // already chosen is loaded.
    for (int n = 1; n <= 7; ++n) {
        if (qobject_cast<QRadioButton*>(vbctl::findControl(this, QStringLiteral("optAdd%1").arg(n)))->isChecked())
            m_workbenchFile = QStringLiteral("/myadd%1.txt").arg(n);
    }
    control("cmdSaveRtfToFile")->setEnabled(false);
    control("cmdSaveStandards")->setEnabled(false);
    control("cmdSaveAdd1")->setEnabled(true);
    loadPage(m_workbenchFile, 0);
}

void frmPrint::cmdLoadFromCbo_Click() {
    paperSize(1);
    m_hub.setLoadedPage(QString());
    control("cmdSaveStandards")->setEnabled(true);
    control("cmdSaveAdd1")->setEnabled(true);
    loadPage(m_workbenchFile, 0);
}

void frmPrint::cmdSaveRtfToFile_Click() { savePage(kWorkbenchFrontSaved); }

void frmPrint::cmdSaveStandards_Click() { savePage(kWorkbenchBackSaved); }

void frmPrint::cmdSaveAdd1_Click() { savePage(m_workbenchFile); }

void frmPrint::GetPrint_Click() {
    // Letter case is ignored because the forms list spells the name "/myfront.txt". For another
    // file the page kind set by the last load button stays in force.
    if (m_workbenchFile.compare(QLatin1String("/MYFRONT.txt"), Qt::CaseInsensitive) == 0)
        m_hub.setLoadedPage(QStringLiteral("front"));
    // The settings are applied before StartDoc opens the document; the hub then draws the page
    // text into it, and EndDoc closes it before the note asks for the page count.
    m_hub.PrinterInitialSettings(this);
    m_vsp->StartDoc();
    QString page;
    m_hub.GetToPrint(this, page);
    m_vsp->EndDoc();
    updatePreviewNote();
    control("cmdAdd1")->setFocus();
}

void frmPrint::Command7_Click() {
    m_hub.striphats(m_vsp, control("Text1"), m_rich);
    updatePreviewNote();
}

// isHidden asks whether the label itself was hidden, not whether it is on screen, so the note is
// reported even before the window is shown.
QString frmPrint::previewNote() const { return m_previewNote->isHidden() ? QString() : m_previewNote->text(); }

void frmPrint::updatePreviewNote() {
    // "Page 0 of 0" alone leaves a developer guessing why the text typed
    // does not show: the preview shows pages the buttons draw.
    const bool empty = m_vsp->PageCount() == 0;
    m_previewNote->setText(empty ? QStringLiteral("No page to show yet. GetPrint prints the page text through its "
                                                  "markup; tick \"changer\" to see the plain text as you type it.")
                                 : QString());
    m_previewNote->setVisible(empty);
    // The label and the preview are siblings that overlap; raising the label keeps it on top.
    if (empty) m_previewNote->raise();
}

void frmPrint::cmdComputePage_Click() {
    paperSize(5);
    // The paper is set to legal first, so both measures belong to that paper and not to the last
    // page loaded.
    vbctl::setValueText(control("txtHeight"), QString::number(m_vsp->PageHeight()));
    vbctl::setValueText(control("txtWidth"), QString::number(m_vsp->PageWidth()));
}

// Called by name, so this window needs no knowledge of the main form's type, but renaming that
// method there would break this button without a compile error.
void frmPrint::cmdPrintSetup_Click() { callRequired(m_hub.fMainForm(), u"mnuFilePageSetup_Click"); }

void frmPrint::showPlainText() {
    m_vsp->StartDoc();
    paperSize(5);
    // The margins are set by property name, so a misspelt name shows up only when this runs. With
    // all four at 0, the left indent below is what holds the text off the edge.
    for (const char16_t* margin : {u"MarginLeft", u"MarginRight", u"MarginTop", u"MarginBottom"})
        letRequired(m_vsp, QStringView(margin), 0);
    m_vsp->setIndentLeft(340);
    m_vsp->setFontSize(7.12);
    m_vsp->setText(m_rich->Text());
    m_vsp->EndDoc();
    updatePreviewNote();
}

}  // namespace brindle

#include "moc_frmPrint.cpp"
