#pragma once
// Windows that live in the program (host/shell) but are opened by hub
// members, which the form libraries also link. The program installs the
// openers when its library loads; until then (and in a form library on its
// own) the calls report that nothing was shown.
#include <functional>

class QWidget;

namespace brindle::programwindows {

// Shows the user preferences window modally over `parent`; returns False
// when no opener is installed.
using Opener = std::function<void(QWidget* parent)>;
void setUserPreferencesOpener(Opener opener);
bool showUserPreferences(QWidget* parent);

}  // namespace brindle::programwindows
