#include "host/shell/FontWarmUp.h"

#include "platform/ui/ScreenFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <condition_variable>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <pthread.h>
#include <sched.h>

namespace brindle {

namespace {

std::mutex g_mutex;
std::condition_variable g_configured;
bool g_configuring = false;
// The start has come to its first text (awaitConfiguration).
bool g_textWanted = false;

// What the thread does once its reading is done.
enum class Next { Wait, Fill, End };
std::condition_variable g_told;
Next g_next = Next::Wait;

void tell(Next next) {
    {
        const std::lock_guard lock(g_mutex);
        g_next = next;
    }
    g_told.notify_all();
}

bool hasCacheFolders(FcConfig* config) {
    FcStrList* folders = FcConfigGetCacheDirs(config);
    if (!folders) return false;
    const bool any = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return any;
}

// The system's font configuration made current, as the font library's own
// first use would make it, less the descriptions of the configuration
// files that are installed but not in use (read for listings only, they
// are half the files it would read). Anything unusual (no configuration
// file, no cache folder) is left to the library's own first use.
void installSystemConfiguration() {
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && hasCacheFolders(config) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);   // the current configuration holds its own reference
}

// Keeps `thread` off `cpu` when the process may run elsewhere. Linux
// often starts a new thread on its parent's processor and moves it only
// milliseconds later: the reading would take turns with the start it is
// meant to run beside. Set by the parent as soon as the thread exists, the
// restriction takes effect before the thread has to wait for a turn on
// the busy processor to ask for it itself.
void keepOffProcessor(pthread_t thread, int cpu) {
    if (cpu < 0) return;
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    if (CPU_COUNT(&allowed) < 2 || !CPU_ISSET(cpu, &allowed)) return;
    CPU_CLR(cpu, &allowed);
    ::pthread_setaffinity_np(thread, sizeof allowed, &allowed);
}

}  // namespace

FontWarmUp::FontWarmUp() {
    {
        const std::lock_guard lock(g_mutex);
        g_configuring = true;
        g_textWanted = false;
        g_next = Next::Wait;
    }
    const int startCpu = ::sched_getcpu();
    m_thread = std::thread([] {
        installSystemConfiguration();
        Next next;
        {
            std::unique_lock lock(g_mutex);
            g_configuring = false;
            g_configured.notify_all();
            g_told.wait(lock, [] { return g_next != Next::Wait; });
            next = g_next;
        }
        if (next != Next::Fill) return;
        // The font database locks itself: whoever needs it first waits for
        // the filling to end, nothing is read twice.
        (void)QFontDatabase::families();
        // The first text the process lays out pays once for what every later
        // one shares (the code of the text engine and the font libraries
        // read in, their own tables set up). Paid here, beside the start,
        // the splash window's first label costs what its others do; not
        // when the start has come to that label already.
        {
            const std::lock_guard lock(g_mutex);
            if (g_textWanted) return;
        }
        QFont face(fonts::metricTwin(QStringLiteral("Arial")));
        face.setBold(true);
        face.setStyleStrategy(QFont::NoFontMerging);
        (void)QFontMetrics(face).boundingRect(QStringLiteral("Version 0.0"));
    });
    // The thread ends once its work is done: the restriction goes with it.
    keepOffProcessor(m_thread.native_handle(), startCpu);
}

FontWarmUp::~FontWarmUp() { finish(); }

void FontWarmUp::fillFontDatabase() {
    if (m_thread.joinable())
        tell(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? Next::Fill : Next::End);
}

void FontWarmUp::finish() {
    if (!m_thread.joinable()) return;
    {
        const std::lock_guard lock(g_mutex);
        if (g_next == Next::Wait) g_next = Next::End;
    }
    g_told.notify_all();
    m_thread.join();
}

void FontWarmUp::awaitConfiguration() {
    std::unique_lock lock(g_mutex);
    g_textWanted = true;
    g_configured.wait(lock, [] { return !g_configuring; });
}

}  // namespace brindle
