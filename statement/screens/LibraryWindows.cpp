/*
 * Registers a maker for each of two windows under its name, so that the command windows can create
 * them by name; each call builds a new window.
 */
#include "statement/screens/LibraryWindows.h"

#include "host/commands/CommandWindows.h"
#include "statement/print/frmPrintDisplay.h"
#include "statement/screens/frmCash.h"

namespace brindle::ledra {

void RegisterLibraryWindows() {
    commandwindows::setWindowMaker(QStringLiteral("frmCash"), [] { return std::make_unique<frmCash>(); });
    commandwindows::setWindowMaker(QStringLiteral("frmPrintDisplay"),
                                   [] { return std::make_unique<frmPrintDisplay>(); });
}

}  // namespace brindle::ledra
