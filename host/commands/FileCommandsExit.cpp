// Closing a data-entry window asks to end the program: Unloader tells the
// closings the hub causes itself from the user's, asks the save question
// and takes the program down in order. The guard below turns the user's
// closing of any registered data-entry window into that request.
#include "host/hub/FormSubs.h"
#include "host/data/Records.h"
#include "host/commands/FileCommandsSupport.h"
#include "host/commands/FormRegistry.h"
#include "host/commands/PrintWindowMark.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/ui/PageHost.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace brindle {

using namespace filecmd;

namespace {

// Unloads one window; a window that refuses to close stops the shutdown.
void unloadWindow(QWidget* window) {
    if (!window) return;
    if (!window->close())
        raiseVb(vberr::InvalidProcedureCall,
                QStringLiteral("The window %1 did not close.").arg(vbctl::formName(window)));
    window->deleteLater();
}

bool isBackgroundWindow(const QWidget* w) { return w->objectName() == QLatin1String("frmBackgroundForm"); }

// The registered data-entry form behind a window that is closing: the form
// itself, the form inside a child window of the main window, or the form
// on show in a window of pages.
QWidget* registeredForm(FormSubs& hub, QObject* closing) {
    auto* widget = qobject_cast<QWidget*>(closing);
    if (auto* window = qobject_cast<QWindow*>(closing)) {
        // The window system closes the native window of a top-level form.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window) widget = w;
    }
    if (!widget) return nullptr;
    if (auto* child = qobject_cast<QMdiSubWindow*>(widget)) widget = child->widget();
    // A window whose pages are forms closes as the page on show.
    if (auto* pages = qobject_cast<PageHost*>(widget)) widget = pages->shownPage();
    if (!widget) return nullptr;
    for (const Collection::Entry& e : *hub.MyForms()) {
        const auto data = e.item.as<FormData>();
        if (data && data->Form == widget) return widget;
    }
    return nullptr;
}

// Closing a registered data-entry window (its title bar, the window system,
// a child window's close button, or an unload from code, all of which reach
// the form's native window) goes to Unloader; Cancel keeps the window. The
// closings the hub causes itself pass through Unloader by its own flags.
class FormCloseGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close) return false;
        // Only while the program runs its event loop, where the user acts:
        // before it and after it every closing is the program's own.
        if (QThread::currentThread()->loopLevel() == 0) return false;
        // The window system's closing reaches the form's native window; a
        // child window's close button reaches the child window.
        const bool childWindow = qobject_cast<QMdiSubWindow*>(watched) != nullptr;
        const bool nativeWindow = event->spontaneous() && qobject_cast<QWindow*>(watched) != nullptr;
        if (!nativeWindow && !childWindow) return false;
        FormSubs& hub = MyFormSubs();
        // The main window asks by itself.
        QWidget* form = registeredForm(hub, watched);
        if (!form) return false;
        if (hub.mainWindowLoaded() && form == hub.frmMainForm()) return false;
        // The program's own print windows close by their own steps.
        if (form->property(printwindows::kPrintWindowMark).toBool()) return false;
        bool cancel = false;
        hub.Unloader(cancel, form);
        if (!cancel) return false;
        event->ignore();
        return true;
    }
};

void installFormCloseGuard() {
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(new FormCloseGuard(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFormCloseGuard)

void FormSubs::Unloader(bool& Cancel, QObject* MyForm) {
    // Closings the hub causes itself pass unasked.
    if (OkToUnload() || m_shutdownInProgress || CameFromSelectForm()) return;

    try {
        if (MyCancel(OldVal(), MyForm)) {
            Cancel = true;
            return;
        }
        QString action = QStringLiteral("Exitter");
        SaveDiscardOpen(MyForm, action, QString());
        if (action.toUpper() != QLatin1String("OKTOEXIT")) {
            Cancel = true;
            return;
        }

        m_shutdownInProgress = true;
        Cancel = false;

        // Windows unloaded here are gone for step 9 too (their deletion is
        // only pending).
        QSet<QWidget*> unloaded;
        Collection& forms = *MyForms();
        while (!forms.IsEmpty()) {
            const auto data = forms.begin()->item.as<FormData>();
            if (data && data->Form) {
                QWidget* window = data->Form;
                unloadWindow(window);
                unloaded.insert(window);
            }
            if (data) data->Form = nullptr;
            // The window's own unloading may have taken its entry out.
            if (!forms.IsEmpty() && forms.begin()->item.as<FormData>() == data) forms.RemoveFirst();
        }

        ReleaseLibraryObjects(*DllObjects());

        QWidget* mainWindow = mainWindowLoaded() ? frmMainForm() : nullptr;
        // The window the main window is a page of goes with it, after it.
        QPointer<QWidget> mainHost = mainWindow && !mainWindow->isWindow() ? mainWindow->window() : nullptr;
        QList<QPointer<QWidget>> windows;
        QPointer<QWidget> background;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == mainWindow || w == mainHost || unloaded.contains(w)) continue;
            if (isBackgroundWindow(w))
                background = w;
            else
                windows.append(w);
        }
        for (const QPointer<QWidget>& w : windows)
            if (w) unloadWindow(w);
        // The main window goes last of the visible ones, so that it is still
        // there to show should anything before fail.
        if (mainWindow) unloadWindow(mainWindow);
        if (mainHost) unloadWindow(mainHost);
        if (background) unloadWindow(background);

        // The lock goes only now: until here a failure leaves the program
        // running with its file open, and the file must stay locked.
        CloseLockFile();

        services().EndProgram(*this);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("There was a system error closing your file. ") + vbctl::formName(MyForm) +
                   QStringLiteral(" Try again or try a different file. If that does not work then please reinstall "
                                  "this software.") +
                   kCrLf + errorTailNoLine(f.description, f.number),
               vbExclamation, QStringLiteral("Error"));
        if (m_shutdownInProgress) {
            // The program goes on: later closings must ask again, and the
            // user must have a window to go on with.
            m_shutdownInProgress = false;
            if (mainWindowLoaded()) {
                if (QWidget* w = frmMainForm()) w->show();
            }
        }
    }
}

}  // namespace brindle
