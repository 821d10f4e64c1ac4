#pragma once
// The capacity of a text field, held as a rule text by the field itself:
// "14" characters, "3.5i" inches of printed width, "14P" printed lines. Width
// and line rules are measured as the text would print: the hub's field
// handlers ask VpFontSize for fields of forms that print on their own print
// control, a small measurement with font metrics serves any other field,
// and a test may install a fitting service of its own in place of both.
#include <QObject>
#include <QString>
#include <functional>

namespace brindle::entry {

enum class RuleKind { Width, Paragraph, Characters };

// MaxLength for a control whose type name is exactly "ztText" or
// "ztTextRight", else Tag. May be "" (which callers read as "14").
QString capacityRule(QObject* field);
// A rule holding "i" (either case) is a width rule, even with a "p"; else
// one holding "p" is a paragraph rule; else a character count.
RuleKind ruleKind(const QString& rule);
// A lone "i" on a field inside the page container "El1" stands for its
// share of an 8-inch line: 8 x field width / container width, as the
// shortest text with "." and an "i" ("3.2i"). Any other rule is returned as
// it is. Never stored back into the field.
QString pageContainerRule(QObject* field, const QString& rule);

// One question to the fitting service (VpFontSize's arguments).
struct FitQuestion {
    QObject* field = nullptr;
    QString extraText;     // added to the field's text for the measurement
    QString rule;          // the capacity rule
    bool printTime = false;
    QString controlText;   // measured instead of the field's text when not empty
};
// True when the text would not fit the rule.
using FitService = std::function<bool(const FitQuestion&)>;

// True when the text would not fit the rule: the installed fitting service
// decides, else `otherwise`, else the built-in measurement.
bool textTooLong(const FitQuestion& question, const FitService& otherwise = {});
// Installs a fitting service (tests give theirs); an empty one removes it.
void setFitService(FitService service);
// The built-in service: a blank text, or a rule without "i" and "p", fits;
// a width rule compares the printed width at 1440 dots an inch in the print
// font of the field's form with the rule's inches; a paragraph rule
// compares the wrapped height between the field's print margins with that
// many print lines plus 50 twips. No font reduction.
bool builtInTooLong(const FitQuestion& question);

// The status-line message of a full field.
QString fullFieldMessage();

}  // namespace brindle::entry
