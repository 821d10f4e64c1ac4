/*
 * Takes a snapshot of a form's controls and writes it back later. record must run first, since it
 * fills the list that restore walks. Both test the widget classes in the same order, so a
 * control's saved text and state are read back with the meaning they were stored with. The
 * controls are held through weak pointers, and one deleted in between is skipped.
 */
#include "host/print/ControlDesign.h"

#include "platform/controls/VbControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace brindle {

void ControlDesign::record(const QWidget* form) {
    m_controls.clear();
    m_form = form;
    if (!form) return;
    for (QWidget* w : vbctl::formControls(form)) {
        Control c;
        c.widget = w;
        c.font = w->font();
        c.place = w->geometry();
        // The control's own flag, not isEnabled(), which is also false under a disabled parent;
        // restore would then disable the control in its own right. isHidden() below is used for
        // the same reason, as isVisible() is false while the form is not shown.
        c.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
        c.visible = !w->isHidden();
        // A QCheckBox is also a QAbstractButton, so it has to be tested first; the button branch
        // would reduce a partly checked box to 0 or 1.
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            c.text = box->text();
            c.state = box->checkState();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            c.text = button->text();
            c.state = button->isChecked() ? 1 : 0;
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            c.text = edit->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            c.state = combo->currentIndex();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            c.text = label->text();
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            c.text = frame->title();
        }
        m_controls.push_back(c);
    }
}

void ControlDesign::restore() const {
    // The focus goes before any value is put back, so whatever a focus-out handler writes into the
    // recorded properties is overwritten by the loop.
    if (m_form)
        if (QWidget* focused = m_form->focusWidget()) focused->clearFocus();
    for (const Control& c : m_controls) {
        QWidget* w = c.widget;
        if (!w) continue;
        const QSignalBlocker quiet(w);
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setText(c.text);
            box->setCheckState(static_cast<Qt::CheckState>(c.state));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(c.text);
            if (button->isCheckable()) button->setChecked(c.state != 0);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(c.text);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // Only the index was recorded, so this selects the same entry only while the list
            // holds the same items; -1 selects none.
            combo->setCurrentIndex(c.state);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(c.text);
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            frame->setTitle(c.text);
        }
        w->setFont(c.font);
        w->setGeometry(c.place);
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
    }
}

}  // namespace brindle
