#include "platform/controls/FieldRouter.h"

#include "platform/controls/AcceptedEntry.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/VbConv.h"
#include "platform/ui/UiServices.h"

#include <QDebug>

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QTimer>

namespace brindle::vbctl {
namespace {

// The control each form last had the focus in, as the router saw it.
QHash<QObject*, QPointer<QWidget>>& remembered() {
    static QHash<QObject*, QPointer<QWidget>> map;
    return map;
}

void remember(QWidget* form, QWidget* control) {
    auto& map = remembered();
    if (!map.contains(form))
        QObject::connect(form, &QObject::destroyed, qApp, [form]() { remembered().remove(form); });
    map.insert(form, control);
}

QWidget* rememberedControl(QWidget* form) {
    const auto it = remembered().constFind(form);
    return it == remembered().cend() ? nullptr : it->data();
}

// Handler names are the control's name and the event's.
QString handlerName(const QWidget* control, const char* event) {
    return control->objectName() + QLatin1Char('_') + QLatin1String(event);
}

// Runs the control's handler for an event without arguments; a missing
// handler is nothing, a failure is logged (as VB shows nothing either for an
// event whose handler failed out of the user's sight).
void raiseSimple(QWidget* form, QWidget* control, const char* event) {
    const QString name = handlerName(control, event);
    const CallResult r = callFieldHandler(form, name, indexText(control), {});
    if (r.failed()) qWarning().noquote() << "Field handler" << name << "failed:" << r.number << r.description;
}

bool takesTabStop(QWidget* w) {
    if (!w->isVisible() || !w->isEnabled()) return false;
    if (!(w->focusPolicy() & Qt::TabFocus)) return false;
    const QVariant stop = w->property("TabStop");
    if (stop.isValid() && !stop.toBool()) return false;
    return true;
}

// VB's CausesValidation: a control (a Cancel button) may take the focus
// without validating the one left.
bool causesValidation(const QWidget* control) {
    const QVariant causes = control->property("CausesValidation");
    return !causes.isValid() || causes.toBool();
}

// Controls whose keys the router hands to the form's KeyDown and KeyPress
// handlers; ztText controls raise their own.
bool routesKeys(const QString& typeName) {
    return typeName == QLatin1String("TextBox") || typeName == QLatin1String("CheckBox") ||
           typeName == QLatin1String("ComboBox") || typeName == QLatin1String("TabStrip") ||
           typeName == QLatin1String("MaskEdBox");
}

}  // namespace

CallResult callFieldHandler(QObject* form, const QString& handler, const QString& index, const CallArgs& args) {
    CallArgs all;
    bool ok = true;
    const int idx = index.toInt(&ok);
    const bool inArray = !index.isEmpty() && ok;
    if (inArray) all.emplace_back(idx);
    all.insert(all.end(), args.begin(), args.end());
    CallResult r = callByName(form, handler, all);
    if (!r.noSuchMember()) return r;

    // One resolver for many fields.
    QVariantList values;
    for (const CallArg& a : args) values << a.value();
    bool handled = false;
    const QVariant indexValue = inArray ? QVariant(idx) : QVariant();
    CallResult viaResolver =
        callByName(form, u"FieldEvent", {CallArg(handler), CallArg(indexValue), byRef(values)});
    if (viaResolver.noSuchMember()) return r;
    if (viaResolver.failed()) return viaResolver;
    handled = viaResolver.value.toBool();
    if (!handled) return r;
    for (size_t i = 0; i < args.size() && i < static_cast<size_t>(values.size()); ++i)
        if (args[i].isByRef()) args[i].writeBack(values[static_cast<int>(i)]);
    viaResolver.value = QVariant();
    return viaResolver;
}

bool runValidateHandler(QWidget* form, QWidget* control, CallResult* failure) {
    bool cancel = false;
    const CallResult r = callFieldHandler(form, handlerName(control, "Validate"), indexText(control), {byRef(cancel)});
    if (failure) *failure = r;
    if (r.noSuchMember()) return false;
    if (r.failed()) return true;
    return cancel;
}

FieldRouter& FieldRouter::instance() {
    static FieldRouter* router = new FieldRouter();
    return *router;
}

FieldRouter::FieldRouter() : QObject(qApp) {
    connect(qApp, &QApplication::focusChanged, this, &FieldRouter::onFocusChanged);
    qApp->installEventFilter(this);
}

void FieldRouter::reset() { remembered().clear(); }

void FieldRouter::forget(QWidget* form) { remembered().remove(form); }

void FieldRouter::beep() { ui().beep(); }

bool FieldRouter::handling(const QWidget* form) const {
    for (const QPointer<QWidget>& f : m_handled)
        if (f == form) return true;
    return false;
}

void FieldRouter::onFocusChanged(QWidget* /*old*/, QWidget* now) {
    if (m_restoring || !now) return;
    QWidget* form = controlForm(now);
    // While a handler runs, only a modal window it opened is routed: the
    // worksheet a box's validation asks for is used like any other.
    if (m_depth > 0 && !(form && form->isModal() && !handling(form))) return;
    QWidget* control = controlOf(form, now);
    if (!control) return;   // a menu, a dialog, a window that is no form
    if (!causesValidation(control)) return;
    QWidget* last = rememberedControl(form);
    if (last == control) return;
    if (!last || controlForm(last) != form) {
        enter(form, control);
        return;
    }
    move(form, last, control);
}

// Counts a handler of the form as running while it lives.
class FieldRouter::Handling {
public:
    Handling(FieldRouter& router, QWidget* form) : m_router(router) {
        ++m_router.m_depth;
        m_router.m_handled.append(form);
    }
    ~Handling() {
        m_router.m_handled.removeLast();
        --m_router.m_depth;
    }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    FieldRouter& m_router;
};

void FieldRouter::enter(QWidget* form, QWidget* control) {
    m_refusedTarget = nullptr;
    remember(form, control);
    keepAcceptedEntry(control);
    Handling handling(*this, form);
    raiseSimple(form, control, "GotFocus");
}

QWidget* FieldRouter::eventControl(const QWidget* form) const {
    return form && m_eventForm == form ? m_eventControl.data() : nullptr;
}

void FieldRouter::move(QWidget* form, QWidget* from, QWidget* to) {
    Handling handling(*this, form);
    // The old control's Validate and LostFocus run with the focus already
    // on the new one; the old one is the control they are about.
    struct Raising {
        FieldRouter& router;
        QPointer<QWidget> form, control;
        Raising(FieldRouter& r, QWidget* f, QWidget* c) : router(r), form(r.m_eventForm), control(r.m_eventControl) {
            r.m_eventForm = f;
            r.m_eventControl = c;
        }
        ~Raising() {
            router.m_eventForm = form;
            router.m_eventControl = control;
        }
    } raising(*this, form, from);
    QPointer<QWidget> guardFrom(from), guardTo(to), guardForm(form);
    CallResult failure;
    const bool cancel = runValidateHandler(form, from, &failure);
    if (failure.failed())
        ui().msgBox(QStringLiteral("System Error [Control Validate]") + vb::Str(failure.number) + QLatin1Char(' ') +
                        failure.description,
                    vbOKOnly);
    if (!guardForm) return;
    m_refusedTarget = cancel && guardFrom ? guardTo.data() : nullptr;
    if (cancel && guardFrom) {
        m_restoring = true;
        guardFrom->setFocus(Qt::OtherFocusReason);
        m_restoring = false;
        return;
    }
    // Passed, the box's text is the one it holds as accepted.
    if (guardFrom) acceptEntry(guardFrom);
    if (guardTo) {
        remember(form, guardTo);
        keepAcceptedEntry(guardTo);
    }
    if (guardFrom) raiseSimple(form, guardFrom, "LostFocus");
    m_eventControl = nullptr;
    if (guardTo && guardForm) raiseSimple(form, guardTo, "GotFocus");
}

QWidget* FieldRouter::nextInTabOrder(QWidget* form, QWidget* from, bool forward) {
    if (!form) return nullptr;
    // The focus chain is the tab order; walk it once round from `from`.
    QWidget* start = from ? from : form;
    QWidget* w = start;
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) break;
        if (w == form || !form->isAncestorOf(w)) continue;
        QWidget* control = controlOf(form, w);
        if (!control || control == from) continue;
        // The widget that takes the focus for the control: itself, its
        // proxy or a part of it; the control's own TabStop decides.
        const QVariant stop = control->property("TabStop");
        if (takesTabStop(w) && !(stop.isValid() && !stop.toBool())) return control;
    }
    return nullptr;
}

void FieldRouter::tabNow(QWidget* form, bool forward) {
    if (!form) return;
    QWidget* from = activeControl(form);
    QWidget* to = nextInTabOrder(form, from, forward);
    if (to) to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void FieldRouter::queueTab(QWidget* form, bool forward) {
    QPointer<QWidget> target(form);
    QTimer::singleShot(0, this, [this, target, forward]() {
        if (target) tabNow(target, forward);
    });
}

bool FieldRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || m_inKey) return false;
    // A key is a new choice: a move refused before it no longer stands.
    m_refusedTarget = nullptr;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget()) return false;
    QWidget* form = controlForm(widget);
    QWidget* control = controlOf(form, widget);
    if (!control || !routesKeys(controlTypeName(control))) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString index = indexText(control);

    qint16 keyCode = vbkeys::keyCodeOf(*key);
    const qint16 shift = vbkeys::shiftOf(key->modifiers());
    if (keyCode != 0) {
        const qint16 before = keyCode;
        const CallResult r =
            callFieldHandler(form, handlerName(control, "KeyDown"), index, {byRef(keyCode), CallArg(int(shift))});
        if (r.failed()) qWarning().noquote() << "KeyDown handler failed:" << r.number << r.description;
        if (r.done() && keyCode == 0) return true;
        if (r.done() && keyCode != before) {
            QKeyEvent replaced(QEvent::KeyPress, vbkeys::qtKeyOf(keyCode), key->modifiers(), key->text());
            m_inKey = true;
            QApplication::sendEvent(widget, &replaced);
            m_inKey = false;
            return true;
        }
    }
    // Selecting the whole text types no character: the field does it
    // itself, whatever its character filter would say of Ctrl+A.
    if (key->matches(QKeySequence::SelectAll)) return false;
    qint16 keyAscii = vbkeys::keyAsciiOf(*key);
    if (keyAscii == 0) return false;
    const qint16 before = keyAscii;
    const CallResult r = callFieldHandler(form, handlerName(control, "KeyPress"), index, {byRef(keyAscii)});
    if (r.failed()) qWarning().noquote() << "KeyPress handler failed:" << r.number << r.description;
    if (!r.done()) return false;
    if (keyAscii == 0) return true;
    if (keyAscii != before) {
        const QChar typed(static_cast<char16_t>(static_cast<quint16>(keyAscii)));
        QKeyEvent replaced(QEvent::KeyPress, typed.isLetter() ? typed.toUpper().unicode() : key->key(),
                           key->modifiers(), QString(typed));
        m_inKey = true;
        QApplication::sendEvent(widget, &replaced);
        m_inKey = false;
        return true;
    }
    return false;
}

}  // namespace brindle::vbctl

namespace {
// Every form of the program and of the form libraries gets the router: it is
// installed as soon as the application object exists.
void installFieldRouter() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        brindle::vbctl::FieldRouter::instance();
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        []() {
            if (qobject_cast<QApplication*>(QCoreApplication::instance())) brindle::vbctl::FieldRouter::instance();
        },
        Qt::QueuedConnection);
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(installFieldRouter)

#include "moc_FieldRouter.cpp"
