// No figure of the statement reaches 1,000,000,000 on either side of zero,
// whichever box the entry comes from: an amount typed on a page-1 line (and
// copied to its linked offsetting line), a charge in a column of page 2, a
// proration worked in its worksheet. An entry that would carry its line, a
// linked line or any total or cash balance there is refused once with a
// word, the box keeps what it held and nothing behind it changes; the
// statement saved, opened again and printed holds no refused figure.
#include "ClosingSteps.h"

#include "calc/CalcTestSupport.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/screens/frmCash.h"
#include "statement/screens/frmProrate.h"
#include "support/EditGestures.h"
#include "support/FileBytes.h"
#include "support/OutputSupport.h"

#include <QTemporaryDir>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

const char kBoxWord[] = "Your number cannot be greater than 999,999,999.99";

class LimitBothSides : public ClosingUse {
protected:
    void TearDown() override {
        scriptedUi().setMsgBoxResponder({});
        ClosingUse::TearDown();
    }
    // Every line an entry below may reach, and every total and balance the
    // statement shows.
    static QStringList figures() {
        QStringList out;
        for (const char* field : {"L101", "L104", "L105", "L109", "L201", "L204", "L211", "L404", "L405", "L409", "L410",
                                  "L504", "L505", "L511", "B1001", "B1002", "B1101", "S1101", "B1305", "B1108", "S1108", "Prepaid Interest", "S901", "L103",
                                  "L502"})
            out << MoneyToCurrency(FieldValue(QString::fromLatin1(field))).toNumberText();
        const clsHud& totals = HudTotals();
        out << totals.L120Text() << totals.L220Text() << totals.L420Text() << totals.L520Text() << totals.L303Text()
            << totals.L603Text();
        return out;
    }
    // A date box of the general tab, reached by Ctrl+Tab from the last tab.
    MaskEdBox* generalDate(const char* name) {
        clickTab(11);
        qint16 key = vbkeys::vbKeyTab;
        qint16 ctrl = vbkeys::CtrlMask;
        active()->Form_KeyDown(key, ctrl);
        auto* date = active()->findChild<MaskEdBox*>(QString::fromLatin1(name));
        EXPECT_NE(date, nullptr) << name;
        return date;
    }
    // The keys typed over what a date box holds, then Tab.
    static void retypeDate(MaskEdBox* date, const char* keys) {
        focus(date);
        date->editBox()->selectAll();
        QTest::keyClick(date->editBox(), Qt::Key_Delete);
        QTest::keyClicks(date->editBox(), QString::fromLatin1(keys));
        QTest::keyClick(date->editBox(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Line 211's proration worksheet accepted with a full-period amount
    // `base` from January 1 to the settlement.
    void prorateOn211(const char* base) {
        calculate(QStringLiteral("L211"), [base](QObject* window) {
            auto* prorate = qobject_cast<frmProrate*>(window);
            ASSERT_NE(prorate, nullptr);
            EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QString::fromLatin1(base)));
            prorate->OKButton->click();
        });
    }
    // The statement saved and opened again, then printed to a PDF: none of
    // the `refused` texts anywhere, the figures as they stood.
    void expectSavedAndPrintedWithout(const QStringList& refused) {
        const QStringList kept = figures();
        QTemporaryDir files;
        const QString path = files.path() + QStringLiteral("/limit.hud");
        ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(path));
        EXPECT_EQ(figures(), kept);
        const QByteArray saved = test::readBytes(path);
        const QString pdf = printToPdf(QStringLiteral("limit"), files.path());
        ASSERT_FALSE(pdf.isEmpty());
        QString printed;
        for (int page = 1; page <= int(test::pdfPages(pdf).size()); ++page) printed += test::pdfPageText(pdf, page);
        ASSERT_FALSE(printed.isEmpty());
        for (const QString& text : refused) {
            EXPECT_FALSE(saved.contains(text.toLatin1())) << text.toStdString();
            EXPECT_FALSE(printed.contains(text)) << text.toStdString();
        }
    }
};

// In a statement whose lines `typed` are typed first, each entry of
// `cases` typed and left with Tab, one at a time: refused once with its
// word, the box keeping what it held and the focus, nothing the statement
// shows changed; then saved, opened again and printed without what the
// statement would have shown had it taken them.
struct RefusedEntry {
    const char* field;
    const char* keys;
    QString word;
    const char* wouldShow;
};

class LimitEitherSideOfZero : public LimitBothSides {
protected:
    void expectRefused(const std::vector<std::pair<const char*, const char*>>& typed,
                       const std::vector<RefusedEntry>& cases) {
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
        for (const auto& [field, keys] : typed) {
            typeInto(QString::fromLatin1(field), keys);
            ASSERT_TRUE(scriptedUi().boxes().isEmpty()) << field << test::shownBoxes();
        }
        // The pairs linked as a new statement has them.
        ASSERT_EQ(FieldValue(QStringLiteral("L405")), FieldValue(QStringLiteral("L105")));
        const QStringList before = figures();
        QStringList refused;
        for (const RefusedEntry& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.keys);
            const QString field = QString::fromLatin1(c.field);
            ZtTextControlBase* box = goTo(field);
            ASSERT_NE(box, nullptr);
            const QString held = box->Text();
            scriptedUi().clear();
            EXPECT_EQ(typeInto(field, c.keys), held);
            ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
            EXPECT_EQ(scriptedUi().boxes()[0].prompt, c.word);
            EXPECT_EQ(QApplication::focusWidget(), box->txtTextBox());
            EXPECT_EQ(figures(), before);
            refused << QString::fromLatin1(c.wouldShow);
        }
        scriptedUi().clear();
        ASSERT_NO_FATAL_FAILURE(expectSavedAndPrintedWithout(refused));
    }
    const QString pastLimit = WorkedFigureRefusal();
    const QString boxWord = QString::fromLatin1(kBoxWord);
};

// Lines 120 and 420 at 999,000,000.00, the deposit on 201 likewise, and
// the second broker's share on line 703 at 900,000,000.00.
TEST_F(LimitEitherSideOfZero, AboveZeroAnEntryThatWouldTakeALineOrATotalPastTheLimitIsRefused) {
    expectRefused({{"L101", "900000000"},
                   {"L105", "99000000"},
                   {"L201", "999000000"},
                   {"Commission2 Amount", "900000000"}},
                  {
                      {"L104", "-99999999999", boxWord, "99,999,999,999"},
                      {"L104", "2000000", pastLimit, "1,001,000,000.00"},
                      {"L204", "2000000", pastLimit, "1,001,000,000.00"},
                      {"B1101", "2000000", pastLimit, "1,001,000,000.00"},
                      // The lender's policy works line 1108, charged to the buyer.
                      {"Lenders Cost", "2000000", pastLimit, "1,001,000,000.00"},
                      // The brokers' shares sum on line 703.
                      {"Commission1 Amount", "200000000", pastLimit, "1,100,000,000.00"},
                      // A 1500 line is carried to line 1305 as it is entered.
                      {"B1501", "2000000", pastLimit, "1,001,000,000.00"},
                  });
}

// Lines 120 and 420 at -999,000,000.00: cash to the borrower and from the
// seller.
TEST_F(LimitEitherSideOfZero, BelowZeroAnEntryThatWouldTakeALineOrATotalPastTheLimitIsRefused) {
    expectRefused({{"L104", "-900000000"}, {"L105", "-99000000"}},
                  {
                      {"L104", "-99999999999", boxWord, "99,999,999,999"},
                      {"L109", "-2000000", pastLimit, "1,001,000,000.00"},
                      {"L204", "2000000", pastLimit, "1,001,000,000.00"},
                      {"S1101", "2000000", pastLimit, "1,001,000,000.00"},
                  });
}

// A reserve is its months times its monthly amount, worked into line 1001
// and on as either is left: lines 120 and 420 at 999,960,000.00 with the
// mortgage insurance's 12 months at 80,000.00.
TEST_F(LimitEitherSideOfZero, AReserveWhoseMonthsOrMonthlyAmountWouldTakeATotalPastTheLimitIsRefused) {
    expectRefused({{"L101", "900000000"}, {"L105", "99000000"}, {"Monthly Escrow 1002", "80000"}},
                  {
                      {"Monthly Escrow 1001", "999999.99", pastLimit, "11,999,999.88"},
                      {fieldname::MIPMonths, "99", pastLimit, "7,920,000.00"},
                  });
}

// A broker's share is its percent of the sales price, worked again when the
// price changes, and line 703 with it: with the first broker at 100 % and
// line 520 at 900,100,000.00, a price of 199,000,000.00 would take line 703
// and line 520 past the limit.
TEST_F(LimitEitherSideOfZero, APriceThatWouldWorkABrokersSharePastTheLimitIsRefused) {
    expectRefused({{"L101", "100000"}, {"Commission1 Percent", "100"}, {"L104", "800000000"}, {"L504", "900000000"}},
                  {
                      {"L101", "199000000", pastLimit, "1,099,000,000.00"},
                  });
}

// The origination fee is its percent of the loan, worked again when the
// loan changes: at 100 % with line 120 at 900,001,000.00, a loan of
// 200,000,000.00 would take line 801 to line 103 and line 120 past the
// limit.
TEST_F(LimitEitherSideOfZero, ALoanThatWouldWorkItsOriginationFeePastTheLimitIsRefused) {
    expectRefused({{"L101", "900000000"}, {"L202", "1000"}, {"Loan Origination Fee", "100"}},
                  {
                      {"L202", "200000000", pastLimit, "1,100,000,000.00"},
                  });
}

// The proration worksheet: a full-period amount, or a from-date, whose
// prorated share would carry the line, its linked offsetting line or a
// total past the limit is refused as the box is left by Tab and by OK; a
// full-period amount past the limit below zero is the box's own to refuse.
// The worksheet stays open and nothing reaches the statement.
TEST_F(LimitBothSides, AProrationThatWouldTakeATotalPastTheLimitIsRefusedByTabAndOk) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
    // Line 220 at 900,000,000.00 before the seller's tax credit of 211.
    ASSERT_EQ(typeInto(QStringLiteral("L201"), "900000000"), QStringLiteral("900,000,000.00")) << test::shownBoxes();
    scriptedUi().clear();
    const QStringList before = figures();
    calculate(QStringLiteral("L211"), [&](QObject* window) {
        auto* prorate = qobject_cast<frmProrate*>(window);
        ASSERT_NE(prorate, nullptr);
        prorate->show();
        QApplication::setActiveWindow(prorate);
        auto* base = qobject_cast<ZtTextControlBase*>(prorate->ztBaseAmount);
        ASSERT_NE(base, nullptr);
        // 36,500.00 a year, from January 1 to the settlement.
        EXPECT_FALSE(test::typeInto(*prorate, base, QStringLiteral("36500")));
        const QString share = prorate->lblProratedAmount->text();
        ASSERT_FALSE(share.isEmpty());
        const QString boxWord = QString::fromLatin1(kBoxWord);
        const struct {
            const char* name;
            QWidget* box;
            const char* keys;
            QString word;
        } entries[] = {
            {"a full-period amount past the limit below zero", base->txtTextBox(), "-99999999999", boxWord},
            // 365,000,000.00 a year: some 348,000,000.00 more on line 220.
            {"a full-period amount", base->txtTextBox(), "365000000", WorkedFigureRefusal()},
            // Five years back: some 173,000.00 more.
            {"a from-date", prorate->medFromDate->editBox(), "01012022", QString()},
        };
        const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
            {"Tab", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Tab); }},
            {"OK", [prorate](QWidget*) { QTest::mouseClick(prorate->OKButton, Qt::LeftButton); }},
        };
        for (const auto& e : entries) {
            SCOPED_TRACE(e.name);
            for (const auto& [way, leave] : ways) {
                SCOPED_TRACE(way);
                const QString held = base->Text();
                test::clickIntoUnlessFocused(e.box);
                if (e.box == base->txtTextBox()) {
                    base->setSelStart(0);
                    base->setSelLength(base->Text().size());
                } else {
                    prorate->medFromDate->editBox()->selectAll();
                    QTest::keyClick(e.box, Qt::Key_Delete);
                }
                QTest::keyClicks(e.box, QString::fromLatin1(e.keys));
                // Nothing is worked from a figure the box cannot take: OK
                // waits for the box to be left.
                if (std::string(way) == "OK" && e.word == boxWord) {
                    EXPECT_FALSE(prorate->OKButton->isEnabled());
                    QTest::keyClick(e.box, Qt::Key_Escape);
                    continue;
                }
                scriptedUi().clear();
                leave(e.box);
                QApplication::processEvents();
                if (e.word.isEmpty()) {
                    // A from-date five years back fits at 36,500.00 a year.
                    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
                    break;
                }
                ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
                EXPECT_EQ(scriptedUi().boxes()[0].prompt, e.word);
                EXPECT_EQ(base->Text(), held);
                EXPECT_EQ(QApplication::focusWidget(), e.box);
                EXPECT_EQ(prorate->lblProratedAmount->text(), share);
                EXPECT_TRUE(prorate->isVisible());
                EXPECT_EQ(figures(), before);
            }
        }
        // From five years back, 100,000,000.00 a year would be some
        // 495,000,000.00: the base amount is refused as it is left.
        const QString from = prorate->medFromDate->Text();
        ASSERT_EQ(from, QStringLiteral("01012022"));
        const QString fiveYears = prorate->lblProratedAmount->text();
        test::clickIntoUnlessFocused(base->txtTextBox());
        base->setSelStart(0);
        base->setSelLength(base->Text().size());
        QTest::keyClicks(base->txtTextBox(), QStringLiteral("100000000"));
        scriptedUi().clear();
        QTest::keyClick(base->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
        EXPECT_EQ(scriptedUi().boxes()[0].prompt, WorkedFigureRefusal());
        EXPECT_EQ(prorate->lblProratedAmount->text(), fiveYears);
        EXPECT_EQ(figures(), before);
        prorate->CancelButton->click();
    });
    EXPECT_EQ(figures(), before);
    scriptedUi().clear();
    ASSERT_NO_FATAL_FAILURE(expectSavedAndPrintedWithout({QStringLiteral("4,109,589,041"), QStringLiteral("99,999,999")}));
}

// The prorations follow the proration date of the general tab by
// themselves, and it follows the settlement date: a date that would work a
// proration, or a total it feeds, past the limit is refused once, the date
// box keeping what it held and the prorations as they were.
TEST_F(LimitBothSides, AProrationDateThatWouldTakeATotalPastTheLimitIsRefused) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
    ASSERT_EQ(typeInto(QStringLiteral("L201"), "640000000"), QStringLiteral("640,000,000.00")) << test::shownBoxes();
    // 365,000,000.00 a year from January 1: some 348,000,000.00 on 211.
    ASSERT_NO_FATAL_FAILURE(prorateOn211("365000000"));
    scriptedUi().clear();
    const QString share = FieldValue(QStringLiteral("L211"));
    ASSERT_TRUE(MoneyToCurrency(share) > Currency::fromCents(34'000'000'000)) << share.toStdString();
    const QStringList before = figures();
    // Sixteen days more would bring line 220 past 1,000,000,000.00, by the
    // proration date or by the settlement date it follows.
    for (const char* name : {"medProrateDate", "medSettleDate"}) {
        SCOPED_TRACE(name);
        MaskEdBox* date = generalDate(name);
        ASSERT_NE(date, nullptr);
        ASSERT_EQ(date->Text(), QStringLiteral("12152026"));
        scriptedUi().clear();
        retypeDate(date, "12312026");
        ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
        EXPECT_EQ(scriptedUi().boxes()[0].prompt, WorkedFigureRefusal());
        EXPECT_EQ(date->Text(), QStringLiteral("12152026"));
        EXPECT_EQ(QApplication::focusWidget(), date->editBox());
        EXPECT_EQ(figures(), before);
    }
    // A date that keeps the total within the limit moves the proration.
    scriptedUi().clear();
    retypeDate(generalDate("medProrateDate"), "12012026");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_TRUE(MoneyToCurrency(FieldValue(QStringLiteral("L211"))) < MoneyToCurrency(share));
}

// A statement date, the state it works from and the dates past the limit
// and within it, with the figure the date that fits gives.
struct DateThatWorks {
    const char* name;
    const char* payoffLine;  // the payoff worked, else line 901
    const char* date;
    const char* refused;
    const char* wouldShow;
    const char* fits;
    const char* field;
    const char* fitted;
};

const DateThatWorks kDatesThatWork[] = {
    {"PayoffByTheDisbursementDate", "L504", "medDisburseDate", "12312026", "1,050,000,000.00", "12202026", "L504",
     "995,000,000.00"},
    {"PayoffByTheSettlementDate", "L504", "medSettleDate", "12312026", "1,050,000,000.00", "12202026", "L504",
     "995,000,000.00"},
    {"Line901ByTheDisbursementDate", nullptr, "medDisburseDate", "12012026", "1,550,000,000.00", "12142026",
     "Prepaid Interest", "900,000,000.00"},
    {"Line901ByTheSettlementDate", nullptr, "medSettleDate", "12012026", "1,550,000,000.00", "12142026",
     "Prepaid Interest", "900,000,000.00"},
};

class LimitOfDates : public LimitBothSides, public ::testing::WithParamInterface<DateThatWorks> {
protected:
    QStringList dates() {
        QStringList out;
        for (const char* name : {"medSettleDate", "medDisburseDate", "medProrateDate"})
            if (MaskEdBox* date = generalDate(name)) out << date->Text();
        return out;
    }
};

TEST_P(LimitOfDates, ADateThatWouldWorkAPayoffOrLine901PastTheLimitIsRefused) {
    const DateThatWorks& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
    ASSERT_NO_FATAL_FAILURE(typeGeneralDate("medDisburseDate", "12152026"));
    if (c.payoffLine) {
        // 900,000,000.00 as of 12/01 at 5,000,000.00 a day, no mailing
        // days: 970,000,000.00 on 12/15.
        calculate(QString::fromLatin1(c.payoffLine),
                  [](QObject* window) { payoffOf(window, "900000000", "12012026", "5000000", "0"); });
    } else {
        // 50,000,000.00 a day from 12/15 to 01/01: 850,000,000.00 on line 901.
        ASSERT_NE(goTo(QStringLiteral("Advance Interest Days Display")), nullptr);
        auto* dates = active()->findChild<QPushButton*>(QStringLiteral("cmdPrepaidInterestDates"));
        ASSERT_NE(dates, nullptr);
        QTest::mouseClick(dates, Qt::LeftButton);
        ASSERT_EQ(typeInto(QStringLiteral("Daily Interest"), "50000000"), QStringLiteral("50,000,000.0000"));
    }
    ASSERT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    const QStringList before = figures();
    const QStringList held = {"12152026", "12152026", "12152026"};
    ASSERT_EQ(dates(), held);
    MaskEdBox* date = generalDate(c.date);
    ASSERT_NE(date, nullptr);
    retypeDate(date, c.refused);
    EXPECT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes().value(0).prompt, WorkedFigureRefusal());
    EXPECT_EQ(QApplication::focusWidget(), date->editBox());
    EXPECT_EQ(figures(), before);
    EXPECT_EQ(dates(), held);
    scriptedUi().clear();
    ASSERT_NO_FATAL_FAILURE(expectSavedAndPrintedWithout({QString::fromLatin1(c.wouldShow)}));
    // The statement opened again: a date that fits moves the figure.
    retypeDate(generalDate(c.date), c.fits);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(FieldValue(QString::fromLatin1(c.field)), c.fitted);
}

// The disbursement date moves what is worked from it: every stored payoff
// (its per diem times the days to the lender's receipt) and line 901's
// start (its daily interest times the days); the settlement date moves the
// disbursement date that followed it. A date that would carry a payoff,
// line 901 or a total past the limit is refused once, every date box
// keeping what it held and nothing changed, in the statement nor in its
// saved file and print; a date that fits moves them as before.
INSTANTIATE_TEST_SUITE_P(StatementDates, LimitOfDates, ::testing::ValuesIn(kDatesThatWork),
                         [](const ::testing::TestParamInfo<DateThatWorks>& info) {
                             return std::string(info.param.name);
                         });

// The proration worksheet's through-date rule holds for every proration of
// the statement: a rule whose day more would carry another proration, or a
// total it feeds, past the limit is refused once as it is clicked, the
// option going back and nothing changed.
TEST_F(LimitBothSides, AThroughDateRuleThatWouldTakeATotalPastTheLimitIsRefused) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
    // 365,000,000.00 a year: 1,000,000.00 a day from January 1 through the
    // day before closing.
    ASSERT_NO_FATAL_FAILURE(prorateOn211("365000000"));
    ASSERT_EQ(FieldValue(QStringLiteral("L211")), QStringLiteral("348,000,000.00"));
    // Line 220 at 999,500,000.00: the day of closing takes it past.
    ASSERT_EQ(typeInto(QStringLiteral("L201"), "651500000"), QStringLiteral("651,500,000.00")) << test::shownBoxes();
    scriptedUi().clear();
    const QStringList before = figures();
    calculate(QStringLiteral("L106"), [&](QObject* window) {
        auto* prorate = qobject_cast<frmProrate*>(window);
        ASSERT_NE(prorate, nullptr);
        prorate->show();
        QApplication::setActiveWindow(prorate);
        prorate->Form_Activate();
        EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("365")));
        const QString share = prorate->lblProratedAmount->text();
        ASSERT_FALSE(share.isEmpty());
        ASSERT_TRUE(prorate->optThrough[0]->isChecked());
        scriptedUi().clear();
        QTest::mouseClick(prorate->optThrough[1], Qt::LeftButton, {}, QPoint(8, prorate->optThrough[1]->height() / 2));
        QApplication::processEvents();
        ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
        EXPECT_EQ(scriptedUi().boxes()[0].prompt, WorkedFigureRefusal());
        EXPECT_TRUE(prorate->optThrough[0]->isChecked());
        EXPECT_FALSE(prorate->optThrough[1]->isChecked());
        EXPECT_EQ(prorate->lblProratedAmount->text(), share);
        EXPECT_EQ(figures(), before);
        // Accepted on the rule it kept.
        scriptedUi().clear();
        prorate->OKButton->click();
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    });
    EXPECT_EQ(FieldValue(QStringLiteral("L211")), QStringLiteral("348,000,000.00"));
    EXPECT_EQ(HudTotals().L220Text(), QStringLiteral("999,500,000.00"));
    scriptedUi().clear();
    ASSERT_NO_FATAL_FAILURE(expectSavedAndPrintedWithout({QStringLiteral("349,000,000.00")}));
}

// Linking a 100 line to its offsetting 400 line copies its amount there: a
// link that would take line 420 past the limit is refused once, the link
// box clearing again and the offsetting line as it was.
TEST_F(LimitBothSides, ALinkThatWouldTakeATotalPastTheLimitIsRefused) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    const auto linkBox = [this](int line) {
        goTo(QStringLiteral("L%1").arg(line));
        return active()->findChild<QCheckBox*>(QStringLiteral("chkLink%1").arg(line));
    };
    const auto click = [](QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QApplication::processEvents();
    };
    for (int line : {109, 110}) {
        QCheckBox* box = linkBox(line);
        ASSERT_NE(box, nullptr);
        if (box->isChecked()) click(box);
        ASSERT_FALSE(box->isChecked()) << line;
    }
    // Line 120 at 900,000,000.00 and line 420 at 200,000,000.00.
    ASSERT_EQ(typeInto(QStringLiteral("L109"), "900000000"), QStringLiteral("900,000,000.00")) << test::shownBoxes();
    ASSERT_EQ(typeInto(QStringLiteral("L410"), "200000000"), QStringLiteral("200,000,000.00")) << test::shownBoxes();
    scriptedUi().clear();
    const QStringList before = figures();
    QCheckBox* box = linkBox(109);
    ASSERT_NE(box, nullptr);
    click(box);
    EXPECT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes().value(0).prompt, WorkedFigureRefusal());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(figures(), before);
    ZtTextControlBase* partner = goTo(QStringLiteral("L409"));
    ASSERT_NE(partner, nullptr);
    EXPECT_FALSE(partner->Locked());
    scriptedUi().clear();
    ASSERT_NO_FATAL_FAILURE(expectSavedAndPrintedWithout({QStringLiteral("1,100,000,000.00")}));
}

// The 1500 section carried to line 1305 by its box, or no longer: a tick
// or a clearing that would take a total past the limit is refused once,
// the box as it was and line 1305 too.
TEST_F(LimitBothSides, ACarryTo1305ThatWouldTakeATotalPastTheLimitIsRefused) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    // 9,000,000.00 on line 1501, carried as it is entered, then the carry
    // cleared and line 120 brought to 995,000,000.00.
    ASSERT_EQ(typeInto(QStringLiteral("B1501"), "9000000"), QStringLiteral("9,000,000.00")) << test::shownBoxes();
    goTo(QStringLiteral("B1301"));
    auto* carry = active()->findChild<QCheckBox*>(QStringLiteral("chkAddList"));
    ASSERT_NE(carry, nullptr);
    ASSERT_TRUE(carry->isChecked());
    const auto click = [carry] {
        QTest::mouseClick(carry, Qt::LeftButton, {}, QPoint(4, carry->height() / 2));
        QApplication::processEvents();
    };
    // The box clicked from the tab of line 1301: refused once, the box and
    // the figures as they were.
    const auto refusedClick = [&] {
        const bool held = carry->isChecked();
        scriptedUi().clear();
        const QStringList before = figures();
        goTo(QStringLiteral("B1301"));
        click();
        EXPECT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
        EXPECT_EQ(scriptedUi().boxes().value(0).prompt, WorkedFigureRefusal());
        EXPECT_EQ(carry->isChecked(), held);
        EXPECT_EQ(figures(), before);
    };
    click();
    ASSERT_FALSE(carry->isChecked());
    ASSERT_EQ(typeInto(QStringLiteral("L101"), "995000000"), QStringLiteral("995,000,000.00")) << test::shownBoxes();
    refusedClick();
    // A credit on line 1501, carried as it is entered, and line 120 at
    // 999,000,000.00: clearing the carry would drop the credit.
    for (const auto& [field, keys] : {std::pair{"B1501", "-9000000"}, {"B1301", "9000000"}, {"B1302", "4000000"}})
        typeInto(QString::fromLatin1(field), keys);
    ASSERT_TRUE(carry->isChecked());
    ASSERT_EQ(HudTotals().L120Text(), QStringLiteral("999,000,000.00")) << test::shownBoxes();
    refusedClick();
    scriptedUi().clear();
    ASSERT_NO_FATAL_FAILURE(
        expectSavedAndPrintedWithout({QStringLiteral("1,004,000,000.00"), QStringLiteral("1,008,000,000.00")}));
}

// A statement kept before the limit held below zero may hold a total past
// it: an entry that brings the total back is taken, so that the statement
// can be mended; one that takes it further, or another total past the
// limit, is not.
class LimitOfAStatementPastIt : public test::StatementCashTest {};

TEST_F(LimitOfAStatementPastIt, AnEntryThatBringsATotalBackIsTaken) {
    // Line 120 at -1,500,000,000.00.
    line303("-1,500,000,000.00", "");
    const struct {
        const char* field;
        std::int64_t cents;
        bool fits;
    } entries[] = {
        {"L101", -90'000'000'000, true},   // back within the limit
        {"L104", 30'000'000'000, true},    // nearer, though still past it
        {"L101", -160'000'000'000, false}, // a line past the limit itself
        {"L104", -1, false},               // further past it
        {"L201", 100, false},              // the cash to the borrower further past it
        {"L104", 1, true},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(std::string(e.field) + " " + std::to_string(e.cents));
        EXPECT_EQ(WorkedFiguresFit({{QString::fromLatin1(e.field), Currency::fromCents(e.cents)}}), e.fits);
    }
}

// The HUD-1A cash adjustment: an amount on line 1601 or 1604 whose other
// line would pass the limit is refused with the limit's word, the lines as
// they were.
class LimitOfTheCashAdjustment : public test::StatementCashTest {};

TEST_F(LimitOfTheCashAdjustment, AnAmountWhoseOtherLineWouldPassTheLimitIsRefused) {
    const struct {
        const char *price, *deposit;  // the net cash, due from or to the borrower
        bool on1601;
        const char* typed;
    } cases[] = {
        // Due to the borrower: 1604 takes 1601 and the net cash.
        {"", "900,000,000.00", true, "200000000"},
        // Due from the borrower: 1601 takes 1604 and the net cash.
        {"900,000,000.00", "", false, "200000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        line303(c.price, c.deposit);
        frmCash window;
        QWidget* box = c.on1601 ? window.ztL1601Display : window.ztL1604Display;
        QWidget* other = c.on1601 ? window.ztL1604Display : window.ztL1601Display;
        const QString otherHeld = vbctl::valueText(other);
        c.on1601 ? window.ztL1601Display_GotFocus() : window.ztL1604Display_GotFocus();
        vbctl::setText(box, QString::fromLatin1(c.typed));
        bool cancel = false;
        c.on1601 ? window.ztL1601Display_Validate(cancel) : window.ztL1604Display_Validate(cancel);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(window.elStatus->Caption(), WorkedFigureRefusal());
        EXPECT_EQ(vbctl::valueText(other), otherHeld);
    }
}

}  // namespace
}  // namespace brindle::ledra
