/*
 * Sets up the print window around one PrintDocument: PrintDisplay fills it, PrintPreview shows it,
 * and the menu commands are handed on to PrintDisplay. The constructor makes the menus, the
 * ElasticOne, the document, the preview and PrintDisplay, in that order, and ends with Form_Load,
 * which uses them. The first show event then builds the document through Form_Activate, and each
 * resize fits the preview anew. Failures while loading, activating or switching the draft are
 * caught here and told in a message box.
 */
#include "statement/print/frmPrintDisplay.h"

#include "host/hub/HostContract.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/ui/UiServices.h"
#include "statement/dialogs/DialogFit.h"
#include "statement/fields/Module1.h"
#include "statement/print/PrintDisplay.h"

#include <QMenuBar>
#include <QStringBuilder>
#include <QVBoxLayout>

namespace brindle::ledra {

namespace {

// Design units, not pixels: screen::xPixels and yPixels convert them for the window, and the same
// pair is the design size of ElasticOne1. The preview's rectangle is in these units too: 165 +
// 11010 = 11175 of 11880 across and 45 + 8085 = 8130 of 8310 down, so it stays inside the window.
constexpr double kPrintWindowWidth = 11880, kPrintWindowHeight = 8310;
constexpr int kPreviewWholePage = 4;

void reportPrintWindowFailure(const char* message, int step) {
    ledra::MsgBox(printWindowFailureText(QLatin1String(message) + QStringLiteral("\r\n\r\n"), currentVbFailure(), step),
                  vbExclamation, QStringLiteral("Error"));
}

// The draft switch has no message of its own: a failure is reported like
// the library's other commands.
void reportPrintWindowCommandFailure(const char* routine) {
    ledra::MsgBox(systemErrorText(QLatin1String(routine), currentVbFailure()), vbExclamation,
                  QStringLiteral("Error"));
}

}  // namespace

frmPrintDisplay::frmPrintDisplay(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrintDisplay"));
    setWindowTitle(QStringLiteral("Corvane Brindle: Print, Print Preview and Create PDF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(screen::xPixels(kPrintWindowWidth), screen::yPixels(kPrintWindowHeight));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    m_menus = new MenuModel(bar, this);
    // Added hidden (the false); Form_Load shows it when the host is not the built program.
    m_menus->addCommand(nullptr, QStringLiteral("mnuRefreshPrint"), QStringLiteral("Refresh Print"), false);
    MenuEntry* email = m_menus->addMenu(nullptr, QStringLiteral("mnuEmail"), QStringLiteral("&Create/View PDF File"));
    m_menus->addCommand(email, QStringLiteral("mnuPdf"), QStringLiteral("&Send PDF to Desktop"));
    m_menus->addCommand(email, QStringLiteral("mnuViewPdf"), QStringLiteral("&View PDF"));
    MenuEntry* draft =
        m_menus->addMenu(nullptr, QStringLiteral("mnuPrintDraftSetting"), QStringLiteral("&Print Draft Setting"));
    m_menus->addCommand(draft, QStringLiteral("mnuTogglePrintDraft"), QStringLiteral("Toggle Print Draft"));
    // Commands are told apart by the names given above, so a name must be changed in both places,
    // and in the find() calls of Form_Load and the draft switch. An entry with another name falls
    // through and does nothing here.
    connect(m_menus, &MenuModel::Click, this, [this](MenuEntry* entry) {
        const QString name = entry->Name();
        if (name == QLatin1String("mnuRefreshPrint"))
            mnuRefreshPrint_Click();
        else if (name == QLatin1String("mnuPdf"))
            mnuPdf_Click();
        else if (name == QLatin1String("mnuViewPdf"))
            mnuViewPdf_Click();
        else if (name == QLatin1String("mnuTogglePrintDraft"))
            mnuTogglePrintDraft_Click();
    });

    addMenuBarClose(bar, this);

    ElasticOne1 = new ElasticOne(this);
    ElasticOne1->setObjectName(QStringLiteral("ElasticOne1"));
    // Frozen until the window, built, is fitted to the screen.
    ElasticOne1->setFreezeElastics(true);
    ElasticOne1->setDesignSize(QSizeF(kPrintWindowWidth, kPrintWindowHeight));
    layout->addWidget(ElasticOne1);

    m_vp = new PrintDocument(this);
    m_vp->setObjectName(QStringLiteral("Vp"));
    m_preview = new PrintPreview(m_vp, ElasticOne1);
    m_preview->setObjectName(QStringLiteral("VpPreview"));
    ElasticOne1->setDesignRect(m_preview, QRectF(165, 45, 11010, 8085));
    m_display = new PrintDisplay(m_vp, this);

    // Last, because it ticks and shows entries of m_menus and reads the draft setting through
    // m_display.
    Form_Load();
}

frmPrintDisplay::~frmPrintDisplay() = default;

QObject* frmPrintDisplay::VpObject() const { return m_vp; }

void frmPrintDisplay::Form_Load() {
    // Declared outside the try so that the handler can still read it: the message gives the step
    // that failed, 1 for the fit, 3 for the draft setting, 4 for Refresh Print. A failure skips
    // the later steps but the window is still constructed; one at step 3, for instance, leaves
    // Refresh Print hidden.
    int step = 1;
    try {
        FitDialogToScreen(this);
        step = 3;
        m_display->ReadDraftSetting();
        m_menus->find(QStringLiteral("mnuTogglePrintDraft"))->setChecked(m_display->PrintDraftOn);
        step = 4;
        if (!host().IsExe()) m_menus->find(QStringLiteral("mnuRefreshPrint"))->setVisible(true);
    } catch (...) {
        reportPrintWindowFailure("Print Load Error.", step);
    }
}

void frmPrintDisplay::Form_Activate() {
    if (m_activated) return;
    // Set before the build, so a show event that arrives while BuildDocument has a message box
    // open returns at once. It also means that a failed build is not tried again by showing the
    // window; PrintActivated then stays as it was.
    m_activated = true;
    const int step = 1;
    try {
        m_display->BuildDocument();
        // The pointer: the Print command gave the normal one back before
        // it showed the window.
        m_display->PrintActivated = true;
    } catch (...) {
        reportPrintWindowFailure("Print Activation Error.", step);
    }
}

void frmPrintDisplay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void frmPrintDisplay::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitPreviewZoom();
}

void frmPrintDisplay::fitPreviewZoom() {
    // The whole-page mode goes first, so that Zoom() gives the percentage that fits the present
    // window size. That value is then capped at 100: a fit of 130 is set to 100, a fit of 60
    // stays.
    m_vp->setZoomMode(kPreviewWholePage);
    if (m_vp->Zoom().toInt() > 100) m_vp->setZoom(100);
}

void frmPrintDisplay::mnuRefreshPrint_Click() { m_display->RefreshPrint(); }

void frmPrintDisplay::mnuPdf_Click() { m_display->SendPdfToDesktop(); }

void frmPrintDisplay::mnuViewPdf_Click() { m_display->ViewPdf(); }

void frmPrintDisplay::mnuTogglePrintDraft_Click() {
    try {
        m_display->TogglePrintDraft();
    } catch (...) {
        reportPrintWindowCommandFailure("TogglePrintDraft");
    }
    // Outside the try, so the tick is set from PrintDraftOn after a failed switch as well and
    // shows the state PrintDisplay really holds.
    m_menus->find(QStringLiteral("mnuTogglePrintDraft"))->setChecked(m_display->PrintDraftOn);
}

}  // namespace brindle::ledra

#include "moc_frmPrintDisplay.cpp"
