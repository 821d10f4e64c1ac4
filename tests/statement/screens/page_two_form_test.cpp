// What the page-2 forms share: CALCULATE opens the worksheet the focused
// box names (first match), a cancelled worksheet puts the box back, and the
// "Worksheet In Use" guard asks only when a daily interest differs from
// the worksheet's.
#include "PageTwoTestSupport.h"

#include "platform/controls/VbControls.h"
#include "statement/screens/frmHud1P2B.h"
#include "statement/screens/frmHud1P2C.h"

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class PageTwoCalculation : public test::PageTwoTest {};

// The worksheet of the focused box, or none; cancelled, the box gets its
// focus-time text back.
TEST_F(PageTwoCalculation, CalculateOpensTheWorksheetTheBoxNames) {
    struct Case {
        StatementFormId form;
        int tab;
        const char* field;
        const char* prorate;  // a ProrateBox given to the box
        const char* worksheet;
    };
    const Case cases[] = {
        {StatementFormId::Hud1P2B, 10, "Record Deed", nullptr, "frmRecording"},
        {StatementFormId::Hud1P2B, 10, "S1203", nullptr, "frmStamps"},
        {StatementFormId::Hud1P2B, 10, "B1204", nullptr, "frmStamps"},
        {StatementFormId::Hud1P2B, 10, "B1301", nullptr, ""},
        {StatementFormId::Hud1P2B, 9, "B1101", nullptr, ""},
        {StatementFormId::Hud1P2C, 8, "Daily Interest", nullptr, "frmPrePaidInterest"},
        {StatementFormId::Hud1P2, 6, "B704", "Line 704", "frmProrate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        StatementForm* f = open(c.form, c.tab);
        ZtTextControlBase* b = fieldBox(c.field);
        ASSERT_NE(b, nullptr);
        if (c.prorate) letRequired(b, u"ProrateBox", QString::fromLatin1(c.prorate));
        focus(b);
        const QString before = b->Text();
        b->setText(QStringLiteral("12.34"));
        test::ModalRecorder modal([f](QObject*) { f->setModalCalculationCancelled(true); });
        bool cancel = false;
        f->CalculateRoutine(cancel);
        EXPECT_EQ(modal.shown.join(QString()), c.worksheet);
        EXPECT_EQ(cancel, *c.worksheet != 0);
        EXPECT_EQ(b->Text(), *c.worksheet ? before : QStringLiteral("12.34"));
        b->setText(before);
    }
}

// 200,000.00 at 6.5 % is 35.6164 a day: that figure (to the ten-
// thousandth either way) stands without a question; another asks.
TEST_F(PageTwoCalculation, TheDailyInterestGuardAsksOnlyForAnotherFigure) {
    StatementForm* p2c = open(StatementFormId::Hud1P2C, 8);
    set("L202", "200,000.00");
    set("New Loan Interest Rate", "6.5");
    ZtTextControlBase* daily = fieldBox("Daily Interest");
    for (const char* figure : {"35.6164", "35.6165", "35.6163"}) {
        type(daily, QString::fromLatin1(figure));
        EXPECT_EQ(daily->Text(), figure);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    struct Case {
        int answer;
        bool cancelWorksheet;
        const char* text;
        const char* rate;
        bool answered;
    };
    const Case cases[] = {
        {vbCancel, false, "35.6163", "6.5", false},
        {vbNo, true, "35.6163", "6.5", true},
        {vbNo, false, "35.6200", "6.5", true},
        {vbYes, false, "35.6200", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        set("New Loan Interest Rate", "6.5");
        daily->setText(QStringLiteral("35.6163"));
        p2c->setWorksheetAnswered(false);
        scriptedUi().clear();
        scriptedUi().queueMsgBox(c.answer);
        test::ModalRecorder modal([&](QObject*) { p2c->setModalCalculationCancelled(c.cancelWorksheet); });
        type(daily, QStringLiteral("35.62"));
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_EQ(scriptedUi().boxes()[0].title, "Worksheet In Use");
        EXPECT_EQ(daily->Text(), c.text);
        EXPECT_EQ(value("New Loan Interest Rate"), c.rate);
        EXPECT_EQ(p2c->WorksheetAnswered(), c.answered);
        EXPECT_EQ(modal.shown, c.answer == vbNo ? QStringList{"frmPrePaidInterest"} : QStringList{});
    }
    // Without a rate there is no worksheet to protect.
    set("New Loan Interest Rate", "");
    scriptedUi().clear();
    type(daily, QStringLiteral("40"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

}  // namespace
}  // namespace brindle::ledra

