// Instruments taxed by stamps: the packed CalculateType, the statement's
// stamp-bearing fields and their statement value "StampControls", and the
// boxes given their types back as the page-1 forms are prepared.
#include "statement/calc/StampControls.h"

#include "calc/CalcTestSupport.h"
#include "platform/controls/VbControls.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::separatorText;

TEST(CalculateTypeText, PartsAreReadAndReplacedKeepingTheRest) {
    clsCalculateType t(separatorText("mortgage|yes||~"));
    EXPECT_EQ(t.InstrumentType(), "mortgage");
    EXPECT_EQ(t.YesOrNo(), "yes");
    EXPECT_EQ(t.TaxBasis(), "");
    t.setTaxBasis(QStringLiteral("95,000.00"));
    EXPECT_EQ(t.CalculateType, separatorText("mortgage|yes|95,000.00|~"));
    t.setYesOrNo(QStringLiteral("no"));
    EXPECT_EQ(t.CalculateType, separatorText("mortgage|no|95,000.00|~"));
    t.setInstrumentType(QStringLiteral("deed"));
    EXPECT_EQ(t.CalculateType, separatorText("deed|no|95,000.00|~"));

    const struct {
        const char* text;
        bool bearing;
    } cases[] = {
        {"deed|yes||~", true},       {"DEED|YES||~", true},        {"Mortgage|Yes|5.00|~", true},
        {"mortgage|no||~", false},   {"deed|yesno||~", false},     {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsStampBearing(separatorText(c.text)), c.bearing) << c.text;
}

class StampFieldsTest : public test::StatementFieldsTest {
protected:
    QString stampControls() { return storedField(QStringLiteral("StampControls")); }
};

TEST_F(StampFieldsTest, RecordsFollowTheAnswerAndAreSavedInTheirOrder) {
    RecordStampField(QStringLiteral("L101"), separatorText("deed|yes||~"));
    RecordStampField(QStringLiteral("L202"), separatorText("mortgage|yes||~"));
    // Keys ignore case: this updates L202 in its place.
    RecordStampField(QStringLiteral("l202"), separatorText("mortgage|yes|95,000.00|~"));
    SaveStampControls();
    EXPECT_EQ(stampControls(), separatorText("L101^deed|yes||~^#L202^mortgage|yes|95,000.00|~^#"));

    RecordStampField(QStringLiteral("L202"), separatorText("mortgage|no|95,000.00|~"));
    RecordStampField(QStringLiteral("L205"), separatorText("mortgage|no||~"));  // nothing to remove
    SaveStampControls();
    EXPECT_EQ(stampControls(), separatorText("L101^deed|yes||~^#"));

    // An absent collection saves an empty list.
    Module1().StampFields.reset();
    SaveStampControls();
    EXPECT_EQ(stampControls(), "");
}

TEST_F(StampFieldsTest, PreparingAPageOneFormRestoresItsBoxesAndOnlyFrmHud1AddsRecords) {
    storeField(QStringLiteral("StampControls"),
               separatorText("L1600^mortgage|yes||~^#L202^mortgage|no|5.00|~^#L101^DEED|YES||~^#L205^Mortgage|Yes||~^#"));
    QWidget* hud1 = statementForm(StatementFormId::Hud1);
    QWidget* hud1B = statementForm(StatementFormId::Hud1B);
    const auto typeOf = [](QWidget* form, const char* field) {
        const auto record = FieldRecord(QString::fromLatin1(field));
        return vbctl::findControl(form, record->ControlName, record->Index)->property("CalculateType").toString();
    };

    RestoreStampControls(hud1B);
    EXPECT_EQ(typeOf(hud1B, "L202"), separatorText("mortgage|no|5.00|~"));
    EXPECT_EQ(typeOf(hud1B, "L205"), separatorText("Mortgage|Yes||~"));
    EXPECT_EQ(Module1().StampFields, nullptr);

    RestoreStampControls(hud1);
    EXPECT_EQ(typeOf(hud1, "L1600"), separatorText("mortgage|yes||~"));
    EXPECT_EQ(typeOf(hud1, "L101"), separatorText("DEED|YES||~"));
    ASSERT_NE(Module1().StampFields, nullptr);
    QStringList keys;
    for (const Collection::Entry& e : *Module1().StampFields) keys << e.key;
    EXPECT_EQ(keys, QStringList({"L1600", "L101", "L205"}));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // A later preparation puts the collection's types back on the boxes.
    RecordStampField(QStringLiteral("L101"), separatorText("deed|yes|1.00|~"));
    letRequired(vbctl::findControl(hud1, QStringLiteral("ztTextRight"), QStringLiteral("0")), u"CalculateType", QString());
    ApplyStampFields(hud1);
    EXPECT_EQ(typeOf(hud1, "L101"), separatorText("deed|yes|1.00|~"));

    // A list without a record end restores nothing.
    Module1().StampFields.reset();
    storeField(QStringLiteral("StampControls"), separatorText("L101^deed|no||~^"));
    RestoreStampControls(hud1);
    EXPECT_EQ(typeOf(hud1, "L101"), separatorText("deed|yes|1.00|~"));
    EXPECT_EQ(Module1().StampFields, nullptr);
}

}  // namespace
}  // namespace brindle::ledra
