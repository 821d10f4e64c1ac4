#pragma once
// The text-box control library ztTextControl: the controls ztText and
// ztTextRight, created by their registered names. The program and the form
// libraries place the controls through createControl, so that every field of
// every form is made by this one library.
#include <QString>
#include <QStringList>

class QWidget;

namespace brindle::zttext {

// The library's name and the title of its message boxes.
inline constexpr char LibraryTitle[] = "ztTextControl";
inline constexpr char ztTextName[] = "ztTextControl.ztText";
inline constexpr char ztTextRightName[] = "ztTextControl.ztTextRight";

// The kinds of field (`BoxStyle` of ztText, values 1 to 4).
enum class BoxStyle : int { PlainText = 1, Dollars = 2, FormatIfNumber = 3, Unknown = 4 };
// The kinds of field of ztTextRight (`BoxStyle`, values 1 to 5).
enum class BoxStyle2 : int { PlainText = 1, Dollars = 2, FormatIfNumber = 3, Unknown = 4, Numbers = 5 };
// The values of `Alignment`.
enum class ztAlignment : short { ztLeft = 0, ztRight = 1, ztCenter = 2 };

// "ztTextControl.ztText" and "ztTextControl.ztTextRight".
QStringList registeredNames();

// A new control of the class registered under the name (letter case does not
// matter), on `parent` and named `name`: its stored fields hold the values
// of a new control, its text is empty and its inner box is as the class
// designs it (a form then restores its design with ReadProperties; a design
// tool placing it for the first time calls InitProperties). VbError 429
// ("ActiveX component can't create object") for a name this library does
// not register.
QWidget* createControl(const QString& registeredName, QWidget* parent = nullptr, const QString& name = {});

}  // namespace brindle::zttext
