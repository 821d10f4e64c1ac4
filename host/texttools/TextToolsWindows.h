#pragma once
// The text tools that the hub's openers find by name: the names dialog
// "dlgNames", the legal-description builder "frmLotwright" and the clause
// library "frmClauseLib", each made anew for every opening; and the
// program's own addendum form "frmFarBarAddendum", made for the form
// registry.

namespace brindle {

class FormSubs;

namespace texttools {
// Registers the four makers with the registry of windows made by name,
// for windows that work with this hub. Every hub installs them as it is
// made; once that hub is gone they make nothing.
void install(FormSubs& hub);
}  // namespace texttools
}  // namespace brindle
