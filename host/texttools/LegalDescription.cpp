#include "host/texttools/LegalDescription.h"

#include <QRegularExpression>

namespace brindle::legaltext {
namespace {

QString lotMarker(const QString& lot) { return isPlural(lot) ? QStringLiteral("s ") : QStringLiteral(" "); }

bool allBlank(const LegalEntries& e) {
    return (e.lot + e.blockOrUnit + e.subdivision + e.book + e.page + e.county).trimmed().isEmpty();
}

QString recordedTail(const LegalEntries& e) {
    return e.book + QStringLiteral(", Page ") + e.page + QStringLiteral(", of the Public Records of ") + e.county +
           QStringLiteral(" County, Florida.");
}

}  // namespace

bool isPlural(const QString& lot) {
    static const QRegularExpression plural(QStringLiteral("[&/,-]|\\b(to|and|through)\\b"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::UseUnicodePropertiesOption);
    return plural.match(lot).hasMatch();
}

std::optional<QString> platSentence(const LegalEntries& e) {
    if (allBlank(e)) return std::nullopt;
    QString s = QStringLiteral("Lot") + lotMarker(e.lot) + e.lot;
    if (!e.blockOrUnit.isEmpty()) s += QStringLiteral(", Block ") + e.blockOrUnit;
    return s + QStringLiteral(", of ") + e.subdivision +
           QStringLiteral(", according to the Plat thereof recorded in Plat Book ") + recordedTail(e);
}

std::optional<QString> condoSentence(const LegalEntries& e) {
    if (allBlank(e)) return std::nullopt;
    QString s = QStringLiteral("Unit") + lotMarker(e.lot) + e.lot;
    if (!e.blockOrUnit.isEmpty()) s += QStringLiteral(", ") + e.blockOrUnit;
    return s + QStringLiteral(", of ") + e.subdivision +
           QStringLiteral(", a condominium, according to the declaration thereof recorded in Official Records Book ") +
           recordedTail(e);
}

bool countiesDiffer(const QString& builderCounty, const QString& formCounty) {
    const QString mine = builderCounty.trimmed().toUpper();
    return !mine.isEmpty() && mine != formCounty.trimmed().toUpper();
}

}  // namespace brindle::legaltext
