// The record reader: format rules, failures and their messages, duplicates,
// "filedata" records, inventory withdrawals and the developer-mode recovery.
#include "host/data/RecordFile.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSet>
#include <QTemporaryDir>
#include <vector>

using namespace brindle;

namespace {

QString fixture(const QString& name) { return test::fixturesDir() + "/records/reader/" + name; }

// Test texts are written with "¤" and mean Windows-1252 bytes.
QByteArray bytes1252(const QString& text) { return cp1252::encode(text); }

// The four texts of a record copied out of its DataItem, so that expectations can be written as
// brace lists such as {"frmA", "txtB", "1", "after"} and compared field by field.
struct Rec {
    QString type, name, index, value;
};

// An entry that is not a DataItem fails the test and is left out of the result, so a size check on
// the result fails as well.
std::vector<Rec> records(const Collection& col) {
    std::vector<Rec> out;
    for (const auto& e : col) {
        auto item = e.item.as<DataItem>();
        if (!item) {
            ADD_FAILURE() << "not a DataItem";
            continue;
        }
        out.push_back({item->DataType, item->DataName, item->DataIndex, item->DataValue});
    }
    return out;
}

// The collection holds these records, in this order.
void expectRecords(const Collection& col, const std::vector<Rec>& expected) {
    const auto recs = records(col);
    // The sizes must match before the loop, which uses one index for both vectors. The ASSERT
    // leaves this helper only; the calling test goes on with its next statement.
    ASSERT_EQ(recs.size(), expected.size());
    for (size_t i = 0; i < recs.size(); ++i) {
        EXPECT_EQ(recs[i].type, expected[i].type) << i;
        EXPECT_EQ(recs[i].name, expected[i].name) << i;
        EXPECT_EQ(recs[i].index, expected[i].index) << i;
        EXPECT_EQ(recs[i].value, expected[i].value) << i;
    }
}

QStringList keys(const Collection& col) {
    QStringList out;
    for (const auto& e : col) out << e.key;
    return out;
}

// The text the reader shows when a read fails. The step stands in it twice: step 18 after
// "frmAtxtB" gives "[AddToCol 18 -frmAtxtB]" and, at the end, "Line18". Key, file and description
// are filled in by one arg call, so a percent sign with a digit inside the key is not taken for
// the place of the next text.
QString readMessage(int step, const QString& key, const QString& file, const QString& desc, int number) {
    return QStringLiteral("There was a system error [AddToCol %1 -%2] opening your file: %3. Try again or try a "
                          "different file. If that does not work then please reinstall this software.\r\n"
                          "Error: %4 Error Number: %5 Line%1")
        .arg(step)
        .arg(key, file, desc)
        .arg(number);
}

// The test framework builds a new object for each test, so context, collection and cancel flag
// start fresh and cancel starts out false.
class RecordReader : public test::UiTest {
protected:
    SimpleRecordReadContext ctx;
    Collection col;
    bool cancel = false;
};

// ------------------------------------------------------------- format table

struct FormatCase {
    const char* fixture;
    std::vector<Rec> expected;
    QStringList expectedKeys;   // empty: not checked
    int failStep = 0;           // 0: reads without failure
    // The key of the last record read whole before the failure, not of the broken one; empty when
    // the file fails in its first record.
    const char* failKey = "";
    // The error number in the message: in the table below, 5 goes with a missing separator and 62
    // with a file that ends inside a value.
    int failNumber = 0;
};

TEST_F(RecordReader, FormatTable) {
    const QString S = QStringLiteral("\u00a4");
    // A key is type, name and index joined: frmA, txtB and 1 give frmAtxtB1. A "formname" record
    // puts its value where the name would go, which keeps two records with the same tag "Contract"
    // apart. Inside a value a lone CR comes back as CR LF, while a lone LF stays as it is. A value
    // whose first line is empty starts with CR LF.
    const std::vector<FormatCase> cases = {
        {"empty.rec", {}, {}, 0, "", 0},
        {"one-line.rec", {{"frmA", "txtB", "", "hello"}}, {"frmAtxtB"}, 0, "", 0},
        {"multi-line.rec",
         {{"frmA", "txtMemo", "", "line one\r\nline two\r\nline three"}, {"frmA", "txtB", "1", "after"}},
         {"frmAtxtMemo", "frmAtxtB1"}, 0, "", 0},
        {"sep-inside.rec", {{"frmA", "txtB", "", "two" + S + "words"}}, {}, 0, "", 0},
        {"four-seps.rec", {{"frmA", "txtB", "", ""}}, {}, 0, "", 0},
        {"three-seps.rec", {{"frmA", "txtB", "2", "\r\nnext line"}}, {}, 0, "", 0},
        {"blank-lines.rec", {{"frmA", "txtB", "", "1"}, {"frmA", "txtC", "", "2"}}, {}, 0, "", 0},
        {"lone-cr.rec", {{"frmA", "txtB", "", "x\r\ny"}, {"frmA", "txtC", "", "2"}}, {}, 0, "", 0},
        {"lone-lf.rec", {{"frmA", "txtB", "", "x\ny"}}, {}, 0, "", 0},
        {"no-final-eol.rec", {{"frmA", "txtB", "", "1"}}, {}, 0, "", 0},
        {"shared-tag.rec",
         {{"formname", "Contract", VersionLiteral(), "frmFarBar"}, {"formname", "Contract", VersionLiteral(), "frmFar"}},
         {"formnamefrmFarBar" + VersionLiteral(), "formnamefrmFar" + VersionLiteral()}, 0, "", 0},
        {"missing-18.rec", {{"frmA", "txtB", "", "1"}}, {}, 18, "frmAtxtB", 5},
        {"missing-27.rec", {{"frmA", "txtB", "", "1"}}, {}, 27, "frmAtxtB", 5},
        {"missing-42.rec", {}, {}, 42, "", 5},
        {"eof-in-value.rec", {{"frmA", "txtB", "", "1"}}, {}, 58, "frmAtxtB", 62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // The recorded boxes outlive a single case, so without this a failing case would leave its
        // box for the next one to count.
        test::scriptedUi().clear();
        // A context per case, since the sentinel count is checked for an exact 1 or 0 and would
        // add up over the cases.
        SimpleRecordReadContext local;
        Collection got;
        bool cancelFlag = false;
        records::AddToCol(local, fixture(c.fixture), cancelFlag, got);

        // This runs for the failing cases too: records read before the failure stay in the
        // collection.
        expectRecords(got, c.expected);
        if (!c.expectedKeys.isEmpty()) {
            EXPECT_EQ(keys(got), c.expectedKeys);
        }

        const auto boxes = test::scriptedUi().boxes();
        if (c.failStep == 0) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_FALSE(cancelFlag);
            // A read that reaches the end counts one sentinel, even for an empty file; a failed
            // read counts none.
            EXPECT_EQ(local.oldValSentinelCount, 1);
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, readMessage(c.failStep, c.failKey, fixture(c.fixture),
                                                   vbErrorText(c.failNumber), c.failNumber));
            EXPECT_EQ(boxes[0].title, "Error");
            EXPECT_EQ(boxes[0].style, vbExclamation);
            EXPECT_TRUE(cancelFlag);
            EXPECT_EQ(local.oldValSentinelCount, 0);
        }
    }
}

// ------------------------------------------------- against the plain rules

// The format's rules read the plain way, line by line, as a yardstick for
// the reader, which finds the separators and line ends many bytes at once.
struct PlainRead {
    std::vector<Rec> recs;
    QStringList keys;
    // 0 when the bytes were read to the end, otherwise the step number the reader has to report.
    int failStep = 0;
    // Set as soon as a record is complete and before the duplicate check, so after a refused
    // duplicate it names that duplicate.
    QString lastKey;
};

QString plainDecode(const QByteArray& bytes) {
    QString out;
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise arrive as a
    // negative number.
    for (const char b : bytes) out += cp1252::toUnicode(static_cast<unsigned char>(b));
    return out;
}

PlainRead readPlainly(const QByteArray& bytes) {
    // Lines end at CR LF or at a lone CR; the last one may lack its end.
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < bytes.size();) {
        // Only CR is looked for. An LF without a CR before it ends no line and stays in the text.
        const qsizetype cr = bytes.indexOf('\r', at);
        if (cr < 0) {
            lines << bytes.mid(at);
            break;
        }
        lines << bytes.mid(at, cr - at);
        // Steps over the CR, and over one more byte if that is an LF. The bounds test comes first
        // because the CR may be the last byte; then the position equals the size and the loop ends
        // without adding an empty last line.
        at = cr + 1 + (cr + 1 < bytes.size() && bytes[cr + 1] == '\n');
    }
    PlainRead out;
    QSet<QString> keysSeen;
    const char sep = '\xa4';
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // Empty lines inside a value never get here, because the value loop below takes them and
        // moves i past them.
        if (line.isEmpty()) continue;   // a stray line end between records
        const qsizetype s1 = line.indexOf(sep);
        // A separator that is not found gives -1, which passes on to the later ones, so the step
        // chosen below is that of the first one missing. In "frmEnd¤txt¤words" the first is at 6,
        // the second at 10 and the third is missing, which gives step 42.
        const qsizetype s2 = s1 < 0 ? -1 : line.indexOf(sep, s1 + 1);
        const qsizetype s3 = s2 < 0 ? -1 : line.indexOf(sep, s2 + 1);
        out.failStep = s1 < 0 ? 18 : s2 < 0 ? 27 : s3 < 0 ? 42 : 0;
        // Records completed before this line are already in the result and are returned with the
        // failure.
        if (out.failStep) return out;
        QByteArray value = line.mid(s3 + 1);
        QByteArray part = value;
        // The value ends with the first line whose last byte is a separator. "a¤b¤¤¤" leaves just
        // "¤" after the third separator, so the value is empty and complete; "a¤b¤¤" leaves
        // nothing, so the value goes on in the next line.
        while (!part.endsWith(sep)) {
            if (++i == lines.size()) {
                out.failStep = 58;
                return out;
            }
            part = lines[i];
            // Lines are joined with CR LF whichever line end the file had: "x", a lone CR and "y¤"
            // become "x", CR LF and "y¤".
            value += "\r\n" + part;
        }
        // Takes off the closing separator, which is there because the loop above ends on nothing
        // else.
        value.chop(1);
        const Rec rec{plainDecode(line.left(s1)), plainDecode(line.mid(s1 + 1, s2 - s1 - 1)),
                      plainDecode(line.mid(s2 + 1, s3 - s2 - 1)), plainDecode(value)};
        out.lastKey = rec.type + rec.name + rec.index;
        if (rec.type.compare(QLatin1String("formname"), Qt::CaseInsensitive) == 0)
            out.lastKey = rec.type + rec.value + rec.index;
        // Keys are compared with case folded, so frmAtxtB and FRMATXTB are the same key. The
        // refused record is not added, but its key is already in lastKey.
        if (keysSeen.contains(out.lastKey.toCaseFolded())) {
            out.failStep = 66;
            return out;
        }
        keysSeen.insert(out.lastKey.toCaseFolded());
        out.recs.push_back(rec);
        out.keys << out.lastKey;
    }
    return out;
}

// Record files of every shape the rules allow, and some they refuse, with
// fields of all lengths so that separators and line ends fall at every
// place of the blocks the reader looks at, and now and then a long value:
// the reader reads each as the plain rules do (records, their keys, failure
// step and the key it names).
TEST_F(RecordReader, ReadsAsThePlainRulesSay) {
    // A fixed seed and a generator of its own make the same files on every run, so the file number
    // in a failure trace is enough to find the case again.
    quint32 seed = 0x1b873593;
    auto next = [&seed](quint32 below) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of this kind of generator repeat after short periods, so they are dropped
        // before the remainder is taken. The bound must not be 0.
        return (seed >> 8) % below;
    };
    // Holds neither the separator nor CR, so those occur just where the code below puts them. LF
    // is included because alone it is ordinary text.
    const char alphabet[] = "abcXYZ019 .,-\x80\x8c\x9f\xa0\xa5\xbb\xe9\xff\n";
    auto text = [&](quint32 longest) {
        QByteArray t;
        // Gives 0 to longest characters. The 1 taken from sizeof leaves out the literal's closing
        // 0 byte.
        for (quint32 n = next(longest + 1); n > 0; --n) t += alphabet[next(sizeof alphabet - 1)];
        return t;
    };
    for (int file = 0; file < 1500; ++file) {
        QByteArray bytes;
        const int count = 1 + next(12);
        for (int r = 0; r < count; ++r) {
            if (next(8) == 0) bytes += next(2) ? "\r\n" : "\r";   // a blank line
            const QByteArray type = next(6) == 0 ? QByteArray("formname") : "frm" + text(3);
            bytes += type + '\xa4' + "txt" + text(70) + '\xa4' + (next(3) ? QByteArray() : text(3)) + '\xa4';
            // A value of one or more lines; "¤" inside, never at a line's end.
            for (int line = next(4); line >= 0; --line) {
                bytes += text(next(30) == 0 ? 1200 : 90);
                if (next(5) == 0) bytes += "\xa4x";
                if (line > 0) bytes += next(4) ? "\r\n" : "\r";
            }
            bytes += '\xa4';
            // About a third of the files get no line end after their last record. Bytes added
            // below then run on in that record's last line instead of starting a new one.
            if (r + 1 < count || next(3)) bytes += next(6) ? "\r\n" : "\r";
        }
        // Now and then a file spoilt at its end.
        switch (next(10)) {
        case 0: bytes += "frmEnd" + text(40) + "\r\n"; break;                 // no separator
        case 1: bytes += "frmEnd\xa4txt\xa4" + text(40); break;                // two separators
        case 2: bytes += "frmEnd\xa4txtEnd\xa4\xa4" + text(80); break;       // the file ends in the value
        // A file without any CR makes indexOf return -1, so left(0) adds nothing.
        case 3: bytes += bytes.left(bytes.indexOf('\r') + 1); break;           // the first record again
        default: break;
        }
        SCOPED_TRACE(file);
        const PlainRead expected = readPlainly(bytes);
        SimpleRecordReadContext local;
        Collection got;
        // Parses straight from bytes and returns step and key in its result, so no message box has
        // to be taken apart here.
        const RecordReadResult r = ParseRecords(bytes, got, {}, local);
        ASSERT_EQ(r.step, expected.failStep);
        ASSERT_EQ(r.failed, expected.failStep != 0);
        // The last key is compared for failed reads alone.
        if (expected.failStep) {
            ASSERT_EQ(r.lastKey, expected.lastKey);
        }
        expectRecords(got, expected.recs);
        EXPECT_EQ(keys(got), expected.keys);
        // Stops at the first file that differs, including failures raised inside expectRecords,
        // whose ASSERT does not end this test by itself.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST_F(RecordReader, EmptyFileLeavesCancelAsItWas) {
    cancel = true;
    records::AddToCol(ctx, fixture("empty.rec"), cancel, col);
    // A successful read does not reset the flag, so a caller who wants to tell success from
    // failure has to clear it beforehand.
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(col.IsEmpty());
    EXPECT_EQ(ctx.oldValSentinelCount, 1);
}

TEST_F(RecordReader, MissingFileFailsAtOpenWithEmptyKey) {
    const QString path = test::testHome() + "/no-such-file.hud";
    records::AddToCol(ctx, path, cancel, col);
    EXPECT_TRUE(cancel);
    const auto boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    // Opening is step 7. No record has been read by then, so nothing stands between the dash and
    // the bracket.
    EXPECT_EQ(boxes[0].prompt, readMessage(7, "", path, "File not found", 53));
}

TEST_F(RecordReader, HighBytesReadAsWindows1252) {
    records::AddToCol(ctx, fixture("high-bytes.rec"), cancel, col);
    ASSERT_FALSE(cancel);
    const auto recs = records(col);
    ASSERT_EQ(recs.size(), 1u);
    // In Windows-1252 the bytes 0x8C and 0x8A are these two letters; read as Latin-1 they would be
    // control characters.
    EXPECT_EQ(recs[0].name, QString::fromUtf8("txt\u0152\u0160"));
    EXPECT_TRUE(recs[0].value.endsWith(QString::fromUtf8("\r\n\u20ac\u0152\u0160\u00a5\u00bb\u2021")));
    EXPECT_TRUE(recs[0].value.contains(QString::fromUtf8("\u00ff")));
}

TEST_F(RecordReader, OpenToColReplacesTheCollection) {
    auto old = std::make_shared<DataItem>();
    old->DataType = "frmOld";
    col.Add(old, "frmOld");
    records::OpenToCol(ctx, fixture("one-line.rec"), cancel, col);
    // The entry that was there before is gone, whereas AddToCol keeps what the collection holds
    // and appends to it.
    EXPECT_EQ(keys(col), QStringList{"frmAtxtB"});
}

TEST_F(RecordReader, AppendsAfterExistingRecords) {
    records::AddToCol(ctx, fixture("one-line.rec"), cancel, col);
    records::AddToCol(ctx, fixture("no-final-eol.rec"), cancel, col);
    EXPECT_TRUE(cancel);   // the same key twice
    EXPECT_EQ(col.Count(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith("There was a system error [AddToCol 66 -frmAtxtB] "));
}

// The records of one read are made together: one held elsewhere stays whole
// and changeable when the others and their collection are gone.
TEST_F(RecordReader, ARecordHeldOutlivesItsCollection) {
    std::shared_ptr<DataItem> kept;
    {
        Collection local;
        records::AddToColFromBytes(
            ctx, bytes1252("frmA¤txtA¤¤one¤\r\nfrmA¤txtB¤2¤two\r\nlines¤\r\nfrmA¤txtC¤¤three¤\r\n"), "t.hud",
            cancel, local);
        ASSERT_EQ(local.Count(), 3);
        // Lookup ignores case: the record was stored under frmAtxtB2, its type, name and index
        // joined.
        kept = local.Item("FRMATXTB2").as<DataItem>();
        local.Remove("frmAtxtA");
        local.Clear();
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->DataType, "frmA");
    EXPECT_EQ(kept->DataName, "txtB");
    EXPECT_EQ(kept->DataIndex, "2");
    EXPECT_EQ(kept->DataValue, "two\r\nlines");
    kept->DataValue += " changed";
    EXPECT_EQ(kept->DataValue, "two\r\nlines changed");
}

// The texts of a record read are each its own, whatever their shape: a text
// changed in place or grown leaves its record's key, its other texts and the
// other records as they were; each ends in a 0 for code that asks for
// terminated text; and a text left alone can still grow and shrink.
TEST_F(RecordReader, EachTextOfARecordIsItsOwn) {
    // The lone CR grows into CR LF on reading, so these 1104 characters come back as 1105.
    const QString longValue = QString(1100, QLatin1Char('v')) + "\rend";
    // Six shapes with six different keys: with and without index, all fields empty but the type
    // (key "frmA"), a "formname" with index, a long value, and a "formname" whose long value
    // becomes part of its key.
    const QString file = "frmA¤txtA¤¤one¤\r\n"
                         "frmA¤txtB¤12¤two\rlines¤\r\n"
                         "frmA¤¤¤¤\r\n"
                         "formname¤Tag¤" + VersionLiteral() + "¤frmA¤\r\n"
                         "frmA¤txtLong¤¤" + longValue + "¤\r\n"
                         "formname¤Tag¤¤" + longValue + "¤\r\n";
    records::AddToColFromBytes(ctx, bytes1252(file), "t.hud", cancel, col);
    ASSERT_FALSE(cancel);
    ASSERT_EQ(col.Count(), 6);
    // Copies that share nothing with what was read.
    auto deep = [](const QString& t) { return QString(t.constData(), t.size()); };
    const std::vector<Rec> before = records(col);
    QStringList keysBefore;
    for (const auto& e : col) keysBefore << deep(e.key);
    EXPECT_EQ(before[1].value, "two\r\nlines");
    EXPECT_EQ(before[4].value, QString(longValue).replace("\r", "\r\n"));
    EXPECT_EQ(keysBefore[5], "formname" + before[5].value);

    // Reading the unit at index size() is allowed, as this is where a QString keeps its
    // terminator.
    auto isTerminated = [](const QString& t) { return t.utf16()[t.size()] == 0; };
    int at = 0;
    for (const auto& e : col) {
        SCOPED_TRACE(at);
        const auto item = e.item.as<DataItem>();
        EXPECT_TRUE(isTerminated(e.key));
        EXPECT_TRUE(isTerminated(item->DataName));
        EXPECT_TRUE(isTerminated(item->DataValue));
        // Writes into the text's own buffer through data(). An empty name has no first character
        // to overwrite, so it is passed over.
        if (!item->DataName.isEmpty()) item->DataName.data()[0] = u'#';
        item->DataValue.append(QStringLiteral("+more"));
        EXPECT_EQ(e.key, keysBefore[at]);
        EXPECT_EQ(item->DataName, before[at].name.isEmpty() ? QString() : "#" + before[at].name.mid(1));
        EXPECT_EQ(item->DataValue, before[at].value + "+more");
        // Not merely an equal entry: the lookup has to lead to this very item, under the
        // upper-case key and after its texts were changed.
        EXPECT_EQ(col.Find(keysBefore[at].toUpper()), &e.item);
        ++at;
    }
    // Done after the loop, when the names and values of the other records have been changed too.
    // At counts from 1, hence the added 1.
    for (size_t i = 0; i < before.size(); ++i) {
        const auto item = col.At(static_cast<int>(i) + 1).as<DataItem>();
        EXPECT_EQ(item->DataType, before[i].type) << i;
        EXPECT_EQ(item->DataIndex, before[i].index) << i;
    }

    // Texts left alone until the rest of their record is gone.
    Collection other;
    // Read anew, because the loops above changed the texts of the first collection.
    records::AddToColFromBytes(ctx, bytes1252(file), "t.hud", cancel, other);
    std::vector<std::shared_ptr<DataItem>> kept;
    for (const auto& e : other) kept.push_back(e.item.as<DataItem>());
    other.Clear();
    // Drops one text of the record before another one grows, so the name must not depend on the
    // value still being there.
    kept[0]->DataValue = QString();
    kept[0]->DataName += "Grown";
    EXPECT_EQ(kept[0]->DataName, "txtAGrown");
    EXPECT_TRUE(isTerminated(kept[0]->DataName));
    kept[1]->DataName = QString();
    // "two", CR LF, "lines" loses its last five characters and keeps the line end, to which "!" is
    // then added.
    kept[1]->DataValue.chop(5);
    kept[1]->DataValue += "!";
    EXPECT_EQ(kept[1]->DataValue, "two\r\n!");
    EXPECT_TRUE(isTerminated(kept[1]->DataValue));
    EXPECT_EQ(kept[4]->DataName, "txtLong");
    EXPECT_EQ(kept[5]->DataValue, before[5].value);
}

// --------------------------------------------------------------- duplicates

TEST_F(RecordReader, CaseOnlyKeyTwinsFailAtStep66) {
    cancel = false;
    records::AddToCol(ctx, fixture("duplicates.rec"), cancel, col);
    EXPECT_TRUE(cancel);
    // The read stops at the twin: the later record with the value "third", which the next test
    // gets from the same file, is not added.
    ASSERT_EQ(col.Count(), 1);
    EXPECT_EQ(records(col)[0].value, "first");
    const auto boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    // The key named is the one of the last complete record: the twin itself.
    EXPECT_EQ(boxes[0].prompt, readMessage(66, "FRMATXTB", fixture("duplicates.rec"), vbErrorText(457), 457));
}

TEST_F(RecordReader, NoErrorOnDupeDropsTheSecondAndReadsOn) {
    records::AddToCol(ctx, fixture("duplicates.rec"), cancel, col, /*NoErrorOnDupe=*/true);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    const auto recs = records(col);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].value, "first");
    EXPECT_EQ(recs[1].value, "third");
}

TEST_F(RecordReader, DuplicateStartUpFormStillSetsOpenStartUpForm) {
    records::AddToCol(ctx, fixture("dup-startup.rec"), cancel, col, true);
    EXPECT_EQ(col.Count(), 1);
    EXPECT_EQ(ctx.openStartUpForm, "frmListing");
}

// Such records set fields of the context and also stay in the collection as ordinary entries,
// which is why all four are counted.
TEST_F(RecordReader, FileDataRecords) {
    records::AddToCol(ctx, fixture("filedata.rec"), cancel, col);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(ctx.myAddendumOleSaved, "True");
    EXPECT_EQ(ctx.myAddendumFile, "/home/agent/addendum.rtf");
    EXPECT_EQ(ctx.openStartUpForm, "frmHud1");   // from "frmHud1P2"
    EXPECT_EQ(col.Count(), 4);
}

TEST_F(RecordReader, StartUpFormValues) {
    // An empty value falls back to the context's startUpForm. An ending "P2" or "P2D" is cut off,
    // so frmHud1P2D gives frmHud1, but in upper case only: frmhud1p2 stays whole.
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {{"", "frmRunStart"}, {"frmHud1P2D", "frmHud1"}, {"frmhud1p2", "frmhud1p2"}, {"frmSales", "frmSales"}};
    for (const auto& c : cases) {
        SimpleRecordReadContext local;
        local.startUpForm = "frmRunStart";
        Collection got;
        bool cancelFlag = false;
        records::AddToColFromBytes(local, bytes1252(QString("filedata¤StartUpForm¤¤%1¤\r\n").arg(c.value)), "t.hud",
                                   cancelFlag, got);
        EXPECT_EQ(local.openStartUpForm, c.expected) << c.value;
    }
}

// ----------------------------------------------------------------- inventory

TEST_F(RecordReader, CustomerWithdrawalSkipsTheFormInLaterLists) {
    const QString dir = test::testHome() + "/inv1";
    QDir().mkpath(dir);
    QFile::copy(fixture("customer.rec"), dir + "/informs.cst");
    Collection cust, main;
    records::AddToCol(ctx, dir + "/informs.cst", cancel, cust, false, true, true);
    // The file holds two records, but the withdrawal is not stored as an entry; it shows up in
    // RemovedForms alone.
    EXPECT_EQ(keys(cust), QStringList{"frmLocalLocal form"});
    EXPECT_TRUE(ctx.state.RemovedForms.Contains("FRMWITHDRAWN"));

    records::AddToCol(ctx, fixture("main-list.rec"), cancel, main, false, true, false);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    EXPECT_EQ(keys(main), QStringList{"frmKeptLibKept form"});   // the three-line record consumed whole
}

// The same file read without the inventory flags, and then as an inventory that is not the
// customer's: both times the withdrawal record is kept as an entry and both records count.
TEST_F(RecordReader, WithdrawalRecordElsewhereIsOrdinary) {
    records::AddToCol(ctx, fixture("customer.rec"), cancel, col);
    EXPECT_EQ(col.Count(), 2);
    EXPECT_TRUE(ctx.state.RemovedForms.IsEmpty());
    Collection inventory;
    records::AddToCol(ctx, fixture("customer.rec"), cancel, inventory, false, true, false);
    EXPECT_EQ(inventory.Count(), 2);
}

// With both inventory flags set, a file that cannot be opened and one that breaks off at step 18
// leave cancel untouched and show no box, so the caller gets no sign of the failure.
TEST_F(RecordReader, CustomerInventoryFailuresAreSilent) {
    cancel = false;
    records::AddToCol(ctx, test::testHome() + "/nowhere/informs.cst", cancel, col, false, true, true);
    const QString dir = test::testHome() + "/inv2";
    QDir().mkpath(dir);
    QFile::copy(fixture("missing-18.rec"), dir + "/informs.cst");
    records::AddToCol(ctx, dir + "/informs.cst", cancel, col, false, true, true);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    EXPECT_EQ(col.Count(), 1);   // what was read before the failure stays
}

// ------------------------------------------------------------------ FormData

TEST_F(RecordReader, FormDataFromText) {
    records::AddFormDataFromTxtToCol(ctx, fixture("main-list.rec"), cancel, col);
    ASSERT_EQ(col.Count(), 2);
    // Here a record's four fields become Name, DllName, UserFormName and DateTimeStamp, in that
    // order, under the same rules for values of several lines.
    auto fd = col.At(1).as<FormData>();
    ASSERT_TRUE(fd);
    EXPECT_EQ(fd->Name, "frmWithdrawn");
    EXPECT_EQ(fd->DllName, "Lib");
    EXPECT_EQ(fd->UserFormName, "Withdrawn form");
    EXPECT_EQ(fd->DateTimeStamp, "first line\r\nsecond line\r\nthird");
    // Entries are added without a key, so they can be reached by position but not by name.
    EXPECT_TRUE(col.begin()->key.isEmpty());
    EXPECT_EQ(ctx.oldValSentinelCount, 1);

    records::AddFormDataFromTxtToCol(ctx, fixture("eof-in-value.rec"), cancel, col);
    EXPECT_TRUE(cancel);
    const auto boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    // This reader's message carries no step, no key and no closing "Line" part, so readMessage
    // cannot build it.
    EXPECT_EQ(boxes[0].prompt, "There was a system error [AddToCol] opening your file: " + fixture("eof-in-value.rec") +
                                   ". Try again or try a different file. If that does not work then please reinstall "
                                   "this software.\r\nError: Input past end of file Error Number: 62");
}

// ------------------------------------------------- developer-mode recovery

class DeveloperRecovery : public RecordReader {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        RecordReader::SetUp();
        ctx.isExe = false;
        ctx.activeFormName = "frmX";
        ctx.onCreateUntitled = [this] {
            RecordFileWriter w;
            w.Add("formname", "frmX", VersionLiteral(), "frmX");
            w.Add("frmX", "txtA", "", "default");
            w.Commit(dir.path() + "/frmX.unt");
        };
    }
};

TEST_F(DeveloperRecovery, MissingDefaultFileOfTheActiveFormIsCreatedOnce) {
    // Asks for FRMX.UNT while the callback writes frmX.unt, so both the match with the active form
    // and the second attempt to open must ignore case. The path is: open fails, the box is shown,
    // the callback runs, the file is read again.
    records::AddToCol(ctx, dir.path() + "/FRMX.UNT", cancel, col);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(ctx.createUntitledCount, 1);
    EXPECT_TRUE(ctx.state.UntFileCreated);
    const auto boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, "creating unt file");
    EXPECT_EQ(col.Count(), 2);

    // Once per run: the next missing file is reported.
    QFile::remove(dir.path() + "/frmX.unt");
    test::scriptedUi().clear();
    records::AddToCol(ctx, dir.path() + "/frmX.unt", cancel, col);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ctx.createUntitledCount, 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith("There was a system error [AddToCol 7 -]"));
}

// Recovery is for a missing file. One that exists but fails in its format is reported like any
// other, the callback does not run, and the bytes on disk stay the same.
TEST_F(DeveloperRecovery, CorruptFileIsReportedNotOverwritten) {
    const QString path = dir.path() + "/frmX.unt";
    QFile::copy(fixture("missing-18.rec"), path);
    const QByteArray before = files::readAll(path);
    records::AddToCol(ctx, path, cancel, col);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ctx.createUntitledCount, 0);
    EXPECT_FALSE(ctx.state.UntFileCreated);
    EXPECT_EQ(files::readAll(path), before);
}

TEST_F(DeveloperRecovery, OnlyTheActiveFormsFileInDeveloperMode) {
    records::AddToCol(ctx, dir.path() + "/frmOther.unt", cancel, col);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ctx.createUntitledCount, 0);

    ctx.isExe = true;
    // The first read left the flag true, so without this reset the check after the second read
    // would prove nothing.
    cancel = false;
    records::AddToCol(ctx, dir.path() + "/frmX.unt", cancel, col);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ctx.createUntitledCount, 0);
}

TEST_F(DeveloperRecovery, SecondReadReportsNothingAndStops) {
    // Replaces the callback with one that supplies a file failing at step 27, so creation works
    // but reading the new file does not.
    ctx.onCreateUntitled = [this] {
        QFile::copy(fixture("missing-27.rec"), dir.path() + "/frmX.unt");
    };
    records::AddToCol(ctx, dir.path() + "/frmX.unt", cancel, col);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(test::scriptedUi().boxes().size(), 1);   // only "creating unt file"
    // The record read before the failure stays, and cancel is still false, so the caller sees a
    // short collection and no error.
    EXPECT_EQ(col.Count(), 1);
}

}  // namespace
