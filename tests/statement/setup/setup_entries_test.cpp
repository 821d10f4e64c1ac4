// The conversions of the setup dialog's boxes.
#include "StatementTestSupport.h"
#include "statement/setup/SetupEntries.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

class SetupEntries : public test::StatementTest {};

TEST_F(SetupEntries, BlankIfZeroReadsTheLeadingNumberAndZeroIfBlankFollowsTheMode) {
    const std::pair<const char*, const char*> blankIfZero[] = {
        {"", ""}, {"0", ""}, {"0.00", ""}, {".00", ""}, {"$5", ""}, {"abc", ""},
        {"1,000.00", "1,000.00"}, {".70", ".70"}, {"  .002", "  .002"}};
    for (const auto& [in, out] : blankIfZero) EXPECT_EQ(ledra::SetupBlankIfZero(in), out) << in;

    EXPECT_EQ(ledra::SetupZeroIfBlank("  ", false), "0");
    EXPECT_EQ(ledra::SetupZeroIfBlank("  ", true), "");
    EXPECT_EQ(ledra::SetupZeroIfBlank(".35", false), ".35");
    EXPECT_EQ(ledra::SetupZeroIfBlank(".35", true), ".35");
}

TEST_F(SetupEntries, TypedNumbersKeepEveryDecimalTheValueNeeds) {
    struct Case {
        int places;
        const char* typed;
        const char* shown;
        bool message;
    };
    const Case cases[] = {
        {6, "0", "", false},         {6, ".7", ".70", false},       {6, ".002", ".002", false},
        {6, ".00125", ".00125", false}, {6, ".000001", ".000001", false}, {6, "1.5", "1.50", false},
        {2, "1.5", "1.50", false},   {2, "100", "100.00", false},    {6, "abc", "", true},
        {2, "5OO", "", true},        {2, "0.00", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with " + std::to_string(c.places));
        test::scriptedUi().clear();
        EXPECT_EQ(ledra::SetupNumberText(QString::fromLatin1(c.typed), c.places), c.shown);
        EXPECT_EQ(!test::scriptedUi().boxes().isEmpty(), c.message) << test::shownBoxes();
    }
}

}  // namespace
}  // namespace brindle
