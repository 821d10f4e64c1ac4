// The underline rewrite of page texts and the stripping of their commands.
#include "host/markup/Rewrite.h"

#include <gtest/gtest.h>

namespace brindle::markup {
namespace {

// Underscores inside a complete three-caret command belong to its arguments and come through
// untouched: in the ^tf^ case the one in txt_Name stays, while the three after the command are
// wrapped.
TEST(MarkupRewrite, UnderscoreRunsOutsideCommandsBecomeUnderlineCommands) {
    struct Case {
        const char* text;
        const char* rewritten;
    };
    const Case cases[] = {
        {"Buyer ____ signs", "Buyer ^undl^____^ signs"},
        {"__^b^x^__", "^undl^__^^b^x^^undl^__^"},
        {"^tf^frmA..txt_Name^ ___", "^tf^frmA..txt_Name^ ^undl^___^"},
        {"ends with __", "ends with ^undl^__^"},
        {"_", "^undl^_^"},
        {"a_b", "a^undl^_^b"},
        {"", ""},
        {"no underscores ^b^x^", "no underscores ^b^x^"},
    };
    for (const Case& c : cases) {
        bool warned = false;
        EXPECT_EQ(underlineRuns(QString::fromUtf8(c.text), &warned), QString::fromUtf8(c.rewritten)) << c.text;
        EXPECT_FALSE(warned) << c.text;
    }
}

// In the first text the second command is ^b^c __ ^, so its underscores stay; after the d only two
// carets are left, and from there on the text is kept as it was, final run included.
TEST(MarkupRewrite, ACommandWithoutItsThirdCaretWarnsOnceAndLeavesTheRest) {
    struct Case {
        const char* text;
        const char* rewritten;
    };
    const Case cases[] = {
        {"a__ ^b^c __ ^d^e^ __", "a^undl^__^ ^b^c __ ^d^e^ __"},
        {"__ ^lonely __", "^undl^__^ ^lonely __"},
        {"^^", "^^"},
        {"^^^^", "^^^^"},
    };
    for (const Case& c : cases) {
        bool warned = false;
        EXPECT_EQ(underlineRuns(QString::fromUtf8(c.text), &warned), QString::fromUtf8(c.rewritten)) << c.text;
        // Four carets are the one case expected not to warn: three of them already make a command.
        EXPECT_EQ(warned, QByteArray(c.text) != "^^^^") << c.text;
    }
}

TEST(MarkupRewrite, ManyRunsAndCommandsAreReadOnce) {
    QString text, expected;
    for (int i = 0; i < 20000; ++i) {
        text += QStringLiteral("word __ ^b^x_y^ ");
        expected += QStringLiteral("word ^undl^__^ ^b^x_y^ ");
    }
    EXPECT_EQ(underlineRuns(text), expected);
}

// Two carets drop the text between them as well, so a^b^c gives ac, while a single caret goes
// alone, so a^b gives ab.
TEST(MarkupRewrite, StrippingDropsCommandsAndStrayCarets) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {{"first^b^arg^second", "firstsecond"},
                          {"a^b", "ab"},
                          {"a^b^c", "ac"},
                          {"no commands", "no commands"},
                          {"^^^^", ""},
                          {"x^a^b^y^c^d^z", "xyz"}};
    for (const Case& c : cases) EXPECT_EQ(stripCommands(QString::fromUtf8(c.text)), QString::fromUtf8(c.plain)) << c.text;
}

}  // namespace
}  // namespace brindle::markup
