// The record writer: what it writes, what it refuses, and that the reader
// gives back what it wrote.
#include "host/data/RecordFile.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>
#include <random>

using namespace brindle;

namespace {

// U+00A4 is the single byte 0xA4 in Windows-1252, so the expected byte strings below spell the
// same separator as \xa4.
const QChar kSep(0x00A4);

// Builds a record without a key. Callers pass the key to Collection::Add themselves, either
// spelled out or taken from EntryKey.
std::shared_ptr<DataItem> item(const QString& t, const QString& n, const QString& i, const QString& v) {
    auto d = std::make_shared<DataItem>();
    d->DataType = t;
    d->DataName = n;
    d->DataIndex = i;
    d->DataValue = v;
    return d;
}

// Each test gets a fresh temporary directory, removed with the fixture, so the directory listing
// and the file comparisons see only what that test wrote. The read context serves the tests that
// load a file back.
class RecordWriter : public test::UiTest {
protected:
    // A record file as the user last saved it, with one record; its bytes.
    QByteArray saveOldFile(const QString& path) {
        Collection col;
        // The key is type, name and index run together; with an empty index, "frmA" and "txtB"
        // give "frmAtxtB".
        col.Add(item("frmA", "txtB", "", "kept"), "frmAtxtB");
        WriteRecordFile(path, col);
        return files::readAll(path);
    }

    QTemporaryDir dir;
    SimpleRecordReadContext ctx;
};

// Pins the exact layout: type, name, index and value each end in the separator, then CR LF closes
// the record. An empty index leaves two separators side by side, a line break inside a value is
// written as it stands, and U+0152 becomes the one byte 0x8C.
TEST_F(RecordWriter, WritesOneLinePerRecordInWindows1252) {
    RecordFileWriter w;
    w.Add("frmA", "txtB", "", "two\r\nlines");
    w.Add("formname", "Tag", VersionLiteral(), QString::fromUtf8("frm\u0152"));
    // The separator before "frm" must stay a literal of its own: a hex escape takes every hex
    // digit that follows, so "\xa4frm" would read the f as part of the number.
    const QByteArray expected = QByteArray("frmA\xa4txtB\xa4\xa4two\r\nlines\xa4\r\n") + "formname\xa4Tag\xa4" +
                                VersionLiteral().toLatin1() + "\xa4" + "frm\x8c\xa4\r\n";
    EXPECT_EQ(w.bytes(), expected);
    EXPECT_EQ(w.count(), 2);
}

TEST_F(RecordWriter, CharactersTheCodePageLacksAreRefusedNamingTheFile) {
    const QString path = dir.path() + "/frmPayees.unt";
    const QByteArray before = saveOldFile(path);

    // Each value is paired with the character the message must name. The second value holds two
    // characters the code page lacks, and the first of them is the one reported.
    const struct {
        QString value;
        QString named;
    } cases[] = {
        {QStringLiteral("Anton\u00EDn Dvo\u0159\u00E1k"), QStringLiteral("\u0159")},
        {QStringLiteral("ok \U0001F600 \u4e2d"), QStringLiteral("\U0001F600")},   // a pair is one character
    };
    for (const auto& c : cases) {
        // The Add calls stand outside the try because an unstorable character does not make Add
        // throw; the error comes from Commit. A good record follows the bad one, so the writer has
        // to remember the refusal across later calls.
        RecordFileWriter w;
        w.Add("frmPayees", "txtPayee", "1", "Jan Novak");
        w.Add("frmPayees", "txtPayee", "2", c.value);
        w.Add("frmPayees", "txtPayee", "3", QStringLiteral("\u00DF\u20AC"));
        // Nothing of the refused record is kept, not even as "?".
        EXPECT_FALSE(w.bytes().contains('?'));
        try {
            w.Commit(path);
            ADD_FAILURE() << "written";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 5);
            EXPECT_EQ(e.description(), "Field txtPayee(2) of form frmPayees cannot be saved in " + path +
                                           ": it holds \"" + c.named + "\", a character the file cannot store.");
        }
        EXPECT_EQ(files::readAll(path), before);
    }
    // Hidden files are listed too, so a temporary file left behind by a refused commit would fail
    // the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"frmPayees.unt"});
}

TEST_F(RecordWriter, RefusesRecordsThatWouldNotReadBack) {
    const QString S(kSep);
    // A separator inside type, name or index would shift the fields after it, and a separator
    // followed by a line break inside a value looks like the end of the record. The last row shows
    // that a lone CR after the separator is enough for a refusal.
    const struct {
        QString type, name, index, value;
    } refused[] = {
        {"frm" + S, "txtB", "", "v"},
        {"frmA", "txt" + S + "B", "", "v"},
        {"frmA", "txtB", "1" + S, "v"},
        {"frmA", "txt\rB", "", "v"},
        {"frmA", "txtB", "\r\n", "v"},
        {"frmA", "txtB", "", "ends" + S + "\r\nnext"},
        {"frmA", "txtB", "", "lone" + S + "\rnext"},
    };
    for (const auto& r : refused) {
        // Here Add itself throws, unlike for a character outside the code page, and the count
        // stays 0 because nothing of the record is kept.
        RecordFileWriter w;
        try {
            w.Add(r.type, r.name, r.index, r.value);
            ADD_FAILURE() << "accepted " << r.name.toStdString() << " = " << r.value.toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 5);
            EXPECT_TRUE(e.description().contains(r.type)) << e.description().toStdString();
        }
        EXPECT_EQ(w.count(), 0);
    }
    // The same at every place of a long value, which is written many
    // characters at a time: a line ending in "¤" is refused wherever it
    // stands, "¤" elsewhere is not, and the bytes come out as the text says.
    const QString before = QString::fromUtf8("\u20ac");   // a character of a byte of its own elsewhere
    // The separator moves through positions 0 to 39, and the optional leading euro sign shifts it
    // by one more. With at = 5 and no euro the refused value is five a's, the separator, CR LF and
    // 35 b's.
    for (int at = 0; at < 40; ++at) {
        for (const bool euro : {false, true}) {
            const QString head = (euro ? before : QString()) + QString(at, QLatin1Char('a'));
            RecordFileWriter refusing;
            EXPECT_THROW(refusing.Add("frmA", "txtB", "", head + S + "\r\n" + QString(40 - at, QLatin1Char('b'))), VbError)
                << at;
            RecordFileWriter w;
            // The x keeps the first separator away from the line break, and the second one comes
            // after the break, so neither ends a line and the value is accepted.
            const QString value = head + S + "x\r\n" + S + QString(40 - at, QLatin1Char('b'));
            w.Add("frmA", "txtB", "", value);
            EXPECT_EQ(w.bytes(), cp1252::encode("frmA" + S + "txtB" + S + S + value + S + "\r\n")) << at;
        }
    }
    // A value may end in "¤", hold it inside a line, or start with a line break.
    RecordFileWriter ok;
    ok.Add("frmA", "txtB", "", "ends" + S);
    ok.Add("frmA", "txtC", "", "a" + S + "b\r\n" + S + "c");
    // A separator before a lone LF is accepted, whereas one before a lone CR is refused above.
    ok.Add("frmA", "txtD", "", "\r\nx\n" + S + "\ny");
    EXPECT_EQ(ok.count(), 3);
}

TEST_F(RecordWriter, RefusedRecordLeavesTheOldFile) {
    const QString path = dir.path() + "/deal.hud";
    const QByteArray before = saveOldFile(path);

    Collection col;
    col.Add(item("frmA", "txtB", "", "kept"), "frmAtxtB");
    // The first record is valid and only the second is refused, so the old file survives only if
    // nothing reaches it before every record has been accepted.
    col.Add(item("frmA", "txtNote", "3", QString("bad") + kSep + "\r\nvalue"), "frmAtxtNote3");
    try {
        WriteRecordFile(path, col);
        FAIL() << "written";
    } catch (const VbError& e) {
        EXPECT_TRUE(e.description().contains("txtNote(3)"));
        EXPECT_TRUE(e.description().contains("frmA"));
    }
    EXPECT_EQ(files::readAll(path), before);
}

TEST_F(RecordWriter, TwoFormsSharingATagReopen) {
    const QString path = dir.path() + "/shared.hud";
    Collection col;
    for (const char* form : {"frmFarBar", "frmFar"}) {
        // Both header records have the same type, name and index and differ only in their value,
        // the form name. All four records must come back, without a message box, even though one
        // form name is the beginning of the other.
        auto h = item("formname", "Contract", VersionLiteral(), form);
        col.Add(h, EntryKey(*h));
        auto f = item(form, "txtPrice", "", "100");
        col.Add(f, EntryKey(*f));
    }
    WriteRecordFile(path, col);
    Collection back;
    bool cancel = false;
    records::OpenToCol(ctx, path, cancel, back);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(back.Count(), 4);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

// Random records: multi-line values, every Windows-1252 byte.
TEST_F(RecordWriter, RandomRecordsRoundTrip) {
    // A fixed seed repeats the same records on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20240611);
    // Draws bytes and decodes them, so the text comes from the code page. The length counts draws,
    // and a value can end up longer because one drawn CR adds two bytes.
    auto randomText = [&](int maxLen, bool keyField) {
        QByteArray b;
        const int len = std::uniform_int_distribution<int>(0, maxLen)(rng);
        for (int i = 0; i < len; ++i) {
            unsigned char c = static_cast<unsigned char>(std::uniform_int_distribution<int>(0, 255)(rng));
            // The writer refuses both characters in type, name and index, so they are replaced
            // before the record is built.
            if (keyField && (c == 0xA4 || c == '\r')) c = 'k';
            // A separator just before the break would make the writer refuse the value, so it is
            // overwritten first: the draws 'a', 0xA4, CR become "av" and CR LF.
            if (!keyField && c == '\r') {
                // Line breaks inside values come back as CR LF.
                if (!b.isEmpty() && static_cast<unsigned char>(b.back()) == 0xA4) b.back() = 'v';
                b.append("\r\n");
                continue;
            }
            b.append(static_cast<char>(c));
        }
        return cp1252::decode(b);
    };
    Collection col;
    for (int n = 0; n < 500; ++n) {
        // The running number keeps the name from being empty and makes a repeated key unlikely,
        // even when the random parts are short.
        auto d = item(randomText(12, true), randomText(12, true) + QString::number(n), randomText(3, true),
                      randomText(120, false));
        col.Add(d, EntryKey(*d));
    }
    const QString path = dir.path() + "/random.hud";
    WriteRecordFile(path, col);
    Collection back;
    bool cancel = false;
    records::OpenToCol(ctx, path, cancel, back);
    ASSERT_FALSE(cancel) << test::scriptedUi().boxes().value(0).prompt.toStdString();
    // The loop below tests only the first iterator for its end, so unequal counts must stop the
    // test here.
    ASSERT_EQ(back.Count(), col.Count());
    auto a = col.begin();
    auto b = back.begin();
    for (; a != col.end(); ++a, ++b) {
        const auto x = a->item.as<DataItem>();
        const auto y = b->item.as<DataItem>();
        ASSERT_EQ(x->DataType, y->DataType);
        ASSERT_EQ(x->DataName, y->DataName);
        ASSERT_EQ(x->DataIndex, y->DataIndex);
        ASSERT_EQ(x->DataValue, y->DataValue);
        // Records are compared in file order, and the reader must rebuild the same key that
        // EntryKey gave before writing.
        ASSERT_EQ(a->key, b->key);
    }
}

}  // namespace
