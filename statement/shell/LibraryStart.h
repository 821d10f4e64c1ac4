#pragma once
// The statement library's start-up.
#include <QString>

class QWidget;

namespace brindle::ledra {

// The start-up, run by InitializeFormApp of frmHud1 and frmHud1B on every
// selection of those forms. Once per transaction (while the host's
// DoNotInitializeFormApp is False) it prepares the library for it: the
// version setting, the statement objects released, the HUD-1 layout, the
// six default files added to the transaction data and the six forms listed
// as used. On every run it makes sure of the background form, the screen
// width (with the one-time warning below 800 pixels) and the field
// registry. In the developer's rebuild (LoadZtNameOn) it loads the six
// forms and registers their fields instead of reading the registry file.
// A failure is reported in a message box; the host's OkToUnload, the
// library's PreloadingForms and LoadZtNameOn are put back in any case.
void InitializeLibrary();

// The developer command "InitializeFormApp and PreProcess": a new, untitled
// transaction in which the start-up registers the fields of the six forms
// afresh, then the registry file is written.
void InitializeFormAppAndPreProcess(QWidget* callingForm);

}  // namespace brindle::ledra
