#pragma once
// The program's hidden background window (host/background), as the hub and
// the commands reach it: loaded on its first use and kept to the end of the
// run. The window's library installs the loader when it is loaded; without
// it (a form library on its own, a test of the hub alone) there is no
// window and the program-wide spell checker serves directly.
#include <functional>

class QWidget;

namespace brindle {
class CommonDialogObject;
class VSSpell;
}  // namespace brindle

namespace brindle::backgroundform {

using Loader = std::function<QWidget*()>;
void setLoader(Loader loader);

// The window, loaded on first use; nullptr when no loader is installed.
QWidget* form();
// Its spell checker (the program-wide one).
VSSpell& spell();

}  // namespace brindle::backgroundform
