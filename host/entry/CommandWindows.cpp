/*
 * Routes window creation, modal display, the start-up decision, program end, help and the
 * background window through handlers that other code installs at run time. Each handler sits in a
 * function-local static that its setter overwrites and its caller reads at the moment of use.
 * Without a handler, creating a window, deciding the start-up form and opening help raise
 * CantCreateObject, so these need their setter called first; the other operations have a fallback.
 */
#include "host/entry/CommandWindows.h"
#include "host/entry/BackgroundForm.h"

#include "host/data/FormSubs.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <map>

namespace brindle::commandwindows {

namespace {

// Built on first use, so a maker can be registered even during static initialisation of another
// source file.
std::map<QString, WindowMaker>& makers() {
    static std::map<QString, WindowMaker> m;
    return m;
}
ModalShower& shower() {
    static ModalShower s;
    return s;
}
StartUpFormDecider& decider() {
    static StartUpFormDecider d;
    return d;
}
ProgramEnder& ender() {
    static ProgramEnder e;
    return e;
}
BackgroundWindowSource& backgroundSource() {
    static BackgroundWindowSource s;
    return s;
}
HelpOpener& helpOpener() {
    static HelpOpener h;
    return h;
}

// Sees only what the meta-object lists (signals, slots and invokable methods), inherited ones
// included; parameters are not compared.
bool hasMethod(const QObject* object, const char* name) {
    const QMetaObject* mo = object->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i)
        if (QByteArray(mo->method(i).name()).compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A plain window made modal: shown, and waited on until it is hidden or gone.
void waitOnWindow(QWidget* window) {
    QPointer<QWidget> guard(window);
    const Qt::WindowModality before = window->windowModality();
    if (!window->isWindow()) window->setWindowFlag(Qt::Window, true);
    // Modality has to be set before show, since Qt does not apply a change to a window that is
    // already visible.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    struct Watcher : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop->quit();
            // Returning false passes the event on, so the window still handles its own hide and
            // close.
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    window->installEventFilter(&watcher);
    // Covers a window deleted while the loop runs, which would otherwise leave the loop waiting.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    // The guard is null once the window has been deleted; only a surviving window gets its earlier
    // modality back.
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
}

}  // namespace

// Names are stored in lower case and looked up the same way, so case does not matter. A second
// maker for a name replaces the first, and an empty one removes the entry.
void setWindowMaker(const QString& name, WindowMaker maker) {
    if (maker)
        makers()[name.toLower()] = std::move(maker);
    else
        makers().erase(name.toLower());
}

std::unique_ptr<QObject> createWindow(const QString& name) {
    const auto it = makers().find(name.toLower());
    if (it == makers().end()) raiseVb(vberr::CantCreateObject);
    std::unique_ptr<QObject> window = it->second();
    // A maker that returns null raises the same error as an unknown name, so callers always
    // receive a window, which they then own.
    if (!window) raiseVb(vberr::CantCreateObject);
    return window;
}

void setModalShower(ModalShower s) { shower() = std::move(s); }

void showModal(QObject* window) {
    // Checked before the installed shower runs, so that handler never receives a null window.
    if (!window) raiseVb(vberr::ObjectRequired);
    if (shower()) return shower()(window);
    // A window of ours or a library's that shows itself: VB's Show vbModal.
    if (hasMethod(window, "Show")) {
        callRequired(window, u"Show", {1});
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    if (auto* w = qobject_cast<QWidget*>(window)) return waitOnWindow(w);
    raiseVb(vberr::NoSuchMember);
}

void setStartUpFormDecider(StartUpFormDecider d) { decider() = std::move(d); }

void decideStartUpForm(FormSubs& hub) {
    if (!decider()) raiseVb(vberr::CantCreateObject);
    decider()(hub);
}

void setProgramEnder(ProgramEnder e) { ender() = std::move(e); }

void endProgram(FormSubs& hub) {
    if (ender()) return ender()(hub);
    callOptional(&hub, u"EXITTER");
}

void setHelpOpener(HelpOpener opener) { helpOpener() = std::move(opener); }

void openHelp(QWidget* focused) {
    if (!helpOpener()) raiseVb(vberr::CantCreateObject);
    helpOpener()(focused);
}

void setBackgroundWindowSource(BackgroundWindowSource source) { backgroundSource() = std::move(source); }

QWidget* backgroundWindow() {
    // An installed source has the final word: when it returns null, the searches below are not
    // tried.
    if (backgroundSource()) return backgroundSource()();
    if (QWidget* w = backgroundform::form()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmBackgroundForm")) return w;
    return nullptr;
}

}  // namespace brindle::commandwindows
