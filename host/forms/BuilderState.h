#pragma once
// The box of a data-entry form in which a builder dialog keeps its entries
// (the legal-description builder's in txtLotwright), so that they come back
// when the builder opens again on that form. What a builder writes there is
// its own state, never a value of the form's printed page.
#include <QString>

namespace brindle::builderstate {

// "txt" followed by the dialog's name without its first three letters
// (frmLotwright: txtLotwright).
QString boxName(const QString& dialogName);

// True when `controlName` (in any letter case) is the box of one of the
// program's builders that keep their entries in the form.
bool isStateBox(const QString& controlName);

}  // namespace brindle::builderstate
