#include "statement/setup/SetupEntries.h"

#include "host/hub/HostContract.h"
#include "platform/core/VbConv.h"
#include "statement/fields/Module1.h"

#include <QVariant>

namespace brindle::ledra {

QString SetupBlankIfZero(const QString& text) { return vb::Val(text) == 0 ? QString() : text; }

QString SetupZeroIfBlank(const QString& text, bool usingUntitledFile) {
    if (!text.trimmed().isEmpty()) return text;
    return usingUntitledFile ? QString() : QStringLiteral("0");
}

QString SetupNumberText(const QString& typed, int places) {
    QVariant entry = typed;
    bool cancel = false;
    qint16 digits = static_cast<qint16>(places);
    QString shown = host().MyNumberFormat(entry, cancel, digits).toString().trimmed();
    if (cancel) return {};
    bool anyDigit = false;
    for (const QChar c : shown) anyDigit = anyDigit || (c.isDigit() && c != QLatin1Char('0'));
    if (!anyDigit) return {};
    const qsizetype point = shown.indexOf(QLatin1Char('.'));
    if (places <= 2 || point < 0) return shown;
    // Trailing zeros beyond the second decimal go; the value is unchanged.
    qsizetype keep = shown.size();
    while (keep > point + 3 && shown.at(keep - 1) == QLatin1Char('0')) --keep;
    return shown.left(keep);
}

}  // namespace brindle::ledra
