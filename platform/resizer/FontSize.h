#pragma once
// The display's font-size test: small fonts ("VGA") or large fonts
// ("8514"), as the program and the start-up library ask it. The system
// font is 16 pixels high at 96 dpi and grows with the logical resolution.
#include <QString>
#include <QtGlobal>

namespace brindle::modFontSize {

// "8514" when the system font is taller than 16 pixels, else "VGA"; the
// height goes back through `height`. Never fails: when the screen cannot
// be asked the answer is "VGA" with 16.
QString FontSizeName(qint16& height);

// True unless FontSizeName answers "VGA"; True as well when the test fails.
bool LargeFonts();

}  // namespace brindle::modFontSize
