#include "host/commands/ProgramEnd.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdlib>

namespace brindle {
namespace {
std::function<void()> g_handler;
}

void setEndProgramHandler(std::function<void()> handler) { g_handler = std::move(handler); }

void EndProgram() {
    if (g_handler) {
        g_handler();
        return;
    }
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread()->loopLevel() > 0) {
        // Every loop, modal ones included, returns; main() then ends. The
        // posted quit also ends a main loop that only starts afterwards.
        QCoreApplication::exit(0);
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    std::exit(0);
}

}  // namespace brindle
