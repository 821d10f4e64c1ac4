#pragma once
// What a box of the statement's forms and worksheets takes, decided once,
// where the box is built: from its kind of field (BoxStyle) and its field
// name. The key and paste rules (KeyRules.h) read the kind so declared.
//
// A number box (BoxStyle 5) takes a percentage (the loan fees' and
// brokers' percents, the yearly interest), a count (the recording counts,
// the mailing days, the months and years of the statement's lines), a rate
// (the daily interest, the stamps' rates) or an amount that is never below
// zero (the stamps' unit and tier). An amount box (BoxStyle 2) may carry a
// credit, unless it names a charge that never is one. Any other box takes
// text.
#include "platform/controls/BoxKind.h"

#include <QString>

class QObject;

namespace brindle {
class MaskEdBox;
}

namespace brindle::ledra {

vbctl::BoxKind statementBoxKind(int boxStyle, const QString& ztName);

// The largest whole number a count box of that capacity (MaxLength, in
// characters) holds: 99 for "2"; a box without a capacity in characters
// holds a count of up to 9,999,999.
qint64 largestCountOf(const QString& maxLength);

// Declares the box's kind from its BoxStyle, ztName and MaxLength; a count
// runs from 0 to what its capacity holds. Call it once those are set.
void declareStatementBox(QObject* box);

// Declares a date box a date, and keeps every other way into it than
// typing (a paste by key, menu or mouse button, a drop, a step undone or
// done again) to what typing takes there: a letter or a sign goes in not at
// all, with the word typing gives, and the date the box held stays.
void declareStatementDateBox(MaskEdBox* box);

}  // namespace brindle::ledra
