#pragma once
// The print part's windows that other commands reach by name.
#include "host/commands/PrintWindowMark.h"

namespace brindle {

class FormSubs;

namespace printwindows {
// Registers "dlgHistory" (listing this hub's transaction), "dlgDisplayForm",
// the page-text workbench "frmPrint" (on this hub), the picture-fill preview
// "frmPrintPicFill" (printing through this hub) and the markup dialog
// "frmMarkup" with the registry of windows made by name. Every hub
// installs them as it is made, so the newest hub's transaction is listed;
// once that hub is gone no history window is made.
void install(FormSubs& hub);
// The hub installed last, while it lives.
FormSubs* installedHub();

// The contracts edition's own print windows, "frmPrintFarBarFar",
// "frmPrintFarBar" and "frmPrintFarRes": made once and registered in the hub's MyForms for the
// run (a data form names them through FormFromString), gone with the hub;
// one that was unloaded is made again, by the maker registered under its
// name, when it is next asked for. They are marked as print windows:
// closing one by its frame is no closing of a data form.
void registerFarBarWindows(FormSubs& hub);

}  // namespace printwindows

}  // namespace brindle
