#pragma once
// The print-markup commands that print field values, fixed lines, fonts,
// alignment, strike-outs, the user's firm details and drawn check boxes,
// plugged into the interpreter's command table (host/markup/).
#include <QString>

class QObject;

namespace brindle::markup {

class MarkupPage;

// Plugs every command of this file set into the table; calling it again
// changes nothing.
void plugMarkupCommands();

// What the commands share.
namespace cmd {
// The value of a field for printing, through the host.
QString fieldValue(MarkupPage& page, const QString& field, const QString& form);
QString fieldValue(MarkupPage& page);
// Keeps FontName (page-local) and FontSize (the run-long slot "f"/"t" share).
void saveFont(MarkupPage& page);
void restoreFont(MarkupPage& page);
// FontName := the printer's fixed-pitch font, FontSize := 10.
void fixedPitch10(MarkupPage& page);
// Prints a value in the style of field values: bold when values print bold;
// the fixed-pitch font at 10 points, except words (no number) in the amount
// fields "txtBalanceDue" and "txtAddlDeposit", bold at 8; then back to the
// command position, the bold state and the font it found.
void printValueStyled(MarkupPage& page, const QString& field, const QString& value);
// The rule a value is written on: the run of underscores that the page
// text holds right after the command (drawn by "undl"), measured in the
// page's font before the value's font is set. 0: no such rule (or one that
// prints as text because it would pass the right margin).
double ruleAfterCommand(MarkupPage& page);
// Fits a value in the current font (the fixed-pitch one at 10 points) to
// the width of its rule: a point smaller at a time while it is wider, three
// times at most and never below 7 points, as a field's text is fitted; and
// marks where its letters stand, so that the rule is drawn below them. True
// when the value fits.
bool fitToRule(MarkupPage& page, double ruleWidth, const QString& value);
// The room between a value's baseline and the rule under it.
constexpr double kRuleClearance = 15;
// CurrentX and CurrentY back to where the command stood, when what the
// command printed stayed on the command's line; a text that wrapped onto
// lines below leaves the position behind it, so nothing prints over it.
void returnToCommand(MarkupPage& page);
// The baseline of the current line (FormSubs.CurrentYValue).
double baseline(MarkupPage& page);
// A number in a fixed column of an argument (characters first..first+4),
// trimmed, as its leading-number value.
double fixedColumn(const QString& argument, int first);
// A number the command needs as such: a text that is none ends the page.
double strictNumber(const QString& text);
// A control of the print window by name (a member of that name, else a
// child object); a window without it ends the page.
QObject* windowControl(MarkupPage& page, const QString& name);
}  // namespace cmd

void plugFieldValueCommands();
void plugLineCommands();
void plugFontCommands();
void plugFirmDetailsCommand();
void plugCheckBoxCommands();
void plugFontStyleCommands();
void plugPositionCommands();
void plugParagraphCommands();
void plugSignatureAndProbeCommands();
void plugPageCommands();
void plugRuleCommands();
void plugPageFlowCommands();
void plugLineNumberCommands();
void plugLogoCommands();

}  // namespace brindle::markup
