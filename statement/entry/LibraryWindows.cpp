#include "statement/entry/LibraryWindows.h"

#include "host/commands/CommandWindows.h"
#include "statement/payees/frmDisbursements.h"
#include "statement/print/frm1099.h"
#include "statement/print/frmPrintDisplay.h"
#include "statement/print/frmSetup1099.h"
#include "statement/screens/frmCash.h"
#include "statement/setup/dlgChooseCurrentFileOrUntitledChanges.h"
#include "statement/setup/frmSetup.h"

namespace brindle::ledra {

void RegisterLibraryWindows() {
    commandwindows::setWindowMaker(QStringLiteral("frmCash"), [] { return std::make_unique<frmCash>(); });
    commandwindows::setWindowMaker(QStringLiteral("frmPrintDisplay"),
                                   [] { return std::make_unique<frmPrintDisplay>(); });
    commandwindows::setWindowMaker(QStringLiteral("frm1099"), [] { return std::make_unique<frm1099>(); });
    commandwindows::setWindowMaker(QStringLiteral("frmDisbursements"),
                                   [] { return std::make_unique<frmDisbursements>(); });
    commandwindows::setWindowMaker(QStringLiteral("frmSetup1099"), [] { return std::make_unique<frmSetup1099>(); });
    commandwindows::setWindowMaker(QStringLiteral("dlgChooseCurrentFileOrUntitledChanges"),
                                   [] { return std::make_unique<dlgChooseCurrentFileOrUntitledChanges>(); });
    commandwindows::setWindowMaker(QStringLiteral("frmSetup"), [] { return std::make_unique<frmSetup>(); });
}

}  // namespace brindle::ledra
