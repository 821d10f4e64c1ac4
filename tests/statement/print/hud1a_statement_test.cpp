// The HUD-1A as the program prints it: the full refinance saved by the
// program and an empty one, against their reviewed dumps and page pictures,
// the texts a PDF reader finds, the form's geometry, the limit of section
// M, the net settlement from the cash split, fitted descriptions and
// payees, the printed totals, and File > Print through to the page.
#include "Hud1AFullStatement.h"
#include "PrintedStatement.h"

#include "controls/ZtTextControlBase.h"
#include "host/data/Records.h"
#include "platform/core/FileUtil.h"
#include "platform/menu/MenuModel.h"
#include "statement/calc/CashAdjustment.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/HudFormTexts.h"
#include "statement/print/frmPrintDisplay.h"
#include "statement/screens/frmHud1.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/StatementMenus.h"
#include "support/OutputSupport.h"
#include "support/TabClick.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTest>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

constexpr double kHud1ARow = 237.5;

class Hud1AStatement : public test::PrintedStatement {
protected:
    // File > New's statement switched to a HUD-1A on frmHud1.
    QWidget* startHud1A() {
        QWidget* form = startUntitled();
        auto* hud1 = qobject_cast<frmHud1*>(form);
        if (!hud1) return nullptr;
        // Clicked as the user clicks it: the box in focus, so its change is
        // kept with the transaction.
        hud1->show();
        hud1->chkRefi()->setFocus();
        QApplication::processEvents();
        hud1->chkRefi()->click();
        QApplication::processEvents();
        return Module1().Hud1AMode ? form : nullptr;
    }
    static QString fullHud1AFixture() {
        return test::fixturesDir() + QStringLiteral("/statement/print/hud1a-full.hud");
    }
    void openFullHud1A() {
        ASSERT_NE(openStatement(fullHud1AFixture()), nullptr);
        ASSERT_TRUE(Module1().Hud1AMode);
    }
    void write(const char* name, const QString& value) {
        bool written = false;
        SetFieldValue(QString::fromLatin1(name), value, written);
    }
    void writeBox(const char* form, const char* control, int line, const QString& value) {
        bool written = false;
        WriteHostEntry(QString::fromLatin1(form), QString(), QString::fromLatin1(control), QString::number(line),
                       value, written);
    }
    // The x where the form's right edge stands, and section M's amounts end.
    double rightEdge() const { return display->RightEdge(); }
    // The text printed on the row of `label` (section M or N) whose right
    // end is at the amount column's end; "" when none.
    QString amountBeside(const QString& label) const {
        const printdoc::TextRun labelRun = runOf(label, 1);
        for (const printdoc::TextRun& r : runs(1))
            if (std::abs(r.pos.y() - labelRun.pos.y()) < 1 && r.pos.x() > labelRun.pos.x() &&
                std::abs(r.pos.x() + r.width - (rightEdge() - 10)) < 1)
                return r.text;
        return {};
    }
    // The y of the thick rules across sections M and N, top down.
    std::vector<double> thickRulesRightOfDivider() const {
        std::vector<double> ys;
        for (const printdoc::LineItem& l : lines(1))
            if (l.pen.width == display->ThickPenWidth && std::abs(l.from.x() - display->DividerX()) < 0.05 &&
                std::abs(l.to.x() - rightEdge()) < 0.05 && l.from.y() == l.to.y())
                ys.push_back(l.from.y());
        std::sort(ys.begin(), ys.end());
        return ys;
    }
    // The y of the thick rule above the sections (the top of section L).
    double sectionHeadingY() const {
        for (const printdoc::LineItem& l : lines(1))
            if (l.pen.width == display->ThickPenWidth && std::abs(l.from.x() - display->LeftEdge()) < 0.05 &&
                std::abs(l.to.x() - rightEdge()) < 0.05)
                return l.from.y();
        ADD_FAILURE() << "no thick rule across the form";
        return 0;
    }
};

// The full fixture is what the program saves: the values entered through
// the field-access layer, the loan amount that leaves 1,000.00 due from the
// borrower, and the cash split 1,200.00 / 200.00 saved by the adjustment.
TEST_F(Hud1AStatement, TheFullHud1AIsWhatTheProgramSaves) {
    ASSERT_NE(startHud1A(), nullptr);
    enterValues(test::kHud1AFields, test::kHud1AControls);
    HudTotals().RefreshTotals();
    const Currency loan = MoneyToCurrency(FieldValue(QStringLiteral("L103"))) + HudTotals().Total1500B() -
                          MoneyToCurrency(QStringLiteral("1,000.00"));
    QVariant loanText = loan.toNumberText();
    write("L1600", hub->FormatCurrency(loanText));
    HudTotals().RefreshTotals();
    ASSERT_EQ(HudTotals().L303Dollars(), QStringLiteral("1,000.00"));
    CashAdjustment cash;
    cash.Load();
    QString refusal;
    ASSERT_TRUE(cash.Enter1604(QStringLiteral("200.00"), refusal)) << refusal.toStdString();
    ASSERT_TRUE(cash.Save());
    const QString path = files.path() + QStringLiteral("/hud1a-full.hud");
    hub->setOpenFile(path);
    hub->ClickMenuFileSave(hub->pubActiveForm());
    ASSERT_TRUE(QFile::exists(path)) << test::shownBoxes();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    const QByteArray saved = files::readAll(path);
    if (test::updatingGoldens()) files::writeAllAtomic(fullHud1AFixture(), saved);
    EXPECT_EQ(QString::fromLatin1(saved), QString::fromLatin1(files::readAll(fullHud1AFixture())));
}

// One legal page with every filled amount, the mended notices, the saved
// cash split on 1601 and 1604, the printed totals as recorded (no box).
TEST_F(Hud1AStatement, TheFullHud1APrintsItsPageAsReviewed) {
    openFullHud1A();
    build();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    ASSERT_EQ(vp.PageCount(), 1);
    EXPECT_EQ(page(1).paperSize, printdoc::PaperLegal);
    EXPECT_EQ(display->PrintedL1400BAmount, MoneyToCurrency(FieldValue(QStringLiteral("L103"))));
    EXPECT_EQ(display->PrintedL1520BAmount, HudTotals().Total1500B());
    EXPECT_EQ(amountBeside(QStringLiteral("1601 ")), QStringLiteral("1,200.00"));
    EXPECT_EQ(amountBeside(QStringLiteral("1604 ")), QStringLiteral("200.00"));
    expectGoldenPages(QStringLiteral("hud1a-full"));

    const QString text = test::pdfPageText(pdf(), 1).simplified();
    for (const test::FullValue& v : test::kHud1AFields) {
        const QString name = QString::fromLatin1(v.field);
        if (name.startsWith(QLatin1Char('B')) || name.endsWith(QLatin1String(" BX")) || name.startsWith(u"ztPOC") ||
            name == QLatin1String("Prepaid Interest")) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(v.value))) << v.field << " " << v.value;
        }
    }
    for (const char* words : {"Form HUD-1A (2/94) ref. RESPA", "Title 18 U.S. Code Section 1001 and Section 1010.",
                              "for this transaction.", "1,200.00", "TOTAL DISBURSED"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words;
    EXPECT_FALSE(text.contains(QLatin1String("Title 15")));
    EXPECT_FALSE(text.contains(QLatin1String("transation")));
    EXPECT_TRUE(text.contains(FieldValue(QStringLiteral("L1600"))));
}

// File > New's HUD-1A: the title block, every caption, label and rule,
// "to" on every payee line, no amount; the printed total is 0.
TEST_F(Hud1AStatement, AnEmptyHud1APrintsAsReviewed) {
    ASSERT_NE(startHud1A(), nullptr);
    build();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    ASSERT_EQ(vp.PageCount(), 1);
    EXPECT_EQ(display->PrintedL1400BAmount, Currency());
    EXPECT_EQ(display->PrintedL1520BAmount, Currency());
    // "to" on 801-811, 904, 1101-1108, 1111-1113, 1204-1205, 1301-1307 and
    // 1501-1515.
    EXPECT_EQ(runsOf(QStringLiteral("to"), 1).size(), 11u + 1 + 8 + 3 + 2 + 7 + 15);
    EXPECT_EQ(runsOf(QStringLiteral("%"), 1).size(), 2u);
    // The shipped defaults give every reserve line its twelve months.
    EXPECT_EQ(runsOf(QStringLiteral("months @  $  "), 1).size(), 8u);
    EXPECT_EQ(runsOf(QStringLiteral("mos."), 1).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("yrs."), 1).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral(")"), 1).size(), 2u);
    EXPECT_EQ(runsOf(QStringLiteral("poc"), 1).size(), 0u);
    expectGoldenPages(QStringLiteral("hud1a-empty"));
}

// With the draft stamp on, the approval line gives way to the stamp and
// nothing else moves.
TEST_F(Hud1AStatement, TheDraftStampTakesTheApprovalLinesPlace) {
    openFullHud1A();
    build();
    QStringList plain;
    for (const printdoc::DisplayItem& item : page(1).items) plain << printdoc::dumpItem(item);
    build(true);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    QStringList added;
    for (const printdoc::DisplayItem& item : page(1).items) {
        const QString dumped = printdoc::dumpItem(item);
        if (!plain.removeOne(dumped)) added << dumped;
    }
    ASSERT_EQ(plain.size(), 1) << plain.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(plain[0].contains(QLatin1String("OMB Approval No.  2502-0265")));
    ASSERT_EQ(added.size(), 2) << added.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(added[0].contains(QLatin1String("D R A F T")));
    EXPECT_TRUE(added[1].contains(QLatin1String("Printed on: 3/7/2026")));
}

// The header boxes' height by the host's line height, the 0.95 squeeze from
// the thick rule down, section N level with line 1108 and section M's
// closing rule one row lower for each amount paid outside closing.
TEST_F(Hud1AStatement, TheFormStandsOnItsGrid) {
    openFullHud1A();
    build();
    const double left = display->LeftEdge();
    // The first row of header boxes: the borrower's box divider at FL + 3600.
    bool headerBox = false;
    for (const printdoc::LineItem& l : lines(1))
        if (std::abs(l.from.x() - (left + 3600)) < 0.05 && l.from.x() == l.to.x())
            headerBox = headerBox || std::abs(l.to.y() - l.from.y() - 1226) < 0.05;
    EXPECT_TRUE(headerBox);
    const double top = sectionHeadingY();
    // Section L's row rules stop at the divider, one row of 237.5 apart.
    std::vector<double> rows;
    for (const printdoc::LineItem& l : lines(1))
        if (std::abs(l.from.x() - left) < 0.05 && std::abs(l.to.x() - display->DividerX()) < 0.05 && l.from.y() > top)
            rows.push_back(l.from.y());
    std::sort(rows.begin(), rows.end());
    ASSERT_GE(rows.size(), 3u);
    EXPECT_NEAR(rows[0] - top, kHud1ARow, 0.05);
    EXPECT_NEAR(rows[1] - rows[0], kHud1ARow, 0.05);
    const std::vector<double> thick = thickRulesRightOfDivider();
    ASSERT_EQ(thick.size(), 2u);
    // Five lines with a POC: section M closes at row 33 + 5, section N's
    // heading rule stands at row 39.
    EXPECT_NEAR(thick[0], top + (33 + 5) * kHud1ARow, 0.05);
    EXPECT_NEAR(thick[1], top + 39 * kHud1ARow, 0.05);
    // The percentages of 801 and 802 on their decimal points at x 1500.
    const printdoc::TextRun percent = runOf(QStringLiteral("0.25"), 1);
    EXPECT_LT(percent.pos.x(), 1500);
    EXPECT_GT(percent.pos.x() + percent.width, 1500);
    EXPECT_NEAR(runOf(QStringLiteral("%"), 1).pos.x(), 1900, 0.05);
}

// The footer rule runs below the warning's last line ("... Title 18 U.S.
// Code ..."), clear of its descenders, and above the footer's credit line.
TEST_F(Hud1AStatement, TheFooterRuleClearsTheWarningsLastLine) {
    openFullHud1A();
    build();
    double warningBottom = -1, creditTop = -1;
    for (const printdoc::TextRun& r : runs(1)) {
        if (r.text.contains(QLatin1String("Title 18")) || r.text.contains(QLatin1String("Section 1001")))
            warningBottom = std::max(warningBottom, r.pos.y() + r.height);
        if (r.text == QLatin1String(hudtext::kFooterCredit)) creditTop = r.pos.y();
    }
    ASSERT_GT(warningBottom, 0);
    ASSERT_GT(creditTop, warningBottom);
    double rule = -1;
    for (const printdoc::LineItem& l : lines(1))
        if (l.from.y() == l.to.y() && l.from.y() > warningBottom - 200 && l.from.y() < creditTop + 100) rule = l.from.y();
    ASSERT_GT(rule, 0);
    // A point (20 twips) of white at least between the text and the rule.
    EXPECT_GE(rule - warningBottom, 20) << "rule " << rule << ", warning ends " << warningBottom;
    EXPECT_LE(rule, creditTop);
}

// Five amounts paid outside closing in section M print; a sixth, even a
// negative one, stops the print with the section-1500 screen's warning
// alone: nothing drawn, no other box.
TEST_F(Hud1AStatement, SectionMHoldsAtMostFiveAmountsPaidOutsideClosing) {
    openFullHud1A();
    build();
    EXPECT_EQ(vp.PageCount(), 1);
    EXPECT_EQ(runsOf(QStringLiteral("poc"), 1).size(), 5u + 2);  // five in M, 804 and 902 in L
    writeBox("frmHud1P2D", "ztPOC", 1511, QStringLiteral("-5.00"));
    build();
    EXPECT_EQ(vp.PageCount(), 0);
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    const UiCall box = scriptedUi().boxes().front();
    EXPECT_EQ(box.title, QStringLiteral("POC Entry Not Allowed"));
    EXPECT_EQ(box.prompt, QStringLiteral("You cannot enter more than 5 POC items for the 1500's section for Form Hud-1A "
                                       "due to insufficient room on the printed form."));
    EXPECT_EQ(box.style & 0x30, vbExclamation);
}

// Lines 1601 and 1604 as the cash adjustment splits the net cash of line
// 303 by default; line 1600 prints even at zero.
TEST_F(Hud1AStatement, TheNetSettlementFollowsTheCashSplit) {
    struct Case {
        const char* charges;
        const char* loan;
        const char* line1601;
        const char* line1604;
    };
    const Case cases[] = {
        {"1,000.00", "0.00", "1,000.00", ""},
        {"", "250.00", "", "250.00"},
        {"", "0.00", "", ""},
    };
    ASSERT_NE(startHud1A(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        write("B1101", QString::fromLatin1(c.charges));
        write("L1600", QString::fromLatin1(c.loan));
        HudTotals().RefreshTotals();
        build();
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        EXPECT_EQ(amountBeside(QStringLiteral("1600 ")), QString::fromLatin1(c.loan));
        EXPECT_EQ(amountBeside(QStringLiteral("1601 ")), QString::fromLatin1(c.line1601));
        EXPECT_EQ(amountBeside(QStringLiteral("1604 ")), QString::fromLatin1(c.line1604));
    }
}

// Descriptions in the statement's font are fitted to 1.2 inches (8, then
// 7 points, then cut to at least 10 characters), standard texts print as
// captions; payees to 3240 or, with a POC, 2088 twips.
TEST_F(Hud1AStatement, DescriptionsAndPayeesAreFittedToTheirColumns) {
    ASSERT_NE(startHud1A(), nullptr);
    auto fontOf = [&](const QString& words) { return runOf(words, 1).font; };
    // The switch to a HUD-1A gave line 806 the HUD-1A's standard text.
    build();
    EXPECT_EQ(fontOf(QStringLiteral("Mortg. Ins. Applic. Fee")).family, QStringLiteral("Liberation Sans"));
    write("LD803", QStringLiteral("appraisal fee"));
    write("LD804", QStringLiteral("Credit Report"));
    write("LD806", QStringLiteral("Mortgage Ins. Application Fee"));
    write("LD808", QStringLiteral("Flood zone determination and monitoring"));
    write("LD809", QStringLiteral("Flood zone certification"));
    write("LD810", QStringLiteral("An underwriting and processing fee charged by the lender"));
    write("B1101", QStringLiteral("100.00"));
    write("ztPayTo1101", QStringLiteral("Brindle Title & Escrow, Incorporated, Closing Department"));
    write("ztPOC1101", QStringLiteral("10.00"));
    write("B1102", QStringLiteral("100.00"));
    write("ztPayTo1102", QStringLiteral("Brindle Title & Escrow, Incorporated, Closing Department"));
    HudTotals().RefreshTotals();
    build();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(fontOf(QStringLiteral("appraisal fee")).size, 9);
    EXPECT_NE(fontOf(QStringLiteral("appraisal fee")).family, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(fontOf(QStringLiteral("Credit Report")).family, QStringLiteral("Liberation Sans"));
    EXPECT_NE(fontOf(QStringLiteral("Mortgage Ins. Application Fee")).family, QStringLiteral("Liberation Sans"));
    for (const printdoc::TextRun& r : runs(1)) {
        if (r.text.startsWith(QLatin1String("Flood zone determination"))) {
            EXPECT_LT(r.font.size, 9);
        }
        if (r.text.startsWith(QLatin1String("An underwriting"))) {
            EXPECT_EQ(r.font.size, 7);
            EXPECT_GE(r.text.size(), 10);
            EXPECT_LE(r.width, 1728);
            EXPECT_LT(r.text.size(), QStringLiteral("An underwriting and processing fee charged by the lender").size());
        }
        if (r.text.startsWith(QLatin1String("Brindle Title & Escrow"))) {
            EXPECT_LE(r.width, 3240);
        }
    }
    // The payee of 1101 (with its POC) within 2088, that of 1102 within 3240.
    std::vector<double> payeeWidths;
    for (const printdoc::TextRun& r : runs(1))
        if (r.text.startsWith(QLatin1String("Brindle Title & Escrow"))) payeeWidths.push_back(r.width);
    ASSERT_EQ(payeeWidths.size(), 2u);
    EXPECT_LE(payeeWidths[0], 2088);
    EXPECT_GT(payeeWidths[1], 2088);
    // Plain texts are never fitted.
    EXPECT_EQ(fontOf(QStringLiteral("Items Required By Lender To Be Paid In Advance")).size, 8);
}

// Lines 902 and 903 print their payee after the months and "to": a long
// payee beside an amount paid outside closing is fitted to the room left
// before "poc", as every other line's payee is.
TEST_F(Hud1AStatement, TheAdvanceLinesFitALongPayeeBeforeThePoc) {
    openFullHud1A();
    const QString payee = QStringLiteral("Federal Housing Administration Mutual Mortgage Insurance Fund");
    write("B903", QStringLiteral("480.00"));
    write("ztPayTo903", payee);
    write("ztPOC903", QStringLiteral("40.00"));
    HudTotals().RefreshTotals();
    build();
    const std::vector<printdoc::TextRun> all = runs(1);
    std::vector<printdoc::TextRun> payees;
    for (const printdoc::TextRun& r : all)
        if (r.text.startsWith(QLatin1String("Federal Housing"))) payees.push_back(r);
    ASSERT_EQ(payees.size(), 2u);
    for (const printdoc::TextRun& p : payees) {
        const printdoc::TextRun* poc = nullptr;
        for (const printdoc::TextRun& r : all)
            if (r.text == QLatin1String("poc") && std::abs(r.pos.y() - p.pos.y()) < 1) poc = &r;
        ASSERT_NE(poc, nullptr) << p.text.toStdString();
        EXPECT_LT(p.pos.x() + p.width, poc->pos.x()) << p.text.toStdString();
        EXPECT_GE(p.text.size(), 10);
    }
}

// The printed totals: section L's borrower amounts only (the stale line
// 103 names "Total expenses ("), section M's sum as line 1520.
TEST_F(Hud1AStatement, TheTotalsCheckComparesWhatWasPrinted) {
    openFullHud1A();
    write("L103", QStringLiteral("10.00"));
    build();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    const UiCall box = scriptedUi().boxes().front();
    EXPECT_EQ(box.title, QStringLiteral("Calculation Error"));
    EXPECT_TRUE(box.prompt.contains(QLatin1String("Total expenses (")));
    EXPECT_TRUE(box.prompt.contains(QLatin1String(") does not equal recorded expenses (10.00)")));
    EXPECT_EQ(vp.PageCount(), 1);
}

// File > Print of the HUD-1A from frmHud1's menu: the print window holds
// one legal page.
TEST_F(Hud1AStatement, FilePrintOfTheHud1AShowsOneLegalPage) {
    openFullHud1A();
    auto* form = qobject_cast<StatementForm*>(hub->pubActiveForm());
    ASSERT_NE(form, nullptr);
    QList<int> pages;
    QList<int> papers;
    test::ModalRecorder shower([&](QObject* w) {
        auto* window = qobject_cast<frmPrintDisplay*>(w);
        if (!window) return;  // the statement form's tips, when it comes back
        window->show();
        QApplication::processEvents();
        pages << window->Vp()->PageCount();
        if (window->Vp()->PageCount() > 0) papers << window->Vp()->document().pages.front().paperSize;
        window->close();
    });
    RunMenuCommand(form, form->menus()->find(QStringLiteral("mnuFilePrint")));
    ASSERT_FALSE(shower.shown.isEmpty());
    EXPECT_EQ(shower.shown.front(), QStringLiteral("frmPrintDisplay"));
    EXPECT_EQ(pages, QList<int>{1});
    EXPECT_EQ(papers, QList<int>{printdoc::PaperLegal});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Lines 1107 and 1108 each have their item numbers box on the row beneath
// them, reached by a click there and by Tab from the line's boxes; what the
// user types into each prints under its own line, on the HUD-1's page 2 and
// on the HUD-1A.
class ItemNumbersOf1107And1108 : public Hud1AStatement {
protected:
    void typeThenPrint(const bool hud1a) {
        ASSERT_NE(hud1a ? startHud1A() : startUntitled(), nullptr);
        auto* p2b = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2B")));
        ASSERT_NE(p2b, nullptr);
        p2b->show();
        QApplication::setActiveWindow(p2b);
        QApplication::processEvents();
        const auto boxOf = [](const QString& field) {
            QWidget* form = nullptr;
            return qobject_cast<ZtTextControlBase*>(FieldControl(field, form));
        };
        ZtTextControlBase* payee1101 = boxOf(QStringLiteral("ztPayTo1101"));
        ZtTextControlBase* payee1102 = boxOf(QStringLiteral("ztPayTo1102"));
        ASSERT_TRUE(payee1101 && payee1102);
        QWidget* picture = payee1101->parentWidget();
        test::clickTabOf(p2b->tabStrip(), picture->property("Index").toInt());
        ASSERT_TRUE(picture->isVisible());
        const int rowStep = payee1102->y() - payee1101->y();
        ASSERT_GT(rowStep, 0);

        // The box on the row under the line, as the user clicks it, and the
        // box Tab moves to from the line's last box.
        const auto typeUnder = [&](int line, const QString& numbers, QString& clickedField, QString& tabbedFrom) {
            ZtTextControlBase* payee = boxOf(QStringLiteral("ztPayTo%1").arg(line));
            ASSERT_NE(payee, nullptr);
            const QPoint under = payee->geometry().center() + QPoint(0, rowStep);
            QWidget* hit = picture->childAt(under);
            ASSERT_NE(hit, nullptr) << line;
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(picture, under));
            QApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            auto* box = focused ? qobject_cast<ZtTextControlBase*>(focused->parentWidget()) : nullptr;
            ASSERT_NE(box, nullptr) << line;
            clickedField = getRequired(box, u"ztName").toString();
            QTest::keyClicks(box->txtTextBox(), numbers);
            QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
            QApplication::processEvents();
            // Back to the line's last box (the seller's, which a HUD-1A
            // hides, else the buyer's), then Tab: the box under the line.
            ZtTextControlBase* last = boxOf(QStringLiteral("S%1").arg(line));
            if (last && !last->isVisible()) last = boxOf(QStringLiteral("B%1").arg(line));
            ASSERT_NE(last, nullptr);
            last->txtTextBox()->setFocus();
            QApplication::processEvents();
            QTest::keyClick(last->txtTextBox(), Qt::Key_Tab);
            QApplication::processEvents();
            focused = QApplication::focusWidget();
            box = focused ? qobject_cast<ZtTextControlBase*>(focused->parentWidget()) : nullptr;
            tabbedFrom = box ? getRequired(box, u"ztName").toString() : QString();
        };
        QString clicked1107, tabbed1107, clicked1108, tabbed1108;
        typeUnder(1107, QStringLiteral("1102, 1105"), clicked1107, tabbed1107);
        typeUnder(1108, QStringLiteral("1103, 1104"), clicked1108, tabbed1108);
        EXPECT_EQ(clicked1107, QString::fromLatin1(fieldname::AttorneyFeeItemNumbers));
        EXPECT_EQ(tabbed1107, QString::fromLatin1(fieldname::AttorneyFeeItemNumbers));
        EXPECT_EQ(clicked1108, QString::fromLatin1(fieldname::TitleInsItemNumbers));
        EXPECT_EQ(tabbed1108, QString::fromLatin1(fieldname::TitleInsItemNumbers));
        EXPECT_EQ(FieldValue(QString::fromLatin1(fieldname::AttorneyFeeItemNumbers)), "1102, 1105");
        EXPECT_EQ(FieldValue(QString::fromLatin1(fieldname::TitleInsItemNumbers)), "1103, 1104");

        // File > Print, and the PDF of what the print window shows.
        QString path;
        test::ModalRecorder shower([&](QObject* w) {
            auto* window = qobject_cast<frmPrintDisplay*>(w);
            if (!window) return;
            window->show();
            QApplication::processEvents();
            path = files.path() + (hud1a ? QStringLiteral("/items-1a.pdf") : QStringLiteral("/items-1.pdf"));
            printdoc::writePdfFile(window->Vp()->document(), path);
            window->close();
        });
        RunMenuCommand(p2b, p2b->menus()->find(QStringLiteral("mnuFilePrint")));
        ASSERT_FALSE(path.isEmpty());
        const std::vector<test::PdfWord> words = test::pdfWords(path, hud1a ? 1 : 2);
        // The top of the first word that begins with `text`, below `from`.
        const auto yOf = [&](const QString& text, double from) {
            double best = -1;
            for (const test::PdfWord& w : words)
                if (w.text.startsWith(text) && w.yMin > from && (best < 0 || w.yMin < best)) best = w.yMin;
            return best;
        };
        const double line1107 = yOf(QStringLiteral("1107"), 0);
        ASSERT_GT(line1107, 0);
        const double items1107 = yOf(QStringLiteral("1105"), line1107);
        const double line1108 = yOf(QStringLiteral("1108"), line1107);
        const double items1108 = yOf(QStringLiteral("1104"), line1108);
        const double line1109 = yOf(QStringLiteral("1109"), line1108);
        EXPECT_GT(items1107, line1107);
        EXPECT_LT(items1107, line1108);
        EXPECT_GT(items1108, line1108);
        EXPECT_LT(items1108, line1109);
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    }
};

TEST_F(ItemNumbersOf1107And1108, PrintUnderTheirOwnLinesOnTheHud1sSecondPage) { typeThenPrint(false); }

TEST_F(ItemNumbersOf1107And1108, PrintUnderTheirOwnLinesOnTheHud1A) { typeThenPrint(true); }

}  // namespace
}  // namespace brindle::ledra
