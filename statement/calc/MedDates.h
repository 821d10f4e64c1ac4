#pragma once
// The text of the statement's masked date boxes: eight digits "mmddyyyy",
// or empty for no date.
#include <QString>

namespace brindle::ledra {

// A date typed without its year is completed: three digits (month and one
// day digit, "123") become "1203" and the year, four digits ("0704") get the
// year appended. Any other text is returned unchanged.
QString CompleteMedDate(const QString& text, int currentYear);

// Checks a completed text: empty is accepted as it is; otherwise month
// (characters 1-2), day (3-4) and year (the rest) must make a date, and the
// text becomes that date's "mmddyyyy". False for a text that makes no date.
bool NormalizeMedDate(QString& text);

}  // namespace brindle::ledra
