// The start's edition decision over a temporary installation holding the
// shipped lists: each edition reads its own inventory, without a message.
#include "host/data/Inventory.h"
#include "host/data/RecordFile.h"
#include "host/hub/Edition.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace brindle;

namespace {

QString shippedSystemDir() { return QDir(test::fixturesDir() + "/../../system").canonicalPath(); }

QStringList formNames(const FormInventory& inv) {
    QStringList names;
    for (const auto& e : *inv.AllForms) names << e.item.as<FormData>()->Name;
    return names;
}

class StartEditionTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(tree.isValid());
        system = tree.path() + "/system";
        ASSERT_TRUE(QDir().mkpath(system));
        for (const char* name : {"informs.hud.txt", "informs.txt"})
            ASSERT_TRUE(QFile::copy(shippedSystemDir() + "/" + name, system + "/" + name)) << name;
        SetMyLocalInfo(nullptr);
    }
    void TearDown() override {
        SettlementEdition = true;
        SetMyLocalInfo(nullptr);
    }
    QTemporaryDir tree;
    QString system;
};

TEST_F(StartEditionTest, WithoutTheSwitchTheSettlementListIsRead) {
    DecideEdition({"CorvaneBrindle"});
    SimpleRecordReadContext ctx;
    const FormInventory inv = CreateInForms(ctx, system, SettlementEdition);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    EXPECT_FALSE(inv.Failed);
    const QStringList names = formNames(inv);
    for (const char* form : {"frmHud1", "frmHud1B", "frmHud1P2", "frmHud1P2B", "frmHud1P2C", "frmHud1P2D"}) {
        EXPECT_TRUE(names.contains(form)) << form;
        for (const auto& e : *inv.AllForms) {
            auto fd = e.item.as<FormData>();
            if (fd->Name == form) {
                EXPECT_EQ(fd->DllName, "HUD");
                EXPECT_FALSE(fd->UserFormName.trimmed().isEmpty());
            }
        }
    }
    // The menu builder needs a set before the first captioned item.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), "FormSet");
    EXPECT_TRUE(names.contains("SubMenuCategory"));
    EXPECT_FALSE(names.contains("frmFarBarAddendum"));
    EXPECT_EQ(edition::Brindle(), true);
}

TEST_F(StartEditionTest, WithTheSwitchTheContractsListsAreRead) {
    DecideEdition({"CorvaneBrindle", "--contracts-edition"});
    SimpleRecordReadContext ctx;
    const FormInventory inv = CreateInForms(ctx, system, SettlementEdition);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    EXPECT_FALSE(inv.Failed);
    const QStringList names = formNames(inv);
    EXPECT_TRUE(names.contains("frmFarBarAddendum"));
    EXPECT_FALSE(names.contains("frmHud1"));
    // The program's own windows come from no library.
    for (const auto& e : *inv.AllForms) {
        const auto fd = e.item.as<FormData>();
        if (fd->Name.startsWith("frm")) {
            EXPECT_TRUE(fd->DllName.isEmpty()) << fd->Name.toStdString();
        }
    }
    EXPECT_EQ(edition::Brindle(), false);
    EXPECT_EQ(MyLocalInfo()->AppTitle(), "");
}

}  // namespace
