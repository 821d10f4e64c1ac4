#pragma once
// The statement's print font: the statement is printed in Times New Roman
// at 9 points, and the boxes whose capacity is a printed width measure
// their text in it, on the print document of the library's background form
// (whose printer is the statement's saved one).
#include <QString>
#include <QtGlobal>
#include <functional>

namespace brindle::ledra::modPrint {

// The point size of the statement print font.
qint16 PrintFontSize();

// The width in twips of the text in the statement print font. Leaves that
// font set on the measuring document; nothing is printed. A failure of the
// document reaches the caller.
double TextWidth(const QString& text);

// Tests measure with a rule of their own; an empty function goes back to
// the print document.
using TextWidthSource = std::function<double(const QString&)>;
void setTextWidthSource(TextWidthSource source);

}  // namespace brindle::ledra::modPrint
