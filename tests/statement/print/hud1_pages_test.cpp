// The HUD-1 pages as the program prints them: the full statement saved by
// the program and an empty one, drawn through the print window's build,
// checked against reviewed dumps and page pictures, their texts as a PDF
// reader finds them, the figures of the printed form, the running totals,
// and File > Print through to the PDF on the desktop.
#include "PrintedStatement.h"

#include "host/commands/CommandWindows.h"
#include "host/data/Records.h"
#include "host/hub/Folders.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/PrintDisplay.h"
#include "statement/print/frmPrintDisplay.h"
#include "statement/print/modPrint.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/StatementMenus.h"
#include "support/GoldenFiles.h"
#include "support/OutputSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class Hud1Pages : public test::PrintedStatement {
protected:
    // The full fixture opened, frmHud1 on screen.
    void openFull() { ASSERT_NE(openStatement(fullFixture()), nullptr); }
};

// The full fixture is what the program saves after the values are entered
// through the field-access layer and the totals are refreshed; with
// BRINDLE_UPDATE_GOLDEN=1 the test writes it anew.
TEST_F(Hud1Pages, TheFullStatementIsWhatTheProgramSaves) {
    QWidget* hud1 = startUntitled();
    ASSERT_NE(hud1, nullptr);
    enterFullStatement();
    const QString path = files.path() + QStringLiteral("/hud1-full.hud");
    hub->setOpenFile(path);
    hub->ClickMenuFileSave(hub->pubActiveForm());
    ASSERT_TRUE(QFile::exists(path)) << test::shownBoxes();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    const QByteArray saved = files::readAll(path);
    if (test::updatingGoldens()) files::writeAllAtomic(fullFixture(), saved);
    EXPECT_EQ(QString::fromLatin1(saved), QString::fromLatin1(files::readAll(fullFixture())));
}

TEST_F(Hud1Pages, TheFullStatementPrintsItsThreePagesAsReviewed) {
    openFull();
    build();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    ASSERT_EQ(vp.PageCount(), 3);
    EXPECT_EQ(page(1).paperSize, printdoc::PaperLegal);
    EXPECT_EQ(page(2).paperSize, printdoc::PaperLegal);
    EXPECT_EQ(page(3).paperSize, printdoc::PaperLetter);
    expectGoldenPages(QStringLiteral("hud1-full"));
}

// File > New's untitled statement: every caption, rule and box, no amount,
// no date, no "TIN ", the cash rows without parentheses or dollar signs,
// and no page 3.
TEST_F(Hud1Pages, AnEmptyStatementPrintsTwoPagesAsReviewed) {
    ASSERT_NE(startUntitled(), nullptr);
    build();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    ASSERT_EQ(vp.PageCount(), 2);
    EXPECT_EQ(display->PrintedL120Amount, Currency());
    EXPECT_EQ(display->PrintedL220Amount, Currency());
    EXPECT_EQ(display->PrintedL420Amount, Currency());
    EXPECT_EQ(display->PrintedL520Amount, Currency());
    EXPECT_EQ(display->PrintedL1400BAmount, Currency());
    EXPECT_EQ(display->PrintedL1400SAmount, Currency());
    EXPECT_EQ(runsOf(QStringLiteral("TIN "), 1).size(), 0u);
    EXPECT_EQ(runsOf(QStringLiteral("$"), 1).size(), 0u);
    EXPECT_EQ(runsOf(QStringLiteral("to   "), 1).size(), 0u);
    EXPECT_EQ(runsOf(QStringLiteral("303. CASH FROM BORROWER"), 1).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("603. CASH TO SELLER"), 1).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("Page 1 of 2"), 1).size(), 1u);
    // Page 2: "to" on every payee line, "%" on 801 and 802, "$ " on 1109
    // and 1110, ")" on the item-number rows, no POC.
    EXPECT_EQ(runsOf(QStringLiteral("to"), 2).size(), 2u + 1 + 9 + 2 + 8 + 3 + 2 + 5);
    EXPECT_EQ(runsOf(QStringLiteral("%"), 2).size(), 2u);
    EXPECT_EQ(runsOf(QStringLiteral("$ "), 2).size(), 2u);
    EXPECT_EQ(runsOf(QStringLiteral(")"), 2).size(), 2u);
    EXPECT_EQ(runsOf(QStringLiteral("poc $"), 2).size(), 0u);
    EXPECT_EQ(runsOf(QStringLiteral("Page 2 of 2"), 2).size(), 1u);
    expectGoldenPages(QStringLiteral("hud1-empty"));
}

// With the draft stamp on, each page is the plain page with the stamp's
// texts added (on page 1 in place of the approval line), and the two rules
// drawn right after page 2's stamp, the line-700 rule and the division
// heading's, at the pen width 0 the stamp leaves.
TEST_F(Hud1Pages, TheDraftStampIsAddedAndLeavesTheRestAsItWas) {
    openFull();
    build();
    std::vector<QStringList> plain;
    for (int n = 1; n <= 3; ++n) {
        QStringList items;
        for (const printdoc::DisplayItem& item : page(n).items) items << printdoc::dumpItem(item);
        plain.push_back(items);
    }
    const std::vector<printdoc::LineItem> plainLines2 = lines(2);
    build(true);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    ASSERT_EQ(vp.PageCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        QStringList drafted;
        for (const printdoc::DisplayItem& item : page(n).items) drafted << printdoc::dumpItem(item);
        QStringList removed = plain[static_cast<size_t>(n - 1)];
        QStringList added;
        for (const QString& item : drafted)
            if (!removed.removeOne(item)) added << item;
        QStringList stampTexts;
        for (const printdoc::TextRun& r : runs(n))
            if (r.text.contains(QLatin1String("D R A F T")) || r.text.contains(QLatin1String("Printed on:")))
                stampTexts << r.text;
        if (n == 1) {
            ASSERT_EQ(removed.size(), 1) << removed.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(removed[0].contains(QLatin1String("OMB Approval No.  2502-0265")));
            EXPECT_EQ(stampTexts, QStringList({"D R A F T", "Printed on: 3/7/2026"}));
        } else {
            EXPECT_EQ(stampTexts, QStringList({"D R A F T", "          Printed on: 3/7/2026"}));
        }
        if (n == 2) {
            // The two rules after the stamp are the plain ones at pen 0.
            ASSERT_EQ(removed.size(), 2) << removed.join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(added.size(), 4) << added.join(QLatin1Char('\n')).toStdString();
            const std::vector<printdoc::LineItem> draftLines = lines(2);
            ASSERT_EQ(draftLines.size(), plainLines2.size());
            int changed = 0;
            for (size_t i = 0; i < draftLines.size(); ++i) {
                if (draftLines[i] == plainLines2[i]) continue;
                ++changed;
                EXPECT_EQ(draftLines[i].pen.width, 0);
                EXPECT_EQ(draftLines[i].from, plainLines2[i].from);
                EXPECT_EQ(draftLines[i].to, plainLines2[i].to);
            }
            EXPECT_EQ(changed, 2);
        } else {
            EXPECT_EQ(removed.size(), n == 1 ? 1 : 0);
            EXPECT_EQ(added.size(), 2) << added.join(QLatin1Char('\n')).toStdString();
        }
    }
    // Page 3: the stamp stands where the parties block ends, and the
    // heading's rule one and a half rows below it.
    const double stampY = runOf(QStringLiteral("D R A F T"), 3).pos.y();
    EXPECT_TRUE(hasLine(3, 720, stampY + 375, 11520, stampY + 375));
}

// The figures of the printed form, on the full fixture.
TEST_F(Hud1Pages, TheFullStatementStandsOnTheFormsFigures) {
    openFull();
    build();
    ASSERT_EQ(vp.PageCount(), 3);
    // Page 1: the dollar signs 20 twips inside the amount columns.
    std::vector<double> dollars;
    for (const printdoc::TextRun& r : runsOf(QStringLiteral("$"), 1)) dollars.push_back(r.pos.x());
    EXPECT_EQ(dollars, std::vector<double>({4890, 10290}));
    // Page 2: the column rules, the borrower's amounts ending at 10370, the
    // POC left of them, the payees behind "to".
    const double top = lines(2).front().from.y();
    int columnRules = 0;
    for (const printdoc::LineItem& l : lines(2))
        if (l.from.x() == l.to.x() && (l.from.x() == 9320 || l.from.x() == 10420) && l.to.y() > top) ++columnRules;
    EXPECT_EQ(columnRules, 2 * 7);
    const printdoc::TextRun b902 = runOf(QStringLiteral("1,560.00"), 2);
    EXPECT_NEAR(b902.pos.x() + b902.width, 10370, 0.05);
    for (const printdoc::TextRun& poc : runsOf(QStringLiteral("poc $"), 2)) EXPECT_EQ(poc.pos.x(), 7730);
    EXPECT_EQ(runsOf(QStringLiteral("poc $"), 2).size(), 4u);
    const double toPos = runOf(QStringLiteral("to"), 2).pos.x();
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(8);
    vp.setFontBold(false);
    EXPECT_NEAR(toPos, 720 + 450 + vp.TextWidth(QStringLiteral("Mortgage Ins. Application Fee   ")), 0.05);
    EXPECT_EQ(runOf(QStringLiteral("Equifax Mortgage Services"), 2).pos.x(), toPos + 240);
    EXPECT_EQ(runOf(QStringLiteral("Gulf Inspections LLC"), 3).pos.x(), toPos + 240);
    // The 1400 box: its text line 165 below the rule that closes line 1305,
    // and its closing rule 375 below it.
    const printdoc::TextRun total =
        runOf(QStringLiteral("1400. Total Settlement Charges (enter on line 103, Section J and 502, Section K)"), 2);
    const double yb = total.pos.y() - 165;
    EXPECT_TRUE(hasLine(2, 720, yb, 11520, yb));
    EXPECT_TRUE(hasLine(2, 720, yb + 375, 11520, yb + 375));
    // Page 3: the values of the parties block at 2300 on the paper.
    EXPECT_EQ(runOf(QStringLiteral("Dana R. Whitfield"), 3).pos.x(), 2300);
    // Line 902's payee, with a POC, is fitted into 2340 twips.
    const QString payee902 = QStringLiteral("Federal Housing Administration Mutual Mortgage Insurance Fund");
    bool fitted = false;
    for (const printdoc::TextRun& r : runs(2))
        if (r.text.size() >= 10 && payee902.startsWith(r.text)) {
            fitted = true;
            EXPECT_LE(r.width, 2340);
            EXPECT_LT(r.font.size, 9);
        }
    EXPECT_TRUE(fitted);
}

// The texts a PDF reader finds: every amount, the mended notices, the page
// counts, and "(3/86)" flush with the right margin.
TEST_F(Hud1Pages, TheFullStatementsTextsAreInItsPdf) {
    openFull();
    build();
    const QString path = pdf();
    const QString p1 = test::pdfPageText(path, 1), p2 = test::pdfPageText(path, 2), p3 = test::pdfPageText(path, 3);
    auto amounts = [](auto&& wanted) {
        QStringList out;
        for (const test::FullValue& v : test::kFullFields) {
            const QString field = QString::fromLatin1(v.field);
            const QString value = QString::fromUtf8(v.value);
            if (wanted(field) && !MoneyToCurrency(value).isZero() && IsNumberText(value)) out << value;
        }
        return out;
    };
    auto line = [](const QString& field, const char* prefix) {
        return field.startsWith(QLatin1String(prefix)) ? field.mid(static_cast<qsizetype>(strlen(prefix))).toInt() : 0;
    };
    QStringList page1 = amounts([&](const QString& f) {
        const int n = line(f, "L");
        return n >= 101 && n <= 603;
    });
    clsHud& totals = HudTotals();
    page1 << totals.L120Text() << totals.L220Text() << totals.L420Text() << totals.L520Text()
          << totals.L303Dollars() << totals.L603Dollars() << FieldValue(QStringLiteral("L103"))
          << FieldValue(QStringLiteral("L502"));
    for (const QString& a : page1) EXPECT_TRUE(p1.contains(a)) << a.toStdString();
    QStringList page2 = amounts([&](const QString& f) {
        const int b = std::max(line(f, "B"), line(f, "S"));
        return (b >= 700 && b < 1500) || f.startsWith(QLatin1String("Commission")) ||
               f.startsWith(QLatin1String("Monthly Escrow")) || f.startsWith(QLatin1String("Loan ")) ||
               f == QLatin1String("Prepaid Interest");
    });
    page2 << FieldValue(QStringLiteral("B1305")) << FieldValue(QStringLiteral("S1305"))
          << FieldValue(QStringLiteral("L103")) << FieldValue(QStringLiteral("L502"));
    for (const QString& a : page2) EXPECT_TRUE(p2.contains(a)) << a.toStdString();
    QStringList page3 = amounts([&](const QString& f) {
        const int b = std::max(line(f, "B"), line(f, "S"));
        return b >= 1501 && b <= 1515;
    });
    page3 << QStringLiteral("400.00") << totals.Total1500B().toString() << totals.Total1500S().toString();
    for (const QString& a : page3) EXPECT_TRUE(p3.contains(a)) << a.toStdString();

    EXPECT_TRUE(p1.contains(QLatin1String("OMB Approval No. 2502-0265")));
    EXPECT_TRUE(p1.contains(QLatin1String("Form 4797, Form 6252")));
    EXPECT_TRUE(p1.contains(QLatin1String("Page 1 of 3")));
    EXPECT_TRUE(p2.contains(QLatin1String("Title 18 U.S. Code Section 1001 and Section 1010.")));
    EXPECT_TRUE(p2.contains(QLatin1String("Page 2 of 3")));
    EXPECT_TRUE(p3.contains(QLatin1String("Title 18 U.S. Code Section 1001 and Section 1010.")));
    EXPECT_TRUE(p3.contains(QLatin1String("Page 3 of 3")));
    for (const QString& p : {p1, p2, p3}) {
        EXPECT_FALSE(p.contains(QLatin1String("Title 15")));
        EXPECT_FALSE(p.contains(QLatin1String("4794")));
    }
    for (int n = 1; n <= 3; ++n) {
        const std::vector<test::PdfWord> words = test::pdfWords(path, n);
        const test::PdfWord* edition = test::findWord(words, QStringLiteral("(3/86)"));
        ASSERT_NE(edition, nullptr) << n;
        EXPECT_NEAR(edition->xMax, 576, 1) << n;
    }
}

// The printed totals equal the recorded ones on the full fixture; a line
// 103 stored stale (File > Print refreshes first, so the display is built
// directly) is named in the "Calculation Error" box.
TEST_F(Hud1Pages, ThePrintedTotalsMeetTheRecordedOnes) {
    openFull();
    build();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    clsHud& totals = HudTotals();
    EXPECT_EQ(display->PrintedL120Amount, totals.Total120());
    EXPECT_EQ(display->PrintedL220Amount, totals.Total220());
    EXPECT_EQ(display->PrintedL420Amount, totals.Total420());
    EXPECT_EQ(display->PrintedL520Amount, totals.Total520());
    EXPECT_EQ(display->PrintedL1400BAmount, MoneyToCurrency(FieldValue(QStringLiteral("L103"))));
    EXPECT_EQ(display->PrintedL1400SAmount, MoneyToCurrency(FieldValue(QStringLiteral("L502"))));
    EXPECT_EQ(display->PrintedL1520BAmount, totals.Total1500B());
    EXPECT_EQ(display->PrintedL1520SAmount, totals.Total1500S());

    bool written = false;
    SetFieldValue(QStringLiteral("L103"), QStringLiteral("20,000.00"), written);
    scriptedUi().clear();
    build();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    const UiCall box = scriptedUi().boxes().first();
    EXPECT_EQ(box.title, QStringLiteral("Calculation Error"));
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral(
        "A calculation error has been detected. \r\n\r\nTotal Buyer expenses (20,177.73) does not equal recorded "
        "expenses (20,000.00)")))
        << box.prompt.toStdString();
}

// How single entries of a statement show on its pages, each on File >
// New's statement with that entry made.
TEST_F(Hud1Pages, EntriesShowAsTheFormAsks) {
    bool written = false;
    auto put = [&](const char* field, const char* value) {
        SetFieldValue(QString::fromLatin1(field), QString::fromUtf8(value), written);
    };
    ASSERT_NE(startUntitled(), nullptr);
    // File > New, answering No to saving the last case.
    auto fresh = [&]() {
        scriptedUi().queueMsgBox(vbNo);
        hub->ClickMenuFileNew(hub->pubActiveForm());
        select(QStringLiteral("frmHud1"));
        scriptedUi().clear();
    };
    auto dollarsX = [&]() {
        std::vector<double> out;
        for (const printdoc::TextRun& r : runsOf(QStringLiteral("$"), 1)) out.push_back(r.pos.x());
        return out;
    };

    // A negative cash total: the label takes "(TO)"/"(FROM)", the amount
    // its parentheses, the "$" its place.
    fresh();
    put("L201", "125.00");
    put("L501", "40.00");
    HudTotals().RefreshTotals();
    build();
    EXPECT_EQ(runsOf(QStringLiteral("303. CASH (TO) BORROWER"), 1).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("603. CASH (FROM) SELLER"), 1).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("(125.00)"), 1).size(), 1u);
    EXPECT_EQ(dollarsX(), std::vector<double>({4890, 10290}));

    // The "$" moves 160 twips left of the column from ten million up.
    struct Cash {
        const char* price;
        std::vector<double> dollars;
    };
    const Cash cashes[] = {{"9,999,999.99", {4890, 10290}}, {"10,000,000.00", {4710, 10110}}};
    for (const Cash& c : cashes) {
        SCOPED_TRACE(c.price);
        fresh();
        put("L101", c.price);
        put("L401", c.price);
        HudTotals().RefreshTotals();
        build();
        EXPECT_EQ(dollarsX(), c.dollars);
    }

    // Standard descriptions print as the form's own text only when they are
    // exactly the standard text. Line 1301 ships "Survey": it is emptied
    // where line 1303 holds the same text, so the run found is line 1303's.
    struct Description {
        const char* field;
        const char* text;
        int page;
        const char* family;
        const char* emptied = nullptr;
    };
    const Description descriptions[] = {
        {"LD504", "Payoff of first mortgage loan", 1, "Liberation Sans"},
        {"LD504", "payoff of first mortgage loan", 1, "Liberation Serif"},
        {"LD803", "Appraisal Fee", 2, "Liberation Sans"},
        {"LD803", "Appraisal fee", 2, "Liberation Serif"},
        {"LD1301", "Survey", 2, "Liberation Sans"},
        {"LD1303", "Survey", 2, "Liberation Serif", "LD1301"},
    };
    for (const Description& d : descriptions) {
        SCOPED_TRACE(std::string(d.field) + " " + d.text);
        fresh();
        if (d.emptied) put(d.emptied, "");
        put(d.field, d.text);
        build();
        EXPECT_EQ(runOf(QString::fromUtf8(d.text), d.page).font.family, QString::fromLatin1(d.family));
    }

    // A payer chosen without a POC amount still prints its letter, right
    // after the payee; a reserve line without months or amount prints
    // nothing; an impossible disbursement date prints no line.
    fresh();
    put("LD805", "Lender's Inspection Fee");
    put("B805", "150.00");
    put("ztPayTo805", "Coastal Inspections");
    hub->ChangeColEntry(QStringLiteral("frmHud1P2"), QString(), QStringLiteral("cmbPoc"), QStringLiteral("805"),
                        QStringLiteral("Seller"), true);
    put("Months1006", "");
    put("Monthly Escrow 1006", "");
    WriteHostEntry(QStringLiteral("frmHud1"), QString(), QStringLiteral("medDisburseDate"), QString(),
                   QStringLiteral("13012024"), written);
    HudTotals().RefreshTotals();
    build();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    const printdoc::TextRun payee = runOf(QStringLiteral("Coastal Inspections"), 2);
    const printdoc::TextRun letter = runOf(QStringLiteral("S"), 2);
    EXPECT_NEAR(letter.pos.x(), payee.pos.x() + payee.width, 0.05);
    EXPECT_EQ(letter.pos.y(), payee.pos.y());
    EXPECT_EQ(runsOf(QStringLiteral("poc $"), 2).size(), 0u);
    EXPECT_EQ(runsOf(QStringLiteral("months @  $  "), 2).size(), 7u);
    EXPECT_EQ(runsOf(QStringLiteral("Disburse Date: "), 1).size(), 0u);

    // A POC on line 1507 alone brings page 3: "to", the payee, "poc $", the
    // amount and the payer's letter, and line 1520 at ".00".
    fresh();
    put("LD1507", "Wind mitigation report");
    put("ztPayTo1507", "Gulf Inspections LLC");
    put("ztPOC1507", "400.00");
    hub->ChangeColEntry(QStringLiteral("frmHud1P2D"), QString(), QStringLiteral("cmbPoc"), QStringLiteral("1507"),
                        QStringLiteral("Lender"), true);
    HudTotals().RefreshTotals();
    build();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    ASSERT_EQ(vp.PageCount(), 3);
    EXPECT_EQ(page(3).paperSize, printdoc::PaperLetter);
    EXPECT_EQ(runsOf(QStringLiteral("to"), 3).size(), 15u);
    EXPECT_EQ(runsOf(QStringLiteral("Gulf Inspections LLC"), 3).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("poc $"), 3).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("400.00 "), 3).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("L"), 3).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral(".00"), 3).size(), 2u);
    EXPECT_EQ(runsOf(QStringLiteral("Page 1 of 3"), 1).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("Page 2 of 3"), 2).size(), 1u);
}

// Two faults of the printed statement mended: a loan type stored empty
// gives five empty boxes and page 1 goes on; a page that fails half drawn
// ("Print Display Error.") leaves nothing that could be printed.
TEST_F(Hud1Pages, AnEmptyLoanTypeAndAFailedPageAreSafe) {
    ASSERT_NE(startUntitled(), nullptr);
    select(QStringLiteral("frmHud1B"));
    for (int i = 0; i < 5; ++i)
        test::storeEntry(*hub, QStringLiteral("frmHud1"), QStringLiteral("optLoanType"), QString::number(i), QString());
    scriptedUi().clear();
    build();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    ASSERT_EQ(vp.PageCount(), 2);
    int boxes = 0;
    for (const printdoc::DisplayItem& item : page(1).items)
        if (std::holds_alternative<printdoc::RectItem>(item)) ++boxes;
    EXPECT_EQ(boxes, 5);
    EXPECT_EQ(runsOf(QStringLiteral(" X"), 1).size(), 0u);

    // frmHud1 on screen without its loan-type options: page 1 fails.
    QWidget* hud1 = select(QStringLiteral("frmHud1"));
    for (QWidget* c : vbctl::formControls(hud1))
        if (c->objectName() == QLatin1String("optLoanType")) c->setObjectName(QStringLiteral("optGone"));
    scriptedUi().clear();
    build();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.startsWith(QStringLiteral("Print Display Error.")));
    EXPECT_EQ(vp.PageCount(), 0);
    for (QWidget* c : vbctl::formControls(hud1))
        if (c->objectName() == QLatin1String("optGone")) c->setObjectName(QStringLiteral("optLoanType"));
}

// The user's path: File > Open of the full statement, File > Print from
// frmHud1's menu, the window's three pages, and "Send PDF to Windows
// Desktop" writing them on legal, legal and letter paper.
TEST_F(Hud1Pages, FilePrintOfTheFullStatementSendsItsThreePagesToTheDesktop) {
    QTemporaryDir desk;
    ASSERT_TRUE(desk.isValid());
    modSystemFolders::OverrideSpecialFolder(csidl::Desktop, desk.path());
    const QString path = files.path() + QStringLiteral("/hud1-full.hud");
    ASSERT_TRUE(QFile::copy(fullFixture(), path));
    ASSERT_NE(startUntitled(), nullptr);
    scriptedUi().clear();
    scriptedUi().queueOpenFile({true, path, 1});
    hub->ClickMenuFileOpen(hub->pubActiveForm());
    ASSERT_EQ(hub->OpenFile(), path) << test::shownBoxes();
    QWidget* hud1 = select(QStringLiteral("frmHud1"));
    auto* form = qobject_cast<StatementForm*>(hud1);
    ASSERT_NE(form, nullptr);
    int pages = 0;
    test::ModalRecorder shower([&](QObject* w) {
        auto* window = qobject_cast<frmPrintDisplay*>(w);
        ASSERT_TRUE(window);
        window->show();
        QApplication::processEvents();
        pages = window->Vp()->PageCount();
        window->menus()->find(QStringLiteral("mnuPdf"))->action()->trigger();
        window->close();
    });
    RunMenuCommand(form, form->menus()->find(QStringLiteral("mnuFilePrint")));
    modSystemFolders::ClearSpecialFolderOverrides();
    EXPECT_EQ(shower.shown, QStringList{QStringLiteral("frmPrintDisplay")});
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    const std::vector<test::PdfPageInfo> info = test::pdfPages(desk.path() + QStringLiteral("/hud1-full.pdf"));
    ASSERT_EQ(info.size(), 3u);
    // Legal, legal and letter, in points.
    EXPECT_NEAR(info[0].height, 1008, 0.01);
    EXPECT_NEAR(info[1].height, 1008, 0.01);
    EXPECT_NEAR(info[2].height, 792, 0.01);
    for (const test::PdfPageInfo& p : info) EXPECT_NEAR(p.width, 612, 0.01);
}

}  // namespace
}  // namespace brindle::ledra
