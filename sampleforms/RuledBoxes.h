#pragma once
// The boxes of a sample form that take a date, a number of days or a rate,
// and their events, answered through the form's FieldEvent resolver as the
// amount boxes' are: entering a box the hub remembers what it held; a key
// typing would not put there is refused with a beep and a word saying what
// the box takes; leaving the box (or running a command with the caret in
// it) with a text it does not take is refused once, the text it held put
// back and the caret kept there. Every other way into a box of a rule (a
// paste, a drop, an undone step), amount boxes included, takes only what
// typing takes there.
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace brindle::tabssample {

// Pastes, drops and undone steps into `box` take only what typing takes in
// a box of `category` ("dollars", "date", "days", "rate").
inline void keepToWhatTypingTakes(QObject* hub, QWidget* box, const QString& category) {
    callByName(hub, u"KeepToWhatTypingTakes", {static_cast<QObject*>(box), category});
}

class RuledBoxes {
public:
    explicit RuledBoxes(QObject* hub) : m_hub(hub) {}
    // A box taking what `category` names: "date", "days" or "rate".
    void add(QWidget* box, const QString& category) {
        m_boxes << qMakePair(box, category);
        keepToWhatTypingTakes(m_hub, box, category);
    }

    // True when `handler` ("txtCloseDate_Validate") is an event of one of
    // the boxes, answered; by-reference arguments are written back into
    // `args`.
    bool answer(const QString& handler, const QVariant& index, QVariantList& args) const {
        const qsizetype cut = handler.lastIndexOf(QLatin1Char('_'));
        if (cut < 0) return false;
        const QString name = handler.left(cut);
        const QString at = index.isValid() ? index.toString() : QString();
        for (const auto& [box, category] : m_boxes) {
            if (box->objectName().compare(name, Qt::CaseInsensitive) != 0 || vbctl::indexText(box) != at) continue;
            return answer(box, category, handler.mid(cut + 1), args);
        }
        return false;
    }

private:
    bool answer(QWidget* box, const QString& category, const QString& event, QVariantList& args) const {
        const auto is = [&event](const char* name) { return event.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        auto* control = static_cast<QObject*>(box);
        if (is("GotFocus")) {
            callByName(m_hub, u"MyGotFocus", {control, category});
        } else if (is("Validate") && !args.isEmpty()) {
            bool cancel = args[0].toBool();
            callByName(m_hub, u"MyValidate", {control, byRef(cancel), category});
            args[0] = cancel;
        } else if (is("LostFocus")) {
            callByName(m_hub, u"MyLostFocus", {category});
        } else if (is("KeyPress") && !args.isEmpty()) {
            qint16 keyAscii = static_cast<qint16>(args[0].toInt());
            // "date" types as "DateOnly", as amounts type as "DollarsOnly".
            QString keys = category.left(1).toUpper() + category.mid(1) + QStringLiteral("Only");
            bool multi = false;
            callByName(m_hub, u"MyKeypress", {control, byRef(keyAscii), byRef(keys), byRef(multi)});
            args[0] = int(keyAscii);
        } else {
            return false;
        }
        return true;
    }

    QObject* m_hub;
    QList<QPair<QWidget*, QString>> m_boxes;
};

}  // namespace brindle::tabssample
