/*
 * An editable payer combo that takes text only from its own key handlers and its list of Buyer and
 * Seller. One event filter, set on both the combo and its inner edit, sees keys, mouse buttons and
 * drops before Qt acts on them. A key goes from eventFilter to keyConsumed, which raises KeyDown
 * and then KeyPress, and a true result stops it there. m_locked is checked separately for keys,
 * the popup and the wheel.
 */
#include "statement/screens/PocCombo.h"

#include "platform/controls/VbKeys.h"
#include "platform/core/OleColor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QWheelEvent>

namespace brindle::ledra {

PocCombo::PocCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // The list's items go into the text as they are; typing never adds one.
    setInsertPolicy(QComboBox::NoInsert);
    addItem(QStringLiteral("Buyer"));
    addItem(QStringLiteral("Seller"));
    // Qt selects the first item added to an empty combo, so without this reset the box would start
    // on "Buyer".
    setCurrentIndex(-1);
    setEditText(QString());
    QLineEdit* edit = lineEdit();
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptDrops(false);
    setAcceptDrops(false);
    edit->installEventFilter(this);
    installEventFilter(this);
}

void PocCombo::setBackColor(qint32 value) {
    m_backColor = value;
    QPalette p = lineEdit()->palette();
    p.setColor(QPalette::Base, OleColor::fromLong(value).toQColor(p));
    lineEdit()->setPalette(p);
}

void PocCombo::showPopup() {
    if (!m_locked) QComboBox::showPopup();
}

// Locked, the wheel would otherwise still step through the items; ignoring the event lets the
// parent scroll instead.
void PocCombo::wheelEvent(QWheelEvent* event) {
    if (m_locked) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

bool PocCombo::keyConsumed(QKeyEvent* event) {
    // Pasting by key is refused whatever the handlers do.
    if (event->matches(QKeySequence::Paste)) return true;
    if (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier)) return true;
    qint16 code = vbkeys::keyCodeOf(*event);
    const qint16 ascii0 = vbkeys::keyAsciiOf(*event);
    // Locked, neither signal is raised; characters and Delete stop here, other keys go on to Qt.
    if (m_locked) return ascii0 != 0 || code == vbkeys::vbKeyDelete;
    if (code != 0) {
        emit KeyDown(code);
        if (code == 0) return true;
    }
    if (ascii0 == 0) return false;
    qint16 ascii = ascii0;
    emit KeyPress(ascii);
    // A replaced character is swallowed too, because the event still carries the old one: a
    // handler turning 98 into 66 must set the text itself.
    return ascii == 0 || ascii != ascii0;
}

bool PocCombo::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (keyConsumed(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::ShortcutOverride: {
        // The edit's own paste shortcut never runs.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the combination as an ordinary key press, which
        // keyConsumed then refuses.
        if (key->matches(QKeySequence::Paste)) {
            event->accept();
            return false;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection on X11.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
        break;
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove: return true;
    default: break;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace brindle::ledra

#include "moc_PocCombo.cpp"
