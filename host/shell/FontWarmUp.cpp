#include "host/shell/FontWarmUp.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace brindle {

FontWarmUp::FontWarmUp() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    m_thread = std::thread([] { (void)QFontDatabase::families(); });
}

FontWarmUp::~FontWarmUp() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace brindle
