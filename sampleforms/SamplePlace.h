#pragma once
// How the sample forms place a control: a new widget on its parent, named,
// and as an element of a control array with its Index; and how a plain
// field tells the hub of the user's edits.
#include "RuledBoxes.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Currency.h"
#include "platform/dispatch/CallByName.h"

#include <QAbstractButton>
#include <QList>
#include <QVariant>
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

// A box placed as above, with what it takes declared where it is made.
template <class W>
W* placeBox(QWidget* parent, const char* name, vbctl::BoxKind kind, int index = -1) {
    W* w = place<W>(parent, name, index);
    vbctl::declareBoxKind(w, kind);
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

// A key typed into an amount box, through the hub's key filter of money
// fields under their word "DollarsOnly", as every amount field of the
// contract forms passes it: figures, one point and a leading minus sign go
// in; a letter, a comma or a slash is refused with a beep and a word on the
// status line (KeyAscii 0), and Enter moves on to the next box.
inline void amountKeyPress(QObject* hub, QObject* box, qint16& keyAscii) {
    QString category = QStringLiteral("DollarsOnly");
    bool multi = false;
    callByName(hub, u"MyKeypress", {box, byRef(keyAscii), byRef(category), byRef(multi)});
}

// The amount boxes of a form and their events, answered through the form's
// FieldEvent resolver as every field's events are. Entering a box the hub
// remembers what it held; leaving it (Tab, Shift+Tab, Enter, a click on
// another box) or running any command with the caret still in it (a menu
// command by key or mouse, Select Form, Save, Print, Exit) goes through the
// hub's validation of amounts once: a figure is shown as money ("250000"
// becomes "250,000.00"), and one beyond what an amount holds is refused
// with one box, the figure it was to replace put back, the caret kept in
// the box and the command dropped. A menu opened and left, or another
// window in front, is no leaving of the box: nothing is asked then, so no
// box ever stands while a menu or a shortcut has the keyboard.
class AmountBoxes {
public:
    explicit AmountBoxes(QObject* hub) : m_hub(hub) {}
    void add(QLineEdit* box) {
        m_boxes << box;
        // A paste, a drop or an undone step takes only what typing takes.
        keepToWhatTypingTakes(m_hub, box, QStringLiteral("dollars"));
    }
    const QList<QLineEdit*>& boxes() const { return m_boxes; }

    // True when `handler` ("txtPrice_Validate") is an event of one of the
    // boxes, answered; the event's by-reference arguments are written back
    // into `args`.
    bool answer(const QString& handler, const QVariant& index, QVariantList& args) const {
        const qsizetype cut = handler.lastIndexOf(QLatin1Char('_'));
        if (cut < 0) return false;
        QLineEdit* box = find(handler.left(cut), index.isValid() ? index.toString() : QString());
        if (!box) return false;
        const QString event = handler.mid(cut + 1);
        const auto is = [&event](const char* name) {
            return event.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        const QString category = QStringLiteral("dollars");
        if (is("GotFocus")) {
            callByName(m_hub, u"MyGotFocus", {static_cast<QObject*>(box), category});
        } else if (is("Validate") && !args.isEmpty()) {
            bool cancel = args[0].toBool();
            callByName(m_hub, u"MyValidate", {static_cast<QObject*>(box), byRef(cancel), category});
            args[0] = cancel;
        } else if (is("LostFocus")) {
            callByName(m_hub, u"MyLostFocus", {category});
        } else if (is("KeyPress") && !args.isEmpty()) {
            qint16 keyAscii = static_cast<qint16>(args[0].toInt());
            amountKeyPress(m_hub, box, keyAscii);
            args[0] = int(keyAscii);
        } else {
            return false;
        }
        return true;
    }

private:
    QLineEdit* find(const QString& name, const QString& index) const {
        for (QLineEdit* box : m_boxes)
            if (box->objectName().compare(name, Qt::CaseInsensitive) == 0 && vbctl::indexText(box) == index)
                return box;
        return nullptr;
    }

    QObject* m_hub;
    QList<QLineEdit*> m_boxes;
};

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
