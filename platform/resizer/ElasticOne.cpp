#include "platform/resizer/ElasticOne.h"

#include "platform/resizer/ScreenFacts.h"
#include "platform/resizer/Sizing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace brindle {
namespace {
QSizeF toTwips(const QSize& pixels) {
    return QSizeF(screen::xTwips(pixels.width()), screen::yTwips(pixels.height()));
}

int shiftState(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
}  // namespace

ElasticOne::ElasticOne(QWidget* parent) : QFrame(parent) {
    // Takes the focus when clicked (so a window can hand it the keys) but is
    // no stop of the Tab key.
    setFocusPolicy(Qt::ClickFocus);
}

ElasticOne::~ElasticOne() = default;

ElasticOne::Child* ElasticOne::find(const QWidget* child) {
    for (Child& c : m_children)
        if (c.widget == child) return &c;
    return nullptr;
}

const ElasticOne::Child* ElasticOne::find(const QWidget* child) const {
    for (const Child& c : m_children)
        if (c.widget == child) return &c;
    return nullptr;
}

void ElasticOne::captureDesign(const QSize& containerPixels) {
    if (m_designSize.isEmpty()) {
        m_designSize = toTwips(containerPixels);
        m_laidOutSize = m_designSize;
    }
    // Children that were lost or moved elsewhere are forgotten.
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [this](const Child& c) { return !c.widget || c.widget->parentWidget() != this; }),
                     m_children.end());
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || find(w)) continue;
        // The child stands where the last layout would have put it: take it
        // back from that scale to the design scale.
        const QRectF now = screen::toTwips(w->geometry());
        m_children.push_back({w, sizing::scaleDesignRect(now, m_laidOutSize, m_designSize)});
    }
}

void ElasticOne::layoutChildren() {
    const QSizeF current = toTwips(size());
    for (const Child& c : m_children) {
        if (!c.widget) continue;
        c.widget->setGeometry(screen::toPixels(sizing::scaleDesignRect(c.design, m_designSize, current)));
    }
    m_laidOutSize = current;
}

void ElasticOne::setFreezeElastics(bool value) {
    if (!value) captureDesign(size());
    m_freeze = value;
}

void ElasticOne::setResizeChildren(bool value) {
    m_resizeChildren = value;
    if (!value) return;
    captureDesign(size());
    if (!m_freeze) layoutChildren();
}

void ElasticOne::setCaption(const QString& value) {
    if (m_caption == value) return;
    m_caption = value;
    update();
}

void ElasticOne::setDesignSize(const QSizeF& twips) {
    // The container stands at its design size from here on; children placed
    // before keep their rectangles as design values of this size.
    captureDesign(size());
    m_designSize = twips;
    m_laidOutSize = twips;
    resize(screen::toPixels(QRectF(QPointF(0, 0), twips)).size());
}

void ElasticOne::setDesignRect(QWidget* child, const QRectF& twips) {
    if (!child || child->parentWidget() != this) return;
    captureDesign(size());
    if (Child* c = find(child)) {
        c->design = twips;
    } else {
        m_children.push_back({child, twips});
    }
    const QSizeF at = m_freeze ? m_laidOutSize : toTwips(size());
    child->setGeometry(screen::toPixels(sizing::scaleDesignRect(twips, m_designSize, at)));
}

QRectF ElasticOne::designRect(const QWidget* child) const {
    const Child* c = find(child);
    return c ? c->design : QRectF();
}

void ElasticOne::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Until this layout the children stand as they did for the size before.
    captureDesign(event->oldSize().isValid() ? event->oldSize() : size());
    if (m_freeze || m_autoSize == AutoSizeOff) return;
    layoutChildren();
}

void ElasticOne::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    emit Click();
    emit ClickAt(event->position().x() * screen::twipsPerPixelX(), event->position().y() * screen::twipsPerPixelY());
}

void ElasticOne::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(event->key(), shiftState(event->modifiers()));
    QFrame::keyPressEvent(event);
}

void ElasticOne::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_caption.isEmpty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const int m = 4;
    p.drawText(contentsRect().adjusted(m, m / 2, -m, -m / 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               m_caption);
}

}  // namespace brindle

#include "moc_ElasticOne.cpp"
