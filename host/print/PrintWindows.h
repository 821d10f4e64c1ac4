#pragma once
// The print part's windows that other commands reach by name.

namespace brindle {

class FormSubs;

namespace printwindows {
// Registers "dlgHistory" (listing this hub's transaction) and
// "dlgDisplayForm" with the registry of windows made by name. Every hub
// installs them as it is made, so the newest hub's transaction is listed;
// once that hub is gone no history window is made.
void install(FormSubs& hub);
// The hub installed last, while it lives.
FormSubs* installedHub();
}  // namespace printwindows

}  // namespace brindle
