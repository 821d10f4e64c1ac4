// Short entries of deadline and commission fields expanded into the wording
// of the contract. Each works on the trimmed text and writes through the
// field's Text, so the field's change handling runs as for any edit. A text
// that does not qualify (a phrase already among it) is left as it is.
#include "host/hub/FormSubs.h"
#include "host/fields/FieldStates.h"

#include <QStringBuilder>

namespace brindle {
namespace {

const QString kDaysPhrase = QStringLiteral(" days from Effective Date");

// 1 to maxLength characters, each a digit (or "." when allowed).
bool isShortNumber(const QString& text, int maxLength, bool allowPoint) {
    if (text.isEmpty() || text.size() > maxLength) return false;
    for (QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && !(allowPoint && c == QLatin1Char('.'))) return false;
    }
    return true;
}

void expandDays(QObject* field, const QString& startPhrase) {
    const QString t = fieldstate::trimBlanks(fieldstate::text(field));
    if (isShortNumber(t, 3, false)) fieldstate::setText(field, startPhrase % t % kDaysPhrase);
}

}  // namespace

void FormSubs::WithinDays(QObject* MyTextBox) { expandDays(MyTextBox, QStringLiteral("within ")); }

void FormSubs::OrBefore(QObject* MyTextBox) { expandDays(MyTextBox, QStringLiteral("or before ")); }

void FormSubs::CloseDateExpansion(QObject* MyTextBox, QString& StartPhrase) { expandDays(MyTextBox, StartPhrase); }

void FormSubs::CommissionExpansion(QObject* MyTextBox) {
    const QString t = fieldstate::trimBlanks(fieldstate::text(MyTextBox));
    if (isShortNumber(t, 5, true)) fieldstate::setText(MyTextBox, t % QStringLiteral("% of purchase price"));
}

}  // namespace brindle
