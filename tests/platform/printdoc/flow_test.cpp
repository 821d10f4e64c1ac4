// Text flow, pages, events, overlays, footers and styles of the print document.
#include "MemberAccess.h"

#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "platform/printdoc/PrinterOutput.h"

#include <set>

using namespace brindle;
using namespace brindle::test;
using printdoc::TextRun;

namespace {

// Long enough to wrap at the widths used here. Its words are parted by single spaces, so splitting
// it and joining the words again gives back the same text.
const QString Certification = QStringLiteral(
    "I have carefully reviewed the HUD-1 Settlement Statement and to the best of my knowledge and belief it is a "
    "true and accurate account of all receipts and disbursements made on my account or by me in this transaction. "
    "I further certify that I have received a copy of the HUD-1 Settlement Statement.");

// Each test gets a new document that is not yet started.
class PrintDocFlow : public ::testing::Test {
protected:
    PrintDocument d;
    // The height of one line in the font set at the moment of the call, so it must be asked for
    // while the font under test is still set.
    double single() { return call(&d, "TextHeight", {"x"}).toDouble(); }
    double num(const char* member) { return get(&d, member).toDouble(); }
    int errorOf(const std::function<void()>& f) { return vbErrorOf(f); }
};


TEST_F(PrintDocFlow, FirstWordThatDoesNotFitMovesDownToTheMargin) {
    // The statement's certification: printed from one twip short of the
    // right edge, it starts at the left margin one 7-point line lower.
    set(&d, "PaperSize", 5);
    set(&d, "MarginLeft", 720);
    set(&d, "MarginRight", 720);
    set(&d, "MarginTop", 720);
    set(&d, "MarginBottom", 0);
    call(&d, "StartDoc");
    set(&d, "FontSize", 7);
    set(&d, "CurrentY", 16000);
    set(&d, "CurrentX", 12240 - 720 - 1);
    set(&d, "Text", Certification);
    const auto runs = runsOf(d, 0);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_DOUBLE_EQ(runs.front().pos.x(), 720);
    // Only one twip is left on the first line, 11519 to 11520, so the first word wraps before
    // anything is drawn at y 16000.
    EXPECT_DOUBLE_EQ(runs.front().pos.y(), 16000 + single());
    QStringList words;
    for (const TextRun& r : runs) {
        EXPECT_GE(r.pos.x(), 720);
        // The right edge is 12240 - 720 = 11520; the 0.01 allows for rounding in summed widths.
        EXPECT_LE(r.pos.x() + r.width, 11520 + 0.01);
        words << r.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // A run may hold several words, so the runs are split and joined again. This shows that
    // wrapping neither lost, repeated nor reordered a word.
    EXPECT_EQ(words.join(QLatin1Char(' ')), Certification);
}

TEST_F(PrintDocFlow, EveryLineBreakFormBreaksAndEmptyLinesStay) {
    QString dumps[3];
    const char* texts[3] = {"a\r\nb\r\n\r\nc", "a\nb\n\nc", "a\rb\r\rc"};
    for (int i = 0; i < 3; ++i) {
        PrintDocument doc;
        startLetter(doc);
        set(&doc, "Text", texts[i]);
        dumps[i] = doc.dump();
        const auto runs = runsOf(doc, 0);
        // The empty line takes up height but produces no run: three runs, with c on the fourth
        // line, three line heights below the margin.
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_DOUBLE_EQ(runs[2].pos.y(), 1440 + 3 * call(&doc, "TextHeight", {"x"}).toDouble());
        EXPECT_DOUBLE_EQ(runs[2].pos.x(), 1440);
    }
    // Equal dumps show that a CR LF pair counts as one break, not two.
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(dumps[0], dumps[2]);
}

TEST_F(PrintDocFlow, WordWiderThanTheLineIsCutAndEnds) {
    startLetter(d);
    set(&d, "MarginRight", 12240 - 1440 - 1440);  // one inch of line
    // No space anywhere, so the line can only be broken inside the word. The line is 12240 - 1440
    // - 9360 = 1440 twips wide.
    const QString word(40, QLatin1Char('W'));
    set(&d, "Text", word);
    QString joined;
    double y = -1;
    for (const TextRun& r : runsOf(d, 0)) {
        EXPECT_DOUBLE_EQ(r.pos.x(), 1440);
        EXPECT_LE(r.width, 1440 + 0.01);
        // The y must grow with every run, so each piece stands alone on its line.
        EXPECT_GT(r.pos.y(), y);
        y = r.pos.y();
        joined += r.text;
    }
    EXPECT_EQ(joined, word);
}

TEST(PrintDocLineBreaker, LongWordIsMeasuredOnlyAsFarAsTheLineHolds) {
    // A 60,000-character word on lines of 156 characters: 385 lines. Measuring
    // the whole rest of the word on each line would measure 23 million
    // characters; what fits on a line, and twice that at most, is enough.
    const QString word(60000, QLatin1Char('W'));
    std::int64_t measured = 0;
    const printdoc::LineBreaker::Measure measure = [&measured](const QString& s) {
        measured += s.size();
        // Every character is 100 wide, so a line of 15600 holds exactly 156.
        return 100.0 * static_cast<double>(s.size());
    };
    printdoc::LineBreaker breaker(word);
    int lines = 0;
    qsizetype placed = 0;
    while (!breaker.done()) {
        const printdoc::BrokenLine line = breaker.next(0, 0, 15600, true, measure, printdoc::TabStops{});
        for (const printdoc::Chunk& c : line.chunks) placed += c.text.size();
        ++lines;
        // Ends the test if the breaker stops making progress, which would otherwise loop forever.
        ASSERT_LT(lines, 1000);
    }
    EXPECT_EQ(placed, word.size());
    EXPECT_EQ(lines, 385);
    // The limit is 770,000 characters, about 13 times the word's length. It leaves room for
    // another way of searching, as long as the cost of a line does not grow with the rest of the
    // word.
    EXPECT_LT(measured, 2000 * 385);
}

TEST_F(PrintDocFlow, AlignmentCodes) {
    enum Kind { Left, Centre, Right, Justify, Refused };
    // The index is the TextAlign code: 0, 3 and 9 are left, 1 and 4 centre, 2 and 5 right, 10
    // justify, and 6 to 8 are refused.
    const Kind kinds[11] = {Left, Centre, Right, Left, Centre, Right, Refused, Refused, Refused, Left, Justify};
    const QString shortText = QStringLiteral("Form HUD-1 (3/86)");
    const QString longText = Certification;
    std::vector<QStringList> leftLines;  // the lines of the long text laid out left
    for (int code = 0; code <= 10; ++code) {
        PrintDocument doc;
        startLetter(doc);
        set(&doc, "TextAlign", 9);
        if (kinds[code] == Refused) {
            // The property was set to 9 just before, so reading 9 back shows that a refused code
            // leaves the old value in place.
            EXPECT_EQ(vbErrorOf([&] { set(&doc, "TextAlign", code); }), 380) << code;
            EXPECT_EQ(get(&doc, "TextAlign").toInt(), 9);
            continue;
        }
        set(&doc, "TextAlign", code);
        set(&doc, "CurrentX", 3000);
        set(&doc, "CurrentY", 2000);
        set(&doc, "Text", shortText);
        const TextRun r = runsOf(doc, 0).at(0);
        const double w = r.width;
        // Centre and right ignore CurrentX and work from the margins, 1440 and 10800. A text 1200
        // wide would start at 5520 centred and at 9600 on the right; only the left codes, and
        // justify on a single line, start at 3000.
        const double expected = kinds[code] == Centre ? (1440 + 10800 - w) / 2 : kinds[code] == Right ? 10800 - w : 3000;
        EXPECT_NEAR(r.pos.x(), expected, 1e-6) << code;
        EXPECT_DOUBLE_EQ(r.pos.y(), 2000) << code;
        // Text without a line break leaves CurrentY on the line it was printed on.
        EXPECT_DOUBLE_EQ(get(&doc, "CurrentY").toDouble(), 2000) << code;

        // A wrapped text: the same words on the same lines whatever the code.
        set(&doc, "CurrentX", 1440);
        set(&doc, "CurrentY", 4000);
        set(&doc, "Text", longText);
        // Runs on one line share the same y, so the map groups them by line and its order runs
        // from top to bottom.
        std::map<double, QStringList> byLine;
        double lastRight = 0;
        std::map<double, double> rightEdge;
        for (const TextRun& t : runsOf(doc, 0)) {
            // Skips the short text printed at y 2000.
            if (t.pos.y() < 4000) continue;
            byLine[t.pos.y()] << t.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            rightEdge[t.pos.y()] = std::max(rightEdge[t.pos.y()], t.pos.x() + t.width);
            // Runs come in drawing order, so after the loop this holds the right end of the last
            // line.
            lastRight = t.pos.x() + t.width;
        }
        std::vector<QStringList> lines;
        for (auto& [y, words] : byLine) lines.push_back(words);
        // Code 0 comes first and supplies the line breaks that the other codes are compared with.
        if (code == 0) leftLines = lines;
        else EXPECT_EQ(lines, leftLines) << code;
        if (kinds[code] == Justify) {
            // Every wrapped line reaches the right edge; the last does not.
            auto it = rightEdge.begin();
            // Goes through all lines but the last, which justify leaves at its natural width.
            for (std::size_t i = 0; i + 1 < rightEdge.size(); ++i, ++it) EXPECT_NEAR(it->second, 10800, 0.05) << i;
            EXPECT_LT(lastRight, 10800 - 100);
        }
    }
}

TEST_F(PrintDocFlow, OverflowStartsOnePageAtTheTopMargin) {
    startLetter(d);
    int pagesStarted = 0;
    // Connected after StartDoc, so only pages started by the overflow are counted.
    QObject::connect(&d, &PrintDocument::pageStarted, [&] { ++pagesStarted; });
    set(&d, "CurrentY", 15840 - 1440 - 1.5 * single());
    set(&d, "Text", "last line\r\nnext page");
    // CurrentY lies one and a half lines above the bottom margin: the first line fits and the
    // second has to open a page.
    EXPECT_EQ(get(&d, "PageCount").toInt(), 2);
    EXPECT_EQ(pagesStarted, 1);
    const auto runs = runsOf(d, 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "next page");
    EXPECT_DOUBLE_EQ(runs[0].pos.x(), 1440);
    EXPECT_DOUBLE_EQ(runs[0].pos.y(), 1440);
}

TEST_F(PrintDocFlow, LineSpacingScalesThePitch) {
    // Uses a new document for each spacing, so no setting carries over from one measurement to the
    // next.
    auto step = [&](const QVariant& spacing) {
        PrintDocument doc;
        startLetter(doc);
        set(&doc, "LineSpacing", spacing);
        set(&doc, "Text", "a\r\nb");
        const auto runs = runsOf(doc, 0);
        return runs.at(1).pos.y() - runs.at(0).pos.y();
    };
    EXPECT_NEAR(step(92), 0.92 * step(100), 1e-9);
    EXPECT_NEAR(step(200), 2 * step(100), 1e-9);
    // A plain number is a percentage of the font's line height; with a twip suffix it is the
    // distance itself, whatever the font.
    EXPECT_DOUBLE_EQ(step("264.825twip"), 264.825);
}

TEST_F(PrintDocFlow, PaperChangesReachEmptyPagesOnly) {
    // As the statement sets them: pages 1 and 2 legal, the attachment letter.
    set(&d, "PaperSize", 1);
    call(&d, "StartDoc");
    set(&d, "PaperSize", 5);  // page 1 is still blank: it becomes legal
    set(&d, "Text", "page 1");
    call(&d, "NewPage");
    set(&d, "Text", "page 2");
    set(&d, "PaperSize", 1);  // page 2 holds text: from the next page on
    // Page 2 already holds text, so it keeps its height of 20160 although PaperSize was just set
    // to 1.
    EXPECT_DOUBLE_EQ(num("PageHeight"), 20160);
    call(&d, "NewPage");
    set(&d, "PaperSize", 1);
    set(&d, "Text", "page 3");
    call(&d, "EndDoc");
    const auto& pages = d.document().pages;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].height, 20160);
    EXPECT_EQ(pages[1].height, 20160);
    EXPECT_EQ(pages[2].height, 15840);
    EXPECT_EQ(pages[2].paperSize, 1);
    // Landscape on a blank page turns it.
    call(&d, "StartDoc");
    set(&d, "Orientation", 1);
    // Turning letter paper swaps its sides, 12240 x 15840 to 15840 x 12240, and is seen at once
    // because the page is still blank.
    EXPECT_DOUBLE_EQ(num("PageWidth"), 15840);
    EXPECT_DOUBLE_EQ(num("PageHeight"), 12240);
}

TEST_F(PrintDocFlow, EndDocTwiceKeepsTheDocumentAndDrawingAfterItFails) {
    startLetter(d);
    set(&d, "Footer", "|Page %d");
    set(&d, "Text", "page one");
    call(&d, "EndDoc");
    const QString once = d.dump();
    call(&d, "EndDoc");
    // The footer makes this check sharper: a second EndDoc that finished the pages again would
    // draw it twice.
    EXPECT_EQ(d.dump(), once);
    EXPECT_EQ(errorOf([&] { set(&d, "Text", "more"); }), 5);
    EXPECT_EQ(errorOf([&] { call(&d, "DrawLine", {0, 0, 100, 100}); }), 5);
    // The refused calls must raise before they add anything to the page.
    EXPECT_EQ(d.dump(), once);
    call(&d, "KillDoc");
    // KillDoc drops the pages as well, and NewPage then fails because it does not start a document
    // by itself.
    EXPECT_EQ(get(&d, "PageCount").toInt(), 0);
    EXPECT_EQ(errorOf([&] { call(&d, "NewPage"); }), 5);
}

TEST_F(PrintDocFlow, PreviewOffHandsTheDocumentToThePrinterOutput) {
    // Stands in for the printer and records the number of calls, the page count and a copy of the
    // job, so they can be checked after printing.
    struct FakeOutput : printdoc::PrinterOutput {
        int calls = 0;
        std::size_t pages = 0;
        printdoc::PrintJob job;
        void printDocument(const printdoc::DocumentData& doc, const printdoc::PrintJob& j) override {
            ++calls;
            pages = doc.pages.size();
            job = j;
        }
    } out;
    printdoc::FixedPrinterCatalog printers({"Office Laser"}, "Office Laser");
    // The catalog and the output are set for the whole program, not for this document, and both
    // point at locals of this test.
    printdoc::setPrinterCatalog(&printers);
    printdoc::setPrinterOutput(&out);
    set(&d, "Preview", false);
    set(&d, "Device", "Office Laser");
    set(&d, "Copies", "3");
    startLetter(d);
    set(&d, "Text", "x");
    call(&d, "EndDoc");
    // The second EndDoc must not print again, which is why the calls are counted.
    call(&d, "EndDoc");
    // Both pointers are cleared before the locals they point at go out of scope, or later tests
    // would reach dead objects.
    printdoc::setPrinterOutput(nullptr);
    printdoc::setPrinterCatalog(nullptr);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.pages, 1u);
    EXPECT_EQ(out.job.device, "Office Laser");
    // Copies was set as the text "3" and must arrive as a number.
    EXPECT_EQ(out.job.copies, 3);
}

// The bottom margin is larger than the page is high, so no line ever fits. Layout must still put
// something on each page before it moves on, or it would open pages without end.
TEST_F(PrintDocFlow, HugeBottomMarginStillEnds) {
    startLetter(d);
    set(&d, "MarginBottom", 100000);
    set(&d, "Text", "one\r\ntwo\r\nthree\r\n\r\n" + Certification);
    const int pages = get(&d, "PageCount").toInt();
    EXPECT_GT(pages, 1);
    EXPECT_LT(pages, 40);
    for (const auto& p : d.document().pages) EXPECT_FALSE(p.items.empty());
}

TEST_F(PrintDocFlow, LineStartedGivesTheTopOfEachNewLine) {
    startLetter(d);
    std::vector<double> ys;
    QObject::connect(&d, &PrintDocument::lineStarted, [&] { ys.push_back(get(&d, "CurrentY").toDouble()); });
    set(&d, "CurrentY", 3000);
    set(&d, "Text", Certification);
    // Counts the distinct y values, because one line may consist of several runs.
    const std::size_t lines = [&] {
        std::set<double> s;
        for (const TextRun& r : runsOf(d, 0)) s.insert(r.pos.y());
        return s.size();
    }();
    ASSERT_GE(lines, 3u);
    ASSERT_EQ(ys.size(), lines - 1);  // not for the assignment's first line
    // The handler reads CurrentY while the signal is being sent, so the position must already be
    // that of the new line: 3000 plus one line height for the first signal.
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], 3000 + (i + 1) * single(), 1e-6);
    // Text boxes and measuring start no flow line.
    call(&d, "TextBox", {Certification, 1440, 9000, 2000, 0});
    set(&d, "CalcParagraph", Certification);
    // The count has not moved, so neither a text box nor a measurement sent lineStarted.
    EXPECT_EQ(ys.size(), lines - 1);
}

TEST_F(PrintDocFlow, PageHandlerThatOverflowsDoesNotLoop) {
    // The addendum footer of the picture-fill preview: printed from the page
    // event 500 twips above the edge with no bottom margin, too tall to fit.
    startLetter(d);
    int events = 0;
    // The handler prints from inside the page change and puts back the position, margin and font
    // size, so the interrupted text goes on where the page left it.
    QObject::connect(&d, &PrintDocument::pageStarted, [&] {
        ++events;
        const QVariant x = get(&d, "CurrentX"), y = get(&d, "CurrentY"), mb = get(&d, "MarginBottom"),
                       size = get(&d, "FontSize");
        set(&d, "MarginBottom", 0);
        set(&d, "TextAlign", 4);
        set(&d, "FontSize", 36);
        set(&d, "CurrentX", 1000);
        set(&d, "CurrentY", get(&d, "PageHeight").toDouble() - 500);
        set(&d, "Text", "Addendum to the contract for sale and purchase, page footer " + QString::number(events));
        set(&d, "TextAlign", 0);
        set(&d, "FontSize", size);
        set(&d, "MarginBottom", mb);
        set(&d, "CurrentY", y);
        set(&d, "CurrentX", x);
    });
    set(&d, "CurrentY", 14000);
    set(&d, "Text", Certification);
    call(&d, "NewPage");
    // The wrapped text opens page 2 and NewPage opens page 3. The handler's own overflow adds
    // neither a page nor another event.
    EXPECT_EQ(get(&d, "PageCount").toInt(), 3);
    EXPECT_EQ(events, 2);
    // The new page starts at the top margin, which shows that the handler's position did not leak
    // into the body.
    EXPECT_DOUBLE_EQ(num("CurrentY"), 1440);
}

TEST_F(PrintDocFlow, OverlayDrawsOverTheRightPageWithoutClearing) {
    // Line numbers drawn with StartOverlay(1, True) at the end of page 2 of an
    // open document go on page 2; page 1 keeps its own.
    startLetter(d);
    set(&d, "Text", "first page");
    call(&d, "NewPage");
    set(&d, "Text", "second page");
    // Page 1 is dumped before the overlay, so anything drawn on it by mistake shows up in the
    // comparison below.
    const QString page1 = printdoc::dumpPage(d.document().pages[0], 1);
    int events = 0;
    QObject::connect(&d, &PrintDocument::pageStarted, [&] { ++events; });
    call(&d, "StartOverlay", {1, true});
    // An overlay draws on one existing page, so asking for a new page inside it is an error.
    EXPECT_EQ(errorOf([&] { call(&d, "NewPage"); }), 5);
    set(&d, "CurrentY", 14000);
    set(&d, "Paragraph", "1");
    set(&d, "Paragraph", "2");
    set(&d, "Text", Certification);  // no break inside an overlay
    call(&d, "EndOverlay");
    EXPECT_EQ(get(&d, "PageCount").toInt(), 2);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(printdoc::dumpPage(d.document().pages[0], 1), page1);
    const auto runs2 = runsOf(d, 1);
    EXPECT_EQ(runs2.front().text, "second page");
    // Overlay items are added behind what the page already holds, so the first overlay text is run
    // 1.
    EXPECT_EQ(runs2[1].text, "1");
    // On an ended document the overlay opens the page asked for.
    call(&d, "EndDoc");
    call(&d, "StartOverlay", {1});
    EXPECT_EQ(get(&d, "CurrentPage").toInt(), 1);
    set(&d, "Text", "stamp");
    call(&d, "EndOverlay");
    EXPECT_EQ(runsOf(d, 0).back().text, "stamp");
    EXPECT_EQ(runsOf(d, 0).front().text, "first page");
    // The document has two pages, so there is no page 3 to open.
    EXPECT_EQ(errorOf([&] { call(&d, "StartOverlay", {3}); }), 380);
    // EndOverlay closes the ended document to drawing again.
    EXPECT_EQ(errorOf([&] { set(&d, "Text", "after"); }), 5);
}

TEST_F(PrintDocFlow, FooterOnEveryPageFromWhereItWasSet) {
    startLetter(d);
    set(&d, "HdrFont", get(&d, "Font"));
    set(&d, "Footer", "|Addendum Page %d");
    for (int p = 1; p <= 4; ++p) {
        // The footer is drawn when a page is finished, so each NewPage puts the current footer on
        // the page it leaves. Clearing it after the body of page 4, but before EndDoc, is
        // therefore enough to keep it off that page.
        if (p > 1) call(&d, "NewPage");
        set(&d, "Text", QStringLiteral("body %1").arg(p));
        if (p == 4) set(&d, "Footer", "");
    }
    call(&d, "EndDoc");
    const double h = single();
    for (int p = 1; p <= 4; ++p) {
        const auto runs = runsOf(d, p - 1);
        if (p == 4) {
            EXPECT_EQ(runs.size(), 1u);
            continue;
        }
        ASSERT_EQ(runs.size(), 2u) << p;
        const TextRun& f = runs[1];
        EXPECT_EQ(f.text, QStringLiteral("Addendum Page %1").arg(p));
        // The bar ends the left part of the footer, so the text after it is centred between the
        // margins.
        EXPECT_NEAR(f.pos.x(), (1440 + 10800 - f.width) / 2, 1e-6);
        // The footer's line is centred on the middle of the 1440 bottom margin, 720 above the
        // paper's edge.
        EXPECT_NEAR(f.pos.y(), 15840 - 720 - h / 2, 1e-6);
    }
}

TEST_F(PrintDocFlow, StylesRestoreSettingsNotPosition) {
    QObject* styles = get(&d, "Styles").value<QObject*>();
    ASSERT_NE(styles, nullptr);
    startLetter(d);
    set(&d, "TextAlign", 10);
    set(&d, "LineSpacing", "264.825twip");
    set(&d, "FontName", "Times New Roman");
    set(&d, "FontSize", 7.12);
    set(&d, "PenWidth", 25);
    set(&d, "IndentLeft", "0.5in");
    const char* members[] = {"TextAlign", "LineSpacing", "FontName", "FontSize", "PenWidth", "IndentLeft", "MarginLeft", "FontBold"};
    std::vector<QVariant> saved;
    // Values are read back instead of reusing the ones assigned, so the comparison holds even
    // where a property returns another type than it was given, as for a length in inches.
    for (const char* m : members) saved.push_back(get(&d, m));
    call(styles, "Add", {"Scratch", 65535});
    set(&d, "TextAlign", 2);
    set(&d, "LineSpacing", 150);
    set(&d, "FontName", "Courier New");
    set(&d, "FontSize", 12);
    set(&d, "PenWidth", 0);
    set(&d, "IndentLeft", 0);
    set(&d, "MarginLeft", 100);
    set(&d, "FontBold", true);
    set(&d, "CurrentX", 4321);
    set(&d, "CurrentY", 5678);
    // Stored as Scratch and applied as scratch: style names are found whatever their case.
    call(styles, "Apply", {"scratch"});
    for (std::size_t i = 0; i < std::size(members); ++i) EXPECT_EQ(get(&d, members[i]), saved[i]) << members[i];
    // The position was moved after the style was stored, and applying it must not move it back.
    EXPECT_DOUBLE_EQ(num("CurrentX"), 4321);
    EXPECT_DOUBLE_EQ(num("CurrentY"), 5678);
    EXPECT_EQ(get(&d, "PageCount").toInt(), 1);
    EXPECT_EQ(vbErrorOf([&] { call(styles, "Apply", {"NoSuchStyle"}); }), 5);
}

TEST_F(PrintDocFlow, CheckBoxTextBoxTakesTheTextHeight) {
    startLetter(d);
    set(&d, "PenWidth", 15);
    set(&d, "BrushStyle", 1);
    set(&d, "CurrentX", 777);
    set(&d, "CurrentY", 888);
    // A ticked and an empty box: both must have the same height, even with no text to measure.
    for (const char* mark : {" X", ""}) {
        const std::size_t before = d.document().pages[0].items.size();
        // A height of 0 lets the text decide the height, and the last argument asks for the frame.
        call(&d, "TextBox", {mark, 1000, 2000, 180, 0, QVariant(), QVariant(), true});
        const auto& items = d.document().pages[0].items;
        // The frame is drawn before the text, and an empty mark adds no text run at all.
        ASSERT_EQ(items.size() - before, QString(mark).isEmpty() ? 1u : 2u);
        const auto* box = std::get_if<printdoc::RectItem>(&items[before]);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->rect, QRectF(1000, 2000, 180, single()));
        EXPECT_DOUBLE_EQ(box->pen.width, 15);
        EXPECT_FALSE(box->brush.filled());
        if (items.size() - before == 2) {
            const auto* t = std::get_if<TextRun>(&items[before + 1]);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->text, " X");
            EXPECT_EQ(t->pos, QPointF(1000, 2000));
        }
        EXPECT_DOUBLE_EQ(num("TextHei"), single());
    }
    // Text boxes are placed by their own coordinates and leave the flow position alone.
    EXPECT_DOUBLE_EQ(num("CurrentX"), 777);
    EXPECT_DOUBLE_EQ(num("CurrentY"), 888);
    // Measuring only: nothing drawn, no document needed.
    PrintDocument idle;
    // With the seventh argument true the box is only measured. All of "a b c" fits in 2000 twips,
    // so the height is one line.
    call(&idle, "TextBox", {"a b c", 0, 0, 2000, 0, false, true});
    EXPECT_DOUBLE_EQ(get(&idle, "TextHei").toDouble(), call(&idle, "TextHeight", {"x"}).toDouble());
    EXPECT_EQ(get(&idle, "PageCount").toInt(), 0);
}

TEST_F(PrintDocFlow, CalcParagraphMeasuresWhatParagraphPrints) {
    set(&d, "MarginLeft", 1440);
    set(&d, "MarginRight", 1440 + 5000);
    set(&d, "LineSpacing", "200twip");
    set(&d, "CalcParagraph", Certification);
    // Read before StartDoc: measuring uses the current margins and spacing but needs no page.
    const double measured = num("TextHei");
    EXPECT_EQ(get(&d, "PageCount").toInt(), 0);
    call(&d, "StartDoc");
    set(&d, "Paragraph", Certification);
    std::set<double> ys;
    for (const TextRun& r : runsOf(d, 0)) ys.insert(r.pos.y());
    // Line spacing is fixed at 200 twips, so the measured height is 200 for each printed line,
    // whatever the font.
    EXPECT_DOUBLE_EQ(measured, static_cast<double>(ys.size()) * 200);
    // Paragraph also ends its last line, so CurrentY lands below the whole text, unlike Text,
    // which stays on the last line.
    EXPECT_DOUBLE_EQ(num("CurrentY"), 1440 + measured);
}

TEST_F(PrintDocFlow, DumpIsOneItemPerLine) {
    set(&d, "FontName", "Courier New");
    set(&d, "FontSize", 10);
    call(&d, "StartDoc");
    set(&d, "CurrentX", 1440);
    set(&d, "CurrentY", 1440);
    set(&d, "Text", "0123456789");
    set(&d, "PenWidth", 10);
    // Plain numbers are twips and texts may carry a unit: "1 in" is 1440 and "2.5in" is 3600, with
    // or without a space.
    call(&d, "DrawLine", {720, "1 in", "2.5in", 1440});
    set(&d, "BrushStyle", 1);
    // The corners are given in reverse, 200,300 to 100,100, and come out ordered as 100,100 with a
    // size of 100 x 200.
    call(&d, "DrawRectangle", {200, 300, 100, 100});
    set(&d, "PenStyle", 5);
    set(&d, "BrushColor", 255);
    set(&d, "BrushStyle", 0);
    // Centre and radius become the enclosing box: 1000 - 50 = 950, and 100 on each side.
    call(&d, "DrawCircle", {1000, 1000, 50});
    // The whole text is compared, so a change to the dump's wording, order or rounding has to be
    // made here too. The text's width comes from the font named second.
    EXPECT_EQ(d.dump(),
              "page 1 paper=1 orientation=0 size=12240.0x15840.0\n"
              "text 1440.0,1440.0 w=1200.2 font=\"Courier New\"/\"Liberation Mono\" 10pt \"0123456789\"\n"
              "line 720.0,1440.0 3600.0,1440.0 pen=10.0\n"
              "rect 100.0,100.0 100.0x200.0 pen=10.0 nofill\n"
              "ellipse 950.0,950.0 100.0x100.0 pen=10.0 invisible fill=255\n");
}

}  // namespace
