#pragma once
// How the sample forms place a control: a new widget on its parent, named,
// and as an element of a control array with its Index; and how a plain
// field tells the hub of the user's edits.
#include "platform/controls/VbControls.h"
#include "platform/core/Currency.h"
#include "platform/dispatch/CallByName.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace brindle::tabssample {

template <class W>
W* place(QWidget* parent, const char* name, int index = -1) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (index >= 0) w->setProperty("Index", index);
    return w;
}

// The user's own edits of a plain field (typing or pasting into a text box,
// a click on a check box, or on the box inside a check-box control) mark the
// form and the transaction changed, as the hub's change events do once the
// form is activated. Writes from code, such as the load's, mark nothing.
inline void reportUserEdits(QObject* hub, QWidget* form, QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        QObject::connect(edit, &QLineEdit::textEdited, form, [hub, form] { callByName(hub, u"MyChangeEvent", {form}); });
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(field);
    if (!button) button = field->findChild<QAbstractButton*>();
    if (button)
        QObject::connect(button, &QAbstractButton::clicked, form, [hub, form] { callByName(hub, u"MyOptClickEvent", {form}); });
}

// The text an amount box held when the user entered it, and after each
// entry it took: what an entry it refuses puts back.
class HeldAmountText : public QObject {
public:
    explicit HeldAmountText(QLineEdit* edit) : QObject(edit), m_edit(edit) {
        m_held = edit->text();
        edit->installEventFilter(this);
    }
    QString held() const { return m_held; }
    void take() { m_held = m_edit->text(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_edit && event->type() == QEvent::FocusIn) take();
        return false;
    }

private:
    QLineEdit* m_edit;
    QString m_held;
};

// An amount box shows money as money, as the contract forms' amount fields
// do: leaving it, the hub formats what was typed with two decimals and
// thousands separators ("250000" becomes "250,000.00"), so the box, the
// windows that read it and the printed page show the same amount. A text
// that is no number stays as typed. An amount the hub refuses (beyond what
// an amount holds) leaves the box as it was before the edit, the caret in
// it: the figure it was to replace is never lost.
inline void formatsAmountOnLeaving(QObject* hub, QLineEdit* edit) {
    auto* held = new HeldAmountText(edit);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [hub, edit, held] {
        bool cancel = false;
        bool isNumber = false;
        const CallResult r = callByName(hub, u"FormatIfNumber", {edit->text(), byRef(cancel), byRef(isNumber)});
        if (r.done() && cancel) {
            edit->setText(held->held());
            edit->setCursorPosition(0);
            // Back once the focus change that left the box has ended.
            QMetaObject::invokeMethod(
                edit, [edit] { edit->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
            return;
        }
        if (r.done() && isNumber) {
            const QString formatted = r.value.toString();
            if (formatted != edit->text()) edit->setText(formatted);
        }
        held->take();
    });
}

// A key typed into an amount box, through the hub's key filter of money
// fields under their word "DollarsOnly", as every amount field of the
// contract forms passes it: figures, one point and a leading minus sign go
// in; a letter, a comma or a slash is refused with a beep (KeyAscii 0), and
// Enter moves on to the next box.
inline void amountKeyPress(QObject* hub, QObject* box, qint16& keyAscii) {
    QString category = QStringLiteral("DollarsOnly");
    bool multi = false;
    callByName(hub, u"MyKeypress", {box, byRef(keyAscii), byRef(category), byRef(multi)});
}

// An amount a transaction stored before its box showed money as money
// ("350000") is shown as the box shows a typed one, "350,000.00"; True when
// it was. What is no amount, or beyond what the box takes, stays as stored.
inline bool showStoredAmountAsMoney(QObject* hub, QWidget* box) {
    const QString stored = vbctl::text(box);
    const std::optional<Currency> amount = Currency::tryParse(stored);
    if (!amount || *amount >= Currency::parse(u"1000000000")) return false;
    bool cancel = false;
    bool isNumber = false;
    const CallResult r = callByName(hub, u"FormatIfNumber", {stored, byRef(cancel), byRef(isNumber)});
    const QString money = r.value.toString();
    if (!r.done() || cancel || !isNumber || money == stored) return false;
    vbctl::setText(box, money);
    return true;
}

// After the load: the form's stored amounts shown as money, and, on a form
// the user is shown (not one a print loads unseen), the form stored so where
// one was not, so that a print reads what the form shows. Nothing is marked
// changed: the file keeps what it holds until a Save.
template <class Boxes>
void showStoredAmountsAsMoney(QObject* hub, QWidget* form, const Boxes& boxes, bool printTime) {
    bool shownOtherwise = false;
    for (QWidget* box : boxes) shownOtherwise = showStoredAmountAsMoney(hub, box) || shownOtherwise;
    if (shownOtherwise && !printTime) callByName(hub, u"DeSelectForm", {form, true, false});
}

// A form marked changed tells the hub first, so that the hub stores the
// form again before a print reads its values.
inline void markFormChanged(QObject* hub, bool& flag, bool changed) {
    if (changed && hub) callByName(hub, u"FormChangedEvent");
    flag = changed;
}

}  // namespace brindle::tabssample
