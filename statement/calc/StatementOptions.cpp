#include "statement/calc/StatementOptions.h"

#include "host/hub/HostContract.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"

namespace brindle::ledra {

namespace {

const QString kPolicyBuyer = QStringLiteral("Buyer");
const QString kPolicySeller = QStringLiteral("Seller");

bool policyStoredAsSeller(const char* key) {
    return GetSetting(AppTitle(), QString::fromLatin1(kHudOptionsSection), QString::fromLatin1(key), kPolicyBuyer) != kPolicyBuyer;
}

ChargeParty policyParty(const char* key) {
    if (Module1().Hud1AMode) return ChargeParty::Buyer;
    return policyStoredAsSeller(key) ? ChargeParty::Seller : ChargeParty::Buyer;
}

}  // namespace

ChargeParty OwnersPolicyParty() { return policyParty(kChargeOwnersPolicyKey); }
ChargeParty LendersPolicyParty() { return policyParty(kChargeLendersPolicyKey); }

StatementOptionChoices CurrentStatementOptions() {
    StatementOptionChoices c;
    c.policiesChangeable = !Module1().Hud1AMode;
    c.ownersPolicyToSeller = OwnersPolicyParty() == ChargeParty::Seller;
    c.lendersPolicyToSeller = LendersPolicyParty() == ChargeParty::Seller;
    c.ignoreFileLocks = host().IgnoreFileLocks();
    return c;
}

void SaveStatementOptions(const StatementOptionChoices& choices) {
    if (choices.policiesChangeable) {
        const QString app = AppTitle();
        const QString section = QString::fromLatin1(kHudOptionsSection);
        SaveSetting(app, section, QString::fromLatin1(kChargeOwnersPolicyKey),
                    choices.ownersPolicyToSeller ? kPolicySeller : kPolicyBuyer);
        SaveSetting(app, section, QString::fromLatin1(kChargeLendersPolicyKey),
                    choices.lendersPolicyToSeller ? kPolicySeller : kPolicyBuyer);
    }
    host().setIgnoreFileLocks(choices.ignoreFileLocks);
}

}  // namespace brindle::ledra
