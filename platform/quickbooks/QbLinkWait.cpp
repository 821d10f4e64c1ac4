/*
 * Holds the state of one wait and turns the waiter's calls into signals for the windows: begin()
 * opens it, setElapsed() reports time, and end() and cancel() do nothing unless it is open.
 */
#include "platform/quickbooks/QbLinkWait.h"

namespace brindle::qb {

QbLinkWait& QbLinkWait::instance() {
    static QbLinkWait* wait = new QbLinkWait;
    return *wait;
}

void QbLinkWait::begin(const QString& text, int limitMs, int elapsedMs) {
    m_waiting = true;
    m_cancelled = false;
    m_text = text;
    m_limitMs = limitMs;
    m_beganAtMs = elapsedMs;
    emit started(text);
    emit progress(elapsedMs, limitMs);
}

void QbLinkWait::setElapsed(int elapsedMs) {
    if (m_waiting) emit progress(elapsedMs, m_limitMs);
}

void QbLinkWait::setStatus(const QString& status) {
    if (status == m_status) return;
    m_status = status;
    emit statusChanged(status);
}

void QbLinkWait::end() {
    if (!m_waiting) return;
    m_waiting = false;
    m_text.clear();
    m_status.clear();
    emit finished();
}

// Only raises the flag and asks: the wait stays open until end(), and cancelled() stays true until
// the next begin().
void QbLinkWait::cancel() {
    if (!m_waiting) return;
    m_cancelled = true;
    emit cancelRequested();
}

}  // namespace brindle::qb

#include "moc_QbLinkWait.cpp"
