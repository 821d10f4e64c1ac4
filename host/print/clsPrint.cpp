/*
 * Previews and prints the pages of a print window, reaching the window and its print control
 * through members called by name. A preview runs PrintPreviewStart, SendToVsp and
 * PrintPreviewFinish in that order, while DoPrint calls the window's PrintVsp once per collated
 * copy. Both work on the shared job state, the window in m_myPrintForm and the control in m_vsP,
 * which must be set first. The helpers raise errors instead of returning null, and the menu and
 * printing entry points turn these into messages. Closing a preview undoes what opening it
 * changed: menus, control size and window size.
 */
#include "host/print/clsPrint.h"

#include "host/print/PrintingControls.h"
#include "host/print/PrintWindowParts.h"
#include "host/commands/PdfExport.h"

#include "host/fields/QuillonMod.h"
#include "host/data/Records.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/resizer/FillScreen.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"

#include <QLayout>
#include <QMenuBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace brindle {
namespace {

// What the engine raises itself names the engine.
[[noreturn]] void raiseEngine(int number) { throw VbError(number, {}, QStringLiteral("clsPrint")); }

// A missing owner and a member that holds no object raise the same error, so callers can use the
// result without a null test.
QObject* memberObject(QObject* owner, QStringView name) {
    if (!owner) raiseEngine(vberr::ObjectNotSet);
    QObject* o = objectOf(getRequired(owner, name));
    if (!o) raiseEngine(vberr::ObjectNotSet);
    return o;
}

// A null window fails the cast as well and raises ObjectRequired, before any control is looked
// for.
QWidget* controlOn(QObject* window, const QString& name) {
    auto* form = qobject_cast<QWidget*>(window);
    if (!form) raiseEngine(vberr::ObjectRequired);
    return vbctl::findControl(form, name);
}

// Where the window's client area begins, in twips: below its menu bar,
// which a control placed at the top must not cover.
double clientTopTwips(const QWidget* window) {
    // The first bar that is not hidden decides; a window without one yields 0, so the preview
    // starts at the very top.
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly)) {
        // isHidden is true just for a bar hidden on purpose. isVisible would also be false for a
        // bar whose window is not shown yet, and its height would be missed.
        if (bar->isHidden()) continue;
        // A bar the window's layout holds is laid out only when shown.
        const bool laidOut = window->layout() && window->layout()->menuBar() == bar;
        // QRect::bottom() is the last row inside the bar: a bar at 0 with a height of 22 reports
        // 21, and the added 1 gives the first free row, 22.
        const int bottom = laidOut ? bar->sizeHint().height() : bar->geometry().bottom() + 1;
        return screen::yTwips(std::max(0, bottom));
    }
    return 0;
}

// A window without a menu model counts as lacking a member, so menu work on it ends in an error
// that restoreMenus catches and the preview commands report.
MenuModel& menusOf(QObject* window) {
    MenuModel* model = MenuModel::of(window);
    if (!model) raiseEngine(vberr::NoSuchMember);
    return *model;
}

}  // namespace

clsPrint::clsPrint(FormSubs& hub) : QObject(&hub), m_hub(hub) {}

clsPrint::~clsPrint() = default;

// The new list is filled first and handed to the hub last, so code still walking the previous list
// through its shared pointer does not see it change.
void clsPrint::InitilizeFormsUsed() {
    auto used = std::make_shared<Collection>();
    for (const Collection::Entry& e : *m_hub.DataCol()) {
        const auto* item = e.item.peek<DataItem>();
        if (item && item->DataType.toUpper() == QLatin1String("FORMNAME")) QuillonMod::AddUnique(*used, item->DataValue);
    }
    m_hub.setMyValueFormsUsed(used);
}

// At 15 twips a pixel, a screen 1920 pixels wide has 28800 twips and gives 100, while one of 640
// pixels has 9600 and gives 80.
int clsPrint::DefaultZoom() { return screen::widthTwips() >= 11000 ? 100 : 80; }

QString clsPrint::zoomSetting(const char* key, int fallback) const {
    return GetSetting(m_hub.MyAppTitle(), QStringLiteral("Options"), QLatin1String(key), QString::number(fallback));
}

// The window is found through the control's Parent, not through m_myPrintForm, so it can still be
// found after PrintBatch2 has cleared the job's window. A control already destroyed leaves m_vsP
// null and raises an error.
QWidget* clsPrint::previewWindow() const {
    if (!m_vsP) raiseEngine(vberr::ObjectNotSet);
    auto* window = qobject_cast<QWidget*>(objectOf(getRequired(m_vsP, u"Parent")));
    if (!window) raiseEngine(vberr::ObjectNotSet);
    return window;
}

// ---- Preview ------------------------------------------------------------------

void clsPrint::mnuPreviewClicked(qint16 Index, bool MyMenu, QObject* MyForm, QObject* MyVsp, QObject* MyTransferScreen) {
    Q_UNUSED(MyTransferScreen);
    // 1. No page ticked (or no Print button to tell): nothing to preview.
    bool printable = false;
    try {
        auto* window = MyVsp ? objectOf(getRequired(MyVsp, u"Parent")) : nullptr;
        printable = window && getRequired(controlOn(window, QStringLiteral("cmdPrint")), u"Enabled").toBool();
    } catch (...) {
        printable = false;
    }
    if (!printable) {
        MsgBox(QStringLiteral("You have not selected any forms to preview."), vbInformation,
               QStringLiteral("Print Preview"));
        return;
    }
    try {
        // The job is set again at every command, so paging, zoom and hiding act on the window and
        // control passed in, not on those of an earlier job.
        m_myPrintForm = qobject_cast<QWidget*>(MyForm);
        m_vsP = MyVsp;
        m_menu = MyMenu;
        switch (Index) {
        case 0: {
            if (m_menu) buildPreviewMenus();
            PrintPreviewStart();
            // False says that no sheet has been begun: PrintAForm takes it as the sign to start
            // the document, then sets it to true so that later pages use NewPage.
            bool newPage = false;
            SendToVsp(newPage);
            PrintPreviewFinish();
            break;
        }
        case 1: Pageback(); break;
        case 2: PageForward(); break;
        case 3: Zoom(); break;
        case 4:
            // Menus come back first because restoreMenus swallows its failures, while
            // saveZoomAndClose may raise; the window then has its normal menus either way.
            restoreMenus();
            saveZoomAndClose();
            break;
        default: break;
        }
    } catch (...) {
        // PrintPreviewFinish is not reached after a failure, so the hourglass must end here,
        // before the message waits for the user.
        m_hourglass.reset();
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("An error occured in print module. Try again. ") + printFailureSource(f) +
                   QStringLiteral(" error no. ") + QString::number(f.number) + u' ' + f.description,
               vbExclamation, QStringLiteral("MPC Print Module Error"));
    }
}

void clsPrint::buildPreviewMenus() {
    MenuModel& menus = menusOf(previewWindow());
    menus.find(QStringLiteral("mnuHistory"))->setVisible(false);
    menus.findElement(QStringLiteral("mnuPreview"), 0)->setVisible(false);
    // A count above 1 means the four extra items are already loaded, as when a preview is asked
    // for while one is open; loading them twice is avoided.
    if (menus.Count(QStringLiteral("mnuPreview")) != 1) return;
    const char* const captions[] = {"Page &Back", "Page &Forward", "Ful&l Page", "&Hide Preview"};
    for (int i = 1; i <= 4; ++i) {
        // The element numbers are the Index values mnuPreviewClicked switches on: 1 back, 2
        // forward, 3 zoom, 4 hide. The captions start at 0, hence i - 1.
        MenuEntry* item = menus.Load(QStringLiteral("mnuPreview"), i);
        item->setCaption(QString::fromLatin1(captions[i - 1]));
        item->setVisible(true);
    }
}

// Each step has its own try block, so an item that cannot be restored does not keep the others
// from being restored. The page-change connection goes first, since its slot would use the items
// unloaded below.
void clsPrint::restoreMenus() {
    QObject::disconnect(m_pageItemsFollow);
    MenuModel* menus = nullptr;
    try {
        menus = &menusOf(previewWindow());
    } catch (...) {
        return;
    }
    try {
        menus->find(QStringLiteral("mnuHistory"))->setVisible(true);
    } catch (...) {
    }
    try {
        menus->findElement(QStringLiteral("mnuPreview"), 0)->setVisible(true);
    } catch (...) {
    }
    // Element 0 is the window's own preview item and stays, which brings the array back to the
    // single element buildPreviewMenus expects.
    for (int i = 4; i >= 1; --i) {
        try {
            menus->Unload(QStringLiteral("mnuPreview"), i);
        } catch (...) {
            // Not loaded: a preview without menus, or one closed already.
        }
    }
}

void clsPrint::PrintPreviewStart() {
    // An hourglass already held is kept: PrintBatch2 creates it before coming here, and it lasts
    // until PrintPreviewFinish.
    if (!m_hourglass) m_hourglass = std::make_unique<Hourglass>();
    // Must agree with the normal zoom set below, or the first Zoom command would switch the wrong
    // way.
    m_fullPage = false;
    letRequired(m_vsP, u"ZoomMin", 35);
    letRequired(m_vsP, u"ZoomStep", 5);
    letRequired(m_vsP, u"Left", 0);
    letRequired(m_vsP, u"Top", 0);
    if (m_menu) {
        // Taken before the control is enlarged below; saveZoomAndClose puts both values back.
        m_savedHeight = getRequired(m_vsP, u"Height");
        m_savedWidth = getRequired(m_vsP, u"Width");
        // The preview stands below the window's menu bar, whose items (Hide
        // Preview, the PDF, the printer) stay within reach.
        const double top = clientTopTwips(previewWindow());
        // With a screen of 16200 twips and a menu bar of 330, the height is 16200 - 700 - 330 =
        // 15170. The lower bound keeps a very small screen from giving a negative height.
        letRequired(m_vsP, u"Height", std::max(0.0, screen::heightTwips() - 700 - top));
        letRequired(m_vsP, u"Zoom", zoomSetting("NormalZoom", DefaultZoom()));
        letRequired(m_vsP, u"ZoomMax", 150);
        letRequired(m_vsP, u"Width", screen::widthTwips() - 150);
        letRequired(m_vsP, u"Left", 0);
        letRequired(m_vsP, u"Top", top);
        // Lifts the window's size limit now, so that PrintPreviewFinish can maximise it.
        growWindowForPreview();
    } else {
        letRequired(memberObject(m_myPrintForm, u"RichTextBox1"), u"Visible", true);
    }
    letRequired(m_vsP, u"Preview", true);
    callRequired(m_vsP, u"ZOrder");
    letRequired(controlOn(m_myPrintForm, QStringLiteral("cmdSave")), u"Enabled", false);
}

void clsPrint::PrintPreviewFinish() {
    callRequired(m_vsP, u"EndDoc");
    letRequired(m_vsP, u"Width", screen::widthTwips() - 150);
    letRequired(m_vsP, u"Visible", true);
    callRequired(m_vsP, u"ZOrder");
    if (m_menu) {
        enablePageItems();
        // The handle remembers one connection. Without this, finishing a second preview would
        // leave the earlier one connected and out of reach of restoreMenus.
        QObject::disconnect(m_pageItemsFollow);
        // Another kind of control has no such signal; its page items are then refreshed by the
        // Pageback and PageForward commands alone.
        if (auto* doc = qobject_cast<PrintDocument*>(m_vsP.data()))
            m_pageItemsFollow = connect(doc, &PrintDocument::previewPageChanged, this, [this] {
                // The slot runs inside Qt's signal delivery, which an exception must not leave.
                try {
                    enablePageItems();
                } catch (...) {
                    // The menus are gone with the preview.
                }
            });
        screen::maximizeFillingScreen(previewWindow());
    }
    m_hourglass.reset();
}

void clsPrint::growWindowForPreview() {
    QWidget* window = previewWindow();
    // Saved once per preview: a second call would otherwise record the lifted limit as the
    // window's own size, and a fixed window would stay resizable afterwards.
    if (!m_windowSizeSaved) {
        m_savedMaximumSize = window->maximumSize();
        m_savedWindowGeometry = window->geometry();
        m_windowSizeSaved = true;
    }
    // A window of fixed size could not be maximised around its preview.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Does nothing when no size was saved, as after a preview without menus. Clearing the flag lets
// the next preview record the size afresh.
void clsPrint::restoreWindowSize() {
    if (!m_windowSizeSaved) return;
    m_windowSizeSaved = false;
    QWidget* window = previewWindow();
    window->setMaximumSize(m_savedMaximumSize);
    window->setGeometry(m_savedWindowGeometry);
}

// On page 1 of 3 back is disabled and forward enabled; with a single page both are disabled. Needs
// items 1 and 2 loaded, so it must run between buildPreviewMenus and restoreMenus.
void clsPrint::enablePageItems() {
    MenuModel& menus = menusOf(previewWindow());
    const int page = getRequired(m_vsP, u"PreviewPage").toInt();
    const int count = getRequired(m_vsP, u"PageCount").toInt();
    menus.findElement(QStringLiteral("mnuPreview"), 1)->setEnabled(page > 1);
    menus.findElement(QStringLiteral("mnuPreview"), 2)->setEnabled(page != count);
}

// The caption names what the next click brings, so it reads "100%" while the full page shows.
// Without saved settings the zoom goes from 100 to 50, or from 80 to 40 on a narrow screen. The
// switch itself stores neither zoom.
void clsPrint::Zoom() {
    MenuEntry* item = menusOf(previewWindow()).findElement(QStringLiteral("mnuPreview"), 3);
    if (m_fullPage) {
        item->setCaption(QStringLiteral("&Full Page"));
        m_fullPage = false;
        letRequired(m_vsP, u"Zoom", zoomSetting("NormalZoom", DefaultZoom()));
    } else {
        m_fullPage = true;
        item->setCaption(QStringLiteral("&100%"));
        letRequired(m_vsP, u"Zoom", zoomSetting("FullPageZoom", DefaultZoom() / 2));
    }
}

void clsPrint::PageForward() {
    const int page = getRequired(m_vsP, u"PreviewPage").toInt();
    // On the last page the number stays as it is, but the menu items are refreshed all the same.
    if (page < getRequired(m_vsP, u"PageCount").toInt()) letRequired(m_vsP, u"PreviewPage", page + 1);
    enablePageItems();
}

void clsPrint::Pageback() {
    const int page = getRequired(m_vsP, u"PreviewPage").toInt();
    if (page > 1) letRequired(m_vsP, u"PreviewPage", page - 1);
    enablePageItems();
}

// The zoom is stored under the key of the mode being shown, so leaving from the full page does not
// overwrite the normal zoom. For this m_fullPage must keep its value until the end.
void clsPrint::saveZoomAndClose() {
    SaveSetting(m_hub.MyAppTitle(), QStringLiteral("Options"),
                m_fullPage ? QStringLiteral("FullPageZoom") : QStringLiteral("NormalZoom"),
                getRequired(m_vsP, u"Zoom").toString());
    // An invalid value means no size was ever taken, since PrintPreviewStart records it just for a
    // preview with menus.
    if (m_savedHeight.isValid()) letRequired(m_vsP, u"Height", m_savedHeight);
    if (m_savedWidth.isValid()) letRequired(m_vsP, u"Width", m_savedWidth);
    // The maximised state has to end before restoreWindowSize, which sets the geometry of a normal
    // window.
    previewWindow()->setWindowState(Qt::WindowNoState);
    restoreWindowSize();
    letRequired(m_vsP, u"Visible", false);
    callRequired(m_vsP, u"StartDoc");
    callRequired(m_vsP, u"KillDoc");
    letRequired(m_vsP, u"Preview", false);
    m_fullPage = false;
}

void clsPrint::QueryUnload(qint16& Cancel) { QueryUnload(Cancel, m_myPrintForm); }

// Leaves Cancel untouched, letting the window close, when there is no job, another window is
// closing, the job's window is not shown, it is in editor mode, or its control is not visible.
void clsPrint::QueryUnload(qint16& Cancel, const QWidget* Closing) {
    if (!m_myPrintForm || Closing != m_myPrintForm || !m_myPrintForm->isVisible()) return;
    try {
        if (getRequired(m_myPrintForm, u"EditorMode").toBool()) return;
        if (!m_vsP || !getRequired(m_vsP, u"Visible").toBool()) return;
        // -1 is True in a 16-bit Visual Basic Boolean.
        Cancel = -1;
        restoreMenus();
        saveZoomAndClose();
    } catch (...) {
        // The window closes.
    }
}

// ---- Passes and pages ---------------------------------------------------------------

void clsPrint::SendToVsp(bool& NewPageTest) {
    m_hub.setSuppressErrorMessages(false);
    // Both attempts run this same pass, so a retry rebuilds the forms list and counts pages from 0
    // again instead of adding to the failed attempt's count.
    auto pass = [this, &NewPageTest] {
        InitilizeFormsUsed();
        m_numberOfPages = 0;
        if (!m_myPrintForm) raiseEngine(vberr::ObjectNotSet);
        callRequired(m_myPrintForm, u"PrintVsp", {byRef(NewPageTest)});
        m_hub.setSuppressErrorMessages(false);
    };
    try {
        if (!m_printDevice.isEmpty()) letRequired(m_vsP, u"Device", m_printDevice);
        pass();
    } catch (...) {
        // Once more on the default printer; this one's failure is the caller's.
        letRequired(m_vsP, u"Device", QString());
        pass();
    }
}

void clsPrint::PrintAForm(QObject* MyCheckBox, QString& WorkingFile, bool& MyNewPage, bool LoadDoc) {
    // Goes into the failure message to tell where the page stopped. The numbers are labels and do
    // not rise in running order: 6, 7 and 8 come before 4 and 5.
    int step = 1;
    try {
        auto* box = qobject_cast<QWidget*>(MyCheckBox);
        if (!box) raiseEngine(vberr::ObjectRequired);
        // 1. Unticked: nothing (1 and 2 print).
        if (vbctl::valueText(box) == QLatin1String("0")) return;
        QWidget* window = vbctl::controlForm(box);
        if (!window) raiseEngine(vberr::ObjectNotSet);
        // 2. A paper size of the window above 1 is this page's in this
        // print; the box's own size (its Tag) stays for the next print,
        // which reads the window's box again as it then stands.
        step = 2;
        QVariant paper = box->property("Tag");
        try {
            // A text of "9" makes the paper "9"; an empty box reads as 0 and, like "1", leaves the
            // Tag in force.
            const int size = vb::CInt(vb::Val(vbctl::valueText(controlOn(window, QStringLiteral("txtPaperSize")))));
            if (size > 1) paper = QString::number(size);
        } catch (...) {
            // No paper size of the window's own.
        }
        step = 3;
        letRequired(m_vsP, u"PaperSize", paper);
        // The page file first: a page that cannot be read prints no sheet
        // rather than what the box held before.
        step = 6;
        m_hub.setLoadedPage(QString());
        step = 7;
        const QString name = box->objectName();
        QString page = name;
        if (name == QLatin1String("chkWorkingFileInforms"))
            page = QStringLiteral("chkPf") + vbctl::valueText(controlOn(window, QStringLiteral("cmbInforms")));
        // A box named chkPf12 gives "/chkPf12.txt", and so does the working box with "12" in
        // cmbInforms. The caller gets this path back through the reference.
        WorkingFile = u'/' + page + QStringLiteral(".txt");
        step = 8;
        QObject* rich = memberObject(window, u"RichTextBox1");
        // The developer's working page of a form that has no page text yet
        // is the one being typed: it prints as it stands (and stays in the
        // box) until it is saved.
        const bool unsavedWorkingPage = name == QLatin1String("chkWorkingFileInforms") &&
                                        !files::isFile(files::resolveCaseInsensitive(m_hub.ProgDir() + WorkingFile));
        if (!unsavedWorkingPage) {
            letRequired(rich, u"Text", QString());
            if (!m_hub.LoadRtfFromBin(rich, m_hub.ProgDir() + WorkingFile)) return;
        }
        step = 4;
        // The hooks are named after the box, not the page, so the working box has its own pair
        // whatever form it shows. This one runs once the page text is in place and before the
        // sheet is begun.
        callOptional(window, QString(name + QStringLiteral("PrePrintSub")), {m_vsP.data()});
        step = 5;
        // The first page starts the document and later ones add a sheet. With LoadDoc and no sheet
        // begun, neither call is made and the page is drawn into the document as the caller left
        // it.
        if (MyNewPage)
            callRequired(m_vsP, u"NewPage");
        else if (!LoadDoc)
            callRequired(m_vsP, u"StartDoc");
        // Set after the sheet has been begun, so an early return or a failure before this point
        // does not make the next box ask for NewPage.
        MyNewPage = true;
        step = 9;
        // A page with no file yet has no calibration of its own: it is drawn
        // under no page name, which would look its file up for one.
        QString pageName = unsavedWorkingPage ? QString() : page;
        m_hub.GetToPrint(window, pageName);
        step = 10;
        m_hub.PrinterInitialSettings(objectOf(getRequired(m_vsP, u"Parent")));
        step = 11;
        callOptional(window, QString(name + QStringLiteral("PostPrintSub")), {m_vsP.data()});
    } catch (...) {
        MsgBox(QStringLiteral("An error occured in the PAF module. Try again. ") +
                   printFailureTail(currentVbFailure(), step),
               vbExclamation, QStringLiteral("DP Print Module Error"));
    }
}

// ---- Printing -------------------------------------------------------------------------

void clsPrint::SavePrintForm() {
    if (!m_myPrintForm) raiseVb(vberr::ObjectNotSet);
    printwindows::storeChoices(m_hub, m_myPrintForm);
}

void clsPrint::DoPrint() {
    int step = 1;
    try {
        // Declared inside the try block on purpose: it is destroyed before the handler below runs,
        // so the controls have their states back by the time the message appears.
        PrintingControlsOff off(m_myPrintForm);
        step = 2;
        const QString copies = vbctl::valueText(controlOn(m_myPrintForm, QStringLiteral("cmbNumberOfCopies")));
        m_copiesLeft = copiesOf(copies);
        step = 3;
        QObject* control = memberObject(m_myPrintForm, u"vsPrinter1");
        // Without a printer the pages go into the window's PDF, once: copies
        // are for paper.
        auto* doc = qobject_cast<PrintDocument*>(control);
        if (doc && !doc->printerInstalled()) {
            // Done before the collation choice, so that with the count at 1 both branches below
            // give a single copy.
            QuillonMod::ContractPagesWithoutPrinter(m_hub, m_myPrintForm);
            m_copiesLeft = 1;
        }
        // For 3 copies without collation the control gets Copies 3 and one pass runs, giving 1 1 1
        // 2 2 2. With it the control gets 1 and printCopies runs three passes, giving 1 2 1 2 1 2.
        if (vbctl::valueText(controlOn(m_myPrintForm, QStringLiteral("chkCollate"))) == QLatin1String("0")) {
            // The printer makes the copies of each page.
            letRequired(control, u"Copies", m_copiesLeft);
            m_copiesLeft = 1;
        } else {
            letRequired(control, u"Copies", 1);
        }
        step = 4;
        // Stored before rendering, so the passes find the window's current choices in the
        // transaction.
        SavePrintForm();
        step = 5;
        printCopies();
    } catch (...) {
        MsgBox(QStringLiteral("An error occured in the DP module. Try again. ") +
                   printFailureTail(currentVbFailure(), step),
               vbExclamation, QStringLiteral("DP Print Module Error"));
    }
}

// The body runs before the count is tested, so at least one copy is rendered: 3 counts down
// through 2 and 1 to 0, and a count of 0 still gives one pass.
void clsPrint::printCopies() {
    // The device is the control's own: DoPrint applies no PrintDevice.
    do {
        --m_copiesLeft;
        InitilizeFormsUsed();
        // Restarted for each copy, so page counts do not run on from one copy into the next.
        m_numberOfPages = 0;
        callRequired(m_myPrintForm, u"PrintVsp");
        // Each copy is ended as a document of its own before the next pass begins.
        callRequired(m_vsP, u"EndDoc");
    } while (m_copiesLeft > 0);
}

// Each step takes the PrinterForm of one data form, prepares it, renders it and unloads it. The
// hourglass stays until the caller runs PrintPreviewFinish.
void clsPrint::PrintBatch2(QObject* MyForm, QObject* MyVsp) {
    m_menu = true;
    m_vsP = MyVsp;
    if (!m_hourglass) m_hourglass = std::make_unique<Hourglass>();
    // Must be set before PrintPreviewStart, which disables the save button on this window.
    m_myPrintForm = qobject_cast<QWidget*>(memberObject(MyForm, u"PrinterForm"));
    if (!m_myPrintForm) raiseEngine(vberr::ObjectRequired);
    letRequired(m_myPrintForm, u"EditorMode", false);
    callRequired(m_myPrintForm, u"Preprocess");
    callRequired(m_myPrintForm, u"Form_Activate");
    callRequired(MyForm, u"PrintAll");
    // The preview is opened while this flag is false. SendToVsp gets the same flag by reference,
    // so once PrintVsp has set it, later steps skip the opening and add their pages to the preview
    // already open.
    if (!m_printBatchStart) {
        buildPreviewMenus();
        PrintPreviewStart();
    }
    m_hub.PrinterInitialSettings(objectOf(getRequired(m_vsP, u"Parent")));
    SendToVsp(m_printBatchStart);
    // The choices are read from the window, so they have to be stored before it is unloaded.
    SavePrintForm();
    vbctl::unloadForm(m_myPrintForm);
    m_myPrintForm = nullptr;
}

}  // namespace brindle

#include "moc_clsPrint.cpp"
