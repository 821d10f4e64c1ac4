#pragma once
// Reads the system's font configuration on a thread of its own while the
// start goes on. The first text the splash window measures needs the font
// database, and filling it (the font configuration files, the list of
// installed fonts) is the largest single wait before the splash shows. The
// configuration needs no application object, so the reading begins before
// the application object is made; the list of fonts is the application's,
// so it is filled once the application object exists.
#include <thread>

namespace brindle {

class FontWarmUp {
public:
    // Starts reading the font configuration.
    FontWarmUp();
    // Waits for the thread to end.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    bool started() const { return m_thread.joinable(); }

    // Called once the application object exists and the program's font
    // substitutions are in place: the thread, its reading done, goes on to
    // fill the application's font database and to lay out a first text.
    // Without a GUI application object the thread ends after the reading.
    void fillFontDatabase();

    // Waits for the thread to end; called before the application object
    // goes, as the thread may be filling its font database.
    void finish();

    // Returns once the font configuration a running warm-up installs is in
    // place (at once when none runs). Called before the first text is
    // measured: a measurement before then would read the whole
    // configuration a second time. A warm-up that has not laid out its
    // first text by then leaves it to the caller.
    static void awaitConfiguration();

private:
    std::thread m_thread;
};

}  // namespace brindle
