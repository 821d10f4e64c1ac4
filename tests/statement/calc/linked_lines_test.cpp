#include "CalcTestSupport.h"
#include "shell/TemplateTestSupport.h"

#include "statement/calc/LinkedLines.h"
#include "statement/fields/FieldAccess.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class LinkedPairs : public test::TemplateTest {
protected:
    static QWidget* box(const char* field) {
        QWidget* form = nullptr;
        return FieldControl(QString::fromLatin1(field), form);
    }
};

TEST_F(LinkedPairs, OnlyTheSourceSideOfASetLinkIsLinked) {
    StatementForm* hud1 = prepared(StatementFormId::Hud1);
    // The pair's link box on the form.
    auto* link = hud1->findChild<QCheckBox*>(QStringLiteral("chkLink109"));
    ASSERT_NE(link, nullptr);
    vbctl::setCheckValue(link, 1);
    EXPECT_TRUE(LinkTest(box("L109")));
    EXPECT_TRUE(LinkTest(box("LD109")));
    // The partner carries no RelatedObject: never reported as linked.
    EXPECT_FALSE(LinkTest(box("L409")));
    vbctl::setCheckValue(link, 0);
    EXPECT_FALSE(LinkTest(box("L109")));
    // A pair whose link box is not on the form.
    delete hud1->findChild<QCheckBox*>(QStringLiteral("chkLink110"));
    EXPECT_FALSE(LinkTest(box("L110")));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(LinkedPairs, ABoxWithoutALinkIsNotLinkedAndSaysNothing) {
    prepared(StatementFormId::Hud1P2);
    EXPECT_FALSE(LinkTest(box("B703")));
    QWidget plain;
    EXPECT_FALSE(LinkTest(&plain));
    EXPECT_FALSE(LinkTest(nullptr));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

class CarryTo1305 : public test::StatementCashTest {
protected:
    QString field(const char* name) { return storedField(QString::fromLatin1(name)); }
    QString carryBox() {
        return ControlValueOnForm(QStringLiteral("frmHud1P2B"), QStringLiteral("chkAddList"), QString());
    }
};

TEST_F(CarryTo1305, ALine1305TypedByHandIsReplacedOnlyAfterTheUserAgrees) {
    storeField(QStringLiteral("B1305"), QStringLiteral("100.00"));
    storeField(QStringLiteral("LD1305"), QStringLiteral("Survey"));
    storeField(QStringLiteral("B1501"), QStringLiteral("250.00"));
    scriptedUi().queueMsgBox(vbCancel);
    EXPECT_FALSE(CarryAdditionalLinesTo1305());
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, QStringLiteral("Overwrite Warning"));
    EXPECT_EQ(field("B1305"), QStringLiteral("100.00"));
    EXPECT_EQ(field("LD1305"), QStringLiteral("Survey"));
    EXPECT_NE(carryBox(), QStringLiteral("1"));

    scriptedUi().queueMsgBox(vbOK);
    EXPECT_TRUE(CarryAdditionalLinesTo1305());
    EXPECT_EQ(carryBox(), QStringLiteral("1"));
    EXPECT_EQ(field("LD1305"), QStringLiteral("Total From Line 1520"));
    EXPECT_EQ(field("B1305"), QStringLiteral("250.00"));
    // Carried once, line 1305 is the section's: no second question.
    storeField(QStringLiteral("B1501"), QStringLiteral("300.00"));
    EXPECT_TRUE(CarryAdditionalLinesTo1305());
    EXPECT_EQ(scriptedUi().boxes().size(), 2);
    EXPECT_EQ(field("B1305"), QStringLiteral("300.00"));
}

TEST_F(CarryTo1305, AnEmptyLine1305IsCarriedWithoutAQuestionAndAHudOneACarriesNothing) {
    store(QStringLiteral("frmHud1P2B"), QStringLiteral("cmbPoc"), QStringLiteral("1305"), QString());
    storeField(QStringLiteral("S1501"), QStringLiteral("75.00"));
    Module1().Hud1AMode = true;
    EXPECT_FALSE(CarryAdditionalLinesTo1305());
    EXPECT_NE(carryBox(), QStringLiteral("1"));
    Module1().Hud1AMode = false;
    EXPECT_TRUE(CarryAdditionalLinesTo1305());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(field("S1305"), QStringLiteral("75.00"));
    EXPECT_EQ(stored(QStringLiteral("frmHud1P2BcmbPoc1305")), QString());
}

// The line's payer alone is the user's entry too: asked, and emptied once
// the user agrees.
TEST_F(CarryTo1305, APayerOfLine1305IsAskedAboutFirst) {
    store(QStringLiteral("frmHud1P2B"), QStringLiteral("cmbPoc"), QStringLiteral("1305"), QStringLiteral("Buyer"));
    storeField(QStringLiteral("S1501"), QStringLiteral("75.00"));
    scriptedUi().queueMsgBox(vbCancel);
    EXPECT_FALSE(CarryAdditionalLinesTo1305());
    EXPECT_EQ(stored(QStringLiteral("frmHud1P2BcmbPoc1305")), QStringLiteral("Buyer"));
    scriptedUi().queueMsgBox(vbOK);
    EXPECT_TRUE(CarryAdditionalLinesTo1305());
    EXPECT_EQ(scriptedUi().boxes().size(), 2);
    EXPECT_EQ(stored(QStringLiteral("frmHud1P2BcmbPoc1305")), QString());
    EXPECT_EQ(field("S1305"), QStringLiteral("75.00"));
}

}  // namespace
}  // namespace brindle::ledra
