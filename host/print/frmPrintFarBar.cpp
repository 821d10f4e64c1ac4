/*
 * Builds the print dialog of a contract and its riders and prints the ticked pages. One table,
 * kFb5Pages, drives the layout, the Print button, the selection buttons and the printing order.
 * Preprocess must run before the window is shown: it restores the controls as built, loads stored
 * choices and underlines the pages in use; Form_Activate then lets clicks on the notices ask for a
 * firm name. cmdPrint_Click stores the choices and runs one or more passes, each loading page
 * after page into m_rich for the hub to draw on m_vsp.
 */
#include "host/print/frmPrintFarBar.h"

#include "host/commands/PdfExport.h"
#include "host/fields/RichTextBox.h"
#include "host/hub/FormSubs.h"
#include "host/print/PrintWindowParts.h"
#include "host/print/PrintingControls.h"
#include "host/print/RidersInUse.h"
#include "host/print/clsPrint.h"
#include "platform/controls/KeptText.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/WrappingCheck.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace brindle {
namespace {

// The pages in printing order: box, caption, frame, legal paper, page file
// of the program folder and the page kind the interpreter lays out.
struct Fb5Page {
    // The check box's object name. The helpers below, the layout exceptions and the selection
    // buttons recognise pages by it, so renaming a box means changing them too.
    const char* box;
    const char* caption;
    const char* frame;
    // Chooses paper size 5 (legal) or 1 (letter) in printPass.
    bool legal;
    // Without a leading "/", which printPass adds.
    const char* file;
    const char* loadedPage;
};
// Keep the legal pages ahead of the letter pages: after the first sheet printPass switches the
// paper to letter but not back to legal.
constexpr Fb5Page kFb5Pages[] = {
    {"chkFront", "Front of Main Contract", "fraBarForms", true, "MyFront.Txt", "front"},
    {"chkBack", "Standards on Back", "fraBarForms", true, "Myback.Txt", "back"},
    {"chkRider1", "Rider Page 1 (Condo page1)", "fraCompRider", true, "Myadd1.Txt", ""},
    {"chkRider2", "RiderPage 2 (Condo Page 2)", "fraCompRider", true, "Myadd2.Txt", ""},
    {"chkRider3", "Rider Page 3 (VA/FHA)", "fraCompRider", true, "Myadd3.Txt", ""},
    {"chkRider4", "Rider Page 4 (HOA, As-Is and FIRPTA)", "fraCompRider", true, "Myadd4.Txt", ""},
    {"chkRider5", "Rider Page 5 (Lead-Based Paint, CCCL, Insulation)", "fraCompRider", true, "Myadd5.Txt", ""},
    {"chkRider6", "Rider Page 6 (So. Fla, Insurance, Attorney Approvals, Rezoning)", "fraCompRider", true, "Myadd6.Txt",
     ""},
    {"chkRider7",
     "Rider Page 7 (Sale of Buyer's Property, Kick-Out, Back-up, Seller Financing, Pre-Occupancy, Post-Occupancy and "
     "Existing Tenants)",
     "fraCompRider", true, "Myadd7.Txt", ""},
    {"chkAsIs", "As Is    FAR/BAR ASR-2 Rev. 9/96", "fraQuillonForms", false, "AsIs.Txt", ""},
    {"chkHoa", "HOA    FAR/BAR HAD-4 Rev. 1998", "fraQuillonForms", false, "hoa.Txt", ""},
    {"chkLead", "Lead-Based Paint", "fraQuillonForms", false, "Lead.Txt", ""},
    {"chkFirpta", "Firpta", "fraQuillonForms", false, "Firpta.Txt", ""},
    {"chkCccl", "CCCL", "fraQuillonForms", false, "Cccl.Txt", ""},
    {"chkInsul", "Insulation", "fraQuillonForms", false, "Insul.Txt", ""},
    {"chkSF", "Prior Title Policy", "fraQuillonForms", false, "sfla.Txt", ""},
    {"chkSingle", "Single Agent Notice", "fraBrokerForms", false, "single.Txt", ""},
    {"chkTransaction", "Transaction Broker Notice", "fraBrokerForms", false, "transact.Txt", ""},
    {"chkTransition", "Transition to Transaction Broker Notice", "fraBrokerForms", false, "transit.Txt", ""}};

// The notices share the firm-name question and are left out of Select All and Select None while
// the broker forms are off.
constexpr const char* kFb5Notices[] = {"chkSingle", "chkTransaction", "chkTransition"};

// A wrapped caption's further lines.
constexpr int kFb5ExtraLine = 14;

// The lines the rider page's caption takes in its 330-pixel row.
int fb5RiderLines(const char* box) {
    // Set by hand to suit these captions and the row width; a longer caption needs its count
    // raised here, or its further lines are not given room.
    if (QLatin1String(box) == QLatin1String("chkRider7")) return 3;
    if (QLatin1String(box) == QLatin1String("chkRider6")) return 2;
    return 1;
}

bool fb5IsNotice(const QString& name) {
    for (const char* n : kFb5Notices)
        if (name == QLatin1String(n)) return true;
    return false;
}

// Matches parts of names, so a new box whose name contains chkRider, chkFront or chkBack counts as
// a contract page and falls under the first Select Forms In Use button.
bool fb5IsContractPage(const QString& name) {
    return name.contains(QLatin1String("chkRider")) || name.contains(QLatin1String("chkFront")) ||
           name.contains(QLatin1String("chkBack"));
}

QLabel* fb5Label(QWidget* parent, const char* name, const char* text, int x, int y, int w, bool underline = false) {
    auto* label = printwindows::place<QLabel>(parent, name, x, y, w, 20);
    label->setText(QString::fromLatin1(text));
    if (underline) {
        QFont f = label->font();
        f.setUnderline(true);
        label->setFont(f);
    }
    return label;
}

}  // namespace

frmPrintFarBar::frmPrintFarBar(FormSubs& hub, QWidget* parent)
    : QDialog(parent), m_hub(hub), m_vsp(new PrintDocument(this)) {
    setObjectName(QStringLiteral("frmPrintFarBar"));
    setWindowTitle(QStringLiteral("Corvane's FAR/BAR -- Print"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(860, 600);

    auto* bar = new QMenuBar(this);
    bar->setGeometry(0, 0, 860, 24);
    auto* menus = new MenuModel(bar, this);
    menus->addCommand(nullptr, QStringLiteral("mnuHistory"),
                      QStringLiteral("&Transaction History -- Select Form to Edit or Print"));
    // The signal carries the entry that was clicked, so the name is tested first. A kept text that
    // refuses stops the history from opening, as it stops the window from closing in reject.
    connect(menus, &MenuModel::Click, this, [this](MenuEntry* item) {
        if (item->Name().compare(QLatin1String("mnuHistory"), Qt::CaseInsensitive) == 0 &&
            !vbctl::keptTextRefuses(this))
            mnuHistory_Click();
    });

    auto* main = printwindows::place<QGroupBox>(this, "fraBarForms", 10, 30, 400, 60);
    main->setTitle(QStringLiteral("FAR/BAR-5 Rev 8/98  Main Contract Form  --  Legal Size"));
    auto* comp = printwindows::place<QGroupBox>(this, "fraCompRider", 10, 100, 400, 280);
    comp->setTitle(QStringLiteral("FBCR2 12/98 Comprehensive Rider to FAR/BAR Contract"));
    fb5Label(comp, "lblLegalSize", "Legal Size", 300, 20, 90);
    auto* riders = printwindows::place<QGroupBox>(this, "fraQuillonForms", 420, 30, 430, 300);
    riders->setTitle(QStringLiteral("Individual Riders -- Letter Size"));
    fb5Label(riders, "lblQuillonRiders", "Corvane's  Non-Far/BAR Riders:", 10, 72, 300, true);
    fb5Label(riders, "lblAgencyForms", "Agency Forms -- Non-Far/BAR:", 10, 270, 300, true);
    auto* broker = printwindows::place<QGroupBox>(this, "fraBrokerForms", 420, 330, 430, 80);

    int mainY = 22, compY = 40, riderY = 22, brokerY = 5;
    // The rider pages' rows: top and height.
    QList<QPair<int, int>> riderRows;
    for (const Fb5Page& p : kFb5Pages) {
        const QString frame = QLatin1String(p.frame);
        // The frame names must match the object names given above; a name that fits none of the
        // first three puts the page into the broker frame.
        QWidget* holder = frame == QLatin1String("fraBarForms")       ? static_cast<QWidget*>(main)
                          : frame == QLatin1String("fraCompRider")    ? comp
                          : frame == QLatin1String("fraQuillonForms") ? riders
                                                                      : broker;
        // A reference to the row counter of the page's own frame, so the additions below move that
        // frame's next row and no other.
        int& y = holder == main ? mainY : holder == comp ? compY : holder == riders ? riderY : brokerY;
        // Leaves room for the "Non-Far/BAR Riders" label: As Is and HOA stand at 22 and 46, the
        // label takes 72 to 92, and Lead moves from 70 to 94.
        if (holder == riders && QLatin1String(p.box) == QLatin1String("chkLead")) y += 24;
        // The rider pages' captions wrap: the longest take two or three lines.
        const int lines = holder == comp ? fb5RiderLines(p.box) : 1;
        const int height = 20 + kFb5ExtraLine * (lines - 1);
        QCheckBox* page = holder == comp ? printwindows::place<WrappingCheckBox>(holder, p.box, 10, y, 330, height)
                                         : printwindows::place<QCheckBox>(holder, p.box, 10, y, 400, 20);
        page->setText(QString::fromLatin1(p.caption));
        if (holder == comp) riderRows << QPair<int, int>(y, height);
        y += height + 4;
        // Takes back Front's row step (20 + 4), because Back goes beside it at x = 200 and not
        // below it.
        if (QLatin1String(p.box) == QLatin1String("chkFront")) y -= 24;
        if (QLatin1String(p.box) == QLatin1String("chkBack")) page->move(200, 22);
        // PrintCheck uses each page box and cmdPrint without a null test, so no page box may
        // change state until the constructor has placed them all.
        connect(page, &QCheckBox::stateChanged, this, [this, page] {
            PrintCheck();
            if (fb5IsNotice(page->objectName())) noticeClicked(page);
        });
    }
    // Hidden and disabled but still placed, because loops over the table look up each box and use
    // it directly. The select buttons take care not to tick it.
    box(QStringLiteral("chkInsul"))->hide();
    box(QStringLiteral("chkInsul"))->setEnabled(false);
    printwindows::addRiderPageNumbers(comp, 350, 40, 24);
    printwindows::keepTypedPageNumbers(this, [this] { return m_hub.MyAppTitle(); });
    // Each page-number box beside its page's row.
    for (int page = 1; page <= riderRows.size() && page <= 7; ++page) {
        auto* number = comp->findChild<QWidget*>(QStringLiteral("txtPnRider%1").arg(page));
        // Centres the number box on its row, which matters for the taller rows: a box 20 high
        // beside Rider 7 (top 198, height 48) would go to 198 + (48 - 20) / 2 = 212.
        const auto& [top, height] = riderRows.at(page - 1);
        if (number) number->move(number->x(), top + (height - number->height()) / 2);
    }
    auto* pageNos = printwindows::place<QCheckBox>(comp, "chkPrintPageNos", 10, compY + 6, 200, 20);
    pageNos->setText(QStringLiteral("Print page #'s"));
    // Ticked before the signal is connected, so building the window does not count as a click on
    // page numbers.
    pageNos->setChecked(true);
    connect(pageNos, &QCheckBox::stateChanged, this,
            [this] { printwindows::pageNumbersClicked(this, m_hub.MyAppTitle(), [this] { numberRiderPages(); }); });

    printwindows::placeButton(this, "cmdSelectInUse", QStringLiteral("Select Forms In Use"), {10, 390, 180, 28},
                              [this] { cmdSelectInUse_Click(); });
    printwindows::placeButton(riders, "cmdSelectQuillonInUse", QStringLiteral("Select Forms In Use"),
                              {240, 20, 180, 28}, [this] { cmdSelectQuillonInUse_Click(); });
    printwindows::placeButton(this, "cmdSelectNone", QStringLiteral("Select None"), {200, 390, 120, 28},
                              [this] { cmdSelectNone_Click(); });
    printwindows::placeButton(this, "cmdSelectAll", QStringLiteral("Select All"), {330, 390, 80, 28},
                              [this] { cmdSelectAll_Click(); })
        ->hide();

    fb5Label(this, "lblInUse", "Underlined forms are in use.", 10, 426, 400, true);
    fb5Label(this, "lblPrinterInstructions",
             "Forms print in order shown. Correct paper size is automatically selected.", 10, 446, 600);
    fb5Label(this, "lblNumberOfCopies", "Number of Copies to Print", 10, 478, 200);
    printwindows::placeCopiesList(this, 210, 476, 60, 24, {"1", "2", "3", "4", "5", "6"});
    auto* collate = printwindows::place<QCheckBox>(this, "chkCollate", 10, 506, 150, 20);
    collate->setText(QStringLiteral("    Collate"));
    collate->setChecked(true);

    printwindows::placeButton(this, "cmdPrint", QStringLiteral("Print"), {10, 548, 120, 30},
                              [this] { cmdPrint_Click(); })
        ->setDefault(true);
    printwindows::placeButton(this, "cmdCancel", QStringLiteral("Close"), {730, 548, 120, 30},
                              [this] { cmdCancel_Click(); });

    // The engine and the page-text box, outside the visible area.
    m_rich = printwindows::addPageTextBox(this);
    m_vsp->setObjectName(QStringLiteral("vsPrinter1"));
    m_vsp->setPreview(false);
    // This window has no Tag (its records are stored under its name): its
    // PDF is named after the form it prints.
    QuillonMod::ContractPagesWithoutPrinter(m_hub, *m_vsp, QStringLiteral("Far-Bar-5 Contract-Riders"));

    // Comes last so that the record covers the controls placed above. A control added after this
    // line would be missing from what loadStep restores.
    m_design.record(this);
}

frmPrintFarBar::~frmPrintFarBar() = default;

QObject* frmPrintFarBar::richTextBox() const { return m_rich; }
QObject* frmPrintFarBar::printControl() const { return m_vsp; }

// Gives null when the name is unknown or belongs to something other than a check box. Callers use
// the result directly and pass names that the constructor placed.
QCheckBox* frmPrintFarBar::box(const QString& name) const {
    return qobject_cast<QCheckBox*>(vbctl::findControl(this, name));
}

// The underline is the only record in this window that a page is in use: ShowUse has it drawn and
// the Select Forms In Use buttons read it back. Underlining a page box for looks would change what
// those buttons tick.
bool frmPrintFarBar::underlined(const QCheckBox* page) const { return page->font().underline(); }

void frmPrintFarBar::loadStep() { m_design.restore(); }

void frmPrintFarBar::Preprocess() {
    loadStep();
    // Cleared before the stored choices are loaded, so that a notice box ticked by the loading
    // does not ask for the firm name.
    m_formActivated = false;
    m_hub.LoadControlsFromCol(this);
    vbctl::findControl(this, QStringLiteral("fraBrokerForms"))->setVisible(m_hub.BrokerForms());
    // Read after the stored controls, so this setting decides the box whatever was loaded into it.
    // With nothing saved, the default "1" ticks it.
    const QString pageNos =
        GetSetting(m_hub.MyAppTitle(), QStringLiteral("Data"), QStringLiteral("PrintPageNos"), QStringLiteral("1"));
    vbctl::setCheckValue(box(QStringLiteral("chkPrintPageNos")), vb::CInt(vb::Val(pageNos)));
    // Each preparation starts again from one copy, whatever count was stored with the other
    // choices.
    vbctl::setValueText(vbctl::findControl(this, QStringLiteral("cmbNumberOfCopies")), QStringLiteral("1"));
    // Runs even when page numbers are off, because it also underlines the forms in use; the
    // numbers are then cleared separately.
    numberRiderPages();
    if (box(QStringLiteral("chkPrintPageNos"))->checkState() == Qt::Unchecked)
        printwindows::clearRiderPageNumbers(this);
}

// The typed numbers are shown after ShowUse, so they stand wherever both write to the same box.
// They are also shown when ShowUse finds no data and returns early.
void frmPrintFarBar::numberRiderPages() {
    ShowUse();
    printwindows::showTypedPageNumbers(this, m_hub.MyAppTitle());
}

void frmPrintFarBar::Preprocess(const QVariant& PrintTime) {
    Q_UNUSED(PrintTime);
    Preprocess();
}

void frmPrintFarBar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The showing is noted before Form_Activate runs here; changeEvent then acts only on what
    // m_activations reports as a return to the window.
    m_activations.shown();
    Form_Activate();
}

void frmPrintFarBar::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (m_activations.reactivated(this, event)) printwindows::guarded([this] { Form_Activate(); });
}

void frmPrintFarBar::Form_Activate() {
    // From here on a tick on a notice counts as the user's own; see noticeClicked.
    m_formActivated = true;
    m_hub.LoadPrintForm();
    PrintCheck();
}

// Print is off while no page is ticked. As it is the dialog's default button, Enter does nothing
// then either.
void frmPrintFarBar::PrintCheck() {
    bool any = false;
    for (const Fb5Page& p : kFb5Pages) any = any || box(QLatin1String(p.box))->checkState() != Qt::Unchecked;
    vbctl::findControl(this, QStringLiteral("cmdPrint"))->setEnabled(any);
}

// The marks come from the data of frmGroupC. If that form is not in the stored data, its values
// count only while it is the active form and has been changed; otherwise this returns and the
// marks stay as they are.
void frmPrintFarBar::ShowUse() {
    const QString groupForm = QStringLiteral("frmGroupC");
    if (!m_hub.FormInDataCol(groupForm)) {
        QWidget* active = m_hub.pubActiveForm();
        if (!active || vbctl::formName(active) != groupForm) return;
        QWidget* form = m_hub.FormFromString(groupForm);
        if (!form || !getRequired(form, u"Formchanged").toBool()) return;
    }
    // Lives until the method ends, so the field values fetched through the callback are read while
    // it is in place.
    const riders::ShowUseNowOn reading(m_hub);
    const riders::RiderMarks marks = riders::farBar5Marks(
        [this, &groupForm](const QString& field) { return m_hub.MyValue(field, groupForm, this); });
    printwindows::showRiderMarks(this, marks, printwindows::InUseMark::Underline);
}

// Asks for the firm name only when the user ticks the first notice. Ticks made by loading or by
// the select buttons are passed over, because the window is not yet active or the focus is not on
// the box. With Single Agent already ticked, adding Transaction Broker does not ask again.
void frmPrintFarBar::noticeClicked(QCheckBox* notice) {
    if (!m_formActivated) return;
    QWidget* focused = focusWidget();
    if (focused != notice || notice->checkState() != Qt::Checked) return;
    for (const char* other : kFb5Notices)
        if (QLatin1String(other) != notice->objectName() && box(QLatin1String(other))->checkState() != Qt::Unchecked)
            return;
    AskFirmName();
}

void frmPrintFarBar::AskFirmName() {
    const QString title = m_hub.MyAppTitle();
    const std::optional<QString> answer =
        ui().inputBox(QStringLiteral("Enter name of Real Estate Firm and its Associates"),
                      QStringLiteral("Information for Broker Notice"),
                      GetSetting(title, QStringLiteral("Data"), QStringLiteral("FirmName"), QString()));
    // Cancel gives no answer and an emptied box gives an empty one; both leave the saved name as
    // it was.
    if (answer && !answer->isEmpty())
        printwindows::saveWindowSetting(title, QStringLiteral("Data"), QStringLiteral("FirmName"), *answer);
}

void frmPrintFarBar::cmdPrint_Click() { PrintPages(); }

void frmPrintFarBar::PrintPages() {
    // Without a printer the pages go into this window's PDF, once: copies
    // are for paper.
    const bool toPdf = !m_vsp->printerInstalled();
    // Carried into the error message to show how far the work got: 1 switching the controls off, 2
    // storing the choices, 3 working out the copies, 4 printing.
    int step = 1;
    try {
        // Belongs to the try block, so after a failure it has already ended when the message box
        // opens.
        const PrintingControlsOff off(this);
        step = 2;
        printwindows::storeChoices(m_hub, this);
        step = 3;
        int passes =
            toPdf ? 1 : copiesOf(vbctl::valueText(vbctl::findControl(this, QStringLiteral("cmbNumberOfCopies"))));
        // With 3 copies collated, the document is printed in 3 passes of one copy each, so whole
        // sets come out one after another. Without collating there is one pass and the printer is
        // asked for 3 copies.
        if (box(QStringLiteral("chkCollate"))->checkState() != Qt::Unchecked) {
            m_vsp->setCopies(1);
        } else {
            m_vsp->setCopies(passes);
            passes = 1;
        }
        step = 4;
        for (int pass = 0; pass < passes; ++pass) printPass();
    } catch (...) {
        MsgBox(QStringLiteral("An error occured in the DP module. Try again. ") +
                   printFailureTail(currentVbFailure(), step),
               vbExclamation, QStringLiteral("DP Print Module Error"));
    }
}

void frmPrintFarBar::printPass() {
    // The job draws on this window's control for this window.
    clsPrint* job = m_hub.PrintSubs();
    // The job comes from the hub, so it is pointed at this window and its counts are reset in each
    // pass; a second collated copy thus starts from the same state as the first.
    job->setvsP(m_vsp);
    job->setMyPrintForm(this);
    job->InitilizeFormsUsed();
    job->setNumberOfPages(0);
    m_hub.PrinterInitialSettings(this);
    // Turns true only once a page has been read. If Front is ticked but cannot be read, the next
    // readable page opens the document in its place.
    bool started = false;
    for (const Fb5Page& p : kFb5Pages) {
        if (box(QLatin1String(p.box))->checkState() != Qt::Checked) continue;
        // The page text first: a page that cannot be read prints no sheet
        // rather than the page before it.
        m_rich->setText(QString());
        if (!m_hub.LoadRtfFromBin(m_rich, m_hub.ProgDir() + u'/' + QLatin1String(p.file))) continue;
        // Must be set before GetToPrint, since the page is laid out by this kind; it is set for
        // each page so that Back is not drawn as a front.
        m_hub.setLoadedPage(QLatin1String(p.loadedPage));
        if (!started) {
            // The first page sets its paper before StartDoc, so a job of letter riders alone
            // begins on letter paper.
            m_vsp->setPaperSize(p.legal ? 5 : 1);
            m_vsp->StartDoc();
        } else {
            m_vsp->NewPage();
            // Legal pages come first in the table, so only the change to letter is needed: Front
            // and Rider 3 stay on 5, and Lead then sets 1.
            if (!p.legal) m_vsp->setPaperSize(1);
        }
        started = true;
        QString page = QLatin1String(p.file);
        m_hub.GetToPrint(this, page);
        // Applies the starting settings again, so the next page begins as the first one did.
        m_hub.PrinterInitialSettings(this);
    }
    m_vsp->EndDoc();
}

// Qt sends Escape and the close box here as well, so one test covers every way of cancelling.
void frmPrintFarBar::reject() {
    if (!vbctl::keptTextRefuses(this)) QDialog::reject();
}

void frmPrintFarBar::cmdCancel_Click() {
    Hourglass hourglass;
    // Calls this class's reject, not QDialog's, so the Close button also respects a kept text that
    // refuses.
    reject();
}

void frmPrintFarBar::cmdSelectAll_Click() {
    for (const Fb5Page& p : kFb5Pages) {
        const QString name = QLatin1String(p.box);
        // printPass looks at the tick and not at whether the box can be seen, so a hidden box
        // ticked here would print. The same holds for the notices while their frame is hidden.
        if (name == QLatin1String("chkInsul")) continue;
        if (fb5IsNotice(name) && !m_hub.BrokerForms()) continue;
        box(name)->setCheckState(Qt::Checked);
    }
}

void frmPrintFarBar::cmdSelectNone_Click() {
    for (const Fb5Page& p : kFb5Pages) {
        const QString name = QLatin1String(p.box);
        // Notices in the hidden broker frame keep their state; the other pages, the hidden
        // insulation box included, are unticked.
        if (fb5IsNotice(name) && !m_hub.BrokerForms()) continue;
        box(name)->setCheckState(Qt::Unchecked);
    }
}

void frmPrintFarBar::cmdSelectInUse_Click() {
    for (QWidget* c : vbctl::formControls(this)) {
        auto* page = qobject_cast<QCheckBox*>(c);
        if (!page || !fb5IsContractPage(page->objectName())) continue;
        // Replaces the earlier choice among the contract pages: those not underlined are unticked,
        // Front and Back included. The individual riders and notices are not touched.
        page->setCheckState(underlined(page) ? Qt::Checked : Qt::Unchecked);
    }
}

void frmPrintFarBar::cmdSelectQuillonInUse_Click() {
    for (QWidget* c : vbctl::formControls(this)) {
        auto* page = qobject_cast<QCheckBox*>(c);
        if (!page) continue;
        const QString name = page->objectName();
        // Works by exclusion: a check box added to this window is set by this loop unless its name
        // is ruled out here.
        if (name == QLatin1String("chkPrintPageNos") || fb5IsContractPage(name) || fb5IsNotice(name)) continue;
        // Collate is no page but passes the test above, so it is named here and comes out ticked.
        const bool collate = name == QLatin1String("chkCollate");
        // Left as it is when in use, and unticked below when not, so this button does not tick the
        // hidden box.
        if (underlined(page) && name == QLatin1String("chkInsul")) continue;
        page->setCheckState(underlined(page) || collate ? Qt::Checked : Qt::Unchecked);
    }
}

void frmPrintFarBar::mnuHistory_Click() {
    qint16 item = 0;
    m_hub.ClickMenuToolsSubMenu(item, this);
}

}  // namespace brindle

#include "moc_frmPrintFarBar.cpp"
