#pragma once
// Strike-out line generation for picture-fill forms. A page picture is an
// SVG drawing; its text positions are listed in the record form the line
// reader takes ("wmflines.txt", host/commands/WmfLines.h): a font record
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

// Removes the other spellings of a written file's name in its folder (an
// old "X.LNS" beside the new "X.lns"), which a case-blind lookup would find
// in its place.
void removeOtherSpellings(const QString& path);

// The strike-out line file's text: one "CurrentY¤PageNumber¤FontSize" line,
// ended by CR LF, per NewLine entry of the collection. A position read from
// a file is written back as it was read; one recorded while printing with
// "." as its decimal point (lineYText), whatever the user's locale.
QString lineFileText(const Collection& xoLines);

// What reading a line file came to: `failed` with the error and the step of
// the field it could not read (20 the position, 22 the page number, 822 the
// font size); the records before it are added all the same.
struct LineFileRead {
    bool failed = false;
    int step = 0;
    int number = 0;
    QString description;
};
// Appends a NewLine (PrintLineNo False) per record of the file's text: the
// position as the text before the first "¤", the page number and the font
// size as 16-bit whole numbers (blanks around allowed, halves to even).
// Blank lines are passed over.
LineFileRead readLineFile(const QString& text, Collection& xoLines);

}  // namespace brindle::strikeout
