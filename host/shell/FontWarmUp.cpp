#include "host/shell/FontWarmUp.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <condition_variable>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <sched.h>

namespace brindle {

namespace {

std::mutex g_mutex;
std::condition_variable g_configured;
bool g_configuring = false;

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

// Keeps the calling thread off `cpu` when the process may run elsewhere.
// Linux often starts a new thread on its parent's processor and moves it
// only milliseconds later: the reading would take turns with the start it
// is meant to run beside.
void avoidProcessor(int cpu) {
    if (cpu < 0) return;
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    if (CPU_COUNT(&allowed) < 2 || !CPU_ISSET(cpu, &allowed)) return;
    CPU_CLR(cpu, &allowed);
    ::sched_setaffinity(0, sizeof allowed, &allowed);
}

}  // namespace

FontWarmUp::FontWarmUp() {
    {
        const std::lock_guard lock(g_mutex);
        g_configuring = true;
        g_next = Next::Wait;
    }
    m_thread = std::thread([startCpu = ::sched_getcpu()] {
        // The thread ends once its work is done: the restriction goes with it.
        avoidProcessor(startCpu);
        installSystemConfiguration();
        Next next;
        {
            std::unique_lock lock(g_mutex);
            g_configuring = false;
            g_configured.notify_all();
            g_told.wait(lock, [] { return g_next != Next::Wait; });
            next = g_next;
        }
        // The font database locks itself: whoever needs it first waits for
        // the filling to end, nothing is read twice.
        if (next == Next::Fill) (void)QFontDatabase::families();
    });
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
    g_configured.wait(lock, [] { return !g_configuring; });
}

}  // namespace brindle
