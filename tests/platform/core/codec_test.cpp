#include "platform/core/Codec.h"

#include <gtest/gtest.h>

namespace cp = brindle::cp1252;

TEST(CoreCodec, EveryByteRoundTripsExactly) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = cp::decode(all);
    ASSERT_EQ(text.size(), 256);
    int missing = -1;
    EXPECT_EQ(cp::encode(text, &missing), all);
    EXPECT_EQ(missing, 0);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(cp::toByte(cp::toUnicode(static_cast<unsigned char>(b))), b) << b;
}

// Texts are decoded sixteen bytes at a time with the rest done again as the
// last sixteen: every length up to a few blocks, with a byte the code page
// maps apart (0x80..0x9F) at every place, decodes byte for byte.
TEST(CoreCodec, EveryLengthAndPlaceDecodesLikeSingleBytes) {
    for (int length = 0; length <= 50; ++length) {
        for (int at = -1; at < length; ++at) {
            QByteArray bytes;
            for (int i = 0; i < length; ++i) bytes.append(static_cast<char>(i == at ? 0x80 + i % 32 : 0x41 + i % 95));
            if (length > 2) bytes[length - 1] = static_cast<char>(0x9F);   // the last byte is mended too
            QString expected;
            for (const char b : bytes) expected += cp::toUnicode(static_cast<unsigned char>(b));
            ASSERT_EQ(cp::decode(bytes.constData(), bytes.size()), expected) << length << " " << at;
        }
    }
}

TEST(CoreCodec, SeparatorsAndCodePageCharacters) {
    struct Case {
        int byte;
        char16_t ch;
    };
    const Case cases[] = {
        {164, cp::RecordFieldEnd}, {165, cp::FieldEndYen},     {140, cp::RecordEndOE},
        {187, cp::NestedFieldEnd}, {135, cp::LocalRecordEnd},  {138, cp::NestedRecordEnd},
        {164, 0x00A4},             {165, 0x00A5},              {140, 0x0152},
        {187, 0x00BB},             {135, 0x2021},              {138, 0x0160},
        {128, 0x20AC},             {159, 0x0178},              {150, 0x2013},
        // The bytes the code page leaves undefined keep their own number.
        {0x81, 0x0081},            {0x8D, 0x008D},             {0x8F, 0x008F},
        {0x90, 0x0090},            {0x9D, 0x009D},             {0, 0},
        {255, 0x00FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp::toUnicode(static_cast<unsigned char>(c.byte)).unicode(), c.ch) << c.byte;
        EXPECT_EQ(cp::toByte(QChar(c.ch)), c.byte) << c.byte;
        EXPECT_EQ(cp::chr(c.byte), QString(QChar(c.ch))) << c.byte;
    }
}

TEST(CoreCodec, CharactersOutsideTheCodePageBecomeQuestionMarksAndAreCounted) {
    // U+008C is Latin-1's byte 140 but not this code page's: it must not
    // pass for the record separator.
    const QString text = QStringLiteral("a\u20ACb\u4E2D") + QString::fromUtf8("\xF0\x9F\x98\x80") +
                         QStringLiteral("\u008C") + QChar(0xD800) + QStringLiteral("z");
    int missing = 0;
    EXPECT_EQ(cp::encode(text, &missing), QByteArray("a\x80" "b????z"));
    EXPECT_EQ(missing, 4);
    EXPECT_EQ(cp::toByte(QChar(0x008C)), -1);
    EXPECT_EQ(cp::encode(QStringLiteral("\u0152")), QByteArray("\x8C"));
    EXPECT_EQ(cp::encode(QString()), QByteArray());
}
