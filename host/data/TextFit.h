#pragma once
// Fitting field text to the pre-printed lines of a form.
//
// The splitters cut a text into three printed lines of given widths,
// breaking at blanks. Each line takes at most W + 1 characters: when the
// piece is longer than W and holds a blank, the line ends with the last
// blank of the piece (so it may be W + 1 long, the blank included);
// otherwise it is cut after W characters and a long word continues on the
// next line. Lines after the end of the text are empty; text beyond the
// third line is dropped. Widths count UTF-16 characters, as the fields do.
//
// The by-name forms take the text as a variant. A value that cannot be read
// as text shows the splitter's error box and leaves the three lines as they
// were.
//
// Parse14 counts the printed lines a text needs: the text is split at each
// CR LF pair (a lone CR or LF is an ordinary character); an empty paragraph
// takes one line, any other ceil(length / width). An empty text is one line,
// "abc" CR LF two. A width of 0 with a non-empty paragraph raises VbError 11
// ("Division by zero"), a negative width VbError 5, and a count beyond a
// 16-bit integer VbError 6.
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace brindle::textfit {

// The widths of the three lines of each splitter.
inline constexpr std::array<int, 3> LegalWidths{39, 88, 88};
inline constexpr std::array<int, 3> RiderDescriptionWidths{57, 88, 64};
inline constexpr std::array<int, 3> PPWidths{78, 88, 88};
inline constexpr std::array<int, 3> CondoWidths{54, 88, 88};

// The splitting itself.
std::array<QString, 3> SplitLines(const QString& text, const std::array<int, 3>& widths);

// How much of `text` goes on a printed line `width` wide, as `measure`
// gives the width of a piece: up to and with the last blank that fits, or,
// for a first word wider than the line, as many characters as fit; at
// least one character.
qsizetype FittingStart(const QString& text, double width, const std::function<double(const QString&)>& measure);

void TrimLegal(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3);
void TrimRiderDescription(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3);
void TrimPP(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3);
void TrimCondo(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3);

qint16 Parse14(const QString& StringToParse, int MaxLineWidth);

}  // namespace brindle::textfit
