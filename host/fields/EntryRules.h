#pragma once
// The boxes that take an amount, a date, a number of days or a rate: what
// each takes at the key, what it takes when it is left, the word the status
// line gives of a character it refused, and the rule every other way of
// putting text into such a box goes through (a paste by key, menu or mouse
// button, a drop, a step undone or done again), so that it takes only what
// typing takes there.
#include "platform/controls/BoxKind.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QObject;
class QWidget;

namespace brindle::entry {

// One list of kinds for both editions: a box of a form takes what its
// declared kind takes (see BoxKind.h).
using EntryKind = vbctl::BoxKind;

// The kind a field-event category names, without regard to case: "dollars"
// and "DollarsOnly" an amount, "date" and "DateOnly" a date, "days" and
// "DaysOnly" a number of days, "rate" and "RateOnly" a rate; nothing for
// any other category.
std::optional<EntryKind> entryKindOf(const QString& category);

// True when a typed character may go into a box of that kind: figures, and
// a point and a leading minus sign for an amount, a slash for a date, a
// point for a rate.
bool typedCharacterTaken(EntryKind kind, QChar c);

// What the status line says when a box of that kind refused a character
// (typed, or in what was pasted or dropped).
QString entryOnlyMessage(EntryKind kind, const QString& character);

// The text a date, days or rate box keeps when it is left with `text`, as
// the box then shows it ("1/5/2027" as "01/05/2027"); nothing when the box
// does not take it. Empty is taken. A date is month, day and a four-digit
// year that make a date that exists, or such a date written out as the
// calendar writes it ("June 5, 2027", "Jun 5, 2027"); days a whole number from 0 to 999; a
// rate a percentage from 0 to 100 with at most three decimals.
std::optional<QString> takenWhenLeft(EntryKind kind, const QString& text);

// True when a box of the declared kind takes `text` as its value, as it
// would when typed and left: an amount or a signed amount a number below
// 1,000,000,000 (its commas aside, a minus only for a signed amount), a
// count a whole number within its least and most, a percentage or rate, a
// date or days as takenWhenLeft has them; any text for a text or a list.
// Empty is taken, and so is a lone point in an amount or a lone sign or
// point in a signed amount (no figure, read as 0); a percentage or rate
// needs a digit. Shows nothing.
bool boxTakes(const vbctl::DeclaredKind& kind, const QString& text);

// What a box of that kind says, in a message box, when it is left with a
// text it does not take.
QString refusedEntryMessage(EntryKind kind);

// What a figure box that takes nothing below zero (an amount, a
// percentage) says, in a message box, when it is left with a minus sign.
QString belowZeroMessage();

// What a figure box says of a figure past its most: "Your number cannot be
// greater than 100".
QString aboveMostMessage(qint64 most);

// Keeps a line box declared a count (declareCount) to what the count takes,
// by every way in, since a line box's validator sees typing and pastes
// alike: a text with anything but the digits 0 to 9 is refused whole, as is
// a number past the count's most, or a 0 where the least is above it;
// `refused` is given the word to show. A number still short of the least
// is let stand while it is typed.
void keepToCount(QLineEdit* box, std::function<void(const QString& word)> refused);

// True when `box` was declared a kind that takes no minus sign and `text`
// carries one: such a box refuses it at the key, by every way in, and when
// it is left.
bool minusRefused(const QObject* box, const QString& text);

// Every way into the box other than typing takes only what typing takes in
// a box of that kind: text holding a character typing refuses there goes in
// not at all, with the word typing gives; an amount box takes what leaves a
// number in it. `control` is the box (the ztText, not its inner box).
void keepToWhatTypingTakes(QWidget* control, EntryKind kind);

// The kind the box was kept to (`control` or its inner box); nothing for a
// box that takes any text.
std::optional<EntryKind> entryKindOfBox(const QWidget* box);

}  // namespace brindle::entry
