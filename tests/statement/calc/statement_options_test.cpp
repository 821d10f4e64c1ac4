// Which party each title policy is charged to, and what the options store.
#include "statement/calc/StatementOptions.h"

#include "StatementTestSupport.h"
#include "platform/settings/PerUserSettings.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

class StatementOptionsStore : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        hub->setMyAppTitle(QStringLiteral("Brindle Options Tests"));
        dropSettings(QStringLiteral("Hud Options"));
    }
    void save(const char* key, const char* value) { saveSetting(QStringLiteral("Hud Options"), key, value); }
    QString setting(const char* key) { return settingOf(QStringLiteral("Hud Options"), key); }
};

TEST_F(StatementOptionsStore, OnlyExactlyBuyerIsTheBuyerAndAHud1AHasNoSeller) {
    EXPECT_EQ(OwnersPolicyParty(), ChargeParty::Buyer);
    EXPECT_EQ(LendersPolicyParty(), ChargeParty::Buyer);
    save("ChargeOPto", "buyer");
    save("ChargeMPto", "Buyer");
    EXPECT_EQ(OwnersPolicyParty(), ChargeParty::Seller);
    EXPECT_EQ(LendersPolicyParty(), ChargeParty::Buyer);
    save("ChargeMPto", "Seller");
    EXPECT_EQ(LendersPolicyParty(), ChargeParty::Seller);
    Module1().Hud1AMode = true;
    EXPECT_EQ(OwnersPolicyParty(), ChargeParty::Buyer);
    EXPECT_EQ(LendersPolicyParty(), ChargeParty::Buyer);
}

TEST_F(StatementOptionsStore, SavingKeepsThePoliciesThatCouldNotBeChanged) {
    hub->setIgnoreFileLocks(true);
    StatementOptionChoices c = CurrentStatementOptions();
    EXPECT_TRUE(c.policiesChangeable);
    EXPECT_TRUE(c.ignoreFileLocks);
    c.ownersPolicyToSeller = true;
    c.ignoreFileLocks = false;
    SaveStatementOptions(c);
    EXPECT_EQ(setting("ChargeOPto"), "Seller");
    EXPECT_EQ(setting("ChargeMPto"), "Buyer");
    EXPECT_FALSE(hub->IgnoreFileLocks());

    Module1().Hud1AMode = true;
    c = CurrentStatementOptions();
    EXPECT_FALSE(c.policiesChangeable);
    EXPECT_FALSE(c.ownersPolicyToSeller);
    c.ignoreFileLocks = true;
    SaveStatementOptions(c);
    EXPECT_EQ(setting("ChargeOPto"), "Seller");
    EXPECT_TRUE(hub->IgnoreFileLocks());
}

}  // namespace
}  // namespace brindle::ledra
