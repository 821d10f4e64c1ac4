// Background-text records, scrambling and the RTF reader and writer.
#include "host/data/BackgroundText.h"
#include "platform/controls/Rtf.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace brindle;

namespace {

QString sep() { return bgtext::separator(); }

// Looks at the first match of the word, ignoring case, so a word that occurs more than once must
// have the wanted format at its first place. A missing word fails the expectation but does not
// stop the test.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& word) {
    QTextCursor c = doc.find(word);
    EXPECT_FALSE(c.isNull()) << word.toStdString();
    // A cursor's charFormat() describes the character before it, so it has to stand one past the
    // start of the word to report the word's first letter. At the start itself it would report the
    // run in front.
    c.setPosition(c.selectionStart() + 1);
    return c.charFormat();
}

}  // namespace

TEST(BackgroundRecord, ThreeTabsRoundTripWithAnEmptyOne) {
    // The empty middle text still gets a separator of its own, which is why three are counted
    // below and why split() can give the text back in its place.
    const QStringList tabs{QStringLiteral("{\\rtf1 Seller shall deliver\\par}"), QString(),
                           QStringLiteral("Page three: eee EEE e")};
    const QString combined = bgtext::combine(tabs);
    // Each text, scrambled, followed by the separator; the last one too.
    EXPECT_TRUE(combined.endsWith(sep()));
    EXPECT_EQ(combined.count(sep()), 3);
    EXPECT_FALSE(combined.contains(QStringLiteral("Seller")));   // stored reversed
    const QStringList back = bgtext::split(bgtext::decodeRecords(bgtext::encodeRecord(combined)).last(), 3);
    EXPECT_EQ(back, tabs);
    // A cut made at the wrong place would leave a piece of the separator at the edge of a text.
    // Beginnings of four characters and more are looked for.
    for (const QString& t : back)
        for (int n = 4; n <= sep().size(); ++n) EXPECT_FALSE(t.contains(sep().left(n)));
}

TEST(BackgroundRecord, HeaderAndMarkerBytes) {
    const QByteArray rec = bgtext::encodeRecord(QStringLiteral("ab\u00e9"));
    // Two bytes of length, one byte for each of the three characters and eight of marker make 13.
    ASSERT_EQ(rec.size(), 2 + 3 + 8);
    // The size is passed because the bytes contain a zero, at which a plain C string would end.
    EXPECT_EQ(rec.left(2), QByteArray("\x03\x00", 2));
    EXPECT_EQ(rec.mid(2, 3), QByteArray("ab\xe9"));
    // 123400 = 0x01E208, little-endian over eight bytes.
    EXPECT_EQ(rec.right(8), QByteArray("\x08\xe2\x01\x00\x00\x00\x00\x00", 8));
    // An empty text is the length 0 and the marker.
    EXPECT_EQ(bgtext::encodeRecord(QString()).size(), 10);
}

TEST(BackgroundRecord, TheLastRecordCountsAndExtraTextsAreIgnored) {
    // Two records one after the other, as in a file written twice. The second holds four texts but
    // only two are asked for, so the other two must be dropped without an error.
    const QByteArray bytes = bgtext::encodeRecord(QStringLiteral("old")) +
                             bgtext::encodeRecord(bgtext::combine({"one", "two", "three", "four"}));
    const QStringList records = bgtext::decodeRecords(bytes);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(bgtext::split(records.last(), 2), (QStringList{"one", "two"}));
}

TEST(BackgroundRecord, TooFewSeparatorsFailAfterTheTextsBeforeThem) {
    QStringList done;
    // The two texts found before the missing third are handed out through the last argument even
    // though the call throws.
    EXPECT_THROW(bgtext::split(bgtext::combine({"one", "two"}), 3, &done), VbError);
    EXPECT_EQ(done, (QStringList{"one", "two"}));
    // Truncated or empty files are read failures, never partial texts.
    const QByteArray rec = bgtext::encodeRecord(QStringLiteral("abcdef"));
    // The whole record has 2 + 6 + 8 = 16 bytes. The cuts fall in the length (1 byte), in the text
    // (5 bytes, three of six letters) and in the marker (15 bytes).
    for (const QByteArray& bad : {QByteArray(), rec.left(1), rec.left(5), rec.left(rec.size() - 1)})
        EXPECT_THROW(bgtext::decodeRecords(bad), VbError) << bad.size();
}

TEST(BackgroundRecord, LongTextsUseTheWideLengthAndComeBackWhole) {
    // 0xFFFE is the longest text with a two-byte length. 0xFFFF in those bytes announces a
    // four-byte length after them, so a text of exactly 65535 characters already needs the wide
    // form: 65535 + 10 + 4 = 65549 bytes.
    for (int length : {0xFFFE, 0xFFFF, 70001}) {
        QString text(length, QLatin1Char('x'));
        text[length / 2] = QChar(0x0160);   // "Š", byte 138
        const QByteArray rec = bgtext::encodeRecord(text);
        const bool wide = length >= 0xFFFF;
        EXPECT_EQ(rec.size(), length + 10 + (wide ? 4 : 0));
        if (wide) {
            EXPECT_EQ(rec.left(2), QByteArray("\xff\xff"));
        }
        EXPECT_EQ(bgtext::decodeRecords(rec), QStringList{text}) << length;
    }
}

TEST(BackgroundRecord, ACharacterOutsideTheCodePageIsRefusedNotMangled) {
    EXPECT_THROW(bgtext::encodeRecord(QStringLiteral("Zo\u0142ty")), VbError);
}

TEST(Scrambling, ReverseThenTokenAndBack) {
    const bgtext::ScrambleKey key{QLatin1Char('e'), QStringLiteral("abcdefghijkl")};
    // Reversed, "Tree" is "eerT"; each e then becomes the twelve-letter token, giving 12 + 12 + 2
    // = 26 characters. The token contains an e itself, so the replacement must not run over its
    // own output.
    EXPECT_EQ(bgtext::scramble(QStringLiteral("Tree"), key), QStringLiteral("abcdefghijklabcdefghijklrT"));
    // The capital E must survive: if the replacement ignored case, it would come back as a small
    // e.
    for (const QString& t : {QStringLiteral("Every Seller eEe"), QString(), QStringLiteral("\r\n{\\b x}")})
        EXPECT_EQ(bgtext::unscramble(bgtext::scramble(t, key), key), t);
    // The background key is twelve lower-case letters.
    const bgtext::ScrambleKey bg = bgtext::backgroundKey();
    EXPECT_EQ(bg.token.size(), 12);
    EXPECT_EQ(bg.token, bg.token.toLower());
    EXPECT_EQ(bgtext::backgroundFileName(QStringLiteral("frmFarBarAddendum")), QStringLiteral("FarBarAddendum.bgr"));
}

TEST(RtfReader, AWindowsWordProcessorFileKeepsTextAndFormats) {
    // Latin-1 maps each byte to the character of the same number, so the reader gets the file's
    // bytes unchanged.
    const QString rtf = QString::fromLatin1(files::readAll(QStringLiteral(TABS_FIXTURES "/wordpad_sample.rtf")));
    QTextDocument doc;
    rtf::toDocument(rtf, doc);
    const QString text = doc.toPlainText();
    EXPECT_EQ(text, QStringLiteral("1. PURCHASE PRICE. The Buyer agrees to pay the sum of $250,000.00 to the Seller.\n"
                                   "The caf\u00e9 on Main Street costs \u20ac 5 \u2013 or nothing.\n"
                                   "Tab\tthen\nnext line {braces}"));
    // Bold is 700 and normal 400; comparing with Medium, 500, tells them apart without fixing an
    // exact weight.
    EXPECT_TRUE(formatAt(doc, "PURCHASE").fontWeight() > QFont::Medium);
    EXPECT_FALSE(formatAt(doc, "Buyer").fontWeight() > QFont::Medium);
    EXPECT_TRUE(formatAt(doc, "250,000").fontUnderline());
    EXPECT_FALSE(formatAt(doc, "Seller").fontUnderline());
    EXPECT_TRUE(formatAt(doc, "Main").fontItalic());
    EXPECT_EQ(formatAt(doc, "caf").fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    EXPECT_EQ(formatAt(doc, "caf").fontPointSize(), 12.0);
    EXPECT_EQ(formatAt(doc, "nothing").foreground().color(), QColor(255, 0, 0));
    // Title and author of the info group are no text.
    EXPECT_FALSE(text.contains(QStringLiteral("Sample agreement")));
}

TEST(RtfWriter, RoundTripKeepsTextFormatsAndForeignCharacters) {
    QTextDocument doc;
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(10);
    doc.setDefaultFont(base);
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat under;
    under.setFontUnderline(true);
    under.setFontPointSize(8);
    under.setForeground(QColor(0, 0, 128));
    c.insertText(QStringLiteral("Plain {x} \\ "));
    c.insertText(QStringLiteral("Bold \u20ac"), bold);
    c.insertBlock();
    c.insertText(QStringLiteral("Zo\u0142ty \u65e5"), under);
    c.insertBlock();   // an empty last paragraph stays

    const QString rtf = rtf::fromDocument(doc, base);
    EXPECT_TRUE(rtf::isRtf(rtf));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u322?")));
    // The euro sign has a byte in the Windows code page, 0x80, and goes out as a hex escape.
    // U+0142 has none and needs the decimal Unicode escape, 322, with a question mark for readers
    // that do not know it.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\'80")));
    for (QChar ch : rtf) EXPECT_LT(ch.unicode(), 128);   // stored one byte per character

    QTextDocument back;
    rtf::toDocument(rtf, back);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    EXPECT_TRUE(formatAt(back, "Bold").fontWeight() > QFont::Medium);
    EXPECT_FALSE(formatAt(back, "Plain").fontWeight() > QFont::Medium);
    EXPECT_TRUE(formatAt(back, "Zo").fontUnderline());
    EXPECT_EQ(formatAt(back, "Zo").fontPointSize(), 8.0);
    EXPECT_EQ(formatAt(back, "Zo").foreground().color(), QColor(0, 0, 128));
    // The second document was given no default font, so Arial can only have come from the RTF
    // text.
    EXPECT_EQ(formatAt(back, "Plain").fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
}

TEST(RtfReader, OddInputNeverFails) {
    // An unknown word is skipped but its group's text stays, unless the group is starred, which
    // drops it whole. Malformed escapes yield no character. Unicode escapes are signed 16-bit
    // numbers: -4064 + 65536 = 61472, which is U+F020, and the question mark after it is
    // swallowed.
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 unclosed \\b bold", "unclosed bold"},
        {"{\\rtf1 a}}} b", "a b"},
        {"{\\rtf1 {\\*\\unknown skipped}{\\mystery kept}\\zz99 x\\'zz\\u}", "keptx"},
        {"{\\rtf1 \\'e9\\u-4064?\\", "\u00e9\uf020"},
        {"not rtf at all", "not rtf at all"},
    };
    for (const auto& tc : cases) {
        QTextDocument doc;
        rtf::toDocument(QString::fromUtf8(tc.rtf), doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(tc.text)) << tc.rtf;
    }
}

TEST(RtfReader, AParagraphOfThousandsOfFormatChangesReadsWhole) {
    // Each run used to go in on its own, the paragraph laid out again after
    // every one: a paragraph like this took minutes to read.
    constexpr int runs = 20000;
    QString rtf = QStringLiteral("{\\rtf1 ");
    // The space after each control word only ends it and is no text, so every round adds just
    // "ab".
    for (int i = 0; i < runs; ++i) rtf += QStringLiteral("\\b a\\b0 b");
    rtf += u'}';
    QTextDocument doc;
    rtf::toDocument(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("ab").repeated(runs));
    QTextCursor c(&doc);
    // Bold a's stand at even offsets and plain b's at odd ones. Positions 1 and 2 check the first
    // pair, 39999 and 40000 the last, so formats that slipped along the way would show.
    for (const int at : {1, 2 * runs - 1}) {
        c.setPosition(at);   // the format of the character before
        EXPECT_TRUE(c.charFormat().fontWeight() > QFont::Medium) << at;
        c.setPosition(at + 1);
        EXPECT_FALSE(c.charFormat().fontWeight() > QFont::Medium) << at;
    }
    // Loading must leave no step that undo could take back, yet undo has to be on for the edits
    // that follow.
    EXPECT_FALSE(doc.isUndoAvailable());
    EXPECT_TRUE(doc.isUndoRedoEnabled());
}

TEST(TabFixtures, FilesOurWriterAndEncoderMadeReadAndWriteBackUnchanged) {
    // The seeds of the rich-text and background-text fuzzers: what this
    // program writes for a tab reads back and writes again byte for byte.
    const QString dir = test::fixturesDir();
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(10);
    QStringList tabs;
    // The order matters: the second file is picked out by its position below, and the collected
    // texts are compared with the background files in this order.
    for (const char* name : {"addendum-heading.rtf", "formats-and-characters.rtf", "empty-tab.rtf"}) {
        const QString rtf = QString::fromLatin1(files::readAll(dir + QStringLiteral("/richtext/") + QLatin1String(name)));
        QTextDocument doc;
        // Document and writer share one base font, so the byte comparison does not hang on the
        // application's default font.
        doc.setDefaultFont(base);
        rtf::toDocument(rtf, doc);
        EXPECT_EQ(rtf::fromDocument(doc, base), rtf) << name;
        // The list holds the files already done, so a size of 1 means the second one, with the
        // special characters.
        if (tabs.size() == 1) {
            EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("\u20ac 5 \u2013 or nothing\nZo\u0142ty")));
        }
        tabs.append(rtf);
    }
    const auto lastRecordTabs = [&](const char* name, int count) {
        const QByteArray bytes = files::readAll(dir + QStringLiteral("/background/") + QLatin1String(name));
        return bgtext::split(bgtext::decodeRecords(bytes).last(), count);
    };
    EXPECT_EQ(lastRecordTabs("three-tabs.bgr", 3), tabs);
    // Only the last record is read, and its second text is plain, so a tab's text need not be RTF
    // to be stored.
    EXPECT_EQ(lastRecordTabs("earlier-record-first.bgr", 2),
              (QStringList{tabs.at(0), QStringLiteral("Plain text of a tab, not rich text")}));
}
