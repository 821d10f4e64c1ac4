// Whether a box of a declared kind takes a text as its value, as a file
// read back puts it there: every input of the shared table of each kind
// gets the verdict typing and leaving the box give it.
#include "host/fields/EntryRules.h"
#include "support/KindInputs.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

using vbctl::BoxKind;
using vbctl::DeclaredKind;

TEST(BoxTakes, EveryKindTakesWhatTypingAndLeavingTheBoxTake) {
    const DeclaredKind kinds[] = {{BoxKind::Amount},     {BoxKind::SignedAmount}, {BoxKind::Count, 1, 360},
                                  {BoxKind::Count, 0, 99}, {BoxKind::Percentage},   {BoxKind::Rate},
                                  {BoxKind::Date},       {BoxKind::Days}};
    for (const DeclaredKind& kind : kinds) {
        for (const test::KindInput& input : test::inputsOfKind(kind)) {
            SCOPED_TRACE((vbctl::boxKindName(kind.kind) + QStringLiteral(" \"") + input.text +
                          QStringLiteral("\": ") + input.why)
                             .toStdString());
            EXPECT_EQ(entry::boxTakes(kind, input.text), input.verdict != test::KindVerdict::Refused);
        }
        // Nothing at all is no figure and no text to refuse.
        EXPECT_TRUE(entry::boxTakes(kind, QString()));
        EXPECT_TRUE(entry::boxTakes(kind, QStringLiteral("  ")));
    }
}

// What a file edited by hand may hold where a figure goes.
TEST(BoxTakes, AFigureAsAFileMayHoldIt) {
    const struct {
        DeclaredKind kind;
        const char* text;
        bool taken;
    } cases[] = {
        {{BoxKind::Amount}, "1,250.00", true},        {{BoxKind::Amount}, " 315000 ", true},
        {{BoxKind::Amount}, "three hundred", false},  {{BoxKind::Amount}, "99999999999.99", false},
        {{BoxKind::Amount}, "-250,000.00", false},    {{BoxKind::Amount}, "1.2.3", false},
        {{BoxKind::SignedAmount}, "-250,000.00", true}, {{BoxKind::SignedAmount}, "-99999999999.99", false},
        {{BoxKind::Percentage}, "100.000", true},     {{BoxKind::Percentage}, "99.9999", true},
        {{BoxKind::Percentage}, "99999999999999999999", false},
        {{BoxKind::Rate}, "0.0035", true},            {{BoxKind::Rate}, "1.2.3", false},
        {{BoxKind::Count, 1, 12}, "13", false},        {{BoxKind::Count, -5, 5}, "-5", true},
        {{BoxKind::Date}, "6/16/2025", true},         {{BoxKind::Date}, "02/30/2025", false},
        {{BoxKind::Text}, "anything at all", true},   {{BoxKind::Choice}, "Buyer", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(entry::boxTakes(c.kind, QString::fromLatin1(c.text)), c.taken);
    }
}

}  // namespace
}  // namespace brindle
