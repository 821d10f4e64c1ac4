#pragma once
// The signals by which the desktop ends a program: SIGTERM at log-out or
// shut-down, SIGHUP when its terminal goes, SIGINT for Ctrl+C in the
// terminal that started it. Their handler only writes a byte
// into a pipe; the program reads it in its event loop and ends there, in its
// own order (its locks removed, nothing asked), as no real work may be done
// inside a signal handler.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace brindle {

class EndSignals final : public QObject {
public:
    // From now on SIGTERM, SIGHUP and SIGINT run `onEnd` once, on this thread, from
    // its event loop (a modal one too). Only one watcher at a time.
    explicit EndSignals(std::function<void()> onEnd);
    // The signals end the program at once again, as by default.
    ~EndSignals() override;

private:
    void received();

    std::function<void()> m_onEnd;
    QSocketNotifier* m_notifier = nullptr;
    bool m_ended = false;
};

}  // namespace brindle
