/*
 * Hands out windows by name, shows them and disposes of them after use. Makers sit in one table
 * shared by the whole process, and a name without a maker falls back to the form registered in
 * MyForms. Releasing looks in MyForms again, so a window registered there outlives its use.
 */
#include "host/entry/DevToolsWindows.h"

#include "host/data/FormSubs.h"
#include "host/data/Records.h"
#include "platform/dispatch/CallByName.h"
#include "platform/core/VbError.h"

#include <QDialog>
#include <QEventLoop>
#include <QMap>
#include <QPointer>
#include <QWidget>

namespace brindle::devtools {
namespace {

QMap<QString, WindowMaker>& makers() {
    static QMap<QString, WindowMaker> m;
    return m;
}

QString keyOf(const QString& name) { return name.toCaseFolded(); }

// A window a form library or the program registered in MyForms.
QWidget* registeredForm(const QString& name) {
    const auto& forms = MyFormSubs().MyForms();
    if (!forms) return nullptr;
    const CollItem* item = forms->Find(name);
    if (!item) return nullptr;
    const auto data = item->as<FormData>();
    return data ? data->Form.data() : nullptr;
}

}  // namespace

void registerWindow(const QString& name, WindowMaker maker) {
    if (maker)
        makers().insert(keyOf(name), std::move(maker));
    else
        makers().remove(keyOf(name));
}

QWidget* namedWindow(const QString& name) {
    const auto it = makers().constFind(keyOf(name));
    // An installed maker has the last word: its nullptr is returned as it is, without a look in
    // MyForms.
    if (it != makers().constEnd()) return (*it)();
    return registeredForm(name);
}

void showWindow(QWidget* window, bool modal) {
    if (!window) raiseVb(vberr::ObjectRequired);
    const CallResult r = callByName(window, u"Show", {modal ? 1 : 0});
    if (r.done()) return;
    // Neither done nor failed leaves the showing to Qt below; a real failure goes on to the
    // caller.
    if (r.failed()) throw r.error();
    if (!modal) {
        window->show();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    // A plain window held modal: the caller waits until it is hidden.
    QPointer<QWidget> held(window);
    // Set before show(), since Qt does not apply a change of modality to a window already visible.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    while (held && held->isVisible()) loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void releaseWindow(QWidget* window) {
    // The form is looked up by objectName, so a registered window is spared only when it carries
    // its registered name there.
    if (!window || window == registeredForm(window->objectName())) return;
    window->close();
    window->deleteLater();
}

}  // namespace brindle::devtools
