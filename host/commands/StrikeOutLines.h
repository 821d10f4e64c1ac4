#pragma once
// Strike-out line generation for picture-fill forms. A page picture is an
// SVG drawing; its text positions are listed in the record form the line
// reader takes ("wmflines.txt", host/data/WmfLines.h): a font record
//     CREATEFONTINDIRECT
//     -<font height> 0
// whenever the height changes, and a text record
//     EXTTEXTOUT
//     <y> <x>
// for every run of text, in drawing order. Heights and positions are in
// the picture's own user units, rounded to whole numbers.
#include "platform/core/Collection.h"

#include <QByteArray>
#include <QString>

namespace brindle::strikeout {

// The listing of one SVG page picture, CR LF line ends. The text of <text>
// and <tspan> elements counts; positions follow their x/y attributes and
// the translate, scale, rotate and matrix transforms of their ancestors, and
// the height their font-size (attribute or style, inherited; 16 when none is
// given). Throws VbError 53 for a picture that is no readable SVG drawing.
QString listingOfSvg(const QByteArray& svg);

// The page picture "<baseName>.<any extension>" of the folder (letter case
// ignored; an .svg file first); "" when there is none.
QString findPagePicture(const QString& folder, const QString& baseName);

// The strike-out line file's text: one "CurrentY¤PageNumber¤FontSize" line,
// ended by CR LF, per NewLine entry of the collection.
QString lineFileText(const Collection& xoLines);

}  // namespace brindle::strikeout
