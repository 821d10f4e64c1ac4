#pragma once
// The faces the windows and pages are designed in are Windows faces; here
// they are drawn in their metric twins (same advance widths), so that a
// caption laid out for Arial fits where it was designed to fit.
#include <QString>

namespace brindle::fonts {

// The installed twin of a Windows face ("Arial" -> "Liberation Sans",
// "Times New Roman" -> "Liberation Serif", "Courier New" and "Courier" ->
// "Liberation Mono"), letter case ignored; empty for any other name.
QString metricTwin(const QString& face);

// The controls' default face where a window names none, and its size.
inline constexpr const char* DefaultFace = "MS Sans Serif";
inline constexpr double DefaultPointSize = 8.0;

// Once at start, before the first window: every Windows face a window
// names is drawn in its twin (the default face in Arial's), and a control
// that names no face gets the default face at its default size. Needs the GUI application object.
void installScreenFonts();

}  // namespace brindle::fonts
