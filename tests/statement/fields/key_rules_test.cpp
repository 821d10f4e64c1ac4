// The key rules of the statement boxes, without a box: one table of text,
// caret and selection by kind of box and handler, and what is pasted.
#include "statement/fields/KeyRules.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace brindle::ledra::keyrules {
namespace {

constexpr Handler S = Handler::Statement;
constexpr Handler D = Handler::Dialog;

// A print font in which every character is 100 twips wide: 14.4 characters
// to the inch.
double fakeWidth(const QString& text) { return 100.0 * static_cast<double>(text.size()); }

// The box after the key: the rules' changes, then the kept key typed (a
// backspace deletes, as the box does).
BoxState afterState(const KeyResult& r) {
    if (r.keyAscii == 0) return r.state;
    if (r.keyAscii == kBackspace) {
        BoxState s = r.state;
        const int from = s.selLength > 0 ? s.selStart : std::max(0, s.selStart - 1);
        s.text.remove(from, std::max(s.selLength, s.selStart - from));
        return {s.text, from, 0};
    }
    return typeInto(r.state, QChar(static_cast<char16_t>(r.keyAscii)));
}
QString after(const KeyResult& r) { return afterState(r).text; }

struct KeyCase {
    const char* what;
    Handler handler;
    int style;
    const char* maxLength;
    bool multi;
    const char* text;
    int selStart;
    int selLength;
    qint16 key;
    const char* result;   // the box's text afterwards
    int caret;            // the caret afterwards
    int beeps;
    bool tab;
    bool full;
};

const KeyCase kKeys[] = {
    // Capacity in characters: full without a selection, open with one.
    {"20 full", S, PlainText, "20", false, "abcdefghijklmnopqrst", 20, 0, 'x', "abcdefghijklmnopqrst", 20, 1, false,
     true},
    {"20 full, selection", S, PlainText, "20", false, "abcdefghijklmnopqrst", 0, 3, 'x', "xdefghijklmnopqrst", 1, 0,
     false, false},
    {"19 of 20", D, PlainText, "20", false, "abcdefghijklmnopqrs", 19, 0, 'x', "abcdefghijklmnopqrsx", 20, 0, false,
     false},
    {"empty capacity", S, PlainText, "", false, "", 0, 0, 'a', "", 0, 1, false, true},
    {"empty capacity, backspace", S, PlainText, "", false, "", 0, 0, 8, "", 0, 0, false, false},
    {"backspace in an amount", S, Dollars, "", false, "-12", 3, 0, 8, "-1", 2, 0, false, false},
    // Capacity in printed inches (1,440 twips each): the text before the key is measured.
    {"2.5i below", S, PlainText, "2.5i", false, "abcdefghijklmnopqrstuvwxyzabcdefghi", 35, 0, 'x',
     "abcdefghijklmnopqrstuvwxyzabcdefghix", 36, 0, false, false},
    {"2.5i reached", S, PlainText, "2.5i", false, "abcdefghijklmnopqrstuvwxyzabcdefghij", 36, 0, 'x',
     "abcdefghijklmnopqrstuvwxyzabcdefghij", 36, 1, false, true},
    // Enter: the next box, but in a statement form's multi-line box.
    {"Enter, text", S, PlainText, "20", false, "ab", 2, 0, 13, "ab", 2, 0, true, false},
    {"Enter, MULTI statement", S, PlainText, "16i", true, "ab", 2, 0, 13, "ab\r", 3, 0, false, false},
    {"Enter, MULTI dialog", D, PlainText, "16i", false, "ab", 2, 0, 13, "ab", 2, 0, true, false},
    {"Enter, amount", S, Dollars, "", false, "12", 2, 0, 13, "12", 2, 0, true, false},
    {"Enter, number beeps", S, Numbers, "9", false, "12", 2, 0, 13, "12", 2, 1, true, false},
    {"Numbers full beeps twice", S, Numbers, "3", false, "123", 3, 0, '4', "123", 3, 2, false, true},
    // The number pass.
    {"digit", S, Dollars, "", false, "12", 2, 0, '3', "123", 3, 0, false, false},
    {"letter", S, Dollars, "", false, "12", 2, 0, 'a', "12", 2, 1, false, false},
    {"letter, numbers", D, Numbers, "9", false, "12", 2, 0, 'a', "12", 2, 1, false, false},
    {"second point at the end", S, Dollars, "", false, "12.5", 4, 0, '.', "125.", 4, 0, false, false},
    {"second point at the start", S, Dollars, "", false, "12.5", 0, 0, '.', ".125", 1, 0, false, false},
    {"point over the whole text", S, Dollars, "", false, "12.5", 0, 4, '.', ".", 1, 0, false, false},
    {"minus makes negative", S, Dollars, "", false, "250.00", 0, 0, '-', "-250.00", 1, 0, false, false},
    {"minus again makes positive", S, Dollars, "", false, "-250.00", 0, 0, '-', "250.00", 0, 0, false, false},
    {"dialog keeps the sign", D, Dollars, "", false, "-12.50", 0, 0, '-', "-12.50", 0, 0, false, false},
    {"minus elsewhere", S, Dollars, "", false, "250.00", 3, 0, '-', "250.00", 3, 0, false, false},
    {"digit before the sign", S, Dollars, "", false, "-250.00", 0, 0, '5', "-250.00", 0, 1, false, false},
    {"digit before the sign, dialog", D, Dollars, "", false, "-250.00", 0, 0, '5', "-250.00", 0, 1, false, false},
    {"point before the sign", S, Dollars, "", false, "-250", 0, 0, '.', "-250", 0, 1, false, false},
    {"digit over a selected negative", S, Dollars, "", false, "-250.00", 0, 7, '5', "5", 1, 0, false, false},
    {"Enter keeps the sign", S, Dollars, "", false, "-250.00", 0, 0, 13, "-250.00", 0, 0, true, false},
    {"copy key", S, Dollars, "", false, "12", 0, 2, 3, "12", 0, 0, false, false},
    // Separators of packed values and what the code page lacks.
    {"separator in text", S, PlainText, "20", false, "ab", 2, 0, 0xA4, "ab", 2, 1, false, false},
    {"separator in an amount", D, Dollars, "", false, "12", 2, 0, 0x152, "12", 2, 1, false, false},
    {"foreign character", S, PlainText, "20", false, "ab", 2, 0, 0x159, "ab", 2, 1, false, false},
};

TEST(KeyRules, KeysByKindOfBoxAndHandler) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.what);
        const BoxKind kind{c.style, QString::fromLatin1(c.maxLength), c.multi};
        const BoxState state{QString::fromLatin1(c.text), c.selStart, c.selLength};
        const KeyResult r = filterKey(c.handler, kind, state, c.key, fakeWidth);
        EXPECT_EQ(after(r), QString::fromLatin1(c.result));
        EXPECT_EQ(afterState(r).selStart, c.caret);
        EXPECT_EQ(r.beeps, c.beeps);
        EXPECT_EQ(r.tabForward, c.tab);
        EXPECT_EQ(r.full, c.full);
    }
}

TEST(KeyRules, CapacitiesReadTheirNumbers) {
    EXPECT_EQ(keyCapacity(QStringLiteral("2.5i")).limit, 2.5);
    EXPECT_TRUE(keyCapacity(QStringLiteral("2.5i")).inches);
    EXPECT_EQ(keyCapacity(QStringLiteral("20")).limit, 20);
    EXPECT_FALSE(keyCapacity(QStringLiteral("20")).inches);
    EXPECT_EQ(keyCapacity(QString()).limit, 0);
    EXPECT_EQ(changeCapacity(QStringLiteral("2.25i")).limit, 2.25);
    EXPECT_EQ(measure(QStringLiteral("abc"), keyCapacity(QStringLiteral("1i")), fakeWidth), 300.0 / 1440.0);
}

struct PasteCase {
    const char* what;
    Handler handler;
    int style;
    const char* maxLength;
    bool multi;
    const char* text;
    int selStart;
    int selLength;
    const char* pasted;
    const char* accepted;
    bool refused;
    bool full;
};

const PasteCase kPastes[] = {
    {"amount with commas", S, Dollars, "", false, "", 0, 0, "1,250.00", "1,250.00", false, false},
    {"no amount", S, Dollars, "", false, "", 0, 0, "abc", "", true, false},
    {"amount into the middle", D, Dollars, "", false, "12", 1, 0, "-3", "", true, false},
    {"amount over a selection", S, Dollars, "", false, "99.00", 0, 5, "12.3456", "12.3456", false, false},
    {"number beyond capacity", S, Numbers, "3", false, "", 0, 0, "1234", "", true, true},
    {"number within capacity", S, Numbers, "3", false, "", 0, 0, "123", "123", false, false},
    {"text as far as it fits", S, PlainText, "5", false, "", 0, 0, "abcdefg", "abcde", true, true},
    {"separators left out", S, PlainText, "20", false, "", 0, 0, "1\xA4" "2", "12", true, false},
    {"single line joins lines", S, PlainText, "20", false, "", 0, 0, "ab\r\ncd", "abcd", false, false},
    {"multi-line keeps them", S, PlainText, "16i", true, "", 0, 0, "ab\r\ncd", "ab\r\ncd", false, false},
};

TEST(KeyRules, PastedTextGoesThroughTheRulesOfTyping) {
    for (const PasteCase& c : kPastes) {
        SCOPED_TRACE(c.what);
        const BoxKind kind{c.style, QString::fromLatin1(c.maxLength), c.multi};
        const BoxState state{QString::fromLatin1(c.text), c.selStart, c.selLength};
        const InsertResult r = filterInsertion(c.handler, kind, state, QString::fromLatin1(c.pasted), fakeWidth);
        EXPECT_EQ(r.accepted, QString::fromLatin1(c.accepted));
        EXPECT_EQ(r.refused, c.refused);
        EXPECT_EQ(r.full, c.full);
    }
}

// Why a number box refuses, by the kind declared for it: a minus where no
// figure is below zero, a character it never takes (said even in a full
// box), or a box already full; a paste names what typing would.
TEST(KeyRules, EachKindSaysWhyItRefuses) {
    using K = NumberKind;
    const struct {
        const char* what;
        int style;
        K takes;
        const char* maxLength;
        const char* text;
        const char* input;  // one key, or what is pasted
        bool pasted;
        bool refused;
        bool belowZero;
        const char* refusedCharacter;  // typed: "" unless the key gets a kind's word
        bool full;
    } cases[] = {
        {"credit typed", Dollars, K::SignedAmount, "", "", "-", false, false, false, "", false},
        {"credit pasted", Dollars, K::SignedAmount, "", "", "-25.5", true, false, false, "", false},
        {"lone sign pasted", Dollars, K::SignedAmount, "", "", "-", true, false, false, "", false},
        {"minus in an amount never a credit", Dollars, K::Amount, "", "", "-", false, true, true, "", false},
        {"minus pasted in an amount never a credit", Dollars, K::Amount, "", "", "-50", true, true, true, "", false},
        {"minus in a count", Numbers, K::Count, "2", "", "-", false, true, true, "", false},
        {"minus in a rate", Numbers, K::Rate, "9", "", "-", false, true, true, "", false},
        {"minus pasted in a rate", Numbers, K::Rate, "9", "", "-.7", true, true, true, "", false},
        {"letter in a count", Numbers, K::Count, "2", "", "x", false, true, false, "x", false},
        {"letter in a full count", Numbers, K::Count, "2", "30", "x", false, true, false, "x", false},
        {"minus in a full count", Numbers, K::Count, "2", "30", "-", false, true, true, "", false},
        {"digit in a full count", Numbers, K::Count, "2", "30", "4", false, true, false, "", true},
        {"letters pasted in an amount", Dollars, K::SignedAmount, "", "", "12,5x0", true, true, false, ",", false},
        {"letters pasted in a percentage", Numbers, K::Percentage, "9", "", "abc", true, true, false, "a", false},
        {"point pasted in a count", Numbers, K::Count, "7", "", "2.5", true, true, false, ".", false},
        {"a second point pasted", Numbers, K::Rate, "9", "1.5", "1.5", true, true, false, ".", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxKind kind{c.style, QString::fromLatin1(c.maxLength), false};
        kind.takes = c.takes;
        const QString text = QString::fromLatin1(c.text);
        const BoxState state{text, static_cast<int>(text.size()), 0};
        const QString input = QString::fromLatin1(c.input);
        if (c.pasted) {
            const InsertResult r = filterInsertion(S, kind, state, input, fakeWidth);
            EXPECT_EQ(r.refused, c.refused);
            EXPECT_EQ(r.accepted, c.refused ? QString() : input);
            EXPECT_EQ(r.belowZero, c.belowZero);
            EXPECT_EQ(r.refusedCharacter, QString::fromLatin1(c.refusedCharacter));
            EXPECT_EQ(r.full, c.full);
            continue;
        }
        const KeyResult r = filterKey(S, kind, state, static_cast<qint16>(input.at(0).unicode()), fakeWidth);
        EXPECT_EQ(r.keyAscii == 0, c.refused);
        EXPECT_EQ(r.belowZero, c.belowZero);
        EXPECT_EQ(r.notAnAmount, *c.refusedCharacter != '\0');
        EXPECT_EQ(r.full, c.full);
    }
}

}  // namespace
}  // namespace brindle::ledra::keyrules
