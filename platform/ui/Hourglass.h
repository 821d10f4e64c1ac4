#pragma once
// The hourglass pointer for as long as the object lives: restored on every
// way out of a command, also when it fails.
#include <QGuiApplication>

namespace brindle {

class Hourglass {
public:
    Hourglass() { arm(); }
    ~Hourglass() { restore(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

    // Shows the hourglass again after restore().
    void arm() {
        if (!m_on) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_on = true;
    }
    // The normal pointer now, before the object goes.
    void restore() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = false;
};

}  // namespace brindle
