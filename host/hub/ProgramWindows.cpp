#include "host/hub/ProgramWindows.h"

#include <QWidget>
#include <utility>

namespace brindle::programwindows {

namespace {
Opener& preferencesOpener()
{
    static Opener opener;
    return opener;
}
}  // namespace

void setUserPreferencesOpener(Opener opener)
{
    preferencesOpener() = std::move(opener);
}

bool showUserPreferences(QWidget* parent)
{
    if (!preferencesOpener())
        return false;
    preferencesOpener()(parent);
    return true;
}

}  // namespace brindle::programwindows
