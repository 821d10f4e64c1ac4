#pragma once
// The conversions of the setup dialog's boxes, kept apart from its window:
// entries read from a statement line show blank instead of zero, blanks go
// back as "0" to the open statement and as "" to the defaults, and typed
// numbers are shown with their decimals.
#include <QString>

namespace brindle::ledra {

// "" when the numeric value at the start of the text (VB's Val: "$5",
// "abc" and "" read as zero) is zero; else the text as it stands.
QString SetupBlankIfZero(const QString& text);
// A blank (after trimming) goes to the open statement as "0" and to the
// defaults of new files as ""; any other text as it stands.
QString SetupZeroIfBlank(const QString& text, bool usingUntitledFile);

// A typed number as a setup box shows it: formatted by the host with
// `places` decimals (the host explains a refusal in its own message); a
// refusal or a zero value gives "". With more than two places the fewest
// decimals from two up that keep the value exactly are shown (".7" with
// six gives ".70", ".00125" stays), compared on the decimal digits so that
// no rate is rounded.
QString SetupNumberText(const QString& typed, int places);

}  // namespace brindle::ledra
