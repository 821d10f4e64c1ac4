#include "host/texttools/TextToolsWindows.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "host/hub/HubHooks.h"
#include "host/texttools/dlgNames.h"
#include "host/texttools/frmClauseLib.h"
#include "host/texttools/frmFarBarAddendum.h"
#include "host/texttools/frmLotwright.h"
#include "host/texttools/frmOle.h"

#include <QPointer>

namespace brindle::texttools {
namespace {
template <class Window>
commandwindows::WindowMaker textToolMaker(FormSubs& hub) {
    QPointer<FormSubs> owner(&hub);
    return [owner]() -> std::unique_ptr<QObject> {
        if (!owner) return nullptr;
        return std::make_unique<Window>(*owner);
    };
}
}  // namespace

void install(FormSubs& hub) {
    commandwindows::setWindowMaker(QStringLiteral("dlgNames"), textToolMaker<dlgNames>(hub));
    commandwindows::setWindowMaker(QStringLiteral("frmLotwright"), textToolMaker<frmLotwright>(hub));
    commandwindows::setWindowMaker(QStringLiteral("frmClauseLib"), textToolMaker<frmClauseLib>(hub));
    commandwindows::setWindowMaker(QStringLiteral("frmOle"), textToolMaker<frmOle>(hub));
    // The program's own data-entry form, which the form registry makes by
    // this name (and again after each unload).
    commandwindows::setWindowMaker(QStringLiteral("frmFarBarAddendum"), textToolMaker<frmFarBarAddendum>(hub));
}

// Every hub made gets the text tools' windows.
const bool g_textToolsInstallerSet = (hubhooks::setHubInstaller(hubhooks::HubInstaller::TextTools, &install), true);

}  // namespace brindle::texttools
