// The payoff worksheet of a payoff box: how it opens, the dates typed, the
// total, and what OK and Cancel leave in the statement.
#include "statement/screens/dlgPayoff.h"

#include "calc/CalcTestSupport.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "screens/WorksheetTyping.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/clsControls.h"
#include "statement/shell/StatementForm.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::separatorText;

class PayoffWorksheetWindow : public test::StatementFieldsTest {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        EnsureHudTotals();
        dropSettings(QStringLiteral("HudDefaults"));
        store(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), {}, QStringLiteral("03102024"));
        storeField(QStringLiteral("LD504"), QStringLiteral("First mortgage"));
        hud1B = qobject_cast<StatementForm*>(statementForm(StatementFormId::Hud1B));
        const auto record = FieldRecord(QStringLiteral("L504"));
        l504 = vbctl::findControl(hud1B, record->ControlName, record->Index);
        scriptedUi().clear();
    }
    void payoffInfo(const char* packed) { letRequired(l504, u"PayoffInfo", separatorText(packed)); }

    StatementForm* hud1B = nullptr;
    QWidget* l504 = nullptr;
};

TEST_F(PayoffWorksheetWindow, ANewPayoffOpensEmptyWithTheDefaultMailingDaysAndDatesTakeThisYear) {
    saveSetting(QStringLiteral("HudDefaults"), "PayoffMailDays", "3");
    payoffInfo("|||||~");
    dlgPayoff w(l504);
    EXPECT_EQ(vbctl::valueText(w.ztBasis), "");
    EXPECT_EQ(vbctl::valueText(w.ztMailDays), "3");
    EXPECT_EQ(vbctl::valueText(w.ztTotalPayoff), "");
    EXPECT_EQ(vbctl::valueText(w.ztDisburseDate), "03/10/2024");
    EXPECT_TRUE(w.chkAllowNegativeInterest->isChecked());
    w.Form_Activate();
    EXPECT_EQ(w.windowTitle(), "Payoff Calculation for Line 504 First mortgage");
    EXPECT_EQ(w.Label1->text(), w.windowTitle());

    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_FALSE(test::typeInto(w, w.medAsOfDate, QStringLiteral("125")));
    EXPECT_EQ(w.medAsOfDate->Text(), QStringLiteral("1205") + year);
    EXPECT_FALSE(test::typeInto(w, w.medLateChargeDate, QStringLiteral("0315")));
    EXPECT_EQ(w.medLateChargeDate->Text(), QStringLiteral("0315") + year);
    EXPECT_TRUE(test::typeInto(w, w.medAsOfDate, QStringLiteral("315")));
    EXPECT_EQ(scriptedUi().boxes().size(), 1);
    // The default is stored as typed, an empty one too.
    vbctl::setText(w.ztMailDays, QString());
    w.cmdSetDefaultMailDays->click();
    EXPECT_EQ(settingOf(QStringLiteral("HudDefaults"), "PayoffMailDays"), "");
}

TEST_F(PayoffWorksheetWindow, OkWritesTheTotalTheBoxAndTheStatementValue) {
    payoffInfo("|||||~");
    dlgPayoff w(l504);
    w.Form_Activate();
    // An incomplete worksheet has no total and OK refuses it.
    w.OKButton->click();
    EXPECT_NE(w.result(), QDialog::Accepted);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().first().title, "Payoff Information not Complete");

    test::typeInto(w, w.ztBasis, QStringLiteral("1000"));
    test::typeInto(w, w.ztPerDiem, QStringLiteral(".0025"));
    test::typeInto(w, w.medAsOfDate, QStringLiteral("03102024"));
    test::typeInto(w, w.ztMailDays, QStringLiteral("2"));
    EXPECT_EQ(vbctl::valueText(w.ztTotalPayoff), "1,000.01");
    EXPECT_EQ(w.lblReceiptDate->text(), "03/12/2024");
    w.chkAllowNegativeInterest->click();
    w.OKButton->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(vbctl::valueText(l504), "1,000.01");
    const QString packed = separatorText("1,000.00|.0025|||2|03102024|0|~");
    EXPECT_EQ(getRequired(l504, u"PayoffInfo").toString(), packed);
    EXPECT_EQ(storedField(QStringLiteral("PayoffInfo")),
              separatorText("L504^") + packed + separatorText("^#L505^|||||~^#L506^|||||~^#"));

    // Reopened: the stored entries, the credit still off, and mailing days
    // left empty stay empty though a default exists.
    saveSetting(QStringLiteral("HudDefaults"), "PayoffMailDays", "5");
    payoffInfo("1,000.00|.0025||||03102024|0|~");
    dlgPayoff again(l504);
    EXPECT_EQ(vbctl::valueText(again.ztMailDays), "");
    EXPECT_FALSE(again.chkAllowNegativeInterest->isChecked());
    EXPECT_EQ(vbctl::valueText(again.ztTotalPayoff), "1,000.00");
}

TEST_F(PayoffWorksheetWindow, CancelAfterTypingChangesNothing) {
    hud1B->setFormActivated(true);
    hub->setPubActiveForm(hud1B);
    vbctl::setText(l504, QStringLiteral("5.00"));
    payoffInfo("|||||~");
    hub->setFileChanged(false);
    const QString before = storedField(QStringLiteral("PayoffInfo"));
    dlgPayoff w(l504);
    w.Form_Activate();
    test::typeInto(w, w.ztBasis, QStringLiteral("1000"));
    test::typeInto(w, w.medAsOfDate, QStringLiteral("03102024"));
    EXPECT_EQ(vbctl::valueText(w.ztTotalPayoff), "1,000.00");
    w.CancelButton->click();
    EXPECT_TRUE(hud1B->ModalCalculationCancelled());
    EXPECT_EQ(vbctl::valueText(l504), "5.00");
    EXPECT_EQ(getRequired(l504, u"PayoffInfo").toString(), separatorText("|||||~"));
    EXPECT_EQ(storedField(QStringLiteral("PayoffInfo")), before);
    EXPECT_FALSE(hub->FileChanged());
}

TEST_F(PayoffWorksheetWindow, FocusOnTheBaseAmountKeepsAClipboardThatHoldsNoNumber) {
    payoffInfo("|||||~");
    dlgPayoff w(l504);
    QGuiApplication::clipboard()->setText(QStringLiteral("Smith & Sons"));
    vbctl::setText(w.ztBasis, QStringLiteral("250.00"));
    QVariantList none;
    EXPECT_TRUE(w.FieldEvent(QStringLiteral("ztBasis_GotFocus"), {}, none));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Smith & Sons");
    EXPECT_EQ(w.fieldEvents()->OldVal().toString(), "250.00");
}

}  // namespace
}  // namespace brindle::ledra
