#include "InfowinFixture.h"

#include "host/commands/WmfLines.h"

using namespace brindle;
using namespace brindle::test;
using brindle::QuillonMod::WmfScale;

namespace {

class WmfLinesTest : public InfowinTest {
protected:
    QString listing(const QByteArray& text) {
        const QString file = path(QStringLiteral("wmflines.txt"));
        writeFile(file, text);
        return file;
    }
    static QStringList positions(const Collection& col) {
        QStringList out;
        for (const auto& e : col) {
            auto nl = newLineOf(e.item);
            out << (nl ? nl->CurrentY.toString() : QStringLiteral("<text:") + e.item.text() + u'>');
        }
        return out;
    }
};

TEST_F(WmfLinesTest, FontAndPositionByEachScale) {
    const QString file = listing("Record listing\r\nCREATEFONTINDIRECT\r\n-423 0 0 0 0\r\nSETBKMODE\r\n1 0\r\n"
                                 "exttextout\r\n2000 100 5 0\r\n");
    struct Case {
        WmfScale scale;
        const char* y;
    };
    const Case cases[] = {{WmfScale::Standard, "896"}, {WmfScale::DevPrint, "930"}, {WmfScale::ListView, "908"}};
    for (const Case& c : cases) {
        Collection lines;
        QuillonMod::ReadWmfLinesFrom(file, c.scale, 3, lines);
        ASSERT_EQ(lines.Count(), 1);
        auto nl = newLineOf(lines.At(1));
        ASSERT_TRUE(nl);
        EXPECT_EQ(nl->CurrentY.toString(), QString::fromUtf8(c.y));
        EXPECT_EQ(nl->FontSize, 12);
        EXPECT_EQ(nl->PageNumber, 3);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(WmfLinesTest, SortedWithoutDuplicatesAfterExistingLines) {
    // Font size 0, so the positions are Y x 15360 / 27938: 900, 300, 900, 600.
    const QString file = listing("CREATEFONTINDIRECT\r\n0 0 0\r\nEXTTEXTOUT\r\n1637 1 1\r\nEXTTEXTOUT\r\n546 1 1\r\n"
                                 "EXTTEXTOUT\r\n-1637 2 2\r\nEXTTEXTOUT\r\n1091 1 1\r\n");
    Collection lines;
    lines.Add(CollItem(QStringLiteral("kept")));
    QuillonMod::ReadWmfLinesFrom(file, WmfScale::Standard, 1, lines);
    EXPECT_EQ(positions(lines), (QStringList{QStringLiteral("<text:kept>"), QStringLiteral("300"),
                                             QStringLiteral("600"), QStringLiteral("900")}));
}

TEST_F(WmfLinesTest, FailuresAddNothing) {
    struct Case {
        const char* name;
        QByteArray text;     // empty: no listing file
        const char* prompt;  // exact, or the start of the message
        int style;
    };
    const Case cases[] = {
        {"value line without a blank", "CREATEFONTINDIRECT\r\n-423 0\r\nEXTTEXTOUT\r\n900 0\r\nEXTTEXTOUT\r\n2000\r\n",
         "ERROR GLFW", vbOKOnly},
        {"text before any font", "EXTTEXTOUT\r\n2000 1 1\r\n", "error GFLW ", vbExclamation},
        {"no listing", QByteArray(), "error GFLW ", vbExclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptedUi().clear();
        const QString file = c.text.isEmpty() ? path(QStringLiteral("missing.txt")) : listing(c.text);
        Collection lines;
        lines.Add(CollItem(QStringLiteral("kept")));
        QuillonMod::ReadWmfLinesFrom(file, WmfScale::Standard, 1, lines);
        EXPECT_EQ(lines.Count(), 1);
        const auto boxes = scriptedUi().boxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].prompt.startsWith(QString::fromUtf8(c.prompt))) << boxes[0].prompt.toStdString();
        EXPECT_EQ(boxes[0].style, c.style);
        if (c.style == vbExclamation) {
            EXPECT_EQ(boxes[0].title, QStringLiteral("Error"));
            EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral(" Error Number: ")));
        }
    }
}

}  // namespace
