// The HUD-1A drawer: the HUD-1A cannot be printed yet and says so. The HUD-1
// pages are drawn in Hud1PageOne.cpp, Hud1PageTwo.cpp and Hud1Attachment.cpp.
#include "statement/print/PrintDisplay.h"

#include "platform/core/VbError.h"

namespace brindle::ledra {

void PrintDisplay::DrawHud1A() { raiseVb(vberr::CantCreateObject); }

}  // namespace brindle::ledra
