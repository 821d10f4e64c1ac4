// Page-text files: their record, the scrambling and the hub's members that
// save, load and split them.
#include "PrintFixture.h"

#include "host/data/BackgroundText.h"

namespace brindle {
namespace {

using test::TextBoxDouble;

// The tests share one box as source and target, so a load must be checked against a text the box
// does not already hold; otherwise a load that did nothing would pass.
class PageTextFiles : public test::PrintMembersTest {
protected:
    QByteArray bytes(const QString& name) const { return files::readAll(path(name)); }
    void write(const QString& name, const QByteArray& content) const { files::writeAllAtomic(path(name), content); }
    // Eight bytes, lowest first: 123400 is 0x1E208 and gives 08 E2 01, then five zero bytes.
    static QByteArray marker(qint64 value) {
        QByteArray out;
        for (int i = 0; i < 8; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        return out;
    }
    TextBoxDouble box;
};

TEST_F(PageTextFiles, ARecordHoldsTheLengthTheReversedTextAndTheMarker) {
    box.text = QStringLiteral("AB");
    ASSERT_TRUE(hub.SaveRtfToBin(&box, path("AB.txt")));
    // Two length bytes, the low one first, then the text backwards, then the marker. The literal
    // is split because B and A are hex digits and would join the escape before them; the 4 is
    // needed because a zero byte lies inside.
    EXPECT_EQ(bytes("AB.txt"), QByteArray("\x02\x00" "BA", 4) + marker(123400));

    box.text = QString();
    ASSERT_TRUE(hub.SaveRtfToBin(&box, path("empty.txt")));
    EXPECT_EQ(bytes("empty.txt"), QByteArray(2, '\0') + marker(123400));
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(PageTextFiles, SavedTextsLoadAsTheyWere) {
    QString longText;
    for (int i = 0; i < 7000; ++i) longText += QStringLiteral("text tt 9\r\n");
    // 7000 times 11 characters is more than 65535, the most that the two length bytes of a short
    // record can state, so this one shows that longer texts survive too.
    ASSERT_EQ(longText.size(), 77000);
    const QString texts[] = {QString(), QStringLiteral("\r\n"), QStringLiteral("\u00a4"), QStringLiteral("\u0152"),
                             QStringLiteral("\u20ac 1,000.00"), QStringLiteral("Mixed Case tT"), longText};
    for (const QString& t : texts) {
        box.text = t;
        ASSERT_TRUE(hub.SaveRtfToBin(&box, path("page.txt")));
        box.text = QStringLiteral("other");
        // The name differs in letter case from the saved one; where the file system tells them
        // apart, the load has to find the file itself.
        ASSERT_TRUE(hub.LoadRtfFromBin(&box, path("PAGE.TXT")));
        EXPECT_EQ(box.text, t) << t.left(20).toStdString();
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
}

TEST_F(PageTextFiles, AnUnscrambledFileLoadsReversedAndReadsAsItIsStored) {
    box.text = QStringLiteral("abc");
    ASSERT_TRUE(hub.SaveUnScrambled(&box, path("plain.txt")));
    ASSERT_TRUE(hub.LoadRtfFromBin(&box, path("plain.txt")));
    // LoadRtfFromBin reverses what it reads, so a text stored in plain order comes out backwards
    // and needs LoadUnscrambled instead.
    EXPECT_EQ(box.text, "cba");
    hub.LoadUnscrambled(&box, path("plain.txt"));
    EXPECT_EQ(box.text, "abc");

    box.text = QStringLiteral("at");
    ASSERT_TRUE(hub.SaveRtfToBin(&box, path("at.txt")));
    // LoadScrambled hands out the stored form. The key changes "at" beyond the reversal, which
    // alone would give "ta".
    EXPECT_EQ(hub.LoadScrambled(path("at.txt")), bgtext::scramble(QStringLiteral("at"), bgtext::pageTextKey()));
    EXPECT_NE(hub.LoadScrambled(path("at.txt")), QStringLiteral("ta"));
}

TEST_F(PageTextFiles, OnlyTheFirstRecordIsRead) {
    const auto key = bgtext::pageTextKey();
    // The second record and the stray byte would show up, as text or as an error, if the loader
    // read on past the first record.
    write("two.txt", bgtext::encodeRecord(bgtext::scramble(QStringLiteral("one"), key)) +
                         bgtext::encodeRecord(bgtext::scramble(QStringLiteral("two"), key)) + QByteArray("\x07"));
    ASSERT_TRUE(hub.LoadRtfFromCombinedBin(&box, path("two.txt")));
    EXPECT_EQ(box.text, "one");
}

TEST_F(PageTextFiles, AFileTooShortFailsAndTheBoxKeepsItsText) {
    struct Case {
        const char* name;
        QByteArray content;
        const char* error;
    };
    // The second file promises five characters and holds one. The missing file is not written at
    // all and gets 53, not the 62 of a file that ends early.
    const Case cases[] = {{"empty.txt", QByteArray(), "Input past end of file Error Number:  62"},
                          {"three.txt", QByteArray("\x05\x00" "a", 3), "Input past end of file Error Number:  62"},
                          {"missing.txt", QByteArray(), "Error Number:  53"}};
    for (const Case& c : cases) {
        if (QByteArray(c.name) != "missing.txt") write(QString::fromUtf8(c.name), c.content);
        test::scriptedUi().clear();
        box.text = QStringLiteral("kept");
        EXPECT_FALSE(hub.LoadRtfFromBin(&box, path(QString::fromUtf8(c.name))));
        EXPECT_EQ(box.text, "kept");
        ASSERT_EQ(prompts().size(), 1) << c.name;
        EXPECT_TRUE(prompts()[0].startsWith(QLatin1String("System Error [LoadRtffromBin]. \r\nError : "))) << c.name;
        EXPECT_TRUE(prompts()[0].endsWith(QLatin1String(c.error))) << prompts()[0].toStdString();
        EXPECT_EQ(test::scriptedUi().boxes()[0].style, vbCritical);
        EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Error");
    }
    EXPECT_EQ(hub.LoadScrambled(path("empty.txt")), QString());
    EXPECT_EQ(prompts().last(), "An error occurred opening the <<pre-printed>> LS text file, please reinstall this program.");
}

TEST_F(PageTextFiles, TextsThatWouldNotComeBackAreRefusedAndTheOldFileStays) {
    box.text = QStringLiteral("old page");
    ASSERT_TRUE(hub.SaveRtfToBin(&box, path("page.txt")));
    const QByteArray old = bytes("page.txt");
    // Saving reverses the text, so the token spelled backwards would stand in the file as the
    // token itself, and the text would not come back.
    QString token = bgtext::pageTextKey().token;
    std::reverse(token.begin(), token.end());
    const QString refused[] = {QStringLiteral("holds ") + token, QStringLiteral("arrow \u2192")};
    for (const QString& t : refused) {
        test::scriptedUi().clear();
        box.text = t;
        EXPECT_FALSE(hub.SaveRtfToBin(&box, path("page.txt")));
        EXPECT_EQ(bytes("page.txt"), old);
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_TRUE(prompts()[0].startsWith(QLatin1String("System Error [SaveRtfToBin]. \r\nError : The text holds ")))
            << prompts()[0].toStdString();
    }
    // Stored as it is, the token is no trouble; a foreign character still is.
    box.text = refused[0];
    EXPECT_TRUE(hub.SaveUnScrambled(&box, path("plain.txt")));
    box.text = refused[1];
    EXPECT_FALSE(hub.SaveUnScrambled(&box, path("plain.txt")));
    EXPECT_TRUE(prompts().last().startsWith(QLatin1String("System Error [SaveUn]. ")));
}

TEST_F(PageTextFiles, ACombinedFileSplitsIntoPageFilesRecordByRecord) {
    write("combined.bin", bgtext::encodeRecord(QStringLiteral("first")) + bgtext::encodeRecord(QStringLiteral("second")));
    hub.MakeAPrintFile(path("a.txt"));   // nothing open yet
    EXPECT_EQ(prompts(), QStringList{"An error occurred opening the <<printer>> text files, please reinstall this program."});
    EXPECT_FALSE(QFile::exists(path("a.txt")));

    test::scriptedUi().clear();
    ASSERT_TRUE(hub.OpenCombinedPrintFile(path("combined.bin")));
    // Each call takes the next record of the open file, so the order of the calls decides which
    // text goes under which name.
    hub.MakeAPrintFile(path("a.txt"));
    hub.MakeAPrintFile(path("b.txt"));
    EXPECT_TRUE(prompts().isEmpty());
    // The split keeps the text as it was stored and writes another marker than SaveRtfToBin:
    // 456800, which is 60 F8 06 and five zero bytes.
    EXPECT_EQ(bytes("a.txt"), QByteArray("\x05\x00" "first", 7) + marker(456800));
    hub.LoadUnscrambled(&box, path("b.txt"));
    EXPECT_EQ(box.text, "second");
    hub.MakeAPrintFile(path("c.txt"));   // past the last record
    EXPECT_EQ(prompts().size(), 1);
    hub.CloseCombinedPrintFile();
}

}  // namespace
}  // namespace brindle
