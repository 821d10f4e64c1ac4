// The markup commands that print field values, fixed lines, fonts,
// alignment, strike-outs, the firm details and drawn check boxes, run by the
// interpreter on a real print document; what they print is read back from
// the document's display list.
#include "tests/host/markup/MarkupDoubles.h"

#include "host/print/MarkupCommands.h"
#include "host/markup/Calibration.h"
#include "host/markup/CommandTable.h"
#include "host/markup/Interpreter.h"
#include "host/markup/MarkupPage.h"
#include "host/markup/NewLine.h"
#include "host/markup/RunState.h"
#include "host/markup/SimpleMarkupHost.h"
#include "platform/printdoc/PrintValues.h"
#include "platform/ui/UiServices.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRectF>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace brindle::markup {
namespace {

using printdoc::LineItem;
using printdoc::RectItem;
using printdoc::TextRun;
using test::PrintWindowDouble;

// A print window with a page text and nothing else.
class BareWindowDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* RichTextBox1 READ box)
public:
    // The text box is a member handed out by address, so the pointer from box() is valid as long
    // as this window. The window offers no controls collection and no form box, which is how other
    // tests reach the path where a command misses a part of its window and the page ends. Because
    // Q_OBJECT stands in a .cpp file, the .moc include at the bottom is needed for it to link.
    BareWindowDouble() { setObjectName(QStringLiteral("frmBarePrint")); }
    QObject* box() { return &rich; }
    test::TextBoxDouble rich;
};

// Each test runs on its own host, document and window. The usual path is: put field values into
// the host, start a job, run a page text with print(), then read back what landed in the document
// through items(), runs() or run(), and what was shown to the user through host.boxes().
class MarkupCommands : public ::testing::Test {
protected:
    // Starts a job before any test body, so a test that prints once needs no StartDoc of its own.
    // Derived fixtures that override this must call it first, because the commands, the job and
    // the print control are set up here.
    void SetUp() override {
        plugMarkupCommands();
        doc.StartDoc();
        host.setPrintControl(&doc);
        // No empty lines at the page top: the first run is the page's own.
        host.settings().insert(QStringLiteral("preferences/pagetopoffset"), QStringLiteral("0"));
    }
    // Puts the text into the window's text box and runs it as an unnamed page. It starts no job: a
    // second call goes on in the same document, which some tests rely on and others avoid by
    // calling StartDoc() or freshDoc() first. A null window means the fixture's own. The casts
    // give null for another window type, whose text is then left as it is.
    void print(const QString& text, QObject* on = nullptr) {
        QObject* w = on ? on : &window;
        if (auto* pw = qobject_cast<PrintWindowDouble*>(w)) pw->rich.text = text;
        if (auto* bw = qobject_cast<BareWindowDouble*>(w)) bw->rich.text = text;
        QString name;
        printPage(host, w, name);
    }
    // Collects the display items of one type, in the order they were drawn. Pages count from 0,
    // and a page that does not exist gives an empty list rather than a failure. The items are
    // copies, so a list taken from one job stays valid after the next StartDoc().
    template <typename T>
    std::vector<T> items(int page = 0) const {
        std::vector<T> out;
        const auto& pages = doc.document().pages;
        if (page >= static_cast<int>(pages.size())) return out;
        for (const auto& item : pages[static_cast<std::size_t>(page)].items)
            if (const auto* i = std::get_if<T>(&item)) out.push_back(*i);
        return out;
    }
    std::vector<TextRun> runs(int page = 0) const { return items<TextRun>(page); }
    // The run of that text on the first page; fails the test when none.
    TextRun run(const QString& text) const {
        // The first match wins, so a text that is printed twice gives its earlier run. This is why
        // loops start a new job for each case. A miss is recorded without stopping the test: the
        // caller goes on with a default run, and its own checks will usually fail as well.
        for (const TextRun& r : runs())
            if (r.text == text) return r;
        ADD_FAILURE() << "no run " << text.toStdString() << " in " << test::runsOn(doc, 0).join('|').toStdString();
        return {};
    }
    // A new job on a control whose font and spacing are back to the start.
    void freshDoc() {
        // Resets the job, the font name, size and styles, and the line spacing, and nothing else
        // by its own hand. A test that depends on margins, indents, columns or alignment sets them
        // itself after this call, as the column test does with setColumns(1).
        doc.StartDoc();
        doc.setFontName(QStringLiteral("Arial"));
        doc.setFontSize(10);
        doc.setFontBold(false);
        doc.setFontItalic(false);
        doc.setFontUnderline(false);
        doc.setLineSpacing(100);
    }
    // Tells whether a page ended on an error: that message carries the [GTP] mark. It looks at the
    // boxes collected so far, not just those of the last print, so a loop that expects an error in
    // one case must call host.clearBoxes() before the next. The message about the firm details has
    // no such mark and is not found here.
    bool hasGtpBox() const {
        for (const auto& b : host.boxes())
            if (b.prompt.contains(QLatin1String("[GTP]"))) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the host goes last, after the document whose
    // address it holds. Tests that hand it a local print control give it this document back before
    // they end.
    SimpleMarkupHost host;
    PrintDocument doc;
    PrintWindowDouble window;
};

// The value decides the font together with the field: an amount in txtBalanceDue prints in fixed
// pitch at 10 points, words in the same field print in the page's face at 8. "none" in
// txtAddlDeposit is treated as words too, while a name in txtBuyer keeps the fixed pitch although
// it is no number. The value is bold in each case, and the font after it is the page's again.
TEST_F(MarkupCommands, UnderlineValueFontDependsOnFieldAndNumber) {
    struct Case {
        QString field, value, family;
        double size;
    } cases[] = {
        {"txtBalanceDue", "1,250.00", "Liberation Mono", 10},
        {"txtBalanceDue", "see addendum", "Liberation Sans", 8},
        {"txtAddlDeposit", "none", "Liberation Sans", 8},
        {"txtBuyer", "Jane Roe", "Liberation Mono", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        host.setValue("frmA", c.field, c.value);
        doc.StartDoc();
        print("Due ^u^frmA.." + c.field + "^after");
        const TextRun value = run(c.value);
        EXPECT_EQ(value.font.family, c.family);
        EXPECT_EQ(value.font.size, c.size);
        EXPECT_TRUE(value.font.bold);
        // The blank's underscores start where the value began, in the page's font.
        const TextRun after = run("after");
        // The command goes back to where it started, so "after" begins on the value's first
        // character and not behind its last.
        EXPECT_DOUBLE_EQ(after.pos.x(), value.pos.x());
        EXPECT_EQ(after.font.family, "Liberation Sans");
        EXPECT_EQ(after.font.size, 10.0);
        EXPECT_FALSE(after.font.bold);
        EXPECT_FALSE(hasGtpBox());
    }
    // The host logs each field it is asked for as form, two dots, field. The log runs on over the
    // cases, so the first entry belongs to the first case.
    EXPECT_EQ(host.valuesRead().first(), "frmA..txtBalanceDue");
}

// The document is already bold when the page starts. The value prints bold either way; the setting
// decides what follows it. With it off the command leaves bold switched off and "tail" prints
// regular, with it on "tail" stays bold. The value is looked up with its blanks, so trimming it
// would fail the lookup.
TEST_F(MarkupCommands, BoldValuesOffEndTheBoldStretch) {
    host.setValue("frmA", "txtBuyer", " Jane ");
    for (const bool boldIt : {false, true}) {
        host.setBoldIt(boldIt);
        doc.StartDoc();
        doc.setFontBold(true);
        print("^u^frmA..txtBuyer^tail");
        EXPECT_TRUE(run(" Jane ").font.bold) << boldIt;  // untrimmed
        EXPECT_EQ(run("tail").font.bold, boldIt) << boldIt;
    }
}

// "ds" sets a field width that the later "dt" pads to. With a width of 12, the 8 characters of
// 12345678 get 4 blanks in front and the 3 of -0- get 9. A value that is not taken as a number
// gets one blank and prints at 8 points, so N/A becomes a blank and N/A, and an empty field just
// the blank.
TEST_F(MarkupCommands, RightAlignedNumbersPadToTheFieldWidth) {
    struct Case {
        QString value, printed;
        double size;
    } cases[] = {
        {"12345678", "    12345678", 10},
        {"-0-", "         -0-", 10},
        {"N/A", " N/A", 8},
        {"", " ", 8},
        // Wider than the field: unpadded, and the page goes on.
        {"123456789012345", "123456789012345", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        host.setValue("frmA", "txtAmt", c.value);
        doc.StartDoc();
        print("^ds^12^^dt^frmA..txtAmt^rest");
        // (A lone blank leaves no run on the page.)
        if (!c.printed.trimmed().isEmpty()) {
            EXPECT_EQ(run(c.printed).font.size, c.size);
        }
        // "rest" as the last run shows that the page went on after the field, also in the case
        // that leaves no run of its own.
        EXPECT_EQ(test::runsOn(doc, 0).last(), "rest");
        EXPECT_FALSE(hasGtpBox());
    }
}

// The width is refused when "ds" runs, not later when a field would use it: the page stops there
// with its message, and the text behind the command is not printed.
TEST_F(MarkupCommands, FieldWidthThatIsNoNumberEndsThePage) {
    print("^ds^wide^after");
    EXPECT_TRUE(hasGtpBox());
    EXPECT_FALSE(test::runsOn(doc, 0).contains("after"));
}

// Three commands that leave the position where it was, so the next text prints over theirs. The
// first looks its argument up as a field, the second prints the argument as written, and "p"
// prints nothing at all.
TEST_F(MarkupCommands, TextsPrintedInTheFontInForceAndOverprinted) {
    host.setValue("frmA", "txtName", "Roe");
    struct Case {
        QString text, printed;
    } cases[] = {
        {"^BaseFontReturn^frmA..txtName^Over", "Roe"},
        {"^FixedTextBaseFontReturn^As is^Over", "As is"},
        {"^p^anything^Over", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        doc.StartDoc();
        // Set after StartDoc() and different from the usual 10 points, so the check below tells
        // the size in force from a size the command might bring along.
        doc.setFontSize(12);
        print(c.text);
        // The next text starts where the command stood.
        const TextRun over = run("Over");
        EXPECT_DOUBLE_EQ(over.pos.x(), doc.MarginLeft().toDouble());
        if (c.printed.isEmpty()) {
            EXPECT_EQ(test::runsOn(doc, 0), QStringList{"Over"});
            continue;
        }
        const TextRun printed = run(c.printed);
        EXPECT_DOUBLE_EQ(printed.pos.x(), over.pos.x());
        EXPECT_DOUBLE_EQ(printed.pos.y(), over.pos.y());
        EXPECT_EQ(printed.font.family, "Liberation Sans");
        EXPECT_EQ(printed.font.size, 12.0);
        EXPECT_FALSE(printed.font.bold);
    }
}

// A paragraph that changes face and size as it goes and wraps: a value in
// a face of its own that goes back to where its command stood, but is
// longer than the rest of its line, then words in a larger size. Every
// wrapped line stands below the line before it: the page text behind the
// value goes on below the value's last line, not over the lines it took,
// on the same sheet or on the next one it ran onto ("tnr" stays behind its
// value anyway).
TEST_F(MarkupCommands, AValueThatWrapsLeavesThePageTextBelowIt) {
    // Both names end in the same double surname, and the second one closes the value. Finding that
    // surname twice among the printed runs therefore shows that the value was printed to its very
    // end.
    const QString names = QStringLiteral(
        "Christopher Jonathan Vanderbilt-Montgomery and Anastasia Seraphina Vanderbilt-Montgomery, "
        "Bartholomew Maximilian Featherstonehaugh-Worthington III and Genevieve Alexandra Featherstonehaugh-Worthington");
    host.setValue("frmA", "txtName", names);
    // The Y of the bottom margin. The case that starts 300 twips above it has room for little more
    // than its first line, so it must run onto a second sheet, while the cases that start at 2000
    // stay on one.
    const double bottom = doc.PageHeight() - doc.MarginBottom().toDouble();
    const struct Case {
        const char* command;
        double top;  // where the paragraph starts
    } cases[] = {
        {"BaseFontReturn", 2000},
        {"tnrU", 2000},
        {"u", 2000},
        {"FixedTextBaseFontReturn", 2000},
        {"tnrU", bottom - 300},  // its last lines on the next sheet
        {"tnr", 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SCOPED_TRACE(c.top);
        freshDoc();
        // "FixedTextBaseFontReturn" prints its argument as it stands, so it gets the names
        // themselves. The other commands get the field that holds the same names, and the
        // paragraph reads alike in each case.
        const QString argument =
            QLatin1String(c.command) == QLatin1String("FixedTextBaseFontReturn") ? names : QStringLiteral("frmA..txtName");
        // The order of the arg() calls matters, because each call fills the lowest markers still
        // open. The starting height goes in first as %1; the second call then fills %2 with the
        // command and %3 with its argument in one step.
        print(QStringLiteral("^GoToY^%1^^TimesNewRoman^^Parties: ^BaseFont^^^%2^%3^ then ^f^16^larger words in a "
                             "bigger size that wrap over the line's end and go on^t^^ small again and wrapping on, "
                             "and on, and on, and on to the end of the line and past it\r\nNext^FontName^Courier New^ line")
                  .arg(c.top)
                  .arg(QLatin1String(c.command), argument));
        const int sheet = static_cast<int>(doc.document().pages.size()) - 1;
        EXPECT_EQ(sheet, c.top > 2000 ? 1 : 0);
        // Every word of the value printed, on the sheet the page text ends on
        // or before it.
        QStringList printed;
        for (int n = 0; n <= sheet; ++n) printed << test::runsOn(doc, n);
        // Runs are joined with blanks and simplified because the value is cut into several runs
        // where it wraps, possibly on two sheets.
        EXPECT_EQ(printed.join(u' ').simplified().count(QLatin1String("Featherstonehaugh-Worthington")), 2);
        double valueBottom = 0;
        const TextRun* next = nullptr;
        // Kept as a named list because `next` points into it. runs() returns a copy, so a pointer
        // into a temporary would be dangling by the time it is checked.
        const std::vector<TextRun> last = runs(sheet);
        // Takes the lowest bottom edge of the runs that come before "Next" in drawing order. The
        // runs of the final line are left out, since they are what is compared with that edge.
        for (const TextRun& r : last) {
            if (r.text == QLatin1String("Next")) next = &r;
            else if (!next && r.text != QLatin1String(" line")) valueBottom = std::max(valueBottom, r.pos.y() + r.height);
        }
        ASSERT_NE(next, nullptr) << test::runsOn(doc, sheet).join('|').toStdString();
        // The line break after the paragraph must land below everything the value took, even when
        // the value reached further down than the page text behind it. The 0.01 allows for
        // rounding in the sum of position and height.
        EXPECT_GE(next->pos.y(), valueBottom - 0.01);
        EXPECT_EQ(next->pos.x(), doc.MarginLeft().toDouble());
        // No two texts of a sheet stand over one another.
        for (int n = 0; n <= sheet; ++n) {
            const std::vector<TextRun> all = runs(n);
            for (std::size_t i = 0; i < all.size(); ++i)
                for (std::size_t j = i + 1; j < all.size(); ++j) {
                    // The first rectangle is shrunk by half a twip on each side before the
                    // comparison, so neighbours on a line that share an edge, or differ by a
                    // rounding error, do not count as overlapping.
                    const QRectF a(all[i].pos, QSizeF(all[i].width, all[i].height));
                    const QRectF b(all[j].pos, QSizeF(all[j].width, all[j].height));
                    EXPECT_FALSE(a.adjusted(0.5, 0.5, -0.5, -0.5).intersects(b))
                        << "sheet " << n + 1 << ": " << all[i].text.toStdString() << " over " << all[j].text.toStdString();
                }
        }
    }
}

// "wi" names the form once and "tf" then needs the bare field name: txtLegal is read from
// frmGroupA. Unlike the overprinting commands this one leaves the position at the end of its text,
// with one twip allowed for rounding, and the page's own face comes back.
TEST_F(MarkupCommands, TextFieldLeavesThePositionBehindItsText) {
    host.setValue("frmGroupA", "txtLegal", "Lot 4");
    print("^wi^frmGroupA^^tf^txtLegal^next");
    const TextRun value = run("Lot 4");
    EXPECT_EQ(value.font.family, "Liberation Mono");
    EXPECT_GT(run("next").pos.x(), value.pos.x() + value.width - 1);
    EXPECT_EQ(run("next").font.family, "Liberation Sans");
}

// The mark is whatever follows the two dots, here X. It is printed when a loan field holds the
// single letter P in either case, blanks around it ignored; "Paid" is not enough. For a package
// nothing is printed even if the field holds P.
TEST_F(MarkupCommands, PaidMarkWhenALoanFieldHoldsP) {
    struct Case {
        QString value;
        bool package;
        bool printed;
    } cases[] = {{"p", false, true}, {" P ", false, true}, {"Paid", false, false}, {"P", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        host.setValue("frmLoan", "txtDiscount", c.value);
        host.setFarBarFar(c.package);
        doc.StartDoc();
        const int readBefore = host.valuesRead().size();
        print("^pr^frmLoan..X^");
        EXPECT_EQ(test::runsOn(doc, 0).contains("X"), c.printed);
        // The log grows over the cases, hence the difference. Outside a package four fields are
        // read whether or not one of them matches; in a package none is read, so the decision
        // falls before any lookup.
        EXPECT_EQ(host.valuesRead().size() - readBefore, c.package ? 0 : 4);
    }
}

TEST_F(MarkupCommands, PersonalPropertyLinesAndTheirReprints) {
    host.setValue("frmGroupA", "txtPersonalProperty", QString(300, u'a'));
    // Room for an 88-character line in the fixed-pitch font.
    doc.setMarginLeft(100);
    doc.setMarginRight(100);
    print("^pp^1^|^cd^2^|^pp^4^|^cr^3^");
    EXPECT_EQ(test::runsOn(doc, 0), (QStringList{QString(78, u'a'), "|", QString(88, u'a'), "|", QString(88, u'a'),
                                                 "|", QString(88, u'a')}));
}

// Just the second legal line holds a value. An argument that is no line number does not end the
// page: "x" prints the same line as "2".
TEST_F(MarkupCommands, LegalLinesPrintTheirField) {
    host.setValue("frmGroupA", "txtLegalLine2", "Block 7");
    print("^tl^2^/^tl^x^");
    EXPECT_EQ(test::runsOn(doc, 0), (QStringList{"Block 7", "/", "Block 7"}));
    EXPECT_EQ(run("Block 7").font.family, "Liberation Mono");
}

// Lines of an entry too long for their rules even at the smallest size:
// what one line cannot hold goes on on the next, and the last line prints
// whatever is left, so no word of the entry is left off the page.
TEST_F(MarkupCommands, AnEntryTooLongForItsRulesLeavesNoWordOff) {
    // Builds 24 different words, 8 for each of the three fields. Eight words of 10 characters with
    // their blanks make 87 characters, against a rule of 30 underscores, so the entry cannot fit
    // its line by shrinking alone.
    QStringList words;
    for (int line = 1; line <= 3; ++line) {
        QStringList ofLine;
        for (int w = 0; w < 8; ++w) ofLine << QStringLiteral("w%1x%2abcdef").arg(line).arg(w);
        host.setValue("frmGroupA", "txtLegalLine" + QString::number(line), ofLine.join(u' '));
        words << ofLine;
    }
    const QString rule = "^undl^" + QString(30, u'_') + "^";
    print("^tl^1^" + rule + "\r\n^tl^2^" + rule + "\r\n^tl^3^" + rule + "\r\nafter");
    QStringList printed;
    // One run may hold several words, so the runs are cut at blanks before the search. Inside this
    // loop the name `run` is the loop variable and hides the fixture's method.
    for (const QString& run : test::runsOn(doc, 0)) printed << run.split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words) EXPECT_TRUE(printed.contains(word)) << word.toStdString();
}

// "kb" remembers where the block begins and "ke" strikes it out when its field holds 1. Three
// lines are drawn in this order: along the top, along the bottom, then the diagonal that joins
// them. The left end is moved in by 330 twips on a front page and 262 on a back page; a package
// page starts at the margin itself, whatever side is loaded.
TEST_F(MarkupCommands, StruckBlockFromItsBeginToItsEnd) {
    struct Case {
        QString loaded;
        bool package;
        double left;
    } cases[] = {{"front", false, 330}, {"back", false, 262}, {"front", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded.toStdString());
        host.setValue("frmA", "chkStrike", "1");
        host.setLoadedPage(c.loaded);
        host.setFarBarFar(c.package);
        doc.StartDoc();
        print("^kb^^First line\r\nSecond line^ke^frmA..chkStrike^");
        const auto lines = items<LineItem>();
        ASSERT_EQ(lines.size(), 3u);
        const double marginLeft = doc.MarginLeft().toDouble();
        EXPECT_DOUBLE_EQ(lines[0].from.x(), marginLeft + c.left);
        EXPECT_DOUBLE_EQ(lines[0].to.x(), doc.PageWidth() - doc.MarginRight().toDouble());
        EXPECT_EQ(lines[0].pen.width, 25);
        EXPECT_LT(lines[0].from.y(), lines[1].from.y());
        // The diagonal runs from the lower left to the upper right.
        EXPECT_EQ(lines[2].from, lines[1].from);
        EXPECT_EQ(lines[2].to, lines[0].to);
        // The pen of 25 belongs to the strike-out and is set back to 0, so later drawing does not
        // inherit it.
        EXPECT_EQ(doc.PenWidth().toDouble(), 0);
    }
}

// The field counts as ticked when it holds exactly 1. "True" is a tick for the line spacing
// options elsewhere on a page, but not here.
TEST_F(MarkupCommands, BlockEndDrawsNothingUnticked) {
    for (const QString v : {"0", "", "True"}) {
        host.setValue("frmA", "chkStrike", v);
        doc.StartDoc();
        print("^kb^^Line^ke^frmA..chkStrike^");
        EXPECT_TRUE(items<LineItem>().empty());
    }
}

// The beginning of a block is not carried onto another page. The "ke" on the second sheet finds no
// "kb" of its own and draws nothing, even though its field is ticked, and this is no error.
TEST_F(MarkupCommands, BlockEndWithoutItsBeginOnThePageDrawsNothing) {
    host.setValue("frmA", "chkStrike", "1");
    print("^kb^^Line");
    doc.NewPage();
    print("Next page^ke^frmA..chkStrike^");
    EXPECT_TRUE(items<LineItem>(1).empty());
    EXPECT_FALSE(hasGtpBox());
}

// A damaged page: one letter repeated for 40,000 characters in a font as
// wide as the line would start a sheet for every letter. One line of text
// wraps into no more than 2,000 lines; the page ends there with the message.
TEST_F(MarkupCommands, ALineWrappingPastAllBoundsEndsThePage) {
    print("^f^573^" + QString(40000, u'W') + "^b^s^never");
    EXPECT_TRUE(hasGtpBox());
    ASSERT_FALSE(host.boxes().isEmpty());
    EXPECT_TRUE(host.boxes().last().prompt.contains("a line of text would wrap into more than 2000 lines"))
        << host.boxes().last().prompt.toStdString();
    // At most 2,000 lines, each on a sheet of its own, plus the sheet the job started with. The
    // lower bound shows that the text really did spread over sheets before it was cut.
    EXPECT_LE(doc.PageCount(), 2001);
    EXPECT_GE(doc.PageCount(), 1000);
    for (const TextRun& r : runs(doc.PageCount() - 1)) EXPECT_NE(r.text, "never");
    // Those sheets hold room for what they draw (and the first for a whole
    // statement page, 512 items), not a full page's room each.
    std::size_t room = 0, drawn = 0;
    for (const auto& page : doc.document().pages) {
        room += page.items.capacity();
        drawn += page.items.size();
    }
    // A vector that grows by doubling may hold room for up to twice its items, which is where the
    // factor 2 comes from; the 512 are the first page's allowance. Giving each of the thousand or
    // more sheets that same allowance would exceed the bound by far.
    EXPECT_LE(room, 512 + 2 * drawn);
}

// The document is asked for Arial, Times New Roman or Courier New, but the display list names the
// family used to print them: Liberation Sans, Serif or Mono. An unknown name leaves the font alone
// and is no error, so "still here" prints in the page's face.
TEST_F(MarkupCommands, UnknownFontKeepsTheFontAndThePageGoesOn) {
    print("^FontName^NoSuchFont^still here^FontName^Times New Roman^roman");
    EXPECT_EQ(run("still here").font.family, "Liberation Sans");
    EXPECT_EQ(run("roman").font.family, "Liberation Serif");
    EXPECT_FALSE(hasGtpBox());
}

// "TimesNewRoman" switches the page's face until "BaseFont" switches it back. "tnr" and "tnrU" use
// that serif face for their field alone, so "c" prints in the base face again. They differ in
// where they leave the position: behind the field, or at its start.
TEST_F(MarkupCommands, FontCommandsAndFieldTexts) {
    host.setValue("frmA", "txtName", "Roe");
    print("^TimesNewRoman^^a^BaseFont^^b^tnr^frmA..txtName^c^tnrU^frmA..txtName^Over");
    EXPECT_EQ(run("a").font.family, "Liberation Serif");
    EXPECT_EQ(run("b").font.family, "Liberation Sans");
    EXPECT_EQ(run("c").font.family, "Liberation Sans");
    const auto all = runs();
    // A fatal check, because the lines below index from the end of the list; with fewer than two
    // runs that index would wrap around.
    ASSERT_GE(all.size(), 2u);
    // "tnrU": the next text starts on the field's first character.
    EXPECT_EQ(all.back().text, "Over");
    EXPECT_DOUBLE_EQ(all.back().pos.x(), all[all.size() - 2].pos.x());
    EXPECT_EQ(all[all.size() - 2].font.family, "Liberation Serif");
}

// With an empty argument "r" just moves to the right margin and sets the alignment to 10. With a
// text the position ends at the margin less the width of that text, which is where the text began.
TEST_F(MarkupCommands, FlushRightTextLeavesTheStartOfThatText) {
    double x = -1;
    // ScopedCommand puts a command of this name in place while the object lives. The lambda writes
    // into a local, so x has to be declared first; it starts at -1, which no position here can
    // match, so a probe that did not run is noticed.
    ScopedCommand probe(QStringLiteral("n"), [&x](MarkupPage& p) { x = p.document.CurrentX().toDouble(); });
    print("^r^^^n^^");
    EXPECT_DOUBLE_EQ(x, doc.PageWidth() - doc.MarginRight().toDouble());
    EXPECT_EQ(doc.TextAlign().toInt(), 10);
    print("^r^Page 1^^n^^");
    EXPECT_NEAR(x, doc.PageWidth() - doc.MarginRight().toDouble() - doc.TextWidth("Page 1"), 0.01);
}

TEST_F(MarkupCommands, AlignmentCodes) {
    struct Case {
        QString text;
        int align;
    } cases[] = {{"^Justify^s^", 10}, {"^Justify^e^", 3}, {"^c^s^", 4}, {"^c^e^", 10},
                 {"^h^s^", 5},        {"^h^e^", 10},      {"^c^x^", 3}};
    for (const Case& c : cases) {
        // Each case starts from 3, so the last one, whose argument is neither s nor e, shows by
        // the unchanged value that it was ignored.
        doc.setTextAlign(3);
        print(c.text);
        EXPECT_EQ(doc.TextAlign().toInt(), c.align) << c.text.toStdString();
    }
}

// The page break marker is found in either case. Two markers side by side make a sheet without
// text, so "one" and "three" stand on the first and third of three sheets. The line spacing set
// before the command is still in force after it.
TEST_F(MarkupCommands, TextBlockBreaksSheetsAtEveryMarker) {
    host.setValue("frmA", "txtAddl", "one<<pb>><<PB>>three");
    doc.setLineSpacing(150);
    print("^tb^frmA..txtAddl^", nullptr);
    EXPECT_EQ(doc.document().pages.size(), 3u);
    EXPECT_EQ(test::runsOn(doc, 0), QStringList{"one"});
    EXPECT_TRUE(test::runsOn(doc, 1).isEmpty());
    EXPECT_EQ(test::runsOn(doc, 2), QStringList{"three"});
    // The page counted itself and the two sheets it started.
    EXPECT_EQ(host.numberOfPages(), 3);
    EXPECT_EQ(doc.LineSpacing().toDouble(), 150);

    // On a named page those sheets are no run-over: no recalibration, no box.
    doc.StartDoc();
    // The count adds up from one page to the next, so it goes back to 0 here. The text goes into
    // the window by hand because print() passes an empty page name, and this part needs a named
    // page with a file date.
    host.setNumberOfPages(0);
    host.setPageFileDate(QStringLiteral("chkRider"), QStringLiteral("01/02/2024 03:04:05"));
    window.rich.text = QStringLiteral("^tb^frmA..txtAddl^");
    QString name = QStringLiteral("chkRider");
    printPage(host, &window, name);
    EXPECT_EQ(doc.document().pages.size(), 3u);
    EXPECT_EQ(host.numberOfPages(), 3);
    EXPECT_TRUE(host.boxes().isEmpty());
    // A page that overflows stores a level under a key made from its name. Looking for the name in
    // any case, over the whole settings map, catches such an entry however the key is built.
    for (auto it = host.settings().cbegin(); it != host.settings().cend(); ++it)
        EXPECT_FALSE(it.key().contains(QLatin1String("chkrider"), Qt::CaseInsensitive)) << it.key().toStdString();
}

// "cn" hands over the caption and "cs" prints it, struck out when the field reads as a number like
// 1 or 1.00; empty and abc count as not struck. The first "cs" has no caption yet and prints
// nothing, so "-" leads the list. The caption stays for later uses on the page, and the next case
// shows it does not reach the next page.
TEST_F(MarkupCommands, StrikeOutCaptionReadsTheFieldAsANumber) {
    struct Case {
        QString value;
        bool struck;
    } cases[] = {{"", false}, {"abc", false}, {"0", false}, {"1", true}, {"1.00", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        host.setValue("frmA", "chkX", c.value);
        doc.StartDoc();
        print("^cs^frmA..chkX^-^cn^Seller pays^^cs^frmA..chkX^+^cs^frmA..chkX^");
        const auto all = runs();
        ASSERT_EQ(test::runsOn(doc, 0), (QStringList{"-", "Seller pays", "+", "Seller pays"}));
        EXPECT_EQ(all[1].font.strikeout, c.struck);
        EXPECT_EQ(all[3].font.strikeout, c.struck);
        EXPECT_FALSE(all[2].font.strikeout);
        EXPECT_FALSE(hasGtpBox());
    }
}

// "so" strikes out just the field it prints, so "a" is plain. "xo" with s switches strike-out on
// for the page text from there on.
TEST_F(MarkupCommands, StrikeThroughStretches) {
    host.setValue("frmA", "txtName", "Roe");
    print("^so^frmA..txtName^a^xo^s^b");
    EXPECT_TRUE(run("Roe").font.strikeout);
    EXPECT_FALSE(run("a").font.strikeout);
    EXPECT_TRUE(run("b").font.strikeout);
}

// "brokername" adds the association behind a slash when the far setting is on. "addr2" is a short
// name for the key address2. The names are compared with their case: "BrokerName" is refused with
// a box of its own, and nothing is printed.
TEST_F(MarkupCommands, FirmDetails) {
    host.settings().insert("userdetails/brokername", "Palm Realty");
    host.settings().insert("userdetails/associationname", "Gulf Board");
    host.settings().insert("userdetails/address2", "Suite 4");
    struct Case {
        QString argument;
        bool showFar;
        QStringList printed;
    } cases[] = {
        {"brokername", false, {"Palm Realty"}},
        {"brokername", true, {"Palm Realty / Gulf Board"}},
        {"addr2", true, {"Suite 4"}},
        {"BrokerName", true, {}},
    };
    for (const Case& c : cases) {
        host.setShowFar(c.showFar);
        host.clearBoxes();
        doc.StartDoc();
        print("^ui^" + c.argument + "^");
        EXPECT_EQ(test::runsOn(doc, 0), c.printed) << c.argument.toStdString();
        EXPECT_EQ(host.boxes().size(), c.printed.isEmpty() ? 1 : 0);
    }
    // The boxes are cleared for each case, so what is left after the loop is the one box of the
    // last case.
    EXPECT_EQ(host.boxes().first().prompt,
              "A printing error occurred (ui-regno). Try again. If that does not help, please reinstall this software.");
    // The far setting is still on from the last case. An empty association leaves out the slash as
    // well, so no " / " trails behind the name.
    host.settings().insert("userdetails/associationname", "");
    doc.StartDoc();
    print("^ui^brokername^");
    EXPECT_EQ(test::runsOn(doc, 0), QStringList{"Palm Realty"});
}

// The real "hg" is replaced by one that just sets the page's flag, so no logo files are needed.
// The argument is refused on account of its case, so nothing is printed that could move the
// position. What is left is the shift of 400 twips to the left, made before the argument is
// judged.
TEST_F(MarkupCommands, FirmDetailsMoveLeftBesideASecondLogo) {
    double x = 0;
    ScopedCommand hg(QStringLiteral("hg"), [](MarkupPage& p) { p.state.doubleLogo = true; });
    ScopedCommand probe(QStringLiteral("n"), [&x](MarkupPage& p) { x = p.document.CurrentX().toDouble(); });
    print("^hg^^^ui^BrokerName^^n^^");
    const double start = doc.MarginLeft().toDouble();
    EXPECT_DOUBLE_EQ(x, start - 400);
    EXPECT_EQ(host.boxes().size(), 1);
}

// The check boxes.
class CheckBoxes : public MarkupCommands {
protected:
    // The position "n" found after the commands of `text`.
    double xAfter(const QString& text) {
        // Starts its own job, so the items read after the call belong to this text alone. Some
        // callers ignore the result and use it just for that. The probe ends with the method,
        // which frees the name "n" for the next one.
        double x = 0;
        ScopedCommand probe(QStringLiteral("n"), [&x](MarkupPage& p) { x = p.document.CurrentX().toDouble(); });
        doc.StartDoc();
        print(text + "^n^^");
        return x;
    }
};

// The mark needs exactly 1: not True, and not 1 with a blank in front. The box, its two shadow
// lines and the step of 130 to the right are the same with and without a mark, so the text behind
// a box lines up either way.
TEST_F(CheckBoxes, OnlyOneMarks) {
    struct Case {
        QString value;
        bool marked;
    } cases[] = {{"1", true}, {"True", false}, {" 1", false}, {"", false}};
    for (const Case& c : cases) {
        host.setValue("frmA", "chkA", c.value);
        const double start = doc.MarginLeft().toDouble();
        EXPECT_DOUBLE_EQ(xAfter("^x^frmA..chkA^"), start + 130);
        EXPECT_EQ(test::runsOn(doc, 0).contains("x"), c.marked) << c.value.toStdString();
        const auto rects = items<RectItem>();
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].rect.width(), 123);
        EXPECT_EQ(rects[0].pen.width, 6);
        const auto lines = items<LineItem>();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].pen.width, 16);
        EXPECT_EQ(doc.PenWidth().toDouble(), 0);
    }
}

// The probe stands just in front of the box command and records its starting point, from which the
// whole drawing is measured.
TEST_F(CheckBoxes, ShadowedBoxStandsOnTheBaseline) {
    host.setValue("frmA", "chkA", "");
    QPointF at;
    ScopedCommand start(QStringLiteral("n"), [&at](MarkupPage& p) {
        at = {p.document.CurrentX().toDouble(), p.document.CurrentY().toDouble()};
    });
    doc.setFontSize(12);
    print("Box: ^n^^^x^frmA..chkA^");
    // The baseline of a 12-point line lies 240 twips below its top.
    const double x = at.x(), b = at.y() + 240;
    const auto rects = items<RectItem>();
    ASSERT_EQ(rects.size(), 1u);
    // The square is 123 twips wide and stands on the baseline. Its shadow is two lines set off
    // from it: one 10 to the right of the right edge, 123 + 10 = 133, reaching 113 up, and one 6
    // below the bottom edge, running from 25 to 138.
    EXPECT_EQ(rects[0].rect, QRectF(QPointF(x, b - 123), QPointF(x + 123, b)));
    const auto lines = items<LineItem>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, QPointF(x + 133, b));
    EXPECT_EQ(lines[0].to, QPointF(x + 133, b - 113));
    EXPECT_EQ(lines[1].from, QPointF(x + 25, b + 6));
    EXPECT_EQ(lines[1].to, QPointF(x + 138, b + 6));
    EXPECT_EQ(lines[1].pen.width, 16);
    EXPECT_FALSE(rects[0].brush.filled());
}

// The mark begins at the box's left edge, in bold fixed pitch. On a page with a small font it
// stands higher: at 7.12 points the shift is 34 × 8 / 7.12, about 38.2 twips, compared with the
// 10-point page. Both jobs start at the same height, so the two positions can be subtracted.
TEST_F(CheckBoxes, MarkSitsInsideTheBoxAtTheCommandPosition) {
    host.setValue("frmA", "chkA", "1");
    xAfter("^x^frmA..chkA^");
    const TextRun mark = run("x");
    EXPECT_DOUBLE_EQ(mark.pos.x(), items<RectItem>()[0].rect.left());
    EXPECT_TRUE(mark.font.bold);
    EXPECT_EQ(mark.font.family, "Liberation Mono");
    const double atTen = mark.pos.y();
    doc.StartDoc();
    doc.setFontSize(7.12);
    print("^x^frmA..chkA^");
    EXPECT_NEAR(atTen - run("x").pos.y(), 34 * 8 / 7.12, 0.01);
    EXPECT_DOUBLE_EQ(doc.FontSize().toDouble(), 7.12);
}

// On a form whose name ends in PF the command neither draws nor moves, because the form is filled
// in over a picture. The ending is compared with its case, so "pf" draws as usual. A field name of
// blanks draws nothing either but still moves on by 130, keeping the space of the box.
TEST_F(CheckBoxes, PictureFillFormsAndBlankArguments) {
    host.setValue("frmA", "chkA", "1");
    const double start = doc.MarginLeft().toDouble();
    host.setActiveFormName("frmSalesPF");
    EXPECT_DOUBLE_EQ(xAfter("^x^frmA..chkA^"), start);
    EXPECT_TRUE(items<RectItem>().empty());
    host.setActiveFormName("frmSalespf");
    xAfter("^x^frmA..chkA^");
    EXPECT_EQ(items<RectItem>().size(), 1u);
    host.setActiveFormName({});
    EXPECT_DOUBLE_EQ(xAfter("^x^frmA..  ^"), start + 130);
    EXPECT_TRUE(items<RectItem>().empty());
}

// Each command runs twice, without and with a mark, and the two boxes are compared. The mark's
// width is read from its own run, since it is bold fixed pitch, while the step back uses the width
// of an x in the page's font; the two widths differ, and the differences checked below rest on
// that.
TEST_F(CheckBoxes, OtherPlacements) {
    const double start = doc.MarginLeft().toDouble();
    for (const QString command : {"x2", "xold"}) {
        SCOPED_TRACE(command.toStdString());
        host.setValue("frmA", "chkA", "");
        EXPECT_DOUBLE_EQ(xAfter("^" + command + "^frmA..chkA^"), start + 130);
        const QRectF plain = items<RectItem>().at(0).rect;
        host.setValue("frmA", "chkA", "1");
        const double end = xAfter("^" + command + "^frmA..chkA^");
        const QRectF marked = items<RectItem>().at(0).rect;
        // The bold fixed-pitch mark moves the position by its width; both
        // commands then step back by an "x" of the page's font and 15.
        const double mark = run("x").width;
        const double pageX = doc.TextWidth("x");
        if (command == "x2") {
            EXPECT_DOUBLE_EQ(end, start + 130);
            // Without a mark the box lies one mark width further left and
            // 15 twips lower.
            EXPECT_NEAR(marked.left() - plain.left(), mark, 0.01);
            EXPECT_NEAR(plain.bottom() - marked.bottom(), 15, 0.01);
        } else {
            // The end and the box follow the moved-back start.
            EXPECT_NEAR(end, start + mark - pageX - 15 + 130, 0.01);
            EXPECT_NEAR(marked.left() - plain.left(), mark - pageX - 15, 0.01);
            EXPECT_NEAR(marked.bottom(), plain.bottom(), 0.01);
        }
        EXPECT_EQ(doc.FontName(), "Arial");
        EXPECT_EQ(doc.PenWidth().toDouble(), 0);
    }
}

// The argument names a control by form and field. The two are joined without the dots to
// "frmAchk7", which the window's collection turns into index 12, and the value is then read from
// chkVarious12. The mark therefore appears although no value was stored under chk7.
TEST_F(CheckBoxes, VariantArrayBoxThroughTheWindowsCollection) {
    window.controlsCollection.knownKey = "frmAchk7";
    window.controlsCollection.index = 12;
    host.setValue("frmA", "chkVarious12", "1");
    xAfter("^SADFASDF^frmA..chk7^");
    EXPECT_EQ(window.controlsCollection.keys.last(), "frmAchk7");
    EXPECT_TRUE(test::runsOn(doc, 0).contains("x"));
    EXPECT_EQ(items<RectItem>().size(), 1u);
    EXPECT_FALSE(hasGtpBox());

    // A window without a controls collection cannot resolve the key, and the page ends with the
    // message. The check just above found none so far, so the box found at the end belongs to this
    // print.
    BareWindowDouble bare;
    bare.rich.text = "^SADFASDF^frmA..chk7^";
    QString name;
    printPage(host, &bare, name);
    EXPECT_TRUE(hasGtpBox());
}


// ---- Font style, font size and line spacing ----

TEST_F(MarkupCommands, StyleSwitchesTakeOnlyLowerCaseSAndE) {
    // A switch that gets any other argument leaves the style as it was: S does not turn bold on,
    // and E does not turn it off again. "un" and "uo" are a pair without arguments, one for each
    // direction.
    struct Case {
        QString markup;
        bool bold, italic, underline;
    } cases[] = {
        {"^b^s^X", true, false, false},
        {"^b^S^X", false, false, false},
        {"^b^^X", false, false, false},
        // The argument is what follows "..".
        {"^b^frmA..s^X", true, false, false},
        {"^b^s^^b^E^X", true, false, false},
        {"^b^s^^b^e^X", false, false, false},
        {"^i^s^X", false, true, false},
        {"^i^s^^i^e^X", false, false, false},
        {"^un^^X", false, false, true},
        {"^un^^^uo^^X", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        // The switches work on the document's own font, so a style left on by one case would spill
        // into the next without this reset.
        freshDoc();
        print(c.markup);
        const TextRun x = run("X");
        EXPECT_EQ(x.font.bold, c.bold);
        EXPECT_EQ(x.font.italic, c.italic);
        EXPECT_EQ(x.font.underline, c.underline);
    }
}

// There are two places to come back to. Commands that change the size first save the one they
// found, and "t" returns to it; "sf" keeps a mark of its own for "rf". In the last case "f", "u"
// and "f" save sizes after the mark was set at 14, and "rf" still returns to 14.
TEST_F(MarkupCommands, FontSizesComeBackFromTheSavedSizeAndTheMark) {
    host.setValue("frmA", "txtBuyer", "Jane");
    struct Case {
        QString markup;
        double size;
    } cases[] = {
        {"^f^14^X", 14},
        {"^f^12.5^X", 12.5},
        // "t" returns to the size before the first "f" of a pair...
        {"^f^14^^t^^X", 10},
        // ... and to the one the first "f" set when a second follows.
        {"^f^14^^f^18^^t^^X", 14},
        // A field printed in its own font saves the size it found.
        {"^f^14^^u^frmA..txtBuyer^^t^^X", 14},
        // Nothing saved a size in this run yet.
        {"^t^^X", 10},
        {"^rf^^X", 10},
        {"^f^14^^sf^^^f^8^^u^frmA..txtBuyer^^f^9^^rf^^X", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        // The saved size lives in the host's run state, not in the document, so a new job does not
        // clear it. Without this line "t" in the cases that saved nothing would find a size from
        // an earlier case.
        host.runState() = RunState{};
        freshDoc();
        print(c.markup);
        EXPECT_EQ(run("X").font.size, c.size);
        EXPECT_FALSE(hasGtpBox());
    }
}

// The first page saves 10 when "f" goes to 14, and marks 14 with "sf". On the second page the mark
// is gone, so "rf" leaves the 20 set in between, while "t" still finds the saved 10.
TEST_F(MarkupCommands, SavedFontSizeOutlivesThePageAndTheMarkDoesNot) {
    print("^f^14^^sf^");
    doc.setFontSize(20);
    print("^rf^^A^t^^B");
    EXPECT_EQ(run("A").font.size, 20);
    EXPECT_EQ(run("B").font.size, 10);
}

// The page's calibration level and base spacing as a command finds them.
struct SpacingSeen {
    // Both start at -1, a value neither takes on a page, so a probe that was not reached shows up
    // in the checks.
    int level = -1;
    double base = -1;
};

// Stores level 2 for one page under a key made from its name, the output device and the file's
// date. The page must be printed with the same three for the level to be found; an unnamed page
// runs at level 0.
TEST_F(MarkupCommands, LineSpacingTakesTheCalibrationLevelOff) {
    const QString date = QStringLiteral("01/02/2024 03:04:05");
    host.saveSetting(calibrationSection(), QStringLiteral("MainAppVersion"), QStringLiteral("29011"));
    host.setPageFileDate(QStringLiteral("chkLevelTwo"), date);
    host.saveSetting(calibrationSection(), pageKey(QStringLiteral("chkLevelTwo"), doc.Device(), date),
                     QStringLiteral("2"));
    // Spacing is the number asked for less the level: 100 at level 2 gives 98.
    // "LineSpacingReduction" replaces the level and takes it off what is in force, so 98 becomes
    // 95 at level 3, and a following "ls" of 100 counts from the new level and gives 97. A level
    // of 2.5 becomes 2.
    struct Case {
        QString markup;
        bool levelTwo;
        double spacing;
        int level;
    } cases[] = {
        {"^ls^150^", false, 150, 0},
        {"^ls^100^", true, 98, 2},
        // Blanks inside the number are ignored; fractions stay.
        {"^ls^14 5.5^", false, 145.5, 0},
        {"^LineSpacingReduction^3^", true, 95, 3},
        {"^LineSpacingReduction^3^^ls^100^", true, 97, 3},
        {"^LineSpacingReduction^2.5^^ls^100^", false, 98, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        SpacingSeen seen;
        ScopedCommand probe(QStringLiteral("n"), [&seen](MarkupPage& p) {
            seen.level = p.state.level;
            seen.base = p.state.baseLineSpacing;
        });
        freshDoc();
        window.rich.text = c.markup + "^n^^";
        QString name = c.levelTwo ? QStringLiteral("chkLevelTwo") : QString();
        printPage(host, &window, name);
        EXPECT_DOUBLE_EQ(doc.LineSpacing().toDouble(), c.spacing);
        // The level in force after the commands. It is checked apart from the spacing, because
        // later commands on the page count from it.
        EXPECT_EQ(seen.level, c.level);
        // "ls" sets the base spacing; "LineSpacingReduction" leaves it.
        EXPECT_DOUBLE_EQ(seen.base, c.markup.contains("^ls^") ? c.spacing : 100 - (c.levelTwo ? 2 : 0));
        EXPECT_FALSE(hasGtpBox());
    }

    // A page that runs over stores the level that replaced its own, plus one.
    ScopedCommand overflow(QStringLiteral("n"), [](MarkupPage& p) { p.document.NewPage(); });
    // The stored level is 2 and the page replaces it with 3 before the probe forces a new sheet.
    // The 4 found afterwards is therefore 3 + 1; counting from the stored level would give 3.
    host.setExe(true);
    host.setNumberOfPages(0);
    freshDoc();
    window.rich.text = "^LineSpacingReduction^3^^n^^";
    QString name = QStringLiteral("chkLevelTwo");
    printPage(host, &window, name);
    EXPECT_EQ(host.getSetting(calibrationSection(), pageKey(name, doc.Device(), date), {}), "4");
}

// ---- Positions and margins ----

class MarkupPositions : public MarkupCommands {
protected:
    // Prints the markup; each "^n^^" in it records CurrentX and CurrentY.
    std::vector<QPointF> points(const QString& markup) {
        // A command is written as caret, name, caret, argument, caret, so one without an argument
        // ends in two carets, and three in a row mean that the next command starts right there.
        // Each "n" adds one point, so a text can be sampled at several places. A page that ends on
        // an error fails the check here.
        std::vector<QPointF> seen;
        ScopedCommand probe(QStringLiteral("n"), [&seen](MarkupPage& p) {
            seen.emplace_back(p.document.CurrentX().toDouble(), p.document.CurrentY().toDouble());
        });
        freshDoc();
        host.clearBoxes();
        print(markup);
        EXPECT_FALSE(hasGtpBox()) << markup.toStdString();
        return seen;
    }
    QPointF point(const QString& markup) {
        // The last recorded point. (-1, -1) stands for a text whose probe was not reached.
        const auto seen = points(markup);
        return seen.empty() ? QPointF(-1, -1) : seen.back();
    }
};

// A plain number counts twips, and a measure is converted at 1440 twips to the inch: 3 inches are
// 4320. The positions are absolute, the pushes are relative to the current Y, and the margins take
// both notations.
TEST_F(MarkupPositions, MovesTakeNumbersAndMeasures) {
    EXPECT_EQ(point("^GoToX^3 in^^GoToY^2000^^n^^"), QPointF(4320, 2000));
    EXPECT_EQ(point("^GoToY^2000^^PushDown^240^^n^^").y(), 2240);
    EXPECT_EQ(point("^GoToY^2000^^PushUp^240^^n^^").y(), 1760);
    // A negative distance moves the other way.
    EXPECT_EQ(point("^GoToY^2000^^PushUp^-240^^n^^").y(), 2240);
    points("^ml^1 in^^mr^2000^");
    EXPECT_EQ(doc.MarginLeft().toDouble(), 1440);
    EXPECT_EQ(doc.MarginRight().toDouble(), 2000);
}

// "s" marks the current Y. "e" goes to the mark and leaves the Y it came from in its place, so a
// second "e" goes back: marked at 1000 and called at 3000, it lands on 1000 and then on 3000. "yp"
// and "y2" keep separate marks.
TEST_F(MarkupPositions, BookmarksSwapWithTheCurrentY) {
    // The second "e" goes back down to where the first was given.
    auto seen = points("^GoToY^1000^^yp^s^^GoToY^3000^^yp^e^^n^^^yp^e^^n^^");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].y(), 1000);
    EXPECT_EQ(seen[1].y(), 3000);
    // The two pairs are independent.
    seen = points("^GoToY^1000^^yp^s^^GoToY^2000^^y2^s^^GoToY^5000^^yp^e^^n^^^y2^e^^n^^");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].y(), 1000);
    EXPECT_EQ(seen[1].y(), 2000);
    // Nothing marked on this page: 0; other arguments do nothing.
    EXPECT_EQ(point("^GoToY^3000^^yp^e^^n^^").y(), 0);
    EXPECT_EQ(point("^GoToY^3000^^y2^e^^n^^").y(), 0);
    EXPECT_EQ(point("^GoToY^3000^^yp^S^^GoToY^100^^yp^E^^n^^").y(), 100);
}

// One stored point serves all of these commands. The second print restores (0, 0) although the
// first one stored a point, so the store starts empty with each page.
TEST_F(MarkupPositions, StoredPositionIsSharedByStoreRestoreAndBlanks) {
    EXPECT_EQ(point("^GoToX^2000^^GoToY^3000^^StorePos^^^GoToX^100^^GoToY^100^^RestorePos^^^n^^"),
              QPointF(2000, 3000));
    EXPECT_EQ(point("^GoToX^2000^^GoToY^3000^^RestorePos^^^n^^"), QPointF(0, 0));
    // "gb 1" stores what "RestorePos" comes back to.
    EXPECT_EQ(point("^GoToX^2000^^GoToY^3000^^gb^1^^GoToX^100^^GoToY^100^^RestorePos^^^n^^"), QPointF(2000, 3000));
    // "gb 3" takes the X alone.
    EXPECT_EQ(point("^GoToX^2000^^GoToY^1000^^StorePos^^^GoToY^3000^^GoToX^100^^gb^3^^n^^"), QPointF(2000, 3000));
}

// Positions are compared with the start of a text line, the left margin plus the left indent. The
// widths are measured right after freshDoc(), in the same font the markup will run in.
TEST_F(MarkupPositions, BlankCommandsSwapAlongTheLine) {
    freshDoc();
    const double lineStart = doc.MarginLeft().toDouble() + doc.IndentLeft().toDouble();
    const double blanks = doc.TextWidth(QStringLiteral("   "));
    // Back to the blank's start, then on to its end.
    auto seen = points("^GoToY^2000^^GoToX^2000^^gb^1^^GoToX^4000^^gb^2^^n^^^gb^2^^n^^");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], QPointF(2000, 2000));
    EXPECT_EQ(seen[1], QPointF(4000, 2000));
    // "$" leaves three blanks' room before storing the X it left.
    seen = points("^GoToY^2000^^GoToX^2000^^gb^1^^GoToX^4000^^gb^$^^n^^^gb^3^^n^^");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(seen[0].x(), 2000 + blanks);
    EXPECT_EQ(seen[1].x(), 4000);
    // Once the text wrapped, "gb 2" goes to the line start.
    const QString longText = QStringLiteral("word ").repeated(60);
    // Sixty words do not fit on one line, so the text ends on a lower one. The stored X belongs to
    // the first line, and "gb 2" goes to the start of the current line instead.
    seen = points("^GoToX^3000^^gb^1^" + longText + "^gb^2^^n^^");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].x(), lineStart);
    EXPECT_EQ(point("^GoToX^5000^^gb^^^n^^").x(), lineStart);
    // Other arguments change nothing.
    EXPECT_EQ(point("^GoToX^2000^^gb^1^^GoToX^4000^^gb^x^^n^^").x(), 4000);
}

// Refusals for different reasons: words where a number is needed, a lone minus sign, a measure
// where a plain number is needed, a spacing of 0, and a level beyond 16 bits. In each case the
// message ends with the name of the command, which is what leads to the faulty place in a page
// text.
TEST_F(MarkupCommands, RefusedArgumentsEndThePageNamingTheCommand) {
    const QString commands[][2] = {
        {"GoToX", "abc"}, {"GoToY", "abc"}, {"ml", "abc"}, {"mr", "-"},
        // A distance must be a plain number.
        {"PushDown", "abc"}, {"PushUp", "3 in"},
        {"f", "big"}, {"ls", "0"}, {"LineSpacingReduction", "40000"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c[0].toStdString());
        host.clearBoxes();
        freshDoc();
        print("before^" + c[0] + "^" + c[1] + "^after");
        // Fatal, because the next line takes the last box of the list and there must be one.
        ASSERT_FALSE(host.boxes().isEmpty());
        EXPECT_TRUE(host.boxes().last().prompt.endsWith(" Function: " + c[0])) << host.boxes().last().prompt.toStdString();
        EXPECT_FALSE(test::runsOn(doc, 0).contains("after"));
    }
}


// ---- Field font, option spacing, paragraph format, moves and drawn marks ----

TEST_F(MarkupCommands, FieldFontOnAndOff) {
    // Sets the face that "fc" switches to. "fc" prints bold in it and keeps whether bold was on
    // before, but just when BoldIt is on; the probe reads what was kept. "bf" returns to the
    // page's face with bold off, even though the page text was bold before "fc".
    host.setMyCourier(QStringLiteral("Courier New"));
    bool savedBold = false;
    ScopedCommand probe(QStringLiteral("n"), [&savedBold](MarkupPage& p) { savedBold = p.state.savedBold; });
    for (const bool boldIt : {true, false}) {
        SCOPED_TRACE(boldIt);
        host.setBoldIt(boldIt);
        freshDoc();
        // Bold before "fc" is what it keeps; with BoldIt off it keeps nothing.
        print("^b^s^^fc^^X^n^^^bf^^Y");
        EXPECT_EQ(run("X").font.family, "Liberation Mono");
        EXPECT_TRUE(run("X").font.bold);
        EXPECT_EQ(savedBold, boldIt);
        EXPECT_EQ(run("Y").font.family, "Liberation Sans");
        EXPECT_FALSE(run("Y").font.bold);
    }
}

// The last character of the option's name picks the factor: 1 for one and a half, 2 for double,
// anything else single. The factor is applied to 100 less the level, so option 1 at level 2 gives
// 1.5 × 98 = 147 and at level 3 gives 145.5. The cases that must change nothing first set 120,
// which tells them from single spacing.
TEST_F(MarkupCommands, OptionSpacingFromTheTickedOption) {
    struct Case {
        QString field, value, levelCommand;
        double base;
    } cases[] = {
        {"optSpacing1", "True", "^LineSpacingReduction^2^", 147},
        {"optSpacing2", "True", "", 200},
        {"optSpacing0", "True", "^LineSpacingReduction^2^", 98},
        {"optSpacing1", "True", "^LineSpacingReduction^3^", 145.5},
        // Any other last character is single spacing.
        {"optSpacingX", "True", "", 100},
        // An option that is not ticked, or not exactly "True", changes nothing.
        {"optSpacing2", "False", "^ls^120^", 120},
        {"optSpacing2", "", "^ls^120^", 120},
        {"optSpacing2", "true", "^ls^120^", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.field + "=" + c.value).toStdString());
        host.setValue("frmA", c.field, c.value);
        double base = -1;
        ScopedCommand probe(QStringLiteral("n"), [&base](MarkupPage& p) { base = p.state.baseLineSpacing; });
        freshDoc();
        print(c.levelCommand + "^UserLineSpacing^frmA.." + c.field + "^^n^^");
        EXPECT_DOUBLE_EQ(base, c.base);
        EXPECT_FALSE(hasGtpBox());
    }
}

// The values are kept by the document and converted when read: 0.5in is 720 twips and 1 in is
// 1440, with or without a blank before the unit. "Paragraph" prints its argument as text. A word
// in place of the number ends the page for each command in the second list.
TEST_F(MarkupCommands, ParagraphSettingsGoToTheDocumentAsWritten) {
    freshDoc();
    print("^IndentFirst^0.5in^^SpaceBefore^120^^SpaceAfter^1 in^^Columns^2^^Paragraph^One paragraph.^");
    EXPECT_EQ(printdoc::toLength(doc.IndentFirst()), 720.0);
    EXPECT_EQ(printdoc::toLength(doc.SpaceBefore()), 120.0);
    EXPECT_EQ(printdoc::toLength(doc.SpaceAfter()), 1440.0);
    EXPECT_EQ(printdoc::toNumber(doc.Columns()), 2.0);
    EXPECT_TRUE(test::runsOn(doc, 0).join(' ').contains("One paragraph."));
    EXPECT_FALSE(hasGtpBox());
    for (const char* command : {"IndentFirst", "SpaceBefore", "SpaceAfter", "TabSet", "Columns"}) {
        SCOPED_TRACE(command);
        host.clearBoxes();
        freshDoc();
        print(QStringLiteral("^%1^wide^after").arg(QLatin1String(command)));
        ASSERT_TRUE(hasGtpBox());
        EXPECT_TRUE(host.boxes().last().prompt.endsWith(" Function: " + QLatin1String(command)));
    }
}

// "Tab" has two meanings: with a number it moves X by that much, 2000 + 720 = 2720, and prints
// nothing; without one it prints a real tab character, which follows the stop set 2880 from the
// margin.
TEST_F(MarkupCommands, TabsMovesAndBlanks) {
    freshDoc();
    const double margin = doc.MarginLeft().toDouble();
    print("^TabSet^2880^^Tab^^X");
    // An empty argument prints a tab character, to the document's stop.
    EXPECT_DOUBLE_EQ(run("X").pos.x(), margin + 2880);
    freshDoc();
    print("^GoToX^2000^^Tab^720^X");
    EXPECT_DOUBLE_EQ(run("X").pos.x(), 2720);
    EXPECT_EQ(test::runsOn(doc, 0), QStringList{"X"});
    freshDoc();
    print("^GoToX^2000^^MoveX^-500^X");
    EXPECT_DOUBLE_EQ(run("X").pos.x(), 1500);
    std::vector<double> ys;
    ScopedCommand probe(QStringLiteral("n"), [&ys](MarkupPage& p) { ys.push_back(p.document.CurrentY().toDouble()); });
    freshDoc();
    // The second call gets no number and leaves Y at 2000 - 240 = 1760. Unlike "GoToY", which ends
    // the page on such an argument, "MoveY" lets it pass.
    print("^GoToY^2000^^MoveY^-240^^n^^^MoveY^abc^^n^^");
    EXPECT_EQ(ys, (std::vector<double>{1760, 1760}));
    freshDoc();
    print("^GoToX^2000^^chkVarious^frmA..chk1^X");
    // The command leaves room as wide as eight blanks in the page's font.
    EXPECT_DOUBLE_EQ(run("X").pos.x(), 2000 + doc.TextWidth(QStringLiteral("        ")));
}

TEST_F(MarkupCommands, DrawnBoxCircleAndUnderscoreLine) {
    freshDoc();
    // Width, height and pen in fixed columns.
    print("^GoToX^2000^^GoToY^3000^^bx^1440  360   15^");
    auto boxes = items<RectItem>();
    ASSERT_EQ(boxes.size(), 1u);
    // Used throughout the drawing tests: a line's baseline lies 20 twips per point below its top,
    // so at 10 points and Y 3000 it is at 3200. The box hangs from the baseline downwards.
    const double baseline = 3000 + 10 * 20;
    EXPECT_EQ(boxes[0].rect, QRectF(2000, baseline, 1440, 360));
    EXPECT_EQ(boxes[0].pen.width, 15);
    EXPECT_FALSE(boxes[0].brush.filled());

    freshDoc();
    // The argument is the radius, and the current point itself is the centre, not the baseline:
    // 2000 ± 200 across and 3000 ± 200 down. A line halves the circle at the height of its centre,
    // and the pen stays at 25 afterwards.
    print("^GoToX^2000^^GoToY^3000^^InitialsCircle^200^");
    const auto circles = items<printdoc::EllipseItem>();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].rect, QRectF(1800, 2800, 400, 400));
    const auto lines = items<LineItem>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, QPointF(1800, 3000));
    EXPECT_EQ(lines[0].to, QPointF(2200, 3000));
    EXPECT_EQ(doc.PenWidth().toDouble(), 25);

    // A run of underscores is a 15-twip line 10 below the baseline; the
    // text goes on at the line's end, on the command's line.
    freshDoc();
    // Measured before printing, in the font the underscores will have, because the drawn line must
    // take exactly the room the characters would have taken.
    const double width = doc.TextWidth(QStringLiteral("________"));
    print("^GoToX^2000^^GoToY^3000^________end");
    const auto rules = items<LineItem>();
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].from, QPointF(2000, baseline + 10));
    EXPECT_DOUBLE_EQ(rules[0].to.x(), 2000 + width);
    EXPECT_EQ(rules[0].pen.width, 15);
    EXPECT_DOUBLE_EQ(run("end").pos.x(), 2000 + width);
    EXPECT_EQ(doc.PenWidth().toDouble(), 0);
    EXPECT_FALSE(test::runsOn(doc, 0).join("").contains("_"));
    // Past the right margin the underscores print as text.
    freshDoc();
    // Starts the run half its own width before the right margin, so its other half would stick
    // out.
    const double tooFar = doc.PageWidth() - doc.MarginRight().toDouble() - width / 2;
    print(QStringLiteral("^GoToX^%1^________").arg(tooFar));
    EXPECT_TRUE(items<LineItem>().empty());
    EXPECT_TRUE(test::runsOn(doc, 0).join("").contains("________"));
}


// ---- The Marbury signature block and the probes ----

TEST_F(MarkupCommands, EscrowSignatureOnlyInTheMarburyEdition) {
    // The argument is printed as it stands; it is no field reference, as the empty log of values
    // read shows. "txtBalanceDue" is therefore treated as words in an amount field: 8 points and
    // bold even with BoldIt off. Other arguments print at 10 points in fixed pitch, bold when
    // BoldIt is on.
    host.setMyCourier(QStringLiteral("Courier New"));
    struct Case {
        QString argument, family;
        double size;
        bool boldIt, bold;
    } cases[] = {
        {"1,250.00", "Liberation Mono", 10, true, true},
        {"Escrow Agent", "Liberation Mono", 10, true, true},
        // The field's own name is printed, small and bold, as words there are.
        {"txtBalanceDue", "Liberation Sans", 8, false, true},
        {"Escrow Agent", "Liberation Mono", 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        host.setBoldIt(c.boldIt);
        // Each case first runs with the edition switched off: the command then prints nothing and
        // X stands at 2000 as if it were not there.
        host.setMarburyEdition(false);
        freshDoc();
        print("^GoToX^2000^^MarburyEscrowSignature^" + c.argument + "^X");
        EXPECT_EQ(test::runsOn(doc, 0), QStringList{"X"});
        EXPECT_EQ(run("X").pos.x(), 2000);
        host.setMarburyEdition(true);
        freshDoc();
        print("^GoToX^2000^^MarburyEscrowSignature^" + c.argument + "^X");
        const TextRun signature = run(c.argument);
        EXPECT_EQ(signature.font.family, c.family);
        EXPECT_EQ(signature.font.size, c.size);
        EXPECT_EQ(signature.font.bold, c.bold);
        // The page goes on at the command position, in the font it had.
        const TextRun x = run("X");
        EXPECT_EQ(x.pos, signature.pos);
        EXPECT_EQ(x.font.family, "Liberation Sans");
        EXPECT_EQ(x.font.size, 10);
        EXPECT_FALSE(x.font.bold);
        EXPECT_TRUE(host.valuesRead().isEmpty());
    }
}

// Three commands but two boxes: "MsgBox" ignores its argument and shows the current Y,
// "PageHeight" shows the height of the page, and "MsgBoxCurY" shows nothing. The page text goes on
// after them.
TEST_F(MarkupCommands, ProbesShowTheirValueAndHoldThePage) {
    freshDoc();
    print("^GoToY^2345^^MsgBox^ignored^^PageHeight^^^MsgBoxCurY^^after");
    ASSERT_EQ(host.boxes().size(), 2);
    EXPECT_EQ(host.boxes()[0].prompt, "2345");
    EXPECT_EQ(host.boxes()[1].prompt, QString::number(doc.PageHeight()));
    EXPECT_EQ(host.boxes()[1].style, vbOKOnly);
    EXPECT_TRUE(test::runsOn(doc, 0).contains("after"));
}


// ---- Page positions, indents, line breaks and sheets ----

TEST_F(MarkupPositions, PagePositionsAndIndents) {
    // "n" is itself one of the commands tested here, so the probe takes the place of "StorePos"
    // instead. "n" moves up by 3 twips, or by 6 on a back page. "SetCurrentY" reads the leading
    // digits and takes 0 when there are none. "a" adds 330 on a front page, hence 430 for 100.
    struct Case {
        QString loaded, markup;
        double x, y;  // -1: not checked
        bool fromMargin = false;  // x counts from MarginLeft
    } cases[] = {
        {"", "^GoToY^1000^^n^^^StorePos^^", -1, 997},
        {"back", "^GoToY^1000^^n^^^StorePos^^", -1, 994},
        {"", "^StartPrintingY^^^StorePos^^", -1, 200},
        {"", "^SetCurrentY^abc^^StorePos^^", -1, 0},
        {"", "^SetCurrentY^1250xyz^^StorePos^^", -1, 1250},
        {"", "^GoToX^5000^^NormalTextStartY^30^^StorePos^^", 0, 1000, true},
        {"front", "^a^100^^StorePos^^", 430, -1},
        {"", "^a^100^^StorePos^^", 100, -1},
        {"", "^ai^300^^StorePos^^", 300, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.loaded + " " + c.markup).toStdString());
        host.setLoadedPage(c.loaded);
        double x = -1, y = -1;
        ScopedCommand probe(QStringLiteral("StorePos"), [&x, &y](MarkupPage& p) {
            x = p.document.CurrentX().toDouble();
            y = p.document.CurrentY().toDouble();
        });
        doc.StartDoc();
        host.clearBoxes();
        print(c.markup);
        EXPECT_FALSE(hasGtpBox());
        if (c.x >= 0) {
            EXPECT_DOUBLE_EQ(x, c.x + (c.fromMargin ? doc.MarginLeft().toDouble() : 0));
        }
        if (c.y >= 0) {
            EXPECT_DOUBLE_EQ(y, c.y);
        }
    }
}

// "l" with a number keeps the indent it finds and sets half the number: 460 gives 230. "l" with e
// goes back to the kept one. It is kept in the host's run state, so the page that ends the list
// may be another than the one that began it; with nothing kept yet the 500 set by "li" stay.
TEST_F(MarkupPositions, ListIndentKeepsTheIndentForTheRun) {
    doc.StartDoc();
    doc.setIndentLeft(0);
    // Before any "l" kept one, "l e" does nothing.
    print("^li^500^^l^e^");
    EXPECT_EQ(doc.IndentLeft().toDouble(), 500);
    doc.setIndentLeft(0);
    print("^l^460^");
    EXPECT_EQ(doc.IndentLeft().toDouble(), 230);
    // The kept indent outlives the page.
    print("^l^e^");
    EXPECT_EQ(doc.IndentLeft().toDouble(), 0);
    EXPECT_EQ(host.runState().savedIndentLeft, "0");
}

// The argument is the width that must still fit. Asking for exactly the room between X and the
// right margin stays on the line; one twip more starts a new line at the left margin.
TEST_F(MarkupPositions, LineBreakUnlessTheRestOfTheLineHasRoom) {
    for (const double extra : {0.0, 1.0}) {
        SCOPED_TRACE(extra);
        doc.StartDoc();
        const double room = doc.PageWidth() - 3000 - doc.MarginRight().toDouble();
        print(QStringLiteral("^GoToY^2000^^GoToX^3000^^nr^%1^X").arg(room + extra));
        const TextRun x = run("X");
        if (extra == 0) {
            EXPECT_EQ(x.pos.x(), 3000);
        } else {
            EXPECT_EQ(x.pos.x(), doc.MarginLeft().toDouble());
            EXPECT_GT(x.pos.y(), 2000);
        }
    }
}

// The page itself counts as one and "np" adds the sheet it starts, which makes 2. In the second
// half the margins take twips or measures, the right indent becomes 2200, and a top margin that is
// no number ends the page.
TEST_F(MarkupCommands, NewPageIsCountedAndProbeShowsCurrentY) {
    freshDoc();
    host.setNumberOfPages(0);
    print("first^np^^second^GoToY^1500^^GetCurrentY^^");
    EXPECT_EQ(host.numberOfPages(), 2);
    EXPECT_EQ(test::runsOn(doc, 1), QStringList{"second"});
    ASSERT_EQ(host.boxes().size(), 1);
    EXPECT_EQ(host.boxes()[0].prompt, "1500");
    freshDoc();
    print("^mt^1 in^^mb^720^^IndentRightWrapForNewLogo^^");
    EXPECT_EQ(printdoc::toLength(doc.MarginTop()), 1440.0);
    EXPECT_EQ(printdoc::toLength(doc.MarginBottom()), 720.0);
    EXPECT_EQ(printdoc::toLength(doc.IndentRight()), 2200.0);
    host.clearBoxes();
    print("^mt^tall^after");
    ASSERT_TRUE(hasGtpBox());
    EXPECT_TRUE(host.boxes().last().prompt.endsWith(" Function: mt"));
}


// ---- Boxes, rules and underlines ----

TEST_F(MarkupCommands, FilledBoxAndRulesOnTheBaseline) {
    // The arguments are cut by column, so the blanks between the numbers are part of the format.
    // "ck" fills its box in black and leaves the position alone, which is why X and the second box
    // both start at 2000. With a height of -150 the box covers the 150 twips above the baseline.
    const double baseline = 3000 + 10 * 20;
    freshDoc();
    print("^GoToX^2000^^GoToY^3000^^ck^150   150^X^ck^150   -150^Y");
    auto boxes = items<RectItem>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rect, QRectF(2000, baseline, 150, 150));
    EXPECT_TRUE(boxes[0].brush.filled());
    EXPECT_EQ(boxes[0].brush.color, 0);
    // A negative height stands above the baseline; the text goes on where
    // the command stood.
    EXPECT_EQ(boxes[1].rect.bottom(), baseline);
    EXPECT_EQ(boxes[1].rect.height(), 150);
    EXPECT_EQ(run("X").pos.x(), 2000);

    // "dl": a rule of its length and pen from the current point, which stays.
    freshDoc();
    print("^GoToX^2000^^GoToY^3000^^dl^1440    20^X");
    auto lines = items<LineItem>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, QPointF(2000, baseline));
    EXPECT_EQ(lines[0].to, QPointF(3440, baseline));
    EXPECT_EQ(lines[0].pen.width, 20);
    // "dl" leaves its pen of 20 in force, unlike the underline commands, which set the pen back to
    // 0.
    EXPECT_EQ(doc.PenWidth().toDouble(), 20);
    EXPECT_EQ(run("X").pos.x(), 2000);

    // Beyond 16 bits the page ends.
    host.clearBoxes();
    freshDoc();
    // The page stops at the first of the two bad commands, so the message names "ck" and "dl" is
    // not reached.
    print("^ck^100   99999^^dl^99999    20^after");
    ASSERT_TRUE(hasGtpBox());
    EXPECT_TRUE(host.boxes().last().prompt.endsWith(" Function: ck"));
}

// "de" draws on the baseline with the pen given and leaves that pen set. "ue" draws 10 below it
// with a pen of 15 and puts the pen back to 0, and "DoubleUe" adds a second rule 50 further down.
// Each rule ends at the right margin; a start beyond the margin gives a rule that runs to the
// left.
TEST_F(MarkupCommands, RulesAndUnderlinesToTheRightMargin) {
    freshDoc();
    const double margin = doc.PageWidth() - doc.MarginRight().toDouble();
    const double baseline = 3000 + 10 * 20;
    struct Case {
        QString command;
        double x;
        int rules;
        double pen, penAfter, drop;
    } cases[] = {
        {"^de^25^", 2000, 1, 25, 25, 0},
        {"^ue^^", 2000, 1, 15, 0, 10},
        {"^DoubleUe^^", 2000, 2, 15, 0, 10},
        // From beyond the margin both draw back to it.
        {"^de^25^", margin + 500, 1, 25, 25, 0},
        {"^ue^^", margin + 500, 1, 15, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.command + QString::number(c.x)).toStdString());
        freshDoc();
        print(QStringLiteral("^GoToX^%1^^GoToY^3000^").arg(c.x) + c.command + "X");
        const auto lines = items<LineItem>();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.rules));
        for (int i = 0; i < c.rules; ++i) {
            EXPECT_DOUBLE_EQ(lines[i].from.x(), c.x);
            EXPECT_DOUBLE_EQ(lines[i].to.x(), margin);
            EXPECT_DOUBLE_EQ(lines[i].from.y(), baseline + c.drop + 50 * i);
            EXPECT_EQ(lines[i].pen.width, c.pen);
        }
        EXPECT_EQ(doc.PenWidth().toDouble(), c.penAfter);
        // The text goes on on the command's line.
        if (c.x < margin) {
            EXPECT_DOUBLE_EQ(run("X").pos.y(), 3000);
        }
    }
}

// With a text the underline covers just that text. Without one, 19 underlined blanks are printed
// to write on, and the page goes on behind them.
TEST_F(MarkupCommands, UnderlinedTextOrBlank) {
    freshDoc();
    print("^ul^Seller^X^ul^^Y");
    EXPECT_TRUE(run("Seller").font.underline);
    EXPECT_FALSE(run("X").font.underline);
    const TextRun blank = run(QString(19, u' '));
    EXPECT_TRUE(blank.font.underline);
    EXPECT_DOUBLE_EQ(run("Y").pos.x(), blank.pos.x() + doc.TextWidth(QString(19, u' ')));
}

// The field's text is cut into stretches of underscores and stretches of other characters. In
// "__a___" a rule as wide as two underscores starts at 2000, then comes the "a", then a rule as
// wide as three. The rules lie 10 below the baseline, at 3210 for a line at 3000, and the text
// keeps the width it would have had with the underscores printed.
TEST_F(MarkupCommands, AdditionalTermsDrawTheirUnderscoresAsRules) {
    struct Case {
        QString value;
        QStringList texts;
        QStringList runsRuled;  // the underscore runs, in order
    } cases[] = {
        {"No blanks here", {"No blanks here"}, {}},
        {"Sign here ____", {"Sign here "}, {"____"}},
        {"__a___", {"a"}, {"__", "___"}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        host.setValue("frmA", "txtAddlTerms", c.value);
        freshDoc();
        print("^GoToX^2000^^GoToY^3000^^AddlTermsText^frmA..txtAddlTerms^");
        QStringList texts = test::runsOn(doc, 0);
        // Empty runs carry no text and would upset the comparison with the expected list.
        texts.removeAll(QString());
        EXPECT_EQ(texts, c.texts);
        const auto lines = items<LineItem>();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.runsRuled.size()));
        double x = 2000;
        for (int i = 0; i < c.runsRuled.size(); ++i) {
            // Each rule starts where the text before it ended and is as wide
            // as its underscores.
            if (i == 0 && !c.texts.isEmpty() && c.value.startsWith(c.texts[0])) x += doc.TextWidth(c.texts[0]);
            if (i == 1) x += doc.TextWidth(QStringLiteral("a"));
            EXPECT_DOUBLE_EQ(lines[i].from.x(), x);
            EXPECT_DOUBLE_EQ(lines[i].to.x() - lines[i].from.x(), doc.TextWidth(c.runsRuled[i]));
            EXPECT_DOUBLE_EQ(lines[i].from.y(), 3000 + 10 + 200);
            EXPECT_EQ(lines[i].pen.width, 30);
            x = lines[i].to.x();
        }
        if (c.value == "__a___") {
            EXPECT_DOUBLE_EQ(run("a").pos.x(), lines[0].to.x());
        }
        EXPECT_FALSE(texts.join("").contains("_"));
        EXPECT_EQ(doc.PenWidth().toDouble(), 0);
    }
}

// ---- Page flow, footers, included files and documents ----

TEST_F(MarkupPositions, ConditionalPageKeepsTheBlockTogether) {
    struct Case {
        QString height;
        double left;  // room above the bottom margin before the command
        bool newSheet;
        double moved;
    } cases[] = {
        {"1440", 1000, true, 0}, {"1440", 3000, false, 700}, {"1440", 1800, false, 360},
        {"", 3000, false, 700}, {"", 500, false, 500}, {"abc", 300, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.height + " " + QString::number(c.left)).toStdString());
        freshDoc();
        host.setNumberOfPages(0);
        const double y = doc.PageHeight() - doc.MarginBottom().toDouble() - c.left;
        const auto seen = points(QStringLiteral("^GoToY^%1^^ConditionalPage^%2^^n^^").arg(y).arg(c.height));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(doc.PageCount(), c.newSheet ? 2 : 1);
        // The sheet it starts counts as one started on purpose.
        EXPECT_EQ(host.numberOfPages(), c.newSheet ? 2 : 1);
        if (!c.newSheet) {
            EXPECT_DOUBLE_EQ(seen[0].y(), y + c.moved);
        }
    }
}

// "co" with 2 sets up two columns, and with 10 it goes on in the next one. While there is a next
// column this needs no new sheet and adds nothing to the page count.
TEST_F(MarkupCommands, ColumnsAndNewColumn) {
    freshDoc();
    host.setNumberOfPages(0);
    print("^co^2^left^co^10^right");
    EXPECT_EQ(printdoc::toNumber(doc.Columns()), 2.0);
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_GT(run("right").pos.x(), run("left").pos.x() + 3000);
    EXPECT_EQ(host.numberOfPages(), 1);
    // In the only column a new column is a new sheet, counted.
    freshDoc();
    // freshDoc() does not touch the columns, so the two from the first part are taken back by
    // hand.
    doc.setColumns(1);
    host.setNumberOfPages(0);
    print("one^co^10^two");
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(host.numberOfPages(), 2);
    EXPECT_EQ(test::runsOn(doc, 1), QStringList{"two"});
    EXPECT_FALSE(hasGtpBox());
    for (const char* bad : {"", "two", "3 in"}) {
        SCOPED_TRACE(bad);
        host.clearBoxes();
        freshDoc();
        print(QStringLiteral("^co^%1^after").arg(QLatin1String(bad)));
        ASSERT_TRUE(hasGtpBox());
        EXPECT_TRUE(host.boxes().last().prompt.endsWith(" Function: co"));
    }
}

// An empty argument gives the standard addendum footer and "Cancel" removes the footer. That word
// is compared with its case, so "cancel" becomes the footer's text. The old footer set first shows
// that it is really replaced. The header font takes the face in force at the command.
TEST_F(MarkupCommands, RunningFooterOfAddendumPages) {
    struct Case {
        QString argument, footer;
    } cases[] = {{"", "|Addendum Page %d"}, {"Cancel", ""}, {"cancel", "cancel"}, {"Rider|x|Page %d", "Rider|x|Page %d"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        freshDoc();
        doc.setFooter(QStringLiteral("old"));
        print("^FontName^Times New Roman^^Footer^" + c.argument + "^");
        EXPECT_EQ(doc.Footer(), c.footer);
        EXPECT_EQ(doc.HdrFont(), doc.FontName());
    }
}

// A window holding the print control that prints the addendum footer.
class AddendumWindowDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString AddendumFooter MEMBER footer)
    Q_PROPERTY(int AddendumPageNumber MEMBER number)
public:
    // The window that holds the print control prints the footer itself. The command reaches these
    // members by name through Qt's meta-object system, so the property names and Q_INVOKABLE must
    // stay as they are. The log shows the number plus one, as a page number would be printed.
    Q_INVOKABLE void AddendumFooterPrint() { log << QStringLiteral("%1 #%2").arg(footer).arg(number + 1); }
    QString footer;
    // Starts at 7 so that the 0 expected later can only come from the command.
    int number = 7;
    QStringList log;
};

// The holder is the print control's QObject parent. It is declared first and so destroyed last:
// the control, a local too, has then left its parent already, and the parent does not try to
// delete it.
TEST_F(MarkupCommands, ManualFooterIsTheHoldingWindowsToPrint) {
    AddendumWindowDouble holder;
    PrintDocument held(&holder);
    held.StartDoc();
    host.setPrintControl(&held);
    print("^FooterManual^Addendum to Contract^after");
    EXPECT_EQ(holder.log, QStringList{"Addendum to Contract #1"});
    EXPECT_EQ(holder.number, 0);
    EXPECT_FALSE(hasGtpBox());
    // A control held by nothing that offers the members: the page ends.
    QObject bare;
    PrintDocument plain(&bare);
    plain.StartDoc();
    host.setPrintControl(&plain);
    print("^FooterManual^Addendum^after");
    ASSERT_TRUE(hasGtpBox());
    EXPECT_TRUE(host.boxes().last().prompt.endsWith(" Function: FooterManual"));
    EXPECT_FALSE(test::runsOn(plain, 0).contains("after"));
    // The controls used here are locals and end with the test body, while the host lives on as a
    // member. It gets the fixture's document back so that it is not left with the address of a
    // dead one.
    host.setPrintControl(&doc);
}

class MarkupIncludes : public MarkupCommands {
protected:
    // Includes are looked up in the program folder, which is a temporary one here. It is removed
    // with the fixture, so each test starts without files.
    void SetUp() override {
        MarkupCommands::SetUp();
        ASSERT_TRUE(folder.isValid());
        host.setProgDir(folder.path());
    }
    // Creates the file or replaces its contents. The file is closed when `f` goes out of scope,
    // before any page reads it. A failed open marks the test as failed but leaves just this
    // helper.
    void write(const QString& name, const QByteArray& text) {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Joins the runs of the first sheet without a separator, so a text that was cut into several
    // runs by font changes or includes reads as one. Document and boxes are reset first; what
    // run(), items() and warnings() give afterwards belongs to this markup alone.
    QString printed(const QString& markup) {
        freshDoc();
        host.clearBoxes();
        print(markup);
        return test::runsOn(doc, 0).join("");
    }
    QStringList warnings() const {
        QStringList out;
        for (const auto& b : host.boxes()) out << b.prompt;
        return out;
    }
    QTemporaryDir folder;
};

// The name is given without its ending and found in any case: "terms" opens Terms.txt. The year
// mark is replaced by the current year. The underscores become a line, so they are missing from
// the joined text, and just the blank in front of them remains.
TEST_F(MarkupIncludes, IncludedTextPrintsRightAfterTheCommand) {
    write("Terms.txt", "[terms ^b^s^bold^b^e^ (c) <COPYRIGHTyear> ___]");
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(printed("before ^fi^terms^ after"), "before [terms bold (c) " + year + " ] after");
    EXPECT_TRUE(warnings().isEmpty());
    // Its commands ran and its underscores became a drawn line.
    EXPECT_TRUE(run("bold").font.bold);
    EXPECT_EQ(items<LineItem>().size(), 1u);
    // An included text may include another.
    write("outer.txt", "<^fi^Terms^>");
    EXPECT_EQ(printed("^fi^outer^!"), "<[terms bold (c) " + year + " ]>!");
    EXPECT_TRUE(warnings().isEmpty());
    // The same file twice in a row is no loop.
    EXPECT_EQ(printed("^fi^outer^^fi^outer^").count("[terms"), 2);
    EXPECT_TRUE(warnings().isEmpty());
}

// A file that is already being included is left out where it comes up again, and the text around
// it still prints: "again ", nothing, " and again". For the pair, "ping " is followed by "pong "
// and then by the closing blanks of both files, which makes three blanks before "end".
TEST_F(MarkupIncludes, LoopsDepthAndCountAreCut) {
    write("self.txt", "again ^fi^self^ and again");
    write("ping.txt", "ping ^fi^pong^ ");
    write("pong.txt", "pong ^fi^PING^ ");
    // The page goes on, with one warning naming the file.
    EXPECT_EQ(printed("^fi^self^end"), "again  and againend");
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains("self.txt"));
    EXPECT_EQ(printed("^fi^ping^end"), "ping pong   end");
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains("PING.txt"));
    EXPECT_FALSE(hasGtpBox());

    // Eight files deep are fine, the ninth is left out.
    for (int i = 1; i <= 9; ++i) write(QStringLiteral("n%1.txt").arg(i), QStringLiteral("%1^fi^n%2^").arg(i).arg(i + 1).toLatin1());
    write("n10.txt", "ten");
    EXPECT_EQ(printed("^fi^n1^"), "12345678");
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains("n9.txt"));

    // A page takes a hundred inclusions.
    write("leaf.txt", "x");
    // Three more than the limit: 100 are printed, the last three are left out, and they share one
    // warning.
    const QString many = QStringLiteral("^fi^leaf^").repeated(103);
    EXPECT_EQ(printed(many), QString(100, u'x'));
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains("leaf.txt"));
    // A file left out, or missing, is told once a page; one left out of a
    // loop is included again where it is no loop.
    EXPECT_EQ(printed("^fi^self^|^fi^self^|^fi^missing^^fi^missing^"), "again  and again|again  and again|");
    EXPECT_EQ(warnings().size(), 2);
}

// The file outside the program folder exists and can be read, so "ab" without its contents shows
// that the name was refused, not that there was nothing to open. Temporary folders lie side by
// side, which makes the relative name lead there.
TEST_F(MarkupIncludes, OnlyPlainNamesOfTheProgramFolder) {
    QTemporaryDir outside;
    QFile secret(QDir(outside.path()).filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();
    const QString relative = QStringLiteral("../") + QFileInfo(outside.path()).fileName() + QStringLiteral("/secret");
    for (const QString& name : {relative, outside.path() + "/secret", QStringLiteral("/etc/passwd"),
                                QStringLiteral("..\\x"), QStringLiteral("c:secret"), QStringLiteral("missing")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(printed("a^fi^" + name + "^b"), "ab");
        EXPECT_EQ(printed("a^RTFfile^" + name + ".txt^b"), "ab");
        // printed() clears the boxes, so this is the one warning of the "RTFfile" call. It reads
        // the same for a refused name and for a missing file, and neither ends the page.
        ASSERT_EQ(warnings().size(), 1);
        EXPECT_TRUE(warnings()[0].contains("File Not Found")) << warnings()[0].toStdString();
        EXPECT_FALSE(hasGtpBox());
    }
}

// "RTFfile" takes the name with its ending and prints the contents as plain text. The carets in it
// are not run as commands, so bold is not switched on for what follows.
TEST_F(MarkupIncludes, FilePrintsAsItIs) {
    write("Notes.RTF", "{\\rtf1 ^b^s^ raw}");
    EXPECT_EQ(printed("a^RTFfile^notes.rtf^b"), "a{\\rtf1 ^b^s^ raw}b");
    EXPECT_FALSE(run("b").font.bold);
    EXPECT_TRUE(warnings().isEmpty());
}

// The saved job must be closed with EndDoc() before it is written to the program folder, where
// "LoadDoc" finds it under a fixed name. Loading drops what was printed so far, and so does
// "StartDoc". An overlay on the other hand adds to the sheet, with the text running on through it.
TEST_F(MarkupIncludes, DocumentCallsOfThePageText) {
    // A saved document replaces the one being printed.
    PrintDocument saved;
    saved.StartDoc();
    saved.setText(QStringLiteral("saved page"));
    saved.EndDoc();
    saved.SaveDoc(QDir(folder.path()).filePath("testsavedoc.vpd"));
    freshDoc();
    print("first^LoadDoc^^");
    EXPECT_EQ(test::runsOn(doc, 0), QStringList{"saved page"});
    freshDoc();
    print("first^StartDoc^^second");
    EXPECT_EQ(test::runsOn(doc, 0), QStringList{"second"});
    // An overlay draws on the page being printed.
    freshDoc();
    print("one^StartOverlay^^two^EndOverlay^^three");
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(test::runsOn(doc, 0).join(""), "onetwothree");
}


// ---- Line numbering ----

class MarkupNumbers : public MarkupCommands {
protected:
    // Stands in for the program's own bookkeeping: each line the document starts is recorded with
    // its height and whether it lies in a numbered stretch. Lines started while the numbers
    // themselves are being drawn are skipped, since they would otherwise be recorded as lines of
    // the text.
    void SetUp() override {
        MarkupCommands::SetUp();
        // Lines are recorded as the hub records them for a print window.
        QObject::connect(&doc, &PrintDocument::lineStarted, &doc, [this] {
            if (host.startNum()) return;
            auto line = std::make_shared<NewLine>();
            line->PrintLineNo = host.lineNumberingOn();
            line->CurrentY = doc.CurrentY().toDouble();
            host.newLines()->Add(CollItem(line));
        });
        host.setLineNumbering(true);
        freshDoc();
    }
    // The numbers drawn on a page (7-point runs of digits), in order.
    std::vector<TextRun> numbers(int page = 0) const {
        std::vector<TextRun> out;
        for (const TextRun& r : runs(page))
            if (r.font.size == 7 && !r.text.isEmpty() && r.text.toInt() > 0) out.push_back(r);
        return out;
    }
    static QStringList texts(const std::vector<TextRun>& list) {
        QStringList out;
        for (const TextRun& r : list) out << r.text;
        return out;
    }
};

// The marks around the stretch decide what is numbered: "intro" and "three" are on the page but
// get no number. "StartNum" draws the numbers at the end, hands on 3 as the next one, and puts
// alignment and margins back to what the text had. It also clears the records, leaving one.
TEST_F(MarkupNumbers, NumbersStandBesideTheLinesOfTheStretch) {
    print("intro\r\n^StartLineNumbering^^one\r\ntwo\r\n^EndLineNumbering^^three\r\n^StartNum^^");
    EXPECT_FALSE(hasGtpBox());
    const auto drawn = numbers();
    ASSERT_EQ(texts(drawn), (QStringList{"1", "2"}));
    // Each number 20 below the top of its line, right-aligned in the
    // 300-twip column at the page's edge.
    EXPECT_DOUBLE_EQ(drawn[0].pos.y(), run("one").pos.y() + 20);
    EXPECT_DOUBLE_EQ(drawn[1].pos.y(), run("two").pos.y() + 20);
    EXPECT_NEAR(drawn[0].pos.x() + drawn[0].width, 300, 1);
    EXPECT_EQ(host.startingLineNo(), 3);
    EXPECT_EQ(host.runState().iLineNumber, 3);
    EXPECT_EQ(doc.TextAlign().toInt(), 10);
    EXPECT_EQ(doc.MarginLeft().toDouble(), 1440);
    EXPECT_EQ(doc.MarginRight().toDouble(), 1440);
    EXPECT_FALSE(host.startNum());
    EXPECT_EQ(host.newLines()->Count(), 1);

    // "Number Lines" off: nothing drawn, the records stay, the number and
    // the alignment are still handed on.
    host.setLineNumbering(false);
    host.runState().iLineNumber = 12;
    freshDoc();
    print("^StartLineNumbering^^one\r\ntwo\r\n^StartNum^^");
    EXPECT_TRUE(numbers().empty());
    EXPECT_EQ(host.newLines()->Count(), 3);
    EXPECT_EQ(host.startingLineNo(), 12);
    EXPECT_EQ(doc.TextAlign().toInt(), 10);
}

// Without a recorded line the mark is set 40 above the current line, and the number stands 20
// below the mark: 2000 - 40 + 20 = 1980.
TEST_F(MarkupNumbers, FirstLineAndStartNumbers) {
    // Marked before any line was recorded: just above the command's line.
    print("^GoToY^2000^^StartLineNumbering^^first^StartNum^^");
    ASSERT_EQ(numbers().size(), 1u);
    EXPECT_DOUBLE_EQ(numbers()[0].pos.y(), 2000 - 40 + 20);

    struct Case {
        QString carry;
        QString first;
    } cases[] = {
        {"", "1"},
        {"^SetStartLineNumberPF^^^GetStartLineNumberPF^^", "37"},
        {"^GetStartLineNumberPF^^", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carry.toStdString());
        // Each case starts with 37 as the run's next number. It is used when
        // "SetStartLineNumberPF" and then "GetStartLineNumberPF" stand in front; without the first
        // of them the numbers start at 1, even right after the case that used both.
        host.runState().iLineNumber = 37;
        freshDoc();
        print(c.carry + "^StartLineNumbering^^a\r\nb^StartNum^^");
        ASSERT_FALSE(numbers().empty());
        EXPECT_EQ(numbers()[0].text, c.first);
    }
}

// Both indents are in force when the numbers are drawn and would push them off the edge column.
// The numbers still end at 300, and afterwards the text has its indents of 2200 and 200 again.
TEST_F(MarkupNumbers, TheTextsIndentsStayOutOfTheNumberColumn) {
    print("^IndentRightWrapForNewLogo^^^IndentFirst^200^^StartLineNumbering^^a\r\nb^StartNum^^");
    ASSERT_EQ(texts(numbers()), (QStringList{"1", "2"}));
    for (const TextRun& r : numbers()) EXPECT_NEAR(r.pos.x() + r.width, 300, 1);
    EXPECT_EQ(doc.IndentRight().toDouble(), 2200);
    EXPECT_EQ(doc.IndentFirst().toDouble(), 200);
}

// The argument of "StartNum" is the width of the number column, whose right end is where the
// numbers stop. A half goes to the even neighbour: 450.5 to 450, 451.5 to 452.
TEST_F(MarkupNumbers, ColumnWidthRoundsHalvesToEven) {
    for (const auto& [argument, width] : {std::pair{"450", 450.0}, {"450.5", 450.0}, {"451.5", 452.0}}) {
        SCOPED_TRACE(argument);
        freshDoc();
        print(QStringLiteral("^StartLineNumbering^^a^StartNum^%1^").arg(QLatin1String(argument)));
        ASSERT_EQ(numbers().size(), 1u);
        EXPECT_NEAR(numbers()[0].pos.x() + numbers()[0].width, width, 1);
    }
}

// The first page leaves 4 as the next number, and the pair in front of the second text takes it
// over. The numbers land on the sheet their lines are on, and drawing them starts no further
// sheet.
TEST_F(MarkupNumbers, EachPageIsNumberedOnItself) {
    const QString page = "^StartLineNumbering^^a\r\nb\r\nc^StartNum^^";
    print(page);
    doc.NewPage();
    print("^SetStartLineNumberPF^^^GetStartLineNumberPF^^" + page);
    EXPECT_EQ(texts(numbers(0)), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(texts(numbers(1)), (QStringList{"4", "5", "6"}));
    EXPECT_EQ(doc.PageCount(), 2);

    // Past 16 bits the page ends, and later pages record their lines.
    host.runState().iLineNumber = 32767;
    freshDoc();
    print("^SetStartLineNumberPF^^^GetStartLineNumberPF^^^StartLineNumbering^^a\r\nb^StartNum^^");
    ASSERT_TRUE(hasGtpBox());
    EXPECT_TRUE(host.boxes().last().prompt.endsWith(" Function: StartNum"));
    EXPECT_FALSE(host.startNum());
}

// A digit is about 111 twips wide at 10 points, so "12" takes some 222 and just fits before the
// back page's edge at 223, while "64" is too wide for the front's 206 and starts at 0. Two numbers
// are moved up on the front of paper size 1, by 104 and 65. With numbering off nothing prints and
// X goes to 80.
TEST_F(MarkupNumbers, NumberByHandAtTheEdge) {
    struct Case {
        QString loaded, number;
        bool numbering;
        int paper;
        double yMove, edge, xAfter;
        bool printed;
    } cases[] = {
        {"back", "12", false, 1, 0, 223, 80, false},
        // Ends at the edge...
        {"back", "12", true, 1, 0, 223, 262, true},
        {"front", "1", true, 1, 0, 206, 330, true},
        // ... or starts at 0 when wider.
        {"front", "64", true, 1, -104, 206, 330, true},
        {"front", "*62", true, 1, -65, 206, 330, true},
        {"front", "64", true, 5, 0, 206, 330, true},
        {"back", "64", true, 1, 0, 223, 262, true},
        {"back", "123456789", true, 1, 0, 223, 262, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.loaded + " " + c.number).toStdString());
        host.setLoadedPage(c.loaded);
        host.setLineNumbering(c.numbering);
        freshDoc();
        doc.setPaperSize(c.paper);
        QPointF after;
        ScopedCommand probe(QStringLiteral("n"), [&after](MarkupPage& p) {
            after = {p.document.CurrentX().toDouble(), p.document.CurrentY().toDouble()};
        });
        print("^GoToY^3000^^laskdf^" + c.number + "^^n^^");
        if (!c.printed) {
            EXPECT_FALSE(test::runsOn(doc, 0).contains(c.number));
        } else {
            const TextRun r = run(c.number);
            EXPECT_DOUBLE_EQ(r.pos.x(), std::max(0.0, c.edge - doc.TextWidth(c.number)));
            if (r.pos.x() > 0) {
                EXPECT_NEAR(r.pos.x() + r.width, c.edge, 0.5);
            }
            EXPECT_DOUBLE_EQ(r.pos.y(), 3000 + c.yMove);
        }
        EXPECT_DOUBLE_EQ(after.x(), c.xAfter);
    }
    host.setLoadedPage({});
}

// The argument is a letter for the side and two numbers of four columns: the margin without line
// numbers, then the one with them. "l720 900" gives 900 on a numbered page and 720 otherwise. The
// letter must be lower case, and letters in place of the number count as 0. The other two commands
// in the text change nothing here.
TEST_F(MarkupNumbers, MarginsOfNumberedAndUnnumberedPages) {
    struct Case {
        QString argument;
        bool numbering;
        double left, right;
    } cases[] = {
        {"l720 900", true, 900, 1440}, {"l720 900", false, 720, 1440}, {"r720 900", true, 1440, 900},
        {"r720 900", false, 1440, 720}, {"L720 900", true, 1440, 1440}, {"lab  cd", true, 0, 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        host.setLineNumbering(c.numbering);
        freshDoc();
        doc.setMarginLeft(1440);
        doc.setMarginRight(1440);
        print("^LineNumberMargin^" + c.argument + "^^EndNumPos^^^SetLineNumber^^");
        EXPECT_EQ(doc.MarginLeft().toDouble(), c.left);
        EXPECT_EQ(doc.MarginRight().toDouble(), c.right);
        EXPECT_FALSE(hasGtpBox());
    }
}

// ---- Logos, title bars and the page picture ----

QByteArray smallPicture(QColor colour) {
    // Twice as wide as high, so a test can work out the expected height from the width. The result
    // is PNG data whatever the file is called later: the logo tests write it under a .bmp name and
    // it is still drawn.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class MarkupLogos : public MarkupIncludes {
protected:
    // Gives the window the controls the logo commands look for by object name: the box with the
    // chosen form, two images with a picture, and one for the user's logo.
    void SetUp() override {
        MarkupIncludes::SetUp();
        combo.setObjectName("cmbInforms");
        combo.text = "frmFix";
        for (QObject* image : {&makersLogo, &mark, &userLogo}) image->setProperty("Picture", smallPicture(Qt::gray));
        makersLogo.setObjectName("imgQuillonLogoBW");
        mark.setObjectName("Image1");
        userLogo.setObjectName("imgUserLogo");
        freshDoc();
    }
    std::vector<printdoc::PictureItem> pictures() const { return items<printdoc::PictureItem>(); }

    // These are children of the window and also members. Members of the derived fixture are
    // destroyed before the base's window, so they leave their parent first and are not deleted by
    // it.
    test::TextBoxDouble combo{&window};
    QObject makersLogo{&window}, mark{&window}, userLogo{&window};
};

// On a form ending in PF, compared with its case, the logo is left out. Otherwise it is 576 by 504
// twips, starts 1100 from the right edge of the page, and its lower edge stands on the baseline.
TEST_F(MarkupLogos, MakersLogoExceptOnPictureFillForms) {
    const double base = 3000 + 200;
    for (const auto& [form, drawn] : {std::pair{"frmSalePF", false}, {"frmSalepf", true}, {"", true}}) {
        SCOPED_TRACE(form);
        host.setActiveFormName(QLatin1String(form));
        freshDoc();
        print("^GoToY^3000^^ag^^");
        ASSERT_EQ(pictures().size(), drawn ? 1u : 0u);
        if (drawn) {
            EXPECT_EQ(pictures()[0].rect, QRectF(doc.PageWidth() - 1100, base - 504, 576, 504));
        }
    }
    host.setActiveFormName({});
}

// The first logo starts 2170 from the right edge, the second lies left of it with a gap of 90. The
// second alone keeps its place and still counts as a double logo. When both names are longer than
// 20 characters the logo moves down by 350; 20 against 21 does not move it. The position is not
// changed.
TEST_F(MarkupLogos, UserLogosAtTheRightEdge) {
    const double page = doc.PageWidth();
    const double top = 3000 + 200 - 259 + 18;
    struct Case {
        bool showFar, first, second;
        QString broker, association;
        std::vector<double> lefts;  // the pictures' left edges, in order
        double drop;
        bool doubleLogo;
    } cases[] = {
        {true, true, false, QString(20, u'b'), QString(21, u'a'), {page - 2170}, 0, false},
        {true, true, false, QString(21, u'b'), QString(21, u'a'), {page - 2170}, 350, false},
        {true, true, true, "B", "A", {page - 2170, page - 2170 - 2160 - 90}, 0, true},
        {true, false, true, "B", "A", {page - 2170 - 2160 - 90}, 0, true},
        {false, true, true, "B", "A", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lefts.size());
        // The folder is emptied for each case, because a logo file left from the case before would
        // be found and drawn again.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        if (c.first) write("UserLogo.BMP", smallPicture(Qt::red));
        if (c.second) write("userlogox2.bmp", smallPicture(Qt::blue));
        host.setShowFar(c.showFar);
        host.settings().insert("userdetails/brokername", c.broker);
        host.settings().insert("userdetails/associationname", c.association);
        bool doubleLogo = false;
        QPointF after;
        ScopedCommand probe(QStringLiteral("n"), [&](MarkupPage& p) {
            doubleLogo = p.state.doubleLogo;
            after = {p.document.CurrentX().toDouble(), p.document.CurrentY().toDouble()};
        });
        freshDoc();
        print("^GoToX^500^^GoToY^3000^^hg^^^n^^");
        EXPECT_FALSE(hasGtpBox());
        const auto drawn = pictures();
        ASSERT_EQ(drawn.size(), c.lefts.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].rect, QRectF(c.lefts[i], top + c.drop, 2160, 806));
        }
        EXPECT_EQ(doubleLogo, c.doubleLogo);
        EXPECT_EQ(after, QPointF(500, 3000));
    }
    host.setShowFar(false);
}

// The argument of "bk" is the right edge of the bar, not its width: from X 2000 it reaches to
// 6000. "rv" prints white and bold between s and e, but both work just when reverse titles are on;
// otherwise the title is plain black text without a bar. "bk2" starts its bar at the top of the
// line, whatever the font size.
TEST_F(MarkupLogos, ReverseTitleBarsAndText) {
    const double base = 3000 + 200;
    for (const bool reverse : {true, false}) {
        SCOPED_TRACE(reverse);
        host.setReverseTitle(reverse);
        freshDoc();
        print("^GoToX^2000^^GoToY^3000^^bk^6000^^rv^s^Title^rv^e^ rest");
        auto bars = items<RectItem>();
        ASSERT_EQ(bars.size(), reverse ? 1u : 0u);
        EXPECT_EQ(run("Title").font.bold, reverse);
        EXPECT_EQ(run("Title").color, reverse ? 0xFFFFFF : 0);
        EXPECT_EQ(run(" rest").color, 0);
        EXPECT_EQ(run("Title").pos, QPointF(2000, 3000));
        if (reverse) {
            EXPECT_EQ(bars[0].rect, QRectF(QPointF(2000, base - 220), QPointF(6000, base + 70)));
            EXPECT_TRUE(bars[0].brush.filled());
        }
        freshDoc();
        print("^GoToX^2000^^GoToY^3000^^f^14^^bk2^6000^Title");
        bars = items<RectItem>();
        ASSERT_EQ(bars.size(), reverse ? 1u : 0u);
        if (reverse) {
            EXPECT_EQ(bars[0].rect.top(), 3000);
        }
        // The right edge must be a number.
        host.clearBoxes();
        freshDoc();
        // With reverse titles off the argument is not looked at, so a word in its place goes
        // unnoticed. With them on it ends the page.
        print("^bk^x^after");
        EXPECT_EQ(hasGtpBox(), reverse);
    }
}

// "v" does not depend on the reverse title setting, which is off here. With "1A" it draws a bar to
// a right edge worked out from page width and margin, and a picture 80 twips beyond it. With a
// right margin of 1440 the bar ends 1360 before the edge of the page.
TEST_F(MarkupLogos, TitleBarTowardsTheRightMargin) {
    host.setReverseTitle(false);
    const double base = 3000 + 200;
    freshDoc();
    const double right = doc.PageWidth() + doc.MarginRight().toDouble() - 2000 - 800;
    print("^GoToX^2000^^GoToY^3000^^v^1A^Title^v^e^rest");
    const auto bars = items<RectItem>();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].rect, QRectF(QPointF(2000, base - 240), QPointF(right, base + 305)));
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_EQ(pictures()[0].rect, QRectF(QPointF(right + 80, base - 360), QPointF(right + 621, base + 340)));
    EXPECT_EQ(run("Title").pos, QPointF(2000, 3000));
    EXPECT_EQ(run("Title").color, 0xFFFFFF);
    EXPECT_TRUE(run("Title").font.bold);
    EXPECT_EQ(run("rest").color, 0);
    EXPECT_FALSE(run("rest").font.bold);
    // "2" draws no bar but still switches to white bold text.
    freshDoc();
    print("^v^2^Title");
    EXPECT_TRUE(items<RectItem>().empty());
    EXPECT_EQ(run("Title").color, 0xFFFFFF);
    host.setReverseTitle(true);
}

// The picture's name is made of the chosen form, the number of the sheet counted from 0, and a w.
// The default width is 8.15 × 1440 = 11736 twips, and the height follows from the picture's 2 to 1
// shape: 5868.
TEST_F(MarkupLogos, PagePictureOfTheChosenForm) {
    write("frmFix0w.png", smallPicture(Qt::green));
    write("frmFix1w.png", smallPicture(Qt::green));
    host.setPagePicture("frmFix0w", QDir(folder.path()).filePath("frmFix0w.png"));
    host.setPagePicture("frmFix1w", QDir(folder.path()).filePath("frmFix1w.png"));
    print("^DrawPicture^^");
    ASSERT_EQ(pictures().size(), 1u);
    // 8.15 inches wide, in the picture's proportions, at the top.
    EXPECT_EQ(pictures()[0].rect, QRectF(0, 0, 8.15 * 1440, 8.15 * 1440 / 2));
    EXPECT_EQ(doc.BrushColor().toInt(), 0xFFFFFF);
    // Page 2 draws picture 1, of the width and top asked for.
    freshDoc();
    doc.NewPage();
    // Both settings hold for the "DrawPicture" after them: 4 inches are 5760 wide and 2880 high,
    // and the top of 720.5 becomes 720.
    print("^DrawPictureWidth^4in^^DrawPictureTop^720.5^^DrawPicture^^");
    ASSERT_EQ(items<printdoc::PictureItem>(1).size(), 1u);
    EXPECT_EQ(items<printdoc::PictureItem>(1)[0].rect, QRectF(0, 720, 5760, 2880));
    // No picture: nothing; a window without the form box ends the page.
    combo.text = "frmOther";
    // A form without a picture is an ordinary case and draws nothing. Not being able to tell the
    // form, because the window has no such box, is an error.
    freshDoc();
    print("^DrawPicture^^");
    EXPECT_TRUE(pictures().empty());
    EXPECT_FALSE(hasGtpBox());
    BareWindowDouble bare;
    print("^DrawPicture^^after", &bare);
    ASSERT_TRUE(hasGtpBox());
    EXPECT_TRUE(host.boxes().last().prompt.endsWith(" Function: DrawPicture"));
}

// The host just logs these calls. "PrintFormTitleBlock" draws the title block, or with Yes the
// user's logo, for the window being printed. "UsrbLogo" asks for the logo of the window that holds
// the print control, which is why the two windows have different names here.
TEST_F(MarkupLogos, TitleBlockAndUserLogoThroughTheHub) {
    AddendumWindowDouble holder;
    holder.setObjectName("frmHolder");
    PrintDocument held(&holder);
    held.StartDoc();
    host.setPrintControl(&held);
    print("^GoToY^900^^PrintFormTitleBlock^^^PrintFormTitleBlock^Yes^^UsrbLogo^^");
    EXPECT_EQ(host.logoCalls(), (QStringList{"PrintFormTitleBlock frmSamplePrint @225", "UserLogo frmSamplePrint @200",
                                             "UserLogo frmHolder @200"}));
    host.setPrintControl(&doc);
}


// ---- The sample page texts ----

// The sample sources (UTF-8) by file name, without the manifest.
QHash<QString, QString> sampleSources() {
    // Reads the page texts from the source folder given at build time. A file that cannot be
    // opened is left out without a word, so the callers check that what they need is there.
    QHash<QString, QString> out;
    const QDir dir(QStringLiteral(PAGETEXT_SOURCES_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        if (name == QLatin1String("manifest.txt")) continue;
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) out.insert(name, QString::fromUtf8(f.readAll()));
    }
    return out;
}

// The command names of a page text, as the interpreter cuts them.
QSet<QString> commandsIn(const QString& text) {
    // Walks from caret to caret in steps of three: in "^b^s^bold" the name lies between the first
    // two and the argument between the second and third, so "s" is not taken for a command. The
    // search goes on behind the third. A command without its closing caret ends the walk.
    QSet<QString> names;
    for (qsizetype first = text.indexOf(u'^'); first >= 0;) {
        const qsizetype second = text.indexOf(u'^', first + 1);
        const qsizetype third = second < 0 ? -1 : text.indexOf(u'^', second + 1);
        if (third < 0) break;
        QString name = text.mid(first + 1, second - first - 1);
        // Both prefixes are 7 characters long, and the command's name is what follows them.
        if (name.startsWith(QLatin1String("txtVar*")) || name.startsWith(QLatin1String("chkVar*"))) name = name.mid(7);
        names.insert(name);
        first = text.indexOf(u'^', third + 1);
    }
    return names;
}

// The heading of every FAR/BAR sample page (its bold line at 10 points)
// closes each bracket it opens.
TEST(MarkupSamples, EveryFarBarSamplePageHeadingClosesTheBracketsItOpens) {
    const QDir dir(QStringLiteral(PAGETEXT_SOURCES_DIR "/farbar"));
    const QStringList names = dir.entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        const qsizetype start = text.indexOf(QLatin1String("^b^s^^f^10^"));
        if (start < 0) continue;
        // The search string is 11 characters long, so the heading begins 11 behind its start and
        // runs to the next caret. A page without this beginning is skipped.
        const qsizetype end = text.indexOf(u'^', start + 11);
        const QString heading = text.mid(start + 11, end - start - 11);
        int depth = 0;
        bool balanced = true;
        // Counting alone would accept a closing bracket in front of its opening one, since the sum
        // is 0 again at the end. The test for a negative depth catches that order.
        for (const QChar c : heading) {
            if (c == u'(') ++depth;
            if (c == u')' && --depth < 0) balanced = false;
        }
        EXPECT_TRUE(balanced && depth == 0) << name.toStdString() << ": " << heading.toStdString();
    }
}

TEST(MarkupSamples, EveryCommandAppearsInASampleAndTheProbesOnlyInTheTestPage) {
    const auto sources = sampleSources();
    ASSERT_TRUE(sources.contains("sample-commands.txt"));
    QSet<QString> used;
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        const QSet<QString> names = commandsIn(it.value());
        // Comes before the test page is skipped, so its commands count as used while it may still
        // hold the commands forbidden to the other pages.
        used.unite(names);
        if (it.key() == QLatin1String("sample-commands.txt")) continue;
        // What holds the job with a box or replaces its document stays out
        // of the pages users print.
        for (const char* held : {"GetCurrentY", "PageHeight", "MsgBox", "StartDoc", "LoadDoc"})
            EXPECT_FALSE(names.contains(QLatin1String(held))) << it.key().toStdString() << ": " << held;
    }
    // Checks the command table against the samples: a new command fails here until some sample
    // page uses it.
    QStringList missing;
    for (const QString& name : commandNames())
        if (!used.contains(name)) missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

// Runs the whole sample of commands once on a window and print control that offer what they need:
// a saved document in the program folder, a holder that prints the footer, and a collection that
// knows each key it is asked for.
TEST_F(MarkupCommands, TheTestPageHoldsTheJobAndReplacesTheDocument) {
    QTemporaryDir folder;
    host.setProgDir(folder.path());
    PrintDocument saved;
    saved.StartDoc();
    saved.setText(QStringLiteral("The saved document."));
    saved.EndDoc();
    saved.SaveDoc(QDir(folder.path()).filePath("TestSaveDoc.vpd"));
    AddendumWindowDouble holder;
    PrintDocument held(&holder);
    held.StartDoc();
    host.setPrintControl(&held);
    host.setNumberOfPages(0);
    window.controlsCollection.knowsEveryKey = true;
    // As the page file holds it: CR LF line ends, none after the last line.
    print(sampleSources().value("sample-commands.txt").trimmed().replace("\n", "\r\n"));
    // Given back as soon as the page is printed, since `held` does not outlive this test body. The
    // checks below read `held` directly.
    host.setPrintControl(&doc);
    QStringList prompts;
    for (const auto& b : host.boxes()) prompts << b.prompt;
    // The probes' three boxes, the addendum footer, a counted sheet, and
    // the saved document in place of the job's.
    ASSERT_GE(prompts.size(), 3) << prompts.join("\n").toStdString();
    EXPECT_FALSE(hasGtpBox()) << prompts.join("\n").toStdString();
    EXPECT_EQ(prompts[1], QString::number(held.PageHeight()));
    EXPECT_EQ(holder.log, QStringList{"Addendum #1"});
    // The count is 2 while the document has one sheet: the page counted itself and the sheet it
    // started, and then the saved document took the place of everything printed until then.
    EXPECT_EQ(host.numberOfPages(), 2);
    EXPECT_EQ(test::runsOn(held, 0), QStringList{"The saved document."});
    EXPECT_EQ(held.PageCount(), 1);
}

}  // namespace
}  // namespace brindle::markup

#include "markup_commands_test.moc"
#include "tests/host/markup/moc_MarkupDoubles.cpp"
