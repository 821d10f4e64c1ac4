/*
 * Checks how qbXML text and money amounts pass between the program and QuickBooks. parseXml must
 * give a whole tree or nothing, and what requestDocument writes is read back through it to prove
 * the escaping. Amounts are 64-bit cents inside the program and decimal text outside, so the
 * conversions are tested against each other up to the limits of the type. The tests share no state
 * and need no order.
 */
#include "platform/quickbooks/QbXml.h"

#include "platform/core/VbError.h"
#include "platform/quickbooks/QbRequestProcessor.h"

#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include <limits>

namespace brindle::qb {
namespace {

// A text nested past the limit is refused whole, however deep (a
// 200,000-deep text once ran the stack out); up to the limit it reads.
TEST(QbXmlReader, RefusesTextsNestedDeeperThanTheLimit) {
    // A depth of 2 gives <a><a>x</a></a>, so depth counts the elements around the x, root
    // included.
    const auto nested = [](int depth) {
        return QString(QStringLiteral("<a>")).repeated(depth) + QStringLiteral("x") +
               QString(QStringLiteral("</a>")).repeated(depth);
    };
    const std::optional<XmlElement> atLimit = parseXml(nested(kMaxXmlDepth));
    ASSERT_TRUE(atLimit);
    const XmlElement* deepest = &*atLimit;
    // Starts at 1 because the root is already the first level: a limit of 3 would take two steps
    // down.
    for (int i = 1; i < kMaxXmlDepth; ++i) deepest = deepest->child(u"a");
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->text, QStringLiteral("x"));
    for (int depth : {kMaxXmlDepth + 1, 50000, 200000}) {
        SCOPED_TRACE(depth);
        EXPECT_FALSE(parseXml(nested(depth)));
    }
    // Unclosed, as a hostile text may end.
    EXPECT_FALSE(parseXml(QString(QStringLiteral("<a>")).repeated(200000)));
}

TEST(QbAmounts, CentsAndDecimalsConvertExactlyBothWays) {
    struct Case {
        const char* cents;
        const char* decimal;
    };
    const Case cases[] = {
        {"-10000", "-100.00"}, {"1", "0.01"},       {"-1", "-0.01"},
        {"0", "0.00"},         {"2147483648", "21474836.48"},
        {"9223372036854775807", "92233720368547758.07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cents);
        const auto cents = parseCents(QString::fromLatin1(c.cents));
        ASSERT_TRUE(cents.has_value());
        EXPECT_EQ(centsToDecimal(*cents), QLatin1String(c.decimal));
        EXPECT_EQ(decimalToCents(QString::fromLatin1(c.decimal)), *cents);
    }
    // The lowest value has no positive counterpart in 64 bits, so code that negates it before
    // writing the digits would overflow.
    EXPECT_EQ(centsToDecimal(std::numeric_limits<std::int64_t>::min()), QLatin1String("-92233720368547758.08"));
}

TEST(QbAmounts, DecimalsReadAsQuickBooksWritesThemAndNothingInexact) {
    EXPECT_EQ(decimalToCents(u"5"), 500);
    EXPECT_EQ(decimalToCents(u"5.5"), 550);
    EXPECT_EQ(decimalToCents(u".5"), 50);
    EXPECT_EQ(decimalToCents(u"-0.07"), -7);
    // 1.005 would need rounding, and 92233720368547758.08 is one cent more than 64 bits hold; both
    // are refused, never adjusted.
    for (const char* bad : {"", "-", ".", "1.005", "1,000.00", "1e3", "--1", "1.-5", "92233720368547758.08", " 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(decimalToCents(QString::fromLatin1(bad)).has_value());
    }
    // parseCents takes whole cents only, so even 1.00 is refused.
    for (const char* bad : {"", "-", "+5", "1.00", "9223372036854775808", "12a"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseCents(QString::fromLatin1(bad)).has_value());
    }
}

TEST(QbXmlTexts, TextWithMarkupTravelsAsCharacterData) {
    // The name contains a closing and an opening Name tag: written unescaped, it would read back
    // as two elements, which the count of one below rules out.
    const QString name = QStringLiteral("Smith & Sons <LLC> \"Q\" 'x' </Name><Name>");
    const QString doc = requestDocument([&](QXmlStreamWriter& w) { w.writeTextElement(QStringLiteral("Name"), name); });
    EXPECT_FALSE(doc.contains(QLatin1String("<LLC>")));
    const auto root = parseXml(doc);
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->textAt({u"QBXMLMsgsRq", u"Name"}), name);
    ASSERT_EQ(root->child(u"QBXMLMsgsRq")->childrenNamed(u"Name").size(), 1);
}

// A character XML cannot carry is never dropped quietly from a request.
TEST(QbXmlTexts, ACharacterXmlCannotCarryRefusesTheRequest) {
    try {
        // XML 1.0 has no way to write the control character 1, not even as a character reference,
        // so escaping cannot help.
        requestDocument([](QXmlStreamWriter& w) { w.writeTextElement(QStringLiteral("Name"), QStringLiteral("Smith\x01")); });
        ADD_FAILURE() << "the request was written";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), qberr::BadRequest);
    }
}

TEST(QbXmlTexts, OnlyOneWellFormedRootIsRead) {
    EXPECT_TRUE(parseXml(QStringLiteral("<A><B>1</B></A>")).has_value());
    for (const char* bad : {"", "<A>", "<A></A><B></B>", "<A></B>", "text<A/>", "<A>&unknown;</A>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseXml(QString::fromLatin1(bad)).has_value());
    }
}

}  // namespace
}  // namespace brindle::qb
