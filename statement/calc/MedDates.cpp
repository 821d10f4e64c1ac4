/*
 * Completes and checks typed date digits by position; completion looks only at the text's length,
 * so digits that make no date pass it unchanged in kind.
 */
#include "statement/calc/MedDates.h"

#include "host/data/Formats.h"
#include "platform/core/VbError.h"

namespace brindle::ledra {

QString CompleteMedDate(const QString& text, int currentYear) {
    const QString year = QString::number(currentYear).rightJustified(4, u'0');
    if (text.size() == 3) return text.left(2) + QLatin1Char('0') + text.mid(2, 1) + year;
    if (text.size() == 4) return text + year;
    return text;
}

bool NormalizeMedDate(QString& text) {
    if (text.isEmpty()) return true;
    try {
        // Assigned only after the conversion succeeds.
        text = formats::TextDateFromDate(formats::DateFromMED(text));
        return true;
    } catch (const VbError&) {
        return false;
    }
}

}  // namespace brindle::ledra
