// A value a worksheet wrote into its box is the box's accepted value:
// leaving the box or its page afterwards asks nothing; only typing over it
// brings the "Worksheet In Use" question, and whatever the answer, both
// sides of a linked line and the cash lines agree.
#include "ClosingSteps.h"

#include "platform/dispatch/CallByName.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/MoneyText.h"
#include "statement/screens/frmProrate.h"

#include <QLabel>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// Settlement, disbursement and proration on 12/15/2026 (through-date rule
// "DayBeforeClosing").
constexpr char kSettled[] = "12152026";

// County taxes of 4,000.00 for the year. Line 211 (unpaid by the seller):
// 1/1 to 12/15/2026, 348 days, 4,000 x 348 / 365 = 3,813.6986. Line 108
// (paid in advance): 12/15 to 12/31/2026 with the proration day, 17 days,
// 4,000 x 17 / 365 = 186.3014.
void countyTaxes(QObject* window) {
    auto* prorate = qobject_cast<frmProrate*>(window);
    ASSERT_NE(prorate, nullptr);
    EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("4000")));
    prorate->OKButton->click();
}

struct WorksheetCase {
    const char* field;
    const char* partner;   // the linked line on the other side, or ""
    const char* written;   // what the worksheet writes, "" when not worked here
    std::function<void(QObject*)> answer;
    const char* needs = "";   // a field the worksheet needs typed first
    const char* needsTyped = "";
};

class WorksheetValues : public ClosingUse {
protected:
    void SetUp() override {
        ClosingUse::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
        ASSERT_NO_FATAL_FAILURE(typeSettlementDate(kSettled));
    }
    static QStringList titles() {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.title;
        return out;
    }
    // Both sides of the line agree, and the totals of lines 220 and 520 and
    // the cash line of the page hold the line's amount (nothing else is
    // entered).
    void expectConsistent(const QString& field, const QString& partner, const QString& amount) {
        EXPECT_EQ(FieldValue(field), amount) << field.toStdString();
        if (partner.isEmpty()) return;
        EXPECT_EQ(FieldValue(partner), amount) << partner.toStdString();
        EXPECT_EQ(getRequired(&HudTotals(), QStringLiteral("L220Text")).toString(), amount);
        EXPECT_EQ(getRequired(&HudTotals(), QStringLiteral("L520Text")).toString(), amount);
        StatementForm* form = active();
        EXPECT_EQ(qobject_cast<QLabel*>(form->lblL303())->text(),
                  QStringLiteral("Cash (TO) Borrower: $ (") + amount + QLatin1Char(')'));
        EXPECT_EQ(qobject_cast<QLabel*>(form->lblL603())->text(),
                  QStringLiteral("Cash (FROM) Seller: $ (") + amount + QLatin1Char(')'));
    }
    // The tab the user leaves the line's page for.
    int otherTab() const { return active()->tabStrip()->currentIndex() == 1 ? 3 : 2; }
    // The worksheets of page 1 (proration, payoff) and page 2 (prepaid
    // interest, recording, stamps), each with what it needs typed first.
    static std::vector<WorksheetCase> cases() {
        const auto payoff = [](QObject* w) { payoffOf(w, "212418.37", "12012026", "41.2877", "3"); };
        const auto prepaid = [](QObject* w) {
            auto* perDiem = qobject_cast<frmPrePaidInterest*>(w);
            ASSERT_NE(perDiem, nullptr);
            enter(perDiem, perDiem->ztInterestRate, "6.5");
            perDiem->OKButton->click();
        };
        const auto recording = [](QObject* w) { recordingFees(w, {"2", "14", "2"}); };
        const auto stamps = [](QObject* w) { stampRates(w, ".70", "100", ".35", "100"); };
        return {
            {"L211", "L511", "3,813.70", countyTaxes},
            {"L108", "L408", "186.30", countyTaxes},
            {"L504", "", "", payoff},
            {"Daily Interest", "", "", prepaid, "L202", "200000"},
            {"B1201", "", "", recording},
            {"S1203", "", "", stamps, "L101", "250000"},
        };
    }
};

TEST_F(WorksheetValues, AcceptedWorksheetValueIsLeftWithoutAQuestion) {
    for (const WorksheetCase& c : cases()) {
        SCOPED_TRACE(c.field);
        if (*c.needs) EXPECT_FALSE(typeInto(QString::fromLatin1(c.needs), c.needsTyped).isEmpty());
        scriptedUi().clear();
        const QString field = QString::fromLatin1(c.field);
        calculate(field, c.answer);
        const QString written = FieldValue(field);
        if (*c.written) EXPECT_EQ(written, c.written);
        EXPECT_FALSE(MoneyToCurrency(written).isZero());
        // Leaving the page by its tab: the box validates and asks nothing.
        const int tab = otherTab();
        StatementForm* form = clickTab(tab);
        EXPECT_EQ(titles(), QStringList()) << test::shownBoxes();
        EXPECT_EQ(form->tabStrip()->currentIndex(), tab - 1);
        EXPECT_EQ(FieldValue(field), written);
        if (*c.partner) EXPECT_EQ(FieldValue(QString::fromLatin1(c.partner)), written);
        // The cash lines count what the boxes hold.
        const QString borrower = qobject_cast<QLabel*>(form->lblL303())->text();
        const QString seller = qobject_cast<QLabel*>(form->lblL603())->text();
        HudTotals().RefreshTotals();
        EXPECT_EQ(qobject_cast<QLabel*>(form->lblL303())->text(), borrower);
        EXPECT_EQ(qobject_cast<QLabel*>(form->lblL603())->text(), seller);
    }
}

// Typing over a prorated line 211: the question, and each answer leaves line
// 211, its partner 511 and the cash lines in agreement.
TEST_F(WorksheetValues, TypingOverAWorksheetValueAsksAndEachAnswerStaysConsistent) {
    const QString l211 = QStringLiteral("L211"), l511 = QStringLiteral("L511");
    struct Answer {
        int button;
        const char* amount;   // lines 211 and 511 afterwards
        bool prorated;        // the proration is kept
    };
    const Answer answers[] = {
        {vbCancel, "3,813.70", true},
        {vbNo, "3,813.70", true},
        {vbYes, "3,000.00", false},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.button);
        calculate(l211, countyTaxes);
        clickTab(2);
        scriptedUi().clear();
        scriptedUi().queueMsgBox(a.button);
        // No: the worksheet is opened again and accepted as it stands.
        test::ModalRecorder accept([](QObject* w) {
            if (auto* prorate = qobject_cast<frmProrate*>(w)) prorate->OKButton->click();
        });
        typeInto(l211, "3000");
        EXPECT_EQ(titles(), QStringList{"Worksheet In Use"}) << test::shownBoxes();
        // The page goes on to another tab (the box refused: the page and its
        // tab stay; accepted: they go).
        scriptedUi().clear();
        const int tab = otherTab();
        const int shown = active()->tabStrip()->currentIndex();
        StatementForm* form = clickTab(tab);
        EXPECT_EQ(titles(), QStringList()) << test::shownBoxes();
        EXPECT_EQ(form->tabStrip()->currentIndex(), tab - 1);
        (void)shown;
        expectConsistent(l211, l511, QString::fromLatin1(a.amount));
        Prorations()->setIndex(l211);
        EXPECT_EQ(Prorations()->Checked(), a.prorated);
    }
}

}  // namespace
}  // namespace brindle::ledra
