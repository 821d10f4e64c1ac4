/*
 * Shows a drawn print job in a preview window and prints it or writes it as PDF. One print object,
 * m_prt, holds the pages, and the preview, Print and both PDF routes all work from it. Preprocess
 * needs m_input set and fills m_prt through the hub; m_renderedHere then records whether this
 * window can draw the job again after a change of printer. The PDF folder is kept as a number from
 * 0 to 2 in the settings and mirrored by the ticks of the folder menu.
 */
#include "host/print/frmPrintPicFill.h"

#include "host/commands/CommandWindows.h"
#include "host/commands/PdfExport.h"
#include "host/hub/FormSubs.h"
#include "host/print/PrintWindowParts.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/FillScreen.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <QLayout>

namespace brindle {
namespace {

// The order is fixed by the settings: a name's position here is its menu index and the number
// stored under "PdfLocation". Moving an entry would give an already stored choice another meaning.
const QString kPicFillFolderNames[] = {QStringLiteral("Save PDF in My Documents Folder"),
                                       QStringLiteral("Save PDF to Desktop"),
                                       QStringLiteral("Save PDF in Folder with Current File")};
// Must equal the number of names above. It bounds both the loop that builds the menu and the check
// on the stored choice.
constexpr int kPicFillFolderCount = 3;

// The static inside the function is one slot for the whole program, created on first use. While it
// is empty, runPdfCommand takes its built-in route.
frmPrintPicFill::PdfCommand& picFillPdfCommand() {
    static frmPrintPicFill::PdfCommand command;
    return command;
}

// " Error Number:  n Line: s", as the window's handlers end their messages.
QString picFillFailureTail(const VbFailure& f, int step, const char* lineWord = " Line: ") {
    // The number after the line word is the handler's step counter, not a source line: a failure
    // while step is 3 ends in " Line: 3".
    return f.description + QStringLiteral(" Error Number:  ") + QString::number(f.number) +
           QString::fromLatin1(lineWord) + QString::number(step);
}

// The stored folder choice; only "0", "1" and "2" name a folder.
int storedPdfFolder(const QString& appTitle) {
    // Text that is no number, or one out of range, falls back to folder 0 instead of failing: " 2
    // " gives 2, while "3", "-1" and "abc" give 0.
    bool ok = false;
    const int choice = GetSetting(appTitle, QStringLiteral("Options"), QStringLiteral("PdfLocation"), QStringLiteral("0"))
                           .trimmed()
                           .toInt(&ok);
    return ok && choice >= 0 && choice < kPicFillFolderCount ? choice : 0;
}

// Qt keeps override cursors on a stack and each restore removes just one, so the loop runs until
// none is left.
void restoreNormalPointer() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

// Replaces the command for every window of this class, not for one instance. Passing an empty
// command brings back the built-in route.
void frmPrintPicFill::setPdfCommand(PdfCommand command) { picFillPdfCommand() = std::move(command); }

// The order of construction matters: loadWindow ticks a folder entry and moves m_el1, and
// updatePrintEnabled uses the Print button and the preview, so all of these must exist before the
// calls at the end.
frmPrintPicFill::frmPrintPicFill(FormSubs& hub, QWidget* parent)
    : ShowableDialog(parent), m_hub(hub), m_prt(new PrintDocument(this)), m_pdf(new PdfWriter(this)) {
    setObjectName(QStringLiteral("frmPrintPicFill"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_prt->setObjectName(QStringLiteral("Prt"));
    m_pdf->setObjectName(QStringLiteral("VsPdf81"));
    resize(982, 631);

    m_menus = printwindows::addMenuBar(this);
    // The dialog must have its layout by this point, because the resizer is added to it below.
    QLayout* layout = this->layout();
    MenuEntry* more = m_menus->addMenu(nullptr, QStringLiteral("mnuMorePdfOptions"), QStringLiteral("More PDF Options"));
    m_menus->addCommand(more, QStringLiteral("mnuViewCurrentPDF"), QStringLiteral("View PDF for Current File"));
    m_menus->addCommand(more, QStringLiteral("mnuViewAllPDFS"), QStringLiteral("View All PDF Files"));
    MenuEntry* location = m_menus->addMenu(more, QStringLiteral("mnuPdfLocation"), QStringLiteral("Set PDF Folder Location"));
    // This makes element 0 of the menu array; the loop then loads elements 1 and 2, so that each
    // entry's Index equals its folder number.
    m_menus->addArray(location, QStringLiteral("mnuPdfFolder"), kPicFillFolderNames[0]);
    for (int i = 1; i < kPicFillFolderCount; ++i)
        m_menus->Load(QStringLiteral("mnuPdfFolder"), i)->setCaption(kPicFillFolderNames[i]);
    // One handler serves the whole menu and tells entries apart by name, ignoring case. The folder
    // entries share one name, so their Index is passed on as well.
    connect(m_menus, &MenuModel::Click, this, [this](MenuEntry* item) {
        const QString name = item->Name();
        auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        if (is("mnuViewCurrentPDF"))
            mnuViewCurrentPDF_Click();
        else if (is("mnuViewAllPDFS"))
            mnuViewAllPDFS_Click();
        else if (is("mnuPdfLocation"))
            mnuPdfLocation_Click();
        else if (is("mnuPdfFolder"))
            mnuPdfFolder_Click(item->Index());
    });

    // The resizer holds the buttons over the preview.
    m_el1 = new ElasticOne(this);
    m_el1->setObjectName(QStringLiteral("EL1"));
    layout->addWidget(m_el1);
    m_el1->resize(982, 607);
    auto button = [this](const char* name, const QString& caption, int x) {
        auto* b = new QPushButton(caption, m_el1);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons are 180 wide with gaps of 8, hence the x positions 8, 196 (8 + 180 + 8) and 384.
        b->setGeometry(x, 8, 180, 30);
        // Otherwise Enter in the dialog could press one of these buttons, Print included.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* pdf = button("cmdCreatePDF", QStringLiteral("Create PDF from Preview"), 8);
    m_printButton = button("OKButton", QStringLiteral("Print"), 196);
    QPushButton* close = button("CancelButton", QStringLiteral("Close"), 384);
    connect(pdf, &QPushButton::clicked, this, [this] { cmdCreatePDF_Click(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    m_prt->setPagesWithoutPrinter([this](const printdoc::DocumentData&) { pdfInsteadOfPrinter(); });
    m_preview = new PrintPreview(m_prt, m_el1);
    m_preview->setObjectName(QStringLiteral("PrtView"));
    // The preview starts 8 below the buttons (8 + 30 + 8 = 46) and leaves 8 at the foot of the
    // resizer: 46 + 553 + 8 = 607.
    m_preview->setGeometry(8, 46, 966, 553);
    // The empty picture that logo printing of other windows' forms loads.
    auto* logo = new QLabel(m_el1);
    logo->setObjectName(QStringLiteral("imgUserLogo"));
    logo->hide();

    // The running footer goes on every page after the one it began on.
    connect(m_prt, &PrintDocument::pageStarted, this, [this] {
        // Zero means that no running footer has begun. The number is raised before it is printed,
        // so with 1 on the page where the footer began, the next page shows 2.
        if (m_addendumPageNumber != 0) AddendumFooterPrint();
    });
    loadWindow();
    updatePrintEnabled();
    // Opens maximised, as every preview does, also under a window manager
    // that maximises nothing or only later.
    screen::maximizeFillingScreen(this);
}

frmPrintPicFill::~frmPrintPicFill() = default;

QObject* frmPrintPicFill::printControl() const { return m_prt; }
QObject* frmPrintPicFill::pdfWriter() const { return m_pdf; }

void frmPrintPicFill::loadWindow() {
    int step = 1;
    try {
        m_hub.FormSizer(this, this, true, 14820, 10125);
        // The top is held at 0 or more, so a window lower than the resizer cuts off its foot and
        // not the buttons. With heights of 631 and 607 the top is 12.
        step = 2;
        // The resizer centred in the window.
        m_el1->move((width() - m_el1->width()) / 2, qMax(0, (height() - m_el1->height()) / 2));
        step = 3;
        tickFolder(storedPdfFolder(m_hub.MyAppTitle()));
    } catch (...) {
        MsgBox(QStringLiteral("Form Load Error: \r\n\r\n") + picFillFailureTail(currentVbFailure(), step), vbCritical,
               QStringLiteral("Error"));
    }
}

void frmPrintPicFill::Preprocess() {
    int step = 1;
    // Cleared first, so that an exception before the hub returns leaves it false and the window is
    // unloaded at the end.
    m_renderedHere = false;
    try {
        if (!m_input) raiseVb(vberr::ObjectNotSet);
        QVariant overlay = getRequired(m_input, u"Overlay");
        step = 2;
        QObject* prt = m_prt;
        bool noStartDoc = false;
        bool noEndDoc = false;
        // The renderer tells the user itself when it fails.
        m_renderedHere = m_hub.PrintControlsPicFill(m_input, prt, overlay, noStartDoc, noEndDoc);
        // Drops whatever was drawn before the failure, so a partial job is not offered for
        // printing.
        if (!m_renderedHere) m_prt->KillDoc();
    } catch (...) {
        const VbFailure f = currentVbFailure();
        m_prt->KillDoc();
        MsgBox(QStringLiteral("Unable to generate print. Try again. If the problem persists, contact Corvane Technical "
                              "Support.") +
                   QLatin1Char(' ') + f.description + QStringLiteral(" Error Number: ") +
                   QString::number(f.number) +
                   QStringLiteral(" Line ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
    updatePrintEnabled();
    // Nothing to preview: the window goes rather than open empty, with
    // "Page 0 of 0" and a Create PDF that can only fail again.
    if (!m_renderedHere) vbctl::unloadForm(this);
}

// Print follows the page count, so this must run after each change to the pages; it also redraws
// the preview.
void frmPrintPicFill::updatePrintEnabled() {
    m_printButton->setEnabled(m_prt->PageCount() > 0);
    m_preview->refresh();
}

// Runs on every showing through showEvent, and again from changeEvent when m_activations reports a
// reactivation, so it has to be repeatable.
void frmPrintPicFill::Form_Activate() {
    m_formActivated = true;
    restoreNormalPointer();
    m_prt->setTop(1500);
    // The preview keeps its foot at the foot of the window.
    m_preview->resize(m_preview->width(), std::max(100, m_el1->height() - m_preview->y() - 8));
    updatePrintEnabled();
}

void frmPrintPicFill::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_activations.shown();
    Form_Activate();
}

void frmPrintPicFill::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (m_activations.reactivated(this, event)) printwindows::guarded([this] { Form_Activate(); });
}

// Prints no text and ignores its argument; it only sets the start position, pen and brush for what
// is drawn next.
void frmPrintPicFill::PrintTitleBlock(const QVariant& FirstLine) {
    Q_UNUSED(FirstLine);
    m_prt->setCurrentX(100);
    m_prt->setCurrentY(100);
    m_prt->setPenWidth(0);
    m_prt->setBrushStyle(0);
    m_prt->setBrushColor(0);
}

void frmPrintPicFill::AddendumFooterPrint() {
    // With no footer text the page is not counted either, since the number is raised further down.
    if (m_addendumFooter.isEmpty()) return;
    // This runs as a page starts, in the middle of someone else's drawing. Position, font style,
    // alignment and bottom margin are therefore saved here and put back at the end, so that the
    // body text continues as if no footer had been drawn.
    const QVariant y = m_prt->CurrentY();
    const QVariant x = m_prt->CurrentX();
    const bool italic = m_prt->FontItalic();
    const bool bold = m_prt->FontBold();
    const QVariant align = m_prt->TextAlign();
    const QVariant bottom = m_prt->MarginBottom();
    m_prt->setFontItalic(false);
    m_prt->setFontBold(false);
    m_prt->setTextAlign(4);
    // The footer's place, 500 above the page's foot, can lie within the bottom margin, so the
    // margin is lifted while it is drawn.
    m_prt->setMarginBottom(0);
    m_prt->setCurrentX(1000);
    m_prt->setCurrentY(m_prt->PageHeight() - 500);
    ++m_addendumPageNumber;
    m_prt->setText(m_addendumFooter + QLatin1Char(' ') + QString::number(m_addendumPageNumber));
    m_prt->setFontItalic(italic);
    m_prt->setFontBold(bold);
    m_prt->setTextAlign(align);
    m_prt->setMarginBottom(bottom);
    // The position is restored last, because writing the footer and changing the layout settings
    // may move it.
    m_prt->setCurrentY(y);
    m_prt->setCurrentX(x);
}

// ---- Print ---------------------------------------------------------------------

void frmPrintPicFill::OKButton_Click() {
    int step = 1;
    try {
        // 1.-2. The device before, then the print dialog.
        const QString before = m_prt->Device();
        // Without pages there is nothing to print, and the dialog is not opened.
        if (m_prt->PageCount() < 1) return;
        if (!m_prt->printerInstalled()) {
            pdfInsteadOfPrinter();
            return;
        }
        step = 2;
        if (!m_prt->PrintDialog(2).toBool()) return;
        // Compared with the device noted before the dialog, so choosing the same printer again
        // causes neither a redraw nor a saved setting.
        const bool changed = m_prt->Device() != before;
        // 3. A layout made for another printer is made again.
        step = 3;
        if (changed && m_hub.OverlayGolbalPF()) {
            if (MsgBox(QStringLiteral("Your document will be regenerated for the printer you selected: ") +
                           m_prt->Device(),
                       vbOKCancel | vbInformation, QStringLiteral("Print")) != vbOK) {
                // Declining the redraw ends the whole print and puts the former device back, so
                // the pages stay paired with the printer they were laid out for.
                m_prt->setDevice(before);
                return;
            }
            m_prt->KillDoc();
            // Only the job that drew this window can draw it again: this
            // window's own form, or the print-selection dialog's last job.
            if (m_renderedHere) {
                Preprocess();
            } else {
                callRequired(m_hub.FormSelectPrintPF(), u"PrePrint", {true, true});
            }
            // Preprocess reports its own failures and unloads the window instead of throwing, so
            // an empty document is the sign here that the redraw failed.
            if (m_prt->PageCount() < 1) return;
        }
        // 4. A new printer is the picture-fill printer from now on.
        step = 4;
        // The choice is set on the background window's print control for this run and saved for
        // later ones. If that control cannot be found, the error goes to the outer handler and
        // nothing is printed.
        if (changed) {
            const QString device = m_prt->Device();
            QObject* background = commandwindows::backgroundWindow();
            QObject* engine = background ? objectOf(getRequired(background, u"prt")) : nullptr;
            if (!engine) raiseVb(vberr::ObjectNotSet);
            letRequired(engine, u"Device", device);
            SaveSetting(m_hub.MyAppTitle(), QStringLiteral("PrintingPreferences"), QStringLiteral("DefaultDevicePF"),
                        device);
        }
        // 5. The range chosen in the dialog, without a further dialog.
        step = 5;
        // The print object is hidden while it prints. Its former visibility is restored on both
        // paths, and the inner handler rethrows so that the outer one still reports the error.
        const bool visible = m_prt->Visible();
        m_prt->setVisible(false);
        try {
            m_prt->PrintDoc(false, m_prt->PrintDialog(100), m_prt->PrintDialog(101));
        } catch (...) {
            m_prt->setVisible(visible);
            throw;
        }
        m_prt->setVisible(visible);
    } catch (...) {
        MsgBox(QStringLiteral("Error Clicking Print: \r\n\r\n") + picFillFailureTail(currentVbFailure(), step),
               vbCritical, QStringLiteral("Error"));
        // After any print error the window closes, once the message has been answered.
        vbctl::unloadForm(this);
    }
}

void frmPrintPicFill::CancelButton_Click() { vbctl::unloadForm(this); }

void frmPrintPicFill::reject() {
    // The unload started by CancelButton_Click re-enters this method; the check stops that second
    // pass from unloading again.
    QDialog::reject();
    // Close's unload closes the window, which comes back here.
    if (!vbctl::isUnloaded(this)) CancelButton_Click();
}

// ---- PDF -----------------------------------------------------------------------

void frmPrintPicFill::runPdfCommand(qint16 folder, bool keepExisting, bool listOnly) {
    // An installed command takes over completely; CreatePdf is not called after it.
    if (const PdfCommand& command = picFillPdfCommand()) {
        command(*this, m_prt, folder, keepExisting, listOnly);
        return;
    }
    QObject* preview = m_prt;
    bool dontCreate = keepExisting;
    QuillonMod::CreatePdf(m_hub, this, preview, true, 1, folder, dontCreate, listOnly);
}

void frmPrintPicFill::cmdCreatePDF_Click() { createPdf(true); }

void frmPrintPicFill::pdfInsteadOfPrinter() { createPdf(false); }

// The Create PDF button passes true and goes through runPdfCommand, which an installed command can
// replace. The route for a missing printer passes false and calls CreatePdf directly, with 2 where
// the other route has 1, so an installed command is not consulted there.
void frmPrintPicFill::createPdf(bool listAfter) {
    int step = 1;
    try {
        // The folder comes from the stored setting here, whereas the two view commands take it
        // from the ticked menu entry.
        const auto folder = static_cast<qint16>(storedPdfFolder(m_hub.MyAppTitle()));
        step = 2;
        if (listAfter) {
            runPdfCommand(folder, false, false);
        } else {
            QObject* preview = m_prt;
            bool keepExisting = false;
            constexpr qint16 kNothingAfter = 2;
            QuillonMod::CreatePdf(m_hub, this, preview, true, kNothingAfter, folder, keepExisting, false);
        }
    } catch (...) {
        MsgBox(QStringLiteral("Create PDF Error: \r\n\r\n") + picFillFailureTail(currentVbFailure(), step), vbCritical,
               QStringLiteral("Create PDF Error"));
    }
}

// Returns the first ticked entry's Index, or 0, the same default as the stored setting, when none
// is ticked.
int frmPrintPicFill::tickedFolder() const {
    const QList<MenuEntry*> items = m_menus->elements(QStringLiteral("mnuPdfFolder"));
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->Checked()) return items[i]->Index();
    return 0;
}

void frmPrintPicFill::mnuViewCurrentPDF_Click() {
    runPdfCommand(static_cast<qint16>(tickedFolder()), true, false);
}

void frmPrintPicFill::mnuViewAllPDFS_Click() { runPdfCommand(static_cast<qint16>(tickedFolder()), true, true); }

// Visits every entry, so ticking one also clears the others: index 1 leaves only the Desktop entry
// ticked.
void frmPrintPicFill::tickFolder(int index) {
    for (MenuEntry* item : m_menus->elements(QStringLiteral("mnuPdfFolder"))) item->setChecked(item->Index() == index);
}

void frmPrintPicFill::mnuPdfFolder_Click(int Index) {
    int step = 1;
    try {
        tickFolder(Index);
        // From here on a reported step 2 means that the tick was changed but saving the choice
        // failed.
        step = 2;
        SaveSetting(m_hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("PdfLocation"), QString::number(Index));
    } catch (...) {
        MsgBox(QStringLiteral("PDF Location Error ") + picFillFailureTail(currentVbFailure(), step, " line: "),
               vbExclamation, QStringLiteral("Error"));
    }
}

// Reads the setting again, so the ticks also show a choice stored elsewhere since this window was
// loaded.
void frmPrintPicFill::mnuPdfLocation_Click() {
    try {
        tickFolder(storedPdfFolder(m_hub.MyAppTitle()));
    } catch (...) {
        MsgBox(QStringLiteral("PDF Location Menu Error ") + picFillFailureTail(currentVbFailure(), 1, " line: "),
               vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle

#include "moc_frmPrintPicFill.cpp"
