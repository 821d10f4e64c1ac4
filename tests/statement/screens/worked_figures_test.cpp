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
#include "statement/screens/frmHud1P2C.h"
#include "support/FileBytes.h"
#include "support/OutputSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// The figures a worked box feeds, and the cash lines on screen.
const char* const kFedFields[] = {"Loan Origination Fee BX", "Loan Origination Fee SX", "Loan Discount Fee BX",
                                  "Commission1 Amount", "Commission Total", "S703", "B703", "Prepaid Interest",
                                  "S901", "L103", "L502", "B1201", "S1201", "State Stamps Deed", "L504"};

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
    // One refusal said, with the limit's word, and nothing the statement
    // shows changed from `before`.
    void expectRefusedOnce(const QStringList& before) const {
        ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
        EXPECT_EQ(scriptedUi().boxes()[0].prompt, WorkedFigureRefusal());
        EXPECT_EQ(fedFigures(), before);
    }
    // A sale of 250,000.00 settled on 12/15/2026 with a loan of 231,600.00.
    void startSaleWithLoan() {
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
        ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
        ASSERT_EQ(typeInto(QStringLiteral("L101"), "250000"), QStringLiteral("250,000.00")) << test::shownBoxes();
        scriptedUi().clear();
        ASSERT_EQ(typeInto(QStringLiteral("L202"), "231600"), QStringLiteral("231,600.00")) << test::shownBoxes();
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
                    {"100.0001", false}, {"101", false}, {"99999991", false}, {"-0.0001", false}, {"-5", false}};
    for (const auto& p : percents) EXPECT_EQ(PercentageFits(QString::fromLatin1(p.text)), p.fits) << p.text;
    EXPECT_EQ(PercentageRefusal(QStringLiteral("-5")), QStringLiteral("Your number cannot be less than 0"));
    EXPECT_EQ(PercentageRefusal(QStringLiteral("101")), PercentageRefusal());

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
    ASSERT_NO_FATAL_FAILURE(startSaleWithLoan());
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

// The worksheets' own entries: a rate, a unit, a tier, a count of pages, a
// page's cost or a per diem whose result, the line it writes or a total it
// feeds would pass the limit is refused when the box is left by Tab and by
// OK; the box keeps what it held, the worksheet stays open and nothing
// reaches the statement.
TEST_F(WorkedFigures, AWorksheetEntryThatWouldWorkAFigurePastTheLimitIsRefusedByTabAndOk) {
    ASSERT_NO_FATAL_FAILURE(startSaleWithLoan());
    ASSERT_NO_FATAL_FAILURE(prepaidInterestAt("6.5"));
    scriptedUi().clear();
    scriptedUi().setMsgBoxResponder([](const UiCall& call) {
        return call.title == QLatin1String("Worksheet In Use") ? int(vbYes) : int(vbOK);
    });
    using K = StampsWorksheet;
    const auto stampsAt = [](QObject* w, const char* tier, const char* excess) {
        auto* stamps = qobject_cast<frmStamps*>(w);
        stamps->cmdCostInfo[0]->click();
        enter(stamps, stamps->rate[K::Deeds], ".7");
        enter(stamps, stamps->unit[K::Deeds], "100");
        if (*tier) enter(stamps, stamps->tier[K::Deeds], tier);
        if (*excess) enter(stamps, stamps->excessRate[K::Deeds], excess);
        return stamps;
    };
    const auto recordingAt = [](QObject* w, const char* pages) {
        auto* recording = qobject_cast<frmRecording*>(w);
        recording->cmdCostInfo[0]->click();
        enter(recording, recording->documents[0], "1");
        enter(recording, recording->pages[0], pages);
        enter(recording, recording->firstPage[0], "10");
        enter(recording, recording->additionalPage[0], "1000");
        return recording;
    };
    const struct {
        const char* name;
        const char* field;  // CALCULATE on its box
        // The worksheet's accepted entries; the box the figure goes into.
        std::function<QWidget*(QObject*)> prepare;
        const char* keys;
    } cases[] = {
        {"annual interest %", "Daily Interest",
         [](QObject* w) { return qobject_cast<frmPrePaidInterest*>(w)->ztInterestRate; }, "9999999"},
        {"rate per unit", "State Stamps Deed", [&](QObject* w) { return stampsAt(w, "", "")->rate[K::Deeds]; },
         "9999999"},
        {"unit amount", "State Stamps Deed", [&](QObject* w) { return stampsAt(w, "", "")->unit[K::Deeds]; },
         ".0001"},
        {"rate applies to first", "State Stamps Deed",
         [&](QObject* w) { return stampsAt(w, "9999999", "9999999")->tier[K::Deeds]; }, "5"},
        {"rate applicable to excess", "State Stamps Deed",
         [&](QObject* w) { return stampsAt(w, "100000", "")->excessRate[K::Deeds]; }, "9999999"},
        {"total number of pages", "B1201", [&](QObject* w) { return recordingAt(w, "2")->pages[0]; }, "9999999"},
        {"cost of each additional page", "B1201",
         [&](QObject* w) { return recordingAt(w, "9999")->additionalPage[0]; }, "999999"},
        {"payoff per diem", "L504",
         [](QObject* w) {
             auto* payoff = qobject_cast<dlgPayoff*>(w);
             EXPECT_FALSE(test::typeInto(*payoff, payoff->ztBasis, QStringLiteral("148000")));
             EXPECT_FALSE(test::typeInto(*payoff, payoff->medAsOfDate, QStringLiteral("12012026")));
             EXPECT_FALSE(test::typeInto(*payoff, payoff->ztMailDays, QStringLiteral("3")));
             return payoff->ztPerDiem;
         },
         "99999999"},
    };
    const QStringList before = fedFigures();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calculate(QString::fromLatin1(c.field), [&](QObject* window) {
            auto* sheet = qobject_cast<WorksheetDialog*>(window);
            ASSERT_NE(sheet, nullptr);
            sheet->show();
            QApplication::setActiveWindow(sheet);
            auto* box = qobject_cast<ZtTextControlBase*>(c.prepare(window));
            ASSERT_NE(box, nullptr);
            auto* ok = sheet->findChild<QPushButton*>(QStringLiteral("OKButton"));
            ASSERT_NE(ok, nullptr);
            const QString held = box->Text();
            const std::pair<const char*, std::function<void()>> ways[] = {
                {"Tab", [box] { QTest::keyClick(box->txtTextBox(), Qt::Key_Tab); }},
                {"OK", [ok] { QTest::mouseClick(ok, Qt::LeftButton); }},
            };
            for (const auto& [way, leave] : ways) {
                SCOPED_TRACE(way);
                test::clickIntoUnlessFocused(box->txtTextBox());
                box->setSelStart(0);
                box->setSelLength(box->Text().size());
                QTest::keyClicks(box->txtTextBox(), QString::fromLatin1(c.keys));
                ASSERT_EQ(box->Text(), QString::fromLatin1(c.keys));
                scriptedUi().clear();
                leave();
                QApplication::processEvents();
                ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
                EXPECT_EQ(scriptedUi().boxes()[0].prompt, WorkedFigureRefusal());
                EXPECT_EQ(box->Text(), held);
                EXPECT_EQ(QApplication::focusWidget(), box->txtTextBox());
                EXPECT_TRUE(sheet->isVisible());
                EXPECT_EQ(fedFigures(), before);
            }
            sheet->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        EXPECT_EQ(fedFigures(), before);
    }
}

// The 700 tab's total percent works the commission total as it is typed:
// a percentage the page's percentage boxes refuse never reaches it.
TEST_F(WorkedFigures, TheTotalPercentTypedNeverWritesACommissionPastTheLimit) {
    ASSERT_NO_FATAL_FAILURE(startSaleWithLoan());
    ZtTextControlBase* total = goTo(QStringLiteral("Commission Total Percent"));
    ASSERT_NE(total, nullptr);
    // Double-click, then ")": the total percent is entered.
    QTest::mouseDClick(total->txtTextBox(), Qt::LeftButton);
    QTest::keyClick(total->txtTextBox(), Qt::Key_ParenRight, Qt::ShiftModifier);
    ASSERT_FALSE(total->Locked());
    test::clickIntoUnlessFocused(total->txtTextBox());
    QTest::keyClicks(total->txtTextBox(), QStringLiteral("6"));
    ASSERT_EQ(FieldValue(QStringLiteral("Commission Total")), QStringLiteral("15,000.00"));
    QTest::keyClicks(total->txtTextBox(), QStringLiteral("9999999"));
    EXPECT_TRUE(WithinAmountLimit(MoneyToCurrency(FieldValue(QStringLiteral("Commission Total")))))
        << FieldValue(QStringLiteral("Commission Total")).toStdString();
    // "69" is taken; every 9 after it would pass 100 and is refused.
    EXPECT_EQ(FieldValue(QStringLiteral("Commission Total")), QStringLiteral("172,500.00"));
    EXPECT_EQ(total->Text(), QStringLiteral("69"));
    EXPECT_EQ(active()->elStatus()->Caption(), PercentageRefusal());
    // No sign in front: the commission never turns negative.
    QTest::keyClick(total->txtTextBox(), Qt::Key_Home);
    QTest::keyClicks(total->txtTextBox(), QStringLiteral("-"));
    EXPECT_EQ(total->Text(), QStringLiteral("69"));
    EXPECT_EQ(FieldValue(QStringLiteral("Commission Total")), QStringLiteral("172,500.00"));
    EXPECT_EQ(active()->elStatus()->Caption(), QStringLiteral("Your number cannot be less than 0"));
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
    expectRefusedOnce(before);
}

// Letters typed into the boxes that take a percentage, a rate or a count,
// on the pages and in their worksheets: the letter is dropped and the
// box's status strip says what the box takes.
TEST_F(WorkedFigures, ALetterInAPercentageRateOrCountBoxIsSaid) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    const QString percentage = QStringLiteral("this box takes a percentage, the digits 0 to 9 and one decimal point.");
    const QString rate = QStringLiteral("this box takes a rate, the digits 0 to 9 and one decimal point.");
    const QString whole = QStringLiteral("this box takes a whole number, the digits 0 to 9.");
    const QString amount = QStringLiteral("this box takes an amount, the digits 0 to 9 and one decimal point.");
    const auto said = [](ElasticOne* status, const char* letter, const QString& word) {
        // A minus is said as below zero, as a figure below zero is (it once
        // got the word of a letter).
        if (QLatin1String(letter) == QLatin1String("-")) {
            EXPECT_EQ(status->Caption(), PercentageRefusal(QStringLiteral("-")));
            return;
        }
        EXPECT_EQ(status->Caption(),
                  QStringLiteral("The character \"%1\" was not entered: ").arg(QLatin1String(letter)) + word);
    };
    // Typed over what the box holds: what it keeps, and its word (the
    // letter last: the next key the box takes puts its help back).
    const auto typeLetters = [&](ElasticOne* status, QWidget* target, const char* keys, const char* kept,
                                 const char* letter, const QString& word) {
        auto* box = qobject_cast<ZtTextControlBase*>(target);
        ASSERT_NE(box, nullptr);
        status->setCaption(QString());
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        QTest::keyClicks(box->txtTextBox(), QString::fromLatin1(keys));
        EXPECT_EQ(box->Text(), QString::fromLatin1(kept));
        said(status, letter, word);
    };
    const struct {
        const char* field;
        const char* keys;
        const char* kept;
        const char* letter;
        const QString& word;
    } onPages[] = {
        {"Loan Origination Fee", "15x", "15", "x", percentage},
        {"Loan Discount", "2%", "2", "%", percentage},
        {"Commission1 Percent", "3.5p", "3.5", "p", percentage},
        {"Commission2 Percent", "2e", "2", "e", percentage},
        {"Daily Interest", "125,", "125", ",", rate},
        // A share of an amount is never negative: no sign, in front or after.
        {"Loan Origination Fee", "-", "", "-", percentage},
        {"Commission1 Percent", "3-", "3", "-", percentage},
    };
    for (const auto& c : onPages) {
        SCOPED_TRACE(c.field);
        ZtTextControlBase* box = goTo(QString::fromLatin1(c.field));
        ASSERT_NE(box, nullptr);
        test::clickIntoUnlessFocused(box->txtTextBox());
        typeLetters(active()->elStatus(), box, c.keys, c.kept, c.letter, c.word);
        QTest::keyClick(box->txtTextBox(), Qt::Key_Escape);
    }
    // Nor does a paste bring a sign in, by key or by the box's menu.
    ZtTextControlBase* discount = goTo(QStringLiteral("Loan Discount"));
    ASSERT_NE(discount, nullptr);
    test::clickIntoUnlessFocused(discount->txtTextBox());
    QGuiApplication::clipboard()->setText(QStringLiteral("-2"));
    QTest::keyClick(discount->txtTextBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(discount->Text(), QString());
    test::pasteFromContextMenu(discount->txtTextBox());
    EXPECT_EQ(discount->Text(), QString());
    QTest::keyClick(discount->txtTextBox(), Qt::Key_Escape);

    calculate(QStringLiteral("Daily Interest"), [&](QObject* window) {
        auto* perDiem = qobject_cast<frmPrePaidInterest*>(window);
        ASSERT_NE(perDiem, nullptr);
        perDiem->show();
        typeLetters(perDiem->elStatus, perDiem->ztInterestRate, "6.5q", "6.5", "q", percentage);
        typeLetters(perDiem->elStatus, perDiem->ztInterestRate, "-", "6.5", "-", percentage);
        perDiem->CancelButton->click();
    });
    calculate(QStringLiteral("S1203"), [&](QObject* window) {
        auto* stamps = qobject_cast<frmStamps*>(window);
        ASSERT_NE(stamps, nullptr);
        stamps->show();
        stamps->cmdCostInfo[0]->click();
        using K = StampsWorksheet;
        typeLetters(stamps->elStatus, stamps->rate[K::Deeds], ".7o", ".7", "o", rate);
        typeLetters(stamps->elStatus, stamps->unit[K::Deeds], "10O", "10", "O", amount);
        typeLetters(stamps->elStatus, stamps->tier[K::Mortgages], "5k", "5", "k", amount);
        typeLetters(stamps->elStatus, stamps->excessRate[K::Mortgages], ".3l", ".3", "l", rate);
        stamps->CancelButton->click();
    });
    calculate(QStringLiteral("B1201"), [&](QObject* window) {
        auto* recording = qobject_cast<frmRecording*>(window);
        ASSERT_NE(recording, nullptr);
        recording->show();
        typeLetters(recording->elStatus, recording->pages[0], "25.", "25", ".", whole);
        typeLetters(recording->elStatus, recording->documents[1], "1i", "1", "i", whole);
        // A paste takes no more than typing: no point in a count.
        auto* pages = qobject_cast<ZtTextControlBase*>(recording->pages[1]);
        pages->setSelStart(0);
        pages->setSelLength(pages->Text().size());
        QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
        QTest::keyClick(pages->txtTextBox(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_NE(pages->Text(), QStringLiteral("1.5"));
        recording->CancelButton->click();
    });
}

// After a refused percentage the statement printed to a PDF shows the
// percentage the box kept and the fee it works, never the refused text.
TEST_F(WorkedFigures, AfterARefusedPercentageThePrintedPageShowsWhatTheBoxKept) {
    ASSERT_NO_FATAL_FAILURE(startSaleWithLoan());
    ASSERT_EQ(typeInto(QStringLiteral("Loan Origination Fee"), "1"), QStringLiteral("1"));
    scriptedUi().clear();
    ZtTextControlBase* box = typeWithoutLeaving("Loan Origination Fee", QStringLiteral("99999999"), true);
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    // A sign typed over it goes nowhere either.
    typeWithoutLeaving("Loan Origination Fee", QStringLiteral("-1"), false);
    QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(box->Text(), QStringLiteral("1"));
    scriptedUi().clear();

    QTemporaryDir files;
    const QString pdf = printToPdf(QStringLiteral("Worked"), files.path());
    ASSERT_FALSE(pdf.isEmpty());
    const QString page2 = test::pdfPageText(pdf, 2);
    // The percentage in front of its "%" reads after it; the fee carried to
    // line 1400.
    EXPECT_TRUE(page2.contains(QStringLiteral("801. Loan Origination Fee % 1 802."))) << page2.toStdString();
    EXPECT_TRUE(page2.contains(QStringLiteral("502, Section K) 2,316.00"))) << page2.toStdString();
    for (const char* refused : {"99999991", "231,599", "(2,316.00)", "-2,316.00", "-1 %"})
        EXPECT_FALSE(page2.contains(QLatin1String(refused))) << refused;
}

// The HUD-1A's origination percentage works its fee from the loan of line
// 1600 and is refused alike.
TEST_F(WorkedFigures, TheHud1AOriginationPercentageIsRefusedAlike) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_NO_FATAL_FAILURE(toHud1A());
    ASSERT_EQ(typeInto(QStringLiteral("L1600"), "231600"), QStringLiteral("231,600.00")) << test::shownBoxes();
    ASSERT_EQ(typeInto(QStringLiteral("Loan Origination Fee"), "1"), QStringLiteral("1"));
    ASSERT_EQ(FieldValue(QStringLiteral("Loan Origination Fee BX")), QStringLiteral("2,316.00"));
    const QString balance = qobject_cast<QLabel*>(active()->lblL303())->text();
    for (const char* keys : {"99999999", "-"}) {
        SCOPED_TRACE(keys);
        ZtTextControlBase* box = typeWithoutLeaving("Loan Origination Fee", QString::fromLatin1(keys), true);
        ASSERT_NE(box, nullptr);
        scriptedUi().clear();
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(box->Text(), QStringLiteral("1"));
        EXPECT_EQ(FieldValue(QStringLiteral("Loan Origination Fee BX")), QStringLiteral("2,316.00"));
        EXPECT_EQ(qobject_cast<QLabel*>(active()->lblL303())->text(), balance);
    }
}

// Dates that work a figure: line 901's interest dates (typed, or the "Enter
// dates" button) and the payoff worksheet's as-of and late-charge dates.
// A date that would work its line past the limit is refused once, the date
// box keeping what it held and nothing behind it changing.
TEST_F(WorkedFigures, ADateThatWouldWorkAFigurePastTheLimitIsRefused) {
    ASSERT_NO_FATAL_FAILURE(startSaleWithLoan());
    ASSERT_NO_FATAL_FAILURE(prepaidInterestAt("6.5"));
    scriptedUi().setMsgBoxResponder([](const UiCall& call) {
        return call.title == QLatin1String("Worksheet In Use") ? int(vbYes) : int(vbOK);
    });
    // 17 days at 50,000,000.00 a day: 850,000,000.00.
    ASSERT_EQ(typeInto(QStringLiteral("Daily Interest"), "50000000"), QStringLiteral("50,000,000.0000"));
    ASSERT_EQ(FieldValue(QStringLiteral("Prepaid Interest")), QStringLiteral("850,000,000.00")) << test::shownBoxes();
    auto* p2c = qobject_cast<frmHud1P2C*>(active());
    ASSERT_NE(p2c, nullptr);
    const auto typeDate = [](MaskEdBox* date, const char* keys) {
        test::clickIntoUnlessFocused(date->editBox());
        date->editBox()->selectAll();
        QTest::keyClick(date->editBox(), Qt::Key_Delete);
        QTest::keyClicks(date->editBox(), QString::fromLatin1(keys));
        QTest::keyClick(date->editBox(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    {
        SCOPED_TRACE("to date typed");
        const QStringList before = fedFigures();
        MaskEdBox* to = p2c->interestDate(1);
        const QString held = to->Text();
        scriptedUi().clear();
        typeDate(to, "01312027");
        expectRefusedOnce(before);
        EXPECT_EQ(QApplication::focusWidget(), to->editBox());
        EXPECT_EQ(to->Text(), held);
    }
    {
        SCOPED_TRACE("Enter dates button");
        // One day at 500,000,000.00; the button's 17 days would work
        // 8,500,000,000.00.
        typeDate(p2c->interestDate(0), "12312026");
        ASSERT_EQ(typeInto(QStringLiteral("Daily Interest"), "500000000"), QStringLiteral("500,000,000.0000"));
        ASSERT_EQ(FieldValue(QStringLiteral("Prepaid Interest")), QStringLiteral("500,000,000.00"))
            << test::shownBoxes();
        const QStringList before = fedFigures();
        const QString from = p2c->interestDate(0)->Text();
        const QString to = p2c->interestDate(1)->Text();
        auto* dates = p2c->findChild<QPushButton*>(QStringLiteral("cmdPrepaidInterestDates"));
        ASSERT_NE(dates, nullptr);
        scriptedUi().clear();
        QTest::mouseClick(dates, Qt::LeftButton);
        QApplication::processEvents();
        expectRefusedOnce(before);
        EXPECT_EQ(p2c->interestDate(0)->Text(), from);
        EXPECT_EQ(p2c->interestDate(1)->Text(), to);
    }

    // The payoff: 148,000.00 as of 12/01/2026 at 30,000,000.00 a day, 14
    // days and 3 mailing days to the receipt on 12/18/2026, with a late
    // charge of 500,000,000.00 after 12/31/2026: 510,148,000.00.
    const QStringList before = fedFigures();
    calculate(QStringLiteral("L504"), [&](QObject* window) {
        auto* payoff = qobject_cast<dlgPayoff*>(window);
        ASSERT_NE(payoff, nullptr);
        payoff->show();
        QApplication::setActiveWindow(payoff);
        EXPECT_FALSE(test::typeInto(*payoff, payoff->ztBasis, QStringLiteral("148000")));
        EXPECT_FALSE(test::typeInto(*payoff, payoff->medAsOfDate, QStringLiteral("12012026")));
        EXPECT_FALSE(test::typeInto(*payoff, payoff->ztMailDays, QStringLiteral("3")));
        EXPECT_FALSE(test::typeInto(*payoff, payoff->ztPerDiem, QStringLiteral("30000000")));
        EXPECT_FALSE(test::typeInto(*payoff, payoff->ztLateCharge, QStringLiteral("500000000")));
        EXPECT_FALSE(test::typeInto(*payoff, payoff->medLateChargeDate, QStringLiteral("12312026")));
        auto* total = qobject_cast<ZtTextControlBase*>(payoff->ztTotalPayoff);
        ASSERT_EQ(total->Text(), QStringLiteral("510,148,000.00"));
        // A month earlier: 47 days; a late charge due by the receipt.
        const std::pair<MaskEdBox*, const char*> dates[] = {{payoff->medAsOfDate, "11012026"},
                                                            {payoff->medLateChargeDate, "12012026"}};
        for (const auto& [date, keys] : dates) {
            SCOPED_TRACE(date->objectName().toStdString());
            const QString held = date->Text();
            scriptedUi().clear();
            typeDate(date, keys);
            expectRefusedOnce(before);
            EXPECT_EQ(QApplication::focusWidget(), date->editBox());
            EXPECT_EQ(date->Text(), held);
            EXPECT_EQ(total->Text(), QStringLiteral("510,148,000.00"));
            EXPECT_TRUE(payoff->isVisible());
        }
        payoff->CancelButton->click();
    });
    EXPECT_EQ(fedFigures(), before);
}

// The stamps follow the price by themselves: a price the amount box takes
// whose stamps, at the rate the worksheet holds, would pass the limit is
// refused as the stamps worksheet refuses the rate.
TEST_F(WorkedFigures, APriceWhoseStampsWouldPassTheLimitIsRefused) {
    ASSERT_NO_FATAL_FAILURE(startSaleWithLoan());
    // 300.00 for each 100.00 of the price: 750,000.00 on 250,000.00.
    calculate(QStringLiteral("State Stamps Deed"), [](QObject* window) {
        auto* stamps = qobject_cast<frmStamps*>(window);
        ASSERT_NE(stamps, nullptr);
        stamps->show();
        stamps->cmdCostInfo[0]->click();
        enter(stamps, stamps->rate[StampsWorksheet::Deeds], "300");
        enter(stamps, stamps->unit[StampsWorksheet::Deeds], "100");
        stamps->OKButton->click();
    });
    ASSERT_EQ(FieldValue(QStringLiteral("State Stamps Deed")), QStringLiteral("750,000.00")) << test::shownBoxes();
    const QStringList before = fedFigures();
    scriptedUi().clear();
    // 500,000,000.00 would bear 1,500,000,000.00 of stamps.
    EXPECT_EQ(typeInto(QStringLiteral("L101"), "500000000"), QStringLiteral("250,000.00"));
    expectRefusedOnce(before);
    // A price whose stamps fit is taken, and the stamps follow it.
    scriptedUi().clear();
    EXPECT_EQ(typeInto(QStringLiteral("L101"), "300000000"), QStringLiteral("300,000,000.00"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(FieldValue(QStringLiteral("State Stamps Deed")), QStringLiteral("900,000,000.00"));
}

}  // namespace
}  // namespace brindle::ledra
