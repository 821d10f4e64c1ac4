#include "statement/screens/LibraryWindows.h"

#include "host/commands/CommandWindows.h"
#include "statement/screens/frmCash.h"

namespace brindle::ledra {

void RegisterLibraryWindows() {
    commandwindows::setWindowMaker(QStringLiteral("frmCash"), [] { return std::make_unique<frmCash>(); });
}

}  // namespace brindle::ledra
