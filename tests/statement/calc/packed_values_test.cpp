// Values packed in one text ("»") and one packed text per field in a
// statement value ("¥" and "Œ").
#include "statement/calc/PackedValues.h"

#include "CalcTestSupport.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using brindle::test::vbErrorOf;
// Texts spell the separators in plain letters (CalcTestSupport.h).
QString packedText(const char* text) { return brindle::test::separatorText(text); }

TEST(StatementPackedValues, ReadingValues) {
    const struct {
        const char* text;
        int n;
        const char* value;
    } cases[] = {
        {"100|7.5||||", 1, "100"}, {"100|7.5||||", 2, "7.5"}, {"100|7.5||||", 3, ""},
        {"|||||~", 6, ""},          // the design default: no sixth separator, and "~" is no value
        {"a|b|c|d|e|f|XYZ", 6, "f"}, {"a|b|c|d|e|f|XYZ", 7, ""}, {"", 1, ""}, {"abc", 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PackedValue(packedText(c.text), c.n), packedText(c.value)) << c.text << " " << c.n;
}

TEST(StatementPackedValues, WritingKeepsEverythingElse) {
    const struct {
        const char* text;
        int n;
        const char* value;
        const char* result;
    } cases[] = {
        {"100|7.5||||", 5, "3", "100|7.5|||3|"},
        {"|||||~", 1, "500", "500|||||~"},
        {"|||||~", 6, "03012024", "|||||03012024|~"},  // the missing separator is added before the tail
        {"|||||03012024|~", 6, "04012024", "|||||04012024|~"},
        {"", 3, "x", "||x|"},
        {"~", 1, "a", "a|~"},
        {"a|b|c|XYZ", 2, "", "a||c|XYZ"},
        {"a|b", 4, "d", "a|||d|b"},  // "b" follows the last separator: it stays the tail
    };
    for (const auto& c : cases) {
        QString text = packedText(c.text);
        SetPackedValue(text, c.n, packedText(c.value));
        EXPECT_EQ(text, packedText(c.result)) << c.text << " " << c.n;
        EXPECT_EQ(PackedValue(text, c.n), packedText(c.value)) << c.text << " " << c.n;
    }
}

TEST(StatementPackedValues, TextAfterTheSixthValueSurvivesEverySetter) {
    for (int n = 1; n <= 6; ++n) {
        QString text = packedText("1|2|3|4|5|6|XYZ");
        SetPackedValue(text, n, QStringLiteral("new"));
        EXPECT_TRUE(text.endsWith(packedText("|XYZ"))) << n;
        for (int m = 1; m <= 6; ++m)
            EXPECT_EQ(PackedValue(text, m), m == n ? QStringLiteral("new") : QString::number(m)) << n << " " << m;
    }
}

TEST(StatementPackedValues, ValuesThatWouldCorruptTheTextAreRefused) {
    for (const char* bad : {"1|2", "a^b", "a#b"}) {
        QString text = packedText("100|7.5||||");
        EXPECT_EQ(vbErrorOf([&] { SetPackedValue(text, 2, packedText(bad)); }), 5) << bad;
        EXPECT_EQ(text, packedText("100|7.5||||"));
        EXPECT_FALSE(IsPackableValue(packedText(bad)));
    }
    QString text;
    EXPECT_EQ(vbErrorOf([&] { SetPackedValue(text, 0, QStringLiteral("x")); }), 5);
    EXPECT_TRUE(IsPackableValue(QStringLiteral("100,000.00")));
}

TEST(StatementFieldAttributeList, RecordsInOrder) {
    const QString text = packedText("L504^100,000.00|12.3456|||2|03012024|^#L505^|||||~^#");
    const QList<FieldAttribute> two = {{QStringLiteral("L504"), packedText("100,000.00|12.3456|||2|03012024|")},
                                       {QStringLiteral("L505"), packedText("|||||~")}};
    EXPECT_EQ(ReadFieldAttributeList(text), two);
    EXPECT_EQ(FieldAttributeListText(two), text);
    // Text after the last record end is ignored; a record without two "¥" is skipped.
    EXPECT_EQ(ReadFieldAttributeList(text + packedText("L506^x|^")), two);
    EXPECT_EQ(ReadFieldAttributeList(packedText("bad^#") + text + packedText("worse#")), two);
    EXPECT_TRUE(ReadFieldAttributeList(QString()).isEmpty());
    EXPECT_TRUE(FieldAttributeListText({}).isEmpty());
    // A name or value holding the list's markers cannot be written.
    EXPECT_EQ(vbErrorOf([] { FieldAttributeListText({{QStringLiteral("L504"), packedText("a#")}}); }), 5);
    EXPECT_EQ(vbErrorOf([] { FieldAttributeListText({{packedText("L^504"), QString()}}); }), 5);
}

}  // namespace
}  // namespace brindle::ledra
