// The instrument dialog: its opening states, the lines that offer less,
// and what OK and Cancel do to the box, the stamp-bearing fields and the
// stamp lines.
#include "statement/screens/dlgMortgage.h"

#include "calc/CalcTestSupport.h"
#include "platform/controls/VbControls.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/screens/CalculateCommand.h"
#include "statement/shell/StatementForm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::separatorText;

class InstrumentDialog : public test::StatementFieldsTest {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        storeField(QStringLiteral("LD202"), QStringLiteral("Principal amount of new loan(s)"));
        hud1 = qobject_cast<StatementForm*>(statementForm(StatementFormId::Hud1));
        hud1B = qobject_cast<StatementForm*>(statementForm(StatementFormId::Hud1B));
        // The state's stamps on mortgages, as the setup leaves them for new
        // files, and the statement's totals the stamp lines refresh.
        const QString stateLine = QStringLiteral("frmStamps_Defaults_State tax/stamps -- Line 1203");
        dropSettings(stateLine);
        saveSetting(stateLine, "ztMortgageRate", ".35");
        saveSetting(stateLine, "ztMortgageUnit", "100");
        EnsureHudTotals();
        scriptedUi().clear();
    }
    QWidget* box(QWidget* form, const char* field, const char* calculateType) {
        const auto record = FieldRecord(QString::fromLatin1(field));
        QWidget* b = vbctl::findControl(form, record->ControlName, record->Index);
        letRequired(b, u"CalculateType", separatorText(calculateType));
        return b;
    }
    static QString typeOf(QWidget* b) { return getRequired(b, u"CalculateType").toString(); }

    StatementForm* hud1 = nullptr;
    StatementForm* hud1B = nullptr;
};

TEST_F(InstrumentDialog, ItOpensInOneOfThreeStates) {
    const struct {
        const char* stored;
        bool is, basis, boxOpen;
        const char* text;
        bool ok;
    } cases[] = {
        // OK is ready in each: the options shown selected are a choice
        // Enter can confirm.
        {"mortgage|yes|95,000.00|~", true, true, true, "95,000.00", true},
        {"mortgage|yes||~", true, false, false, "", true},
        {"mortgage|no|5.00|~", false, false, false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        dlgMortgage d(box(hud1B, "L202", c.stored));
        EXPECT_EQ(d.optMortgage[0]->isChecked(), c.is);
        EXPECT_EQ(d.optMortgage[1]->isChecked(), !c.is);
        EXPECT_EQ(d.optBasis[1]->isChecked(), c.basis);
        EXPECT_EQ(d.ztBasis->isEnabled(), c.boxOpen);
        EXPECT_EQ(vbctl::valueText(d.ztBasis), c.text);
        EXPECT_EQ(d.OKButton->isEnabled(), c.ok);
        EXPECT_TRUE(d.optMortgage[0]->isVisibleTo(&d));
        EXPECT_TRUE(d.optMortgage[0]->isEnabled());
    }
    dlgMortgage d(box(hud1B, "L202", "mortgage|no||~"));
    EXPECT_EQ(d.windowTitle(), "Identify Line 202 Principal amount of new loan(s) as Mortgage");
    EXPECT_EQ(d.Label1->text(), "Line 202, Principal amount of new loan(s)");
    // A line without a description is named by its number alone.
    storeField(QStringLiteral("LD204"), QString());
    dlgMortgage bare(box(hud1B, "L204", "mortgage|no||~"));
    EXPECT_EQ(bare.windowTitle(), "Identify Line 204 as Mortgage");
    EXPECT_EQ(bare.Label1->text(), "Line 204");
    // Any option enables OK; the specified basis opens the box in white.
    d.optBasis[1]->click();
    EXPECT_TRUE(d.OKButton->isEnabled());
    EXPECT_TRUE(d.ztBasis->isEnabled());
    EXPECT_EQ(getRequired(d.ztBasis, u"BackColor").toInt(), hub->MyWhite());

    // The sales price offers only its basis; the HUD-1A loan keeps its choice.
    dlgMortgage price(box(hud1, "L101", "deed|yes||~"));
    EXPECT_FALSE(price.optMortgage[0]->isVisibleTo(&price));
    EXPECT_FALSE(price.optMortgage[1]->isVisibleTo(&price));
    dlgMortgage loan(box(hud1, "L1600", "mortgage|yes||~"));
    EXPECT_FALSE(loan.optMortgage[0]->isEnabled());
    EXPECT_TRUE(loan.optMortgage[0]->isChecked());
}

TEST_F(InstrumentDialog, OkStoresTheAnswerTheStampFieldsAndHasTheStampsRecomputed) {
    RecordStampField(QStringLiteral("L101"), separatorText("deed|yes||~"));
    QWidget* l202 = box(hud1B, "L202", "mortgage|yes||~");
    {
        dlgMortgage d(l202);
        d.optBasis[1]->click();
        vbctl::setText(d.ztBasis, QStringLiteral("95,000.00"));
        d.OKButton->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(typeOf(l202), separatorText("mortgage|yes|95,000.00|~"));
    EXPECT_EQ(storedField(QStringLiteral("StampControls")),
              separatorText("L101^deed|yes||~^#L202^mortgage|yes|95,000.00|~^#"));
    // The stamps are levied on the basis: 950 units at .35.
    EXPECT_EQ(storedField(QStringLiteral("B1203")), "332.50");

    // NOT keeps the stored basis in the text but drops the record.
    {
        dlgMortgage d(l202);
        d.optMortgage[1]->click();
        EXPECT_EQ(vbctl::valueText(d.ztBasis), "");
        d.OKButton->click();
    }
    EXPECT_EQ(typeOf(l202), separatorText("mortgage|no|95,000.00|~"));
    EXPECT_EQ(storedField(QStringLiteral("StampControls")), separatorText("L101^deed|yes||~^#"));
    EXPECT_EQ(storedField(QStringLiteral("B1203")), ".00");

    // On the sales price OK keeps the stored answer.
    QWidget* l101 = box(hud1, "L101", "deed|no||~");
    {
        dlgMortgage d(l101);
        d.optBasis[0]->click();
        d.OKButton->click();
    }
    EXPECT_EQ(typeOf(l101), separatorText("deed|no||~"));
    EXPECT_EQ(storedField(QStringLiteral("StampControls")), "");
}

TEST_F(InstrumentDialog, CancelReachesTheFormTheBoxIsOnAndChangesNothing) {
    // The prorations were last given to the other page-1 form.
    AttachProrations(hud1);
    QWidget* l202 = box(hud1B, "L202", "mortgage|yes||~");
    for (bool closeBox : {false, true}) {
        hud1->setModalCalculationCancelled(false);
        hud1B->setModalCalculationCancelled(false);
        dlgMortgage d(l202);
        d.optMortgage[1]->click();
        closeBox ? d.reject() : d.CancelButton->click();
        EXPECT_TRUE(hud1B->ModalCalculationCancelled()) << closeBox;
        EXPECT_FALSE(hud1->ModalCalculationCancelled()) << closeBox;
    }
    EXPECT_EQ(typeOf(l202), separatorText("mortgage|yes||~"));
    EXPECT_EQ(storedField(QStringLiteral("B1203")), "");
    EXPECT_EQ(storedField(QStringLiteral("StampControls")), "");
}

}  // namespace
}  // namespace brindle::ledra
