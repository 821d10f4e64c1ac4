#include "host/shell/FontWarmUp.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <condition_variable>
#include <fontconfig/fontconfig.h>
#include <mutex>

namespace brindle {

namespace {

std::mutex g_mutex;
std::condition_variable g_configured;
bool g_configuring = false;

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

}  // namespace

FontWarmUp::FontWarmUp() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    {
        const std::lock_guard lock(g_mutex);
        g_configuring = true;
    }
    m_thread = std::thread([] {
        installSystemConfiguration();
        {
            const std::lock_guard lock(g_mutex);
            g_configuring = false;
        }
        g_configured.notify_all();
        // The font database locks itself: whoever needs it first waits for
        // the filling to end, nothing is read twice.
        (void)QFontDatabase::families();
    });
}

FontWarmUp::~FontWarmUp() {
    if (m_thread.joinable()) m_thread.join();
}

void FontWarmUp::awaitConfiguration() {
    std::unique_lock lock(g_mutex);
    g_configured.wait(lock, [] { return !g_configuring; });
}

}  // namespace brindle
