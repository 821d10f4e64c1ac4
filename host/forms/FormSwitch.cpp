// FormSubs::SelectForm: the one way a form becomes the active form.
//
// The statement library's six pages get special care: within one
// transaction a page that is left is hidden, not unloaded, and the first
// showing of "frmHud1" loads the five other pages behind it. New and Open
// make the next switch fresh (DoNotInitializeFormApp False): pages are then
// unloaded and destroyed through their library and all page flags cleared.
#include "platform/ui/Hourglass.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/hub/PicFillContract.h"
#include "host/data/Records.h"
#include "host/forms/FormSwitch.h"
#include "host/commands/CommandWindows.h"
#include "host/commands/MenuCommandsCommon.h"
#include "host/hub/MdiPlacement.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/BackgroundForm.h"
#include "host/commands/TransactionNames.h"
#include "host/menus/MenuBuilder.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/FillScreen.h"
#include "platform/ui/PageHost.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSet>
#include <exception>

namespace brindle {
namespace formswitch {
namespace {

MenuBuilder& installedMenuBuilder() {
    static MenuBuilder b;
    return b;
}
PanelStacker& installedPanelStacker() {
    static PanelStacker s;
    return s;
}

// What the switch remembers between calls, kept with the hub it serves.
class SwitchState : public QObject {
public:
    using QObject::QObject;
    QSet<QString> pagesShown;
    bool pagesPreloaded = false;
    bool mainWindowPrepared = false;
    // The main window stands with its menus and no form (none could be had
    // at start) until a switch succeeds.
    bool mainWindowAlone = false;
    // The contracts edition's one window, in which the main window and the
    // forms with menus of their own take turns as pages.
    QPointer<PageHost> formsWindow;

    ~SwitchState() override { delete formsWindow.data(); }
};

SwitchState& stateOf(FormSubs& hub) {
    auto* s = hub.findChild<SwitchState*>(QString(), Qt::FindDirectChildrenOnly);
    if (!s) s = new SwitchState(&hub);
    return *s;
}

// The hidden stand-in window of a switch, when the program has one.
QWidget* backgroundForm() { return commandwindows::backgroundWindow(); }

bool contractsEdition() { return Publics::EditionExtensions() != QLatin1String("HUD"); }

// A window the contracts edition shows in its forms window: the main window
// and every form with menus of its own. The statement's pages have a window
// of their own; a child of the main window stands in the main window.
bool goesInFormsWindow(const QWidget* window) {
    return window && contractsEdition() && window->isWindow() && !qobject_cast<const PageHost*>(window) &&
           !isStatementPage(window->objectName()) && !mdi::isMdiChild(window);
}

// Makes `window` a page of the contracts edition's forms window, made the
// first time, filling the screen as the main window and the forms do.
//
// Why: fast switching showed one window and hid another several times a
// second; a window shown and hidden again before the window manager has
// answered for it is left on the screen outside its care (twm), over the
// whole screen, taking every click and key. Pages of one window never ask
// the window manager for anything, and the window stays active across a
// switch, so the keys that follow go on to its menus.
void takeIntoFormsWindow(FormSubs& hub, QWidget* window) {
    if (!goesInFormsWindow(window)) return;
    SwitchState& state = stateOf(hub);
    if (!state.formsWindow) {
        state.formsWindow = new PageHost();
        state.formsWindow->setObjectName(QStringLiteral("FormsWindow"));
        screen::maximizeFillingScreen(state.formsWindow);
    }
    state.formsWindow->addPage(window);
}

// The switch goes from one page of a shared window to another of the same
// window: the statement pages are all pages of the statement's window, and
// in the contracts edition the main window (with the forms shown in it) and
// the forms with menus of their own are pages of the forms window.
bool staysOnScreen(FormSubs& hub, const QWidget* old, const QVariant& newForm) {
    const auto* window = qobject_cast<const PageHost*>(old->window());
    if (!window) return false;
    const auto* form = qobject_cast<const QWidget*>(objectOf(newForm));
    if (window == stateOf(hub).formsWindow)
        return form ? form->window() == window || goesInFormsWindow(form) || mdi::isMdiChild(form)
                    : !isStatementPage(newForm.toString());
    if (form) return form->window() == window;
    return isStatementPage(old->objectName()) && isStatementPage(newForm.toString());
}

void buildMenus(FormSubs& hub, QWidget* window) {
    if (installedMenuBuilder())
        installedMenuBuilder()(hub, window);
    else
        QuillonMod::ManageMenus(hub, window);
}

// The statement library's entry object: DllName "HUD" in any case.
QObject* statementLibrary(FormSubs& hub) {
    for (const Collection::Entry& e : *hub.DllObjects()) {
        const auto dll = e.item.as<clsDllObject>();
        if (dll && dll->DllName.toUpper() == QLatin1String("HUD")) return dll->DllObject.get();
    }
    return nullptr;
}

// Opens a shipped PDF document of the program folder instead of a form.
void openShippedPdf(FormSubs& hub, const QString& name) {
    const QString title = QStringLiteral("Error loading PDF file.");
    // Only a document of the program folder itself: a name that walks into
    // another folder is not one of ours.
    const bool bareName = !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    const QString path = bareName ? files::findCaseInsensitive(hub.ProgDir(), name)
                                  : hub.ProgDir() + QLatin1Char('/') + name;
    if (!bareName || !files::isFile(path)) {
        MsgBox(QStringLiteral("The PDF you seleceted is not installed: ") + path, vbExclamation, title);
        return;
    }
    if (!ui().openWithDesktop(path)) {
        MsgBox(QStringLiteral("Unable to load document in PDF format. Adobe Acrobat Reader is required; if it is not "
                              "installed on your system, you can obtain it free from Adobe (") +
                   QLatin1String(PdfReaderAddress) + QStringLiteral(").\r\n\r\n") +
                   QStringLiteral("Otherwise, check Corvane's web site for more information.") +
                   QStringLiteral(" No program could open ") + path + QStringLiteral(". Error Number: 0 Line 2"),
               vbExclamation, title);
    }
}

// The end of a switch that failed for good. The transaction's unsaved
// changes are offered for saving first (as DataCol holds them; the form
// whose switch failed is not stored). A save that did not happen (it
// failed, or its Save As was cancelled) keeps the program running, with
// the main window and its menus, so that the changes are not lost; else
// the program ends, and its lock goes with it.
void endAfterFailure(FormSubs& hub, const QString& activeName) {
    if (hub.FileChanged()) {
        const int answer = MsgBox(QStringLiteral("Save changes to ") + hub.OpenFile() + QStringLiteral("?"),
                                  vbYesNo | vbQuestion, QStringLiteral("File Changed Warning"));
        if (answer == vbYes) {
            SavingStandIn standIn(activeName);
            QWidget* failedForm = hub.pubActiveForm();
            hub.setPubActiveForm(&standIn);
            bool saved = false;
            try {
                if (hub.OpenFile().toUpper() == hub.UntitledFileUC()) {
                    const CallResult r = callByName(&hub, u"MySaveAs", {static_cast<QObject*>(&standIn)});
                    if (r.noSuchMember()) qWarning("Save As is not available; the untitled transaction was not saved");
                    saved = hub.OpenFile().toUpper() != hub.UntitledFileUC() && !hub.FileChanged();
                } else {
                    hub.MySaveFromCol(&standIn, saved);
                }
            } catch (...) {
                // The save reports its own failures.
                saved = false;
            }
            hub.setPubActiveForm(failedForm);
            if (!saved) {
                try {
                    showMainWindowAlone(hub);
                    return;
                } catch (...) {
                    // No main window to stay with: nothing would be left on
                    // screen to save from.
                }
            }
        }
    }
    hub.EndAll();
}

}  // namespace

void setMenuBuilder(MenuBuilder builder) { installedMenuBuilder() = std::move(builder); }

void showMainWindowAlone(FormSubs& hub) {
    SwitchState& state = stateOf(hub);
    QWidget* mainWindow = hub.frmMainForm();
    if (!mainWindow) raiseVb(vberr::ObjectRequired);
    if (!state.mainWindowPrepared) {
        buildMenus(hub, mainWindow);
        letOptional(mainWindow, u"BackColor", hub.MyYellow());
        state.mainWindowPrepared = true;
    }
    state.mainWindowAlone = true;
    takeIntoFormsWindow(hub, mainWindow);
    hub.setFMainForm(mainWindow);
    hub.setPubActiveForm(nullptr);
    if (!hub.MyAppTitle().isEmpty()) mainWindow->setWindowTitle(hub.MyAppTitle());
    mainWindow->show();
    callOptional(&hub, u"EndSplashScreen");
}

void setPanelStacker(PanelStacker stacker) { installedPanelStacker() = std::move(stacker); }

QString destroyMemberOf(const QString& pageName) {
    static const QStringList pages = {QStringLiteral("frmHud1"),    QStringLiteral("frmHud1P2"),
                                      QStringLiteral("frmHud1P2B"), QStringLiteral("frmHud1P2C"),
                                      QStringLiteral("frmHud1P2D"), QStringLiteral("frmHud1B")};
    if (!pages.contains(pageName)) return {};
    return QStringLiteral("Destroy") + pageName.mid(3);
}

bool isStatementPage(const QString& formName) { return formName.left(7) == QLatin1String("frmHud1"); }

const QStringList& preloadedPages() {
    static const QStringList pages = {QStringLiteral("frmHud1P2"), QStringLiteral("frmHud1P2B"),
                                      QStringLiteral("frmHud1P2C"), QStringLiteral("frmHud1B"),
                                      QStringLiteral("frmHud1P2D")};
    return pages;
}

bool openProgramPdf(const QString& folder, const QString& name) {
    QString path = files::findCaseInsensitive(folder, name);
    if (path.isEmpty()) path = folder + QLatin1Char('/') + name;
    const bool present = files::isFile(path);
    if (present && ui().openWithDesktop(path)) return true;
    const QString description = present ? QStringLiteral("No program could open ") + path
                                        : QStringLiteral("The document is not installed: ") + path;
    MsgBox(QStringLiteral("Unable to load document in PDF format. Adobe Acrobat Reader is required; if it is not "
                          "installed on your system, you can obtain it free from Adobe (") +
               QLatin1String(PdfReaderAddress) + QStringLiteral(").\r\n\r\n") +
               QStringLiteral("Otherwise, check Corvane's web site for more information.") + QLatin1Char(' ') +
               description +
               QStringLiteral(" Error Number: ") + QString::number(present ? 0 : vberr::FileNotFound) +
               QStringLiteral(" Line 2"),
           vbExclamation, QStringLiteral("Error loading PDF file."));
    return false;
}

}  // namespace formswitch

void FormSubs::SelectForm(QWidget*& OldForm, const QString& MyNewForm) {
    QVariant oldForm = QVariant::fromValue(OldForm);
    QVariant newForm = MyNewForm;
    SelectForm(oldForm, newForm, QVariant());
    OldForm = qobject_cast<QWidget*>(objectOf(oldForm));
}

void FormSubs::SelectForm(QVariant& OldForm, QVariant& MyNewForm, const QVariant& MyCaption) {
    using namespace formswitch;
    Q_UNUSED(MyCaption);

    // 2. A shipped PDF document in place of a form.
    if (!objectOf(MyNewForm) && MyNewForm.toString().right(4).toUpper() == QLatin1String(".PDF")) {
        openShippedPdf(*this, MyNewForm.toString());
        return;
    }

    SwitchState& state = stateOf(*this);
    Hourglass hourglass;
    // The form active before the switch, for the save after a failure.
    const QString activeName = pubActiveForm() ? pubActiveForm()->objectName() : QString();
    bool retried = false;
    bool fileChangedSaved = false;
    bool savedKnown = false;

    for (;;) {
        int step = 3;
        QWidget* background = nullptr;
        try {
            // 3. A fresh switch after New or Open.
            const bool fresh = !DoNotInitializeFormApp();
            setForceUnload(fresh);
            if (fresh) {
                state.pagesPreloaded = false;
                state.pagesShown.clear();
            }

            // 5.
            step = 5;
            const bool savedFileChanged = FileChanged();
            if (!savedKnown) {
                fileChangedSaved = savedFileChanged;
                savedKnown = true;
            }

            // 6. The form being left.
            step = 6;
            if (QWidget* old = qobject_cast<QWidget*>(objectOf(OldForm))) {
                if (FileChanged()) {
                    const bool formChanged = getRequired(old, u"Formchanged").toBool();
                    // A form whose entries could not be stored stays on screen
                    // with them: leaving it would lose them.
                    if (!DeSelectForm(old, formChanged, false)) return;
                }
                setCameFromSelectForm(true);
                // The stand-in covers the time between one window going and
                // the next coming; pages of one window leave nothing to cover.
                background = staysOnScreen(*this, old, MyNewForm) ? nullptr : backgroundForm();
                if (background) {
                    QWidget* captionSource = mdi::isMdiChild(old) ? fMainForm() : old;
                    background->setWindowTitle(captionSource ? captionSource->windowTitle() : QString());
                    background->show();
                }
                const QString oldName = old->objectName();
                if (isStatementPage(oldName) && !ForceUnload()) {
                    old->hide();
                } else {
                    vbctl::unloadForm(old);
                    OldForm = QVariant::fromValue<QWidget*>(nullptr);
                    const QString destroyMember = destroyMemberOf(oldName);
                    if (isStatementPage(oldName) && !destroyMember.isEmpty()) {
                        if (QObject* library = statementLibrary(*this)) callRequired(library, destroyMember);
                    }
                }
                setCameFromSelectForm(false);
            }

            // 7. The new form, from the registry unless given as a window.
            step = 7;
            QWidget* newForm = qobject_cast<QWidget*>(objectOf(MyNewForm));
            if (!newForm) newForm = FormFromString(MyNewForm.toString());
            if (!newForm) raiseVb(vberr::ObjectRequired);
            const QString newName = newForm->objectName();

            // 8. A window exists once it is obtained: nothing more to load.
            // 9.
            step = 9;
            setPubActiveForm(newForm);

            // 10. The contracts edition colours the fields of ordinary forms.
            step = 10;
            if (contractsEdition()) {
                if (!picfill::formFlag(newForm, u"PicFillForm")) MyBackColor(newForm);
            }

            // 11. Option panels stacked for scrolling.
            step = 11;
            if (UseScroller() && installedPanelStacker())
                installedPanelStacker()(*this, tabgeo::controlArray(newForm, QStringLiteral("picOptions")));

            // 12. The window that carries the menus.
            step = 12;
            const bool mdiChild = mdi::isMdiChild(newForm);
            takeIntoFormsWindow(*this, mdiChild ? frmMainForm() : newForm);
            if (mdiChild) {
                QWidget* mainWindow = frmMainForm();
                if (!state.mainWindowPrepared) {
                    if (mainWindow) {
                        buildMenus(*this, mainWindow);
                        letOptional(mainWindow, u"BackColor", MyYellow());
                    }
                    state.mainWindowPrepared = true;
                }
                setFMainForm(mainWindow);
            } else {
                setFMainForm(newForm);
                buildMenus(*this, newForm);
            }
            menucmds::enableStrikeOut(fMainForm(), newForm);

            // 13.
            step = 13;
            if (!destroyMemberOf(newName).isEmpty()) state.pagesShown.insert(newName);

            // 14. The switch itself never changes the file's state.
            step = 14;
            setFileChanged(savedFileChanged);

            // 15.
            step = 15;
            SetFormCaption(newForm);

            // 16.
            step = 16;
            callOptional(newForm, u"InitializeFormApp");

            // 17. The form fills itself from the transaction data.
            step = 17;
            callRequired(newForm, u"Preprocess");

            // 18. The recent file goes to the first form shown after an open.
            step = 18;
            const QString pending = PendingRecentFile();
            if (pending.isEmpty()) {
                callOptional(newForm, u"GetRecentFiles");
            } else {
                setPendingRecentFile(QString());
                callOptional(newForm, u"UpdateFileMenu", {pending});
            }

            // 19. The other statement pages, loaded behind the first.
            step = 19;
            if (newName == QLatin1String("frmHud1") && !state.pagesPreloaded) {
                state.pagesPreloaded = true;
                for (const QString& page : preloadedPages())
                    if (!FormFromString(page)) raiseVb(vberr::ObjectRequired);
            }

            // 20.
            step = 20;
            if (mdiChild) mdi::placeInMainWindow(frmMainForm(), newForm);
            newForm->show();
            callOptional(this, u"EndSplashScreen");

            // 21. A form shown again runs its activation unless it has run.
            step = 21;
            if (!fresh) {
                const CallResult activated = getOptional(newForm, u"FormActivated");
                if (!activated.done() || !activated.value.toBool()) callOptional(newForm, u"Form_Activate");
            }

            // 22.-24.
            step = 22;
            state.mainWindowAlone = false;
            setSelectedTab(0);
            step = 23;
            if (background) background->hide();
            step = 24;
            if (!mdiChild && mainWindowLoaded()) {
                if (QWidget* mainWindow = frmMainForm()) mainWindow->hide();
            }
            return;  // 25. The hourglass goes with the scope.
        } catch (...) {
            const VbFailure f = currentVbFailure();
            setCameFromSelectForm(false);
            callOptional(this, u"EndSplashScreen");
            hourglass.restore();
            if (background) background->hide();
            MsgBox(QStringLiteral("An error occurred using Select Form; try again. If that does not help, then "
                                  "reinstall this software. Error: ") +
                       f.description + QStringLiteral(" No. ") + QString::number(f.number) +
                       QStringLiteral(" Line: ") + QString::number(step),
                   vbExclamation, QStringLiteral("Error"));
            // Whatever the failed attempt did to the file's state is undone.
            setFileChanged(fileChangedSaved);
            // The main window standing alone with its menus has lost nothing:
            // the user chooses again, or installs forms.
            if (state.mainWindowAlone) {
                setPubActiveForm(nullptr);
                if (QWidget* mainWindow = frmMainForm()) setFMainForm(mainWindow);
                return;
            }
            if (contractsEdition() && !retried) {
                retried = true;
                MyNewForm = StartUpFormDefault();
                hourglass.arm();
                continue;
            }
            endAfterFailure(*this, activeName);
            return;
        }
    }
}

}  // namespace brindle

#include "moc_FormSwitch.cpp"
