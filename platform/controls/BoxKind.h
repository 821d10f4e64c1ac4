#pragma once
// What an editable box takes: its kind, declared by the window that builds
// the box, one list for every window of both editions. Every way into a box
// (typing, each paste, a drop, a step undone or done again) and every way
// out of it (leaving it, a command, a store, a print) goes by its kind. A
// box whose kind nobody declared is a box whose rule nobody decided, so the
// sweep of every window looks each box's kind up here and names any box
// that has none.
//
// The figure kinds keep to one rule on both sides of zero: a minus only
// where the figure can be below zero, a limit that holds as far below zero
// as above it, and a lone "-", "." or "-." read as no figure (0), never
// stored as typed.
#include <QString>
#include <QtGlobal>
#include <optional>

class QObject;

namespace brindle::vbctl {

enum class BoxKind {
    Text,          // any text: a name, an address, a term, a description
    Amount,        // money from 0 to 999,999,999.99: a price, a deposit, a fee
    SignedAmount,  // money either side of zero, within 999,999,999.99 of it: a line that may be a credit
    Count,         // a whole number from its least to its most: months, years, pages, copies
    Percentage,    // 0 to 100, with decimals
    Rate,          // a rate from 0 up, with decimals: per unit, per day, per month
    Date,          // a date that exists, mm/dd/yyyy
    Days,          // a whole number of days from 0 to 999
    Choice,        // one of the texts a list offers (an editable list's box)
};

// The largest amount a box, a line or a total holds, either side of zero,
// in cents: 999,999,999.99.
inline constexpr qint64 kLargestAmountCents = 99999999999;

struct DeclaredKind {
    BoxKind kind = BoxKind::Text;
    // A count's range; unused by the other kinds.
    qint64 least = 0;
    qint64 most = 0;
};

// Declares what `box` takes. `box` is the control the window builds (a
// ztText, a line edit, a plain-text box, an editable list); its inner edit
// box answers with the control's kind. A later declaration replaces an
// earlier one.
void declareBoxKind(QObject* box, BoxKind kind);
void declareCount(QObject* box, qint64 least, qint64 most);

// The kind declared for `box`, or for the control `box` is the inner edit
// box of; nothing when none was declared.
std::optional<DeclaredKind> declaredBoxKind(const QObject* box);

// The kind's name as findings and tests give it ("amount", "count").
QString boxKindName(BoxKind kind);

// True when a box of that kind takes a minus sign.
bool takesMinus(BoxKind kind);

// True for an entry that holds a sign or a point and no digit: "-", ".",
// "-." (blanks around it aside). Such an entry is no figure: it reads as 0.
bool isLoneSign(const QString& text);

}  // namespace brindle::vbctl
