#pragma once
// The statement options: which party the owner's and the lender's title
// insurance policies are charged to (per-user settings "Hud Options" /
// "ChargeOPto" and "ChargeMPto" under the program's title, "Buyer" when
// missing), and the host's switch that lets the next opened transaction
// file be opened although its lock file says it is open elsewhere.
//
// A stored value other than exactly "Buyer" means the seller; a HUD-1A has
// no seller, so both policies go to the buyer there whatever is stored. The
// settings are read afresh at each use.
#include <QString>

namespace brindle::ledra {

enum class ChargeParty { Buyer, Seller };

inline constexpr char kHudOptionsSection[] = "Hud Options";
inline constexpr char kChargeOwnersPolicyKey[] = "ChargeOPto";
inline constexpr char kChargeLendersPolicyKey[] = "ChargeMPto";

ChargeParty OwnersPolicyParty();
ChargeParty LendersPolicyParty();

// What the options dialog shows and its OK stores.
struct StatementOptionChoices {
    bool ownersPolicyToSeller = false;
    bool lendersPolicyToSeller = false;
    // False in a HUD-1A: both policies stay with the buyer and their
    // settings are left as they are.
    bool policiesChangeable = true;
    // The host's IgnoreFileLocks.
    bool ignoreFileLocks = false;
};

// The choices as stored now.
StatementOptionChoices CurrentStatementOptions();
// Stores the choices: the two policy settings when they were changeable,
// and the host's IgnoreFileLocks.
void SaveStatementOptions(const StatementOptionChoices& choices);

}  // namespace brindle::ledra
