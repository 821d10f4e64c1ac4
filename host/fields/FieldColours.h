#pragma once
// The fixed background colours of an ordinary data-entry form
// (FormSubs::MyBackColor) and the colour numbers of the field-colour dialog.
#include <QWidget>
#include <functional>

namespace brindle::fieldcolours {

// Palette-relative colours (top byte 2), as the forms have always used them.
inline constexpr int kPaletteWhite = 50331647;   // text boxes and zt text fields
inline constexpr int kLightYellow = 46202879;    // check boxes; the default field colour
inline constexpr int kLightOrange = 46194943;    // option buttons and frames
inline constexpr int kDarkerYellow = 8454143;    // the dialog's "Darker Yellow"

// The contract's front form: the window the Select Form command for the
// front of the main contract shows. That command installs its binding here;
// without one no form is the front form.
using FrontFormSource = std::function<QWidget*()>;
void setFrontFormSource(FrontFormSource source);
QWidget* frontForm();

}  // namespace brindle::fieldcolours
