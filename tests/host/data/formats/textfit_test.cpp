// Fitting a field's text to the pre-printed lines of a form: the three-line
// splitters and the line count of the additional-terms boxes.
#include "host/data/TextFit.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace brindle;
using namespace brindle::textfit;

// Checks the splitters that spread a field's text over three printed lines, and the counter of
// lines a box needs. The splitters share one break rule and differ in widths, so one test walks
// the rule through TrimLegal and another measures the widths of all four. A splitter that fails
// shows a message box and leaves its output lines alone, whereas Parse14 throws VbError to its
// caller.
QString letters(int n, char c = 'a') { return QString(n, QChar::fromLatin1(c)); }

TEST(FormatsSplitters, BreakAtTheLastBlankOfEachPiece) {
    const struct {
        const char* what;
        QString text;
        QString line1, line2, line3;
    } cases[] = {
        {"exactly 39", letters(19) + u' ' + letters(19, 'b'), letters(19) + u' ' + letters(19, 'b'), {}, {}},
        {"blank at 40", letters(39) + u' ' + letters(3, 'b'), letters(39) + u' ', letters(3, 'b'), {}},
        {"45 letters", letters(45), letters(39), letters(6), {}},
        {"lone leading blank", u' ' + letters(45), QStringLiteral(" "), letters(45), {}},
        {"break before a long word", QStringLiteral("ab ") + letters(50), QStringLiteral("ab "), letters(50), {}},
        {"empty", QString(), {}, {}, {}},
        {"beyond three lines", letters(39) + letters(88, 'b') + letters(88, 'c') + letters(5, 'd'), letters(39),
         letters(88, 'b'), letters(88, 'c')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lines start as x so that one left unwritten shows up: empty text has to clear all
        // three.
        QString l1 = QStringLiteral("x"), l2 = QStringLiteral("x"), l3 = QStringLiteral("x");
        TrimLegal(c.text, l1, l2, l3);
        EXPECT_EQ(l1, c.line1);
        EXPECT_EQ(l2, c.line2);
        EXPECT_EQ(l3, c.line3);
    }
}

TEST(FormatsSplitters, EachHasItsOwnWidths) {
    using Trim = void (*)(const QVariant&, QString&, QString&, QString&);
    const struct {
        const char* name;
        Trim trim;
        int w1, w2, w3;
    } splitters[] = {
        {"TrimLegal", TrimLegal, 39, 88, 88},
        {"TrimRiderDescription", TrimRiderDescription, 57, 88, 64},
        {"TrimPP", TrimPP, 78, 88, 88},
        {"TrimCondo", TrimCondo, 54, 88, 88},
    };
    for (const auto& s : splitters) {
        SCOPED_TRACE(s.name);
        QString l1, l2, l3;
        s.trim(letters(300), l1, l2, l3);
        EXPECT_EQ(l1.size(), s.w1);
        EXPECT_EQ(l2.size(), s.w2);
        EXPECT_EQ(l3.size(), s.w3);
    }
}

class FormatsSplitterFailure : public test::UiTest {};

TEST_F(FormatsSplitterFailure, ShowsItsBoxAndKeepsTheLines) {
    const QVariant null = QVariant::fromValue(nullptr);
    // The same strings pass through all four failing calls, so a write by one of them shows at the
    // end.
    QString l1 = QStringLiteral("one"), l2 = QStringLiteral("two"), l3 = QStringLiteral("three");
    TrimLegal(null, l1, l2, l3);
    TrimRiderDescription(null, l1, l2, l3);
    TrimPP(null, l1, l2, l3);
    TrimCondo(null, l1, l2, l3);
    EXPECT_EQ(l1, QStringLiteral("one"));
    EXPECT_EQ(l2, QStringLiteral("two"));
    EXPECT_EQ(l3, QStringLiteral("three"));

    const QList<UiCall> boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 4);
    const QString tail = QStringLiteral("\r\nError : Invalid use of Null Error Number:  94");
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("System Error [TrimLegal]. ") + tail);
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("System Error [TrimRider]. ") + tail);
    EXPECT_EQ(boxes[2].prompt, QStringLiteral("System Error [TrimPP]. ") + tail);
    EXPECT_EQ(boxes[3].prompt,
              QStringLiteral("There was a system error [TrimCondo]. Try again. If that does not work then please reinstall "
                             "this software.\r\nError: Invalid use of Null Error Number: 94"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i].style, i < 3 ? vbCritical : vbExclamation);
        EXPECT_EQ(boxes[i].title, QStringLiteral("Error"));
    }
}

// A paragraph takes its length divided by the width, rounded up, and an empty one still takes a
// line. At width 10, 25 letters give 3 lines, 10 letters give 1, and the empty paragraph and z add
// 1 apiece, 6 in total.
TEST(FormatsParse14, CountsLinesPerParagraph) {
    const struct {
        const char* what;
        QString text;
        int width;
        int lines;
    } cases[] = {
        {"empty", QString(), 10, 1},
        {"abc CR LF", QStringLiteral("abc\r\n"), 10, 2},
        {"two CR LF", QStringLiteral("\r\n\r\n"), 10, 3},
        {"130 at 130", letters(130), 130, 1},
        {"131 at 130", letters(131), 130, 2},
        {"lone LF is a character", QStringLiteral("ab\ncd"), 2, 3},
        {"lone CR is a character", QStringLiteral("ab\r"), 3, 1},
        {"paragraphs add up", letters(25) + QStringLiteral("\r\n") + letters(10) + QStringLiteral("\r\n\r\nz"), 10, 3 + 1 + 1 + 1},
        {"width 0, empty paragraphs only", QStringLiteral("\r\n"), 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Parse14(c.text, c.width), c.lines);
    }
}

// Error 11 is division by zero, which an empty paragraph avoids: CR LF alone passes at width 0, CR
// LF with abc does not. A negative width gives 5. 40000 lines give 6, overflow, being above 32767,
// the top of a VB Integer.
TEST(FormatsParse14, BadWidthsAndOverflowRaiseToTheCaller) {
    const struct {
        QString text;
        int width;
        int error;
    } cases[] = {
        {QStringLiteral("abc"), 0, 11},
        {QStringLiteral("\r\nabc"), 0, 11},
        {QStringLiteral("abc"), -5, 5},
        {letters(40000), 1, 6},
    };
    for (const auto& c : cases) {
        try {
            Parse14(c.text, c.width);
            ADD_FAILURE() << "no error for width " << c.width;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
}

}  // namespace
