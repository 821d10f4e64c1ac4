// A figure the statement works from a percentage or a rate (a loan fee, a
// broker's share, line 901) is held to what every amount box takes: the
// box refuses, once and with a word, a figure that would work a line or a
// total past 999,999,999.99, and a percentage above 100 (the page prints
// three figures before its "%"); the box keeps what it held, nothing
// behind it changes, and the statement saved and opened again holds no
// refused figure. A letter typed into such a box is said, as an amount
// box says it.
#include "ClosingSteps.h"
#include "support/EditGestures.h"
#include "support/MenuGestures.h"

#include "statement/calc/WorkedFigures.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/MoneyText.h"
#include "support/FileBytes.h"

#include <QLabel>
#include <QTemporaryDir>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// The figures a worked box feeds, and the cash lines on screen.
const char* const kFedFields[] = {"Loan Origination Fee BX", "Loan Origination Fee SX", "Loan Discount Fee BX",
                                  "Commission1 Amount", "Commission Total", "S703", "B703", "Prepaid Interest",
                                  "S901", "L103", "L502"};

class WorkedFigures : public ClosingUse {
protected:
    void TearDown() override {
        scriptedUi().setMsgBoxResponder({});
        ClosingUse::TearDown();
    }
    QStringList fedFigures() const {
        QStringList out;
        // By amount: a column shown for the first time reads ".00" for "".
        for (const char* field : kFedFields) out << MoneyToCurrency(FieldValue(QString::fromLatin1(field))).toNumberText();
        out << qobject_cast<QLabel*>(active()->lblL303())->text() << qobject_cast<QLabel*>(active()->lblL603())->text();
        return out;
    }
    // Keys typed into the box of a field, over its whole text or in front of
    // it, the box not left.
    ZtTextControlBase* typeWithoutLeaving(const char* field, const QString& keys, bool inFront) {
        ZtTextControlBase* box = goTo(QString::fromLatin1(field));
        if (!box) return nullptr;
        test::clickIntoUnlessFocused(box->txtTextBox());
        if (inFront) {
            QTest::keyClick(box->txtTextBox(), Qt::Key_Home);
        } else {
            box->setSelStart(0);
            box->setSelLength(box->Text().size());
        }
        QTest::keyClicks(box->txtTextBox(), keys);
        return box;
    }
};

TEST(WorkedFigureRules, PercentagesAndWorkedTotalsStayWithinWhatTheBoxesTake) {
    const struct {
        const char* text;
        bool fits;
    } percents[] = {{"", true}, {"0", true}, {"2.125", true}, {"100", true}, {"100.0000", true},
                    {"100.0001", false}, {"101", false}, {"99999991", false}};
    for (const auto& p : percents) EXPECT_EQ(PercentageFits(QString::fromLatin1(p.text)), p.fits) << p.text;

    const Currency under = Currency::fromCents(99'999'999'999);
    EXPECT_TRUE(WithinAmountLimit(under));
    EXPECT_TRUE(WithinAmountLimit(-under));
    EXPECT_FALSE(WithinAmountLimit(under + Currency::fromCents(1)));
    EXPECT_FALSE(WithinAmountLimit(-under - Currency::fromCents(1)));

    // Line 103 carries the 800 to 1300 charges at cents; the cash from the
    // borrower is line 120 less line 220; a HUD-1A adds its 1500 lines.
    const QHash<QString, Currency> lines = {
        {QStringLiteral("L101"), Currency::fromCents(90'000'000'000)},
        {QStringLiteral("Loan Origination Fee BX"), Currency::fromCents(20'000'000'000)},
        {QStringLiteral("L202"), Currency::fromCents(30'000'000'000)},
        {QStringLiteral("B1501"), Currency::fromCents(50'000'000'000)},
    };
    const auto amountOf = [&lines](const QString& field) { return lines.value(field); };
    const StatementTotals hud1 = WorkStatementTotals(amountOf, false, false);
    EXPECT_EQ(hud1.l103, Currency::fromCents(20'000'000'000));
    EXPECT_EQ(hud1.total120, Currency::fromCents(110'000'000'000));
    EXPECT_EQ(hud1.balance303, Currency::fromCents(80'000'000'000));
    EXPECT_FALSE(TotalsWithinAmountLimit(hud1));
    const StatementTotals carried = WorkStatementTotals(amountOf, false, true);
    EXPECT_EQ(carried.b1305, Currency::fromCents(50'000'000'000));
    EXPECT_EQ(carried.l103, Currency::fromCents(70'000'000'000));
    const StatementTotals hud1A = WorkStatementTotals(amountOf, true, true);
    EXPECT_FALSE(hud1A.carried);
    EXPECT_EQ(hud1A.balance303, Currency::fromCents(130'000'000'000));
}

// A sale of 250,000.00 with a loan of 231,600.00 at 1 % origination, a
// broker at 3 %, and line 901 from the per-diem worksheet at 6.5 %.
TEST_F(WorkedFigures, APercentageOrRateThatWouldWorkAFigurePastTheLimitIsRefusedByEveryBoxAndWayOut) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
    ASSERT_EQ(typeInto(QStringLiteral("L101"), "250000"), QStringLiteral("250,000.00")) << test::shownBoxes();
    scriptedUi().clear();
    ASSERT_EQ(typeInto(QStringLiteral("L202"), "231600"), QStringLiteral("231,600.00")) << test::shownBoxes();
    scriptedUi().clear();
    ASSERT_EQ(typeInto(QStringLiteral("Loan Origination Fee"), "1"), QStringLiteral("1"));
    ASSERT_EQ(FieldValue(QStringLiteral("Loan Origination Fee BX")), QStringLiteral("2,316.00"));
    ASSERT_EQ(typeInto(QStringLiteral("Loan Discount"), "2"), QStringLiteral("2"));
    ASSERT_EQ(typeInto(QStringLiteral("Commission1 Percent"), "3"), QStringLiteral("3"));
    ASSERT_EQ(FieldValue(QStringLiteral("Commission1 Amount")), QStringLiteral("7,500.00"));
    ASSERT_NO_FATAL_FAILURE(prepaidInterestAt("6.5"));
    const QString daily = FieldValue(QStringLiteral("Daily Interest"));
    ASSERT_FALSE(MoneyToCurrency(FieldValue(QStringLiteral("Prepaid Interest"))).isZero()) << daily.toStdString();
    scriptedUi().clear();
    // The "Worksheet In Use" question, were it to come, answered Yes.
    scriptedUi().setMsgBoxResponder([](const UiCall& call) {
        return call.title == QLatin1String("Worksheet In Use") ? int(vbYes) : int(vbOK);
    });

    const QString overHundred = PercentageRefusal();
    const QString pastLimit = WorkedFigureRefusal();
    struct Case {
        const char* field;
        const char* keys;
        bool inFront;
        QString refusal;
    };
    const Case cases[] = {
        // Home and 99999999: the box's capacity lets "99999991" in.
        {"Loan Origination Fee", "99999999", true, overHundred},
        {"Loan Discount", "99999999", true, overHundred},
        {"Commission1 Percent", "99999999", true, overHundred},
        {"Commission2 Percent", "250", false, overHundred},
        {"Daily Interest", "99999999", false, pastLimit},
    };
    struct WayOut {
        const char* name;
        std::function<void(ZtTextControlBase*)> leave;
    };
    const WayOut ways[] = {
        {"Tab", [](ZtTextControlBase* box) { QTest::keyClick(box->txtTextBox(), Qt::Key_Tab); }},
        {"File > Save by keys",
         [this](ZtTextControlBase*) {
             EXPECT_TRUE(test::chooseByKeys(active()->menus()->entry(QStringLiteral("mnuFileSave"))));
         }},
    };
    const QStringList before = fedFigures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const QString held = FieldValue(QString::fromLatin1(c.field));
        for (const WayOut& way : ways) {
            SCOPED_TRACE(way.name);
            ZtTextControlBase* box = typeWithoutLeaving(c.field, QString::fromLatin1(c.keys), c.inFront);
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->Text(), held);
            scriptedUi().clear();
            way.leave(box);
            QApplication::processEvents();
            ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
            EXPECT_EQ(scriptedUi().boxes()[0].prompt, c.refusal);
            EXPECT_EQ(box->Text(), held);
            EXPECT_EQ(FieldValue(QString::fromLatin1(c.field)), held);
            EXPECT_EQ(QApplication::focusWidget(), box->txtTextBox());
            EXPECT_EQ(fedFigures(), before);
        }
    }
    // A percentage up to 100 is taken, and works its line.
    scriptedUi().clear();
    EXPECT_EQ(typeInto(QStringLiteral("Loan Origination Fee"), "100"), QStringLiteral("100"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(FieldValue(QStringLiteral("Loan Origination Fee BX")), QStringLiteral("231,600.00"));

    const QStringList kept = fedFigures();
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/worked.hud");
    ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(path));
    const QByteArray saved = test::readBytes(path);
    EXPECT_FALSE(saved.contains("9999999")) << saved.toStdString();
    EXPECT_EQ(fedFigures(), kept);
    EXPECT_EQ(FieldValue(QStringLiteral("Daily Interest")), daily);
}

// A percentage within 100 whose fee would carry line 120 past the limit.
TEST_F(WorkedFigures, AFeeThatWouldCarryATotalPastTheLimitIsRefused) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_EQ(typeInto(QStringLiteral("L101"), "900000000"), QStringLiteral("900,000,000.00")) << test::shownBoxes();
    scriptedUi().clear();
    ASSERT_EQ(typeInto(QStringLiteral("L202"), "900000000"), QStringLiteral("900,000,000.00")) << test::shownBoxes();
    scriptedUi().clear();
    ASSERT_EQ(typeInto(QStringLiteral("Loan Origination Fee"), "10"), QStringLiteral("10"));
    ASSERT_EQ(FieldValue(QStringLiteral("Loan Origination Fee BX")), QStringLiteral("90,000,000.00"));
    const QStringList before = fedFigures();
    scriptedUi().clear();
    EXPECT_EQ(typeInto(QStringLiteral("Loan Origination Fee"), "12"), QStringLiteral("10"));
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, WorkedFigureRefusal());
    EXPECT_EQ(fedFigures(), before);
}

}  // namespace
}  // namespace brindle::ledra
