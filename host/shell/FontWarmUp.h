#pragma once
// Reads the system's font configuration on a thread of its own while the
// start goes on. The first text the splash window measures needs the font
// database, and filling it (the font configuration files, the list of
// installed fonts) is the largest single wait before the splash shows; the
// start routine's settings and folders need no fonts, so the two overlap.
#include <thread>

namespace brindle {

class FontWarmUp {
public:
    // Starts the reading; does nothing without a GUI application object.
    FontWarmUp();
    // Waits for the reading to end.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    bool started() const { return m_thread.joinable(); }

    // Returns once the font configuration a running warm-up installs is in
    // place (at once when none runs). Called before the first text is
    // measured: a measurement before then would read the whole
    // configuration a second time.
    static void awaitConfiguration();

private:
    std::thread m_thread;
};

}  // namespace brindle
