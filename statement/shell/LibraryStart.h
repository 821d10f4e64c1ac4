#pragma once
// The statement library's start-up and its small screen helpers.
#include <QString>

class QWidget;

namespace brindle {
class frmBackgroundForm;
}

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

// The library's own hidden background form (its print document measures
// the statement's printed text), made and loaded on first use.
frmBackgroundForm* LibraryBackgroundForm();

// The host's application title: the name of every per-user setting of the
// library.
QString AppTitle();

// The screen width in pixels.
int ScreenWidthPixels();
// 1280 for screens 1280 pixels wide or wider, 1024 from 1024 pixels, else 800.
qint16 ScreenWidthClass();

// The print width of a line-description box ("ztLD") or payee box
// ("ztPayTo") for the current layout; other controls are left alone.
void SetBoxCapacityForMode(QWidget* control);

// The colours and box capacities of a statement form's controls; every
// error is ignored.
void ColourFormControls(QWidget* form);

// The developer command "InitializeFormApp and PreProcess": a new, untitled
// transaction in which the start-up registers the fields of the six forms
// afresh, then the registry file is written.
void InitializeFormAppAndPreProcess(QWidget* callingForm);

}  // namespace brindle::ledra
