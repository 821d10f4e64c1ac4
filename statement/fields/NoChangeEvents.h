#pragma once
// Code that writes a form's boxes raises no change handling meanwhile: the
// form's field-event handler (ztControls) has NoChangeEvent set for as long
// as this guard lives, and gets back what it had however the code ends.
#include "platform/dispatch/CallByName.h"

#include <QObject>

namespace brindle::ledra {

class NoChangeEventsWhile {
public:
    // `events` may be nullptr (a form not yet prepared): nothing to guard.
    explicit NoChangeEventsWhile(QObject* events) : m_events(events) {
        if (!m_events) return;
        m_before = getRequired(m_events, u"NoChangeEvent").toBool();
        letRequired(m_events, u"NoChangeEvent", true);
    }
    ~NoChangeEventsWhile() {
        if (!m_events) return;
        try {
            letRequired(m_events, u"NoChangeEvent", m_before);
        } catch (...) {
            // A handler gone with its form keeps nothing to put back.
        }
    }
    NoChangeEventsWhile(const NoChangeEventsWhile&) = delete;
    NoChangeEventsWhile& operator=(const NoChangeEventsWhile&) = delete;

private:
    QObject* m_events;
    bool m_before = false;
};

}  // namespace brindle::ledra
