#pragma once
// The sentences of the legal-description builder, from its entries: a lot
// of a recorded plat or a unit of a condominium, each in Florida's standard
// wording. The entries go in exactly as typed: nothing is trimmed,
// spelled out or checked.
#include <QString>
#include <optional>

namespace brindle::legaltext {

struct LegalEntries {
    QString lot;          // lot or unit number(s)
    QString blockOrUnit;  // the block (plat) or the building phrase (condominium)
    QString subdivision;  // subdivision or condominium name
    QString book;         // plat book or official records book
    QString page;
    QString county;       // without the word "County"
};

// More than one lot or unit: "&", "-", "/" or "," anywhere, or "to", "and"
// or "through" as a word of its own in any case ("5 AND 6", not
// "12 Hamilton").
bool isPlural(const QString& lot);

// "Lot 12, Block 4, of Palm Acres, according to the Plat thereof ...";
// nothing when every entry is blank (the sentence then stays as it was).
// A block of no characters at all is left out; one of blanks is not.
std::optional<QString> platSentence(const LegalEntries& e);
// "Unit 12, Tower II, of Bay Club, a condominium, according to the
// declaration thereof ..."; the same rules, with the building.
std::optional<QString> condoSentence(const LegalEntries& e);

// The builder's county differs from the form's: both trimmed and compared
// in capitals; an empty builder county never differs.
bool countiesDiffer(const QString& builderCounty, const QString& formCounty);

}  // namespace brindle::legaltext
