#include "host/commands/CommandWindows.h"
#include "host/hub/BackgroundForm.h"

#include "host/hub/FormSubs.h"
#include "host/data/Records.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>
#include <map>

namespace brindle::commandwindows {

namespace {

// One registration: a maker, or a window its owner keeps, and the name as
// it was registered.
struct Registration {
    WindowMaker maker;
    QPointer<QObject> living;
    QString name;
};

std::map<QString, Registration>& registry() {
    static std::map<QString, Registration> m;
    return m;
}
QString keyOf(const QString& name) { return name.toCaseFolded(); }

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

// A window's own Show member taking one argument (VB's Show with its modal
// flag). Every widget has Qt's show() without arguments, which is not it.
bool hasOwnShow(const QObject* object) {
    const QMetaObject* mo = object->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.parameterCount() == 1 && QByteArray(m.name()).compare("Show", Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// The living window MyForms holds under that name, letter case ignored.
QObject* windowOfMyForms(const QString& name) {
    const CollectionPtr& forms = MyFormSubs().MyForms();
    if (!forms) return nullptr;
    for (const Collection::Entry& e : *forms) {
        const auto data = e.item.as<FormData>();
        if (data && data->Form && data->Name.compare(name, Qt::CaseInsensitive) == 0) return data->Form.data();
    }
    return nullptr;
}

// A plain window made modal: shown, and waited on until it is hidden or gone.
void waitOnWindow(QWidget* window) {
    QPointer<QWidget> guard(window);
    const Qt::WindowModality before = window->windowModality();
    if (!window->isWindow()) window->setWindowFlag(Qt::Window, true);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    struct Watcher : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* e) override {
            // A close request the window refuses (its preview closes instead)
            // keeps it open and modal: only its hiding ends the wait, not
            // the window manager's minimising it (which comes back).
            if (e->type() == QEvent::Hide && !e->spontaneous()) loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
}

}  // namespace

void setWindowMaker(const QString& name, WindowMaker maker) {
    if (maker)
        registry()[keyOf(name)] = Registration{std::move(maker), nullptr, name};
    else
        registry().erase(keyOf(name));
}

void setLivingWindow(const QString& name, QObject* window) {
    if (window)
        registry()[keyOf(name)] = Registration{{}, window, name};
    else
        registry().erase(keyOf(name));
}

NamedWindow::NamedWindow(NamedWindow&& other) noexcept : m_window(other.m_window), m_owned(other.m_owned) {
    other.m_window = nullptr;
    other.m_owned = false;
}

NamedWindow& NamedWindow::operator=(NamedWindow&& other) noexcept {
    if (this != &other) {
        drop();
        m_window = other.m_window;
        m_owned = other.m_owned;
        other.m_window = nullptr;
        other.m_owned = false;
    }
    return *this;
}

NamedWindow::~NamedWindow() { drop(); }

void NamedWindow::drop() {
    // A made window that deleted itself meanwhile (closed with
    // WA_DeleteOnClose, say) is not deleted twice.
    if (m_owned && m_window) delete m_window.data();
    m_window = nullptr;
    m_owned = false;
}

NamedWindow NamedWindow::made(std::unique_ptr<QObject> window) {
    NamedWindow w;
    w.m_window = window.release();
    w.m_owned = !w.m_window.isNull();
    return w;
}

NamedWindow NamedWindow::lent(QObject* window) {
    NamedWindow w;
    w.m_window = window;
    return w;
}

QWidget* NamedWindow::widget() const { return qobject_cast<QWidget*>(m_window.data()); }

QObject* NamedWindow::release() {
    QObject* window = m_window.data();
    m_window = nullptr;
    m_owned = false;
    return window;
}

QStringList registeredNames() {
    QStringList names;
    for (const auto& [key, registration] : registry()) names << registration.name;
    return names;
}

NamedWindow makeWindow(const QString& name) {
    const auto it = registry().find(keyOf(name));
    if (it == registry().end()) return {};
    if (it->second.maker) {
        // Copied: a maker may register windows itself.
        const WindowMaker maker = it->second.maker;
        return NamedWindow::made(maker());
    }
    return NamedWindow::lent(it->second.living.data());
}

NamedWindow findWindow(const QString& name) {
    const auto it = registry().find(keyOf(name));
    if (it != registry().end() && it->second.living) return NamedWindow::lent(it->second.living.data());
    if (QObject* kept = windowOfMyForms(name)) return NamedWindow::lent(kept);
    return makeWindow(name);
}

void setModalShower(ModalShower s) { shower() = std::move(s); }

void showModal(QObject* window) {
    if (!window) raiseVb(vberr::ObjectRequired);
    if (shower()) return shower()(window);
    // A window of ours or a library's that shows itself: VB's Show vbModal.
    if (hasOwnShow(window)) {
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

void showModeless(QObject* window) {
    if (!window) raiseVb(vberr::ObjectRequired);
    if (hasOwnShow(window)) {
        callRequired(window, u"Show", {0});
        return;
    }
    if (auto* w = qobject_cast<QWidget*>(window)) return w->show();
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
    if (backgroundSource()) return backgroundSource()();
    if (QWidget* w = backgroundform::form()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmBackgroundForm")) return w;
    return nullptr;
}

}  // namespace brindle::commandwindows
