#pragma once
// The statement's print module: the statement print font (Times New Roman
// at 9 points, under the name the printer lists it by), the width of a text
// in that font, horizontal scaling, and the library-wide print state the
// page drawers set and the drawing helpers read. The boxes whose capacity is
// a printed width ("2.5i") measure their text with the same TextWidth, so
// typing and printing agree.
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace brindle::ledra::modPrint {

// The library-wide print state: one for the library, set back with the
// library's globals (resetLibraryGlobals).
struct PrintState {
    // Factors of horizontal positions and widths (ScaleToPage) and of
    // vertical distances (the print window's ScaleVertical); every page
    // setup sets both to 1.
    double HorizontalScale = 1;
    double VerticalScale = 1;
    // The x of the form's left edge and of its middle, set by the drawers.
    double FormLeft = 0;
    double FormMiddle = 0;
    // The printer's name of Times New Roman, once found.
    bool timesFound = false;
    QString timesName;
    // Today's date for the draft stamp; tests give a fixed one.
    std::function<QDate()> clock;
};

PrintState& state();
void resetState();

// The point size of the statement print font.
qint16 PrintFontSize();

// The first of the printer's fonts (Printer::instance()) whose name,
// upper-cased and without blanks, is "TIMESNEWROMAN", as the printer spells
// it; found once and kept. "" when there is none (and the next call
// searches again). A font list that cannot be read reaches the caller.
QString TimesNewRomanName();

// The width in twips of the text in the statement print font, on the print
// document of the library's background form (whose printer is the
// statement's saved one). Leaves that font set there; nothing is printed.
// A failure of the document reaches the caller.
double TextWidth(const QString& text);

// Tests measure with a rule of their own; an empty function goes back to
// the print document.
using TextWidthSource = std::function<double(const QString&)>;
void setTextWidthSource(TextWidthSource source);

// amount x HorizontalScale.
double ScaleToPage(double amount);

// Today (the clock of the state, else the system's).
QDate Today();
// A date as the statement prints short dates: M/d/yyyy.
QString ShortDate(const QDate& date);

}  // namespace brindle::ledra::modPrint
