/*
 * Stores control geometry as twips in properties and moves the real widget to match, so that
 * layout arithmetic does not pick up pixel rounding. get and set share the property names from
 * nameOf, and set reports to a single process-wide observer once the widget has moved. Separately,
 * an application-wide event filter hands a form its key presses ahead of its controls.
 */
#include "host/forms/TabbedFormsGeometry.h"

#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/OleColor.h"
#include "platform/resizer/ScreenFacts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace brindle::tabgeo {
namespace {

const char* nameOf(Edge e) {
    switch (e) {
    case Edge::Left: return "Left";
    case Edge::Top: return "Top";
    case Edge::Width: return "Width";
    case Edge::Height: return "Height";
    }
    return "Left";
}

MoveObserver& observer() {
    static MoveObserver o;
    return o;
}

// Looks at declared properties alone. The dynamic ones that set creates do not count, so a plain
// widget is still moved on its second and later writes.
bool declares(const QWidget* w, const char* name) { return w->metaObject()->indexOfProperty(name) >= 0; }

double pixelTwips(const QWidget* w, Edge e) {
    switch (e) {
    case Edge::Left: return screen::xTwips(w->x());
    case Edge::Top: return screen::yTwips(w->y());
    case Edge::Width: return screen::xTwips(w->width());
    case Edge::Height: return screen::yTwips(w->height());
    }
    return 0;
}

// The form is the QObject parent, so the filter is destroyed with it and m_form does not outlive
// its target.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* form, KeyPreviewHandler handler) : QObject(form), m_form(form), m_handler(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::KeyPress && t != QEvent::ShortcutOverride) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w != m_form && !m_form->isAncestorOf(w))) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlTab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                             (key->modifiers() & Qt::ControlModifier);
        if (t == QEvent::ShortcutOverride) {
            // Claim Ctrl+Tab before any shortcut sees it; the key press follows.
            if (ctrlTab) event->accept();
            return false;
        }
        // A key no control takes travels on to the parents, through this
        // filter again: the form sees it once.
        const bool propagated = m_seen == key && m_lastReceiver && w != m_lastReceiver && w->isAncestorOf(m_lastReceiver);
        m_seen = key;
        m_lastReceiver = w;
        if (propagated) return false;
        qint16 code = vbkeys::keyCodeOf(*key);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab. It is turned back into Tab, with
        // Shift carried in the modifiers, which is the form FormKeyDown tests for.
        if (key->key() == Qt::Key_Backtab) code = vbkeys::vbKeyTab;
        qint16 shift = vbkeys::shiftOf(key->modifiers());
        // The handler may change both arguments, but the changes end here: whether the key goes on
        // depends on ctrlTab alone.
        m_handler(code, shift);
        // Ctrl+Tab belongs to the form: no control and no window switcher gets it.
        return ctrlTab;
    }

private:
    QWidget* m_form;
    KeyPreviewHandler m_handler;
    const QKeyEvent* m_seen = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

}  // namespace

double get(const QWidget* w, Edge e) {
    const QVariant v = w->property(nameOf(e));
    return v.isValid() ? v.toDouble() : pixelTwips(w, e);
}

void set(QWidget* w, Edge e, double twips) {
    const char* name = nameOf(e);
    const bool own = declares(w, name);
    w->setProperty(name, twips);
    if (!own) {
        switch (e) {
        case Edge::Left: w->move(screen::xPixels(twips), w->y()); break;
        case Edge::Top: w->move(w->x(), screen::yPixels(twips)); break;
        // A negative size is clamped for the widget, while the property keeps the number as
        // written and get returns that.
        case Edge::Width: w->resize(std::max(0, screen::xPixels(twips)), w->height()); break;
        case Edge::Height: w->resize(w->width(), std::max(0, screen::yPixels(twips))); break;
        }
    }
    if (observer()) observer()(w, e, twips);
}

void setBackColor(QWidget* w, qint32 oleColor) {
    const bool own = declares(w, "BackColor");
    w->setProperty("BackColor", oleColor);
    if (own) return;
    QPalette p = w->palette();
    const QColor c = OleColor::fromLong(oleColor).toQColor(p);
    // Window and Base are both set because plain widgets paint with the first and text boxes with
    // the second. A child widget also needs the auto-fill below to paint its own background.
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setMoveObserver(MoveObserver o) { observer() = std::move(o); }

QList<QWidget*> controlArray(const QWidget* form, const QString& name) {
    QList<QWidget*> out;
    for (QWidget* c : vbctl::formControls(form))
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) out.append(c);
    // A control without an Index reads as 0, and the stable sort keeps controls with equal Index
    // in the form's order.
    std::stable_sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) {
        return a->property("Index").toInt() < b->property("Index").toInt();
    });
    return out;
}

// Each call adds another filter, so a second call for the same form would run a handler twice per
// key.
void installKeyPreview(QWidget* form, KeyPreviewHandler handler) {
    // An application filter sees the key before the focused control, and one
    // installed later runs before those installed earlier (the MDI area's).
    qApp->installEventFilter(new KeyPreview(form, std::move(handler)));
}

}  // namespace brindle::tabgeo
