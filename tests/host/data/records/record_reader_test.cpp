// The record reader: format rules, failures and their messages, duplicates,
// "filedata" records, inventory withdrawals and the developer-mode recovery.
#include "host/data/RecordFile.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

using namespace brindle;

namespace {

QString fixture(const QString& name) { return test::fixturesDir() + "/records/reader/" + name; }

// Test texts are written with "¤" and mean Windows-1252 bytes.
QByteArray bytes1252(const QString& text) { return cp1252::encode(text); }

struct Rec {
    QString type, name, index, value;
};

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

QStringList keys(const Collection& col) {
    QStringList out;
    for (const auto& e : col) out << e.key;
    return out;
}

QString readMessage(int step, const QString& key, const QString& file, const QString& desc, int number) {
    return QStringLiteral("There was a system error [AddToCol %1 -%2] opening your file: %3. Try again or try a "
                          "different file. If that does not work then please reinstall this software.\r\n"
                          "Error: %4 Error Number: %5 Line%1")
        .arg(step)
        .arg(key, file, desc)
        .arg(number);
}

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
    const char* failKey = "";
    int failNumber = 0;
};

TEST_F(RecordReader, FormatTable) {
    const QString S = QStringLiteral("\u00a4");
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
        test::scriptedUi().clear();
        SimpleRecordReadContext local;
        Collection got;
        bool cancelFlag = false;
        records::AddToCol(local, fixture(c.fixture), cancelFlag, got);

        const auto recs = records(got);
        ASSERT_EQ(recs.size(), c.expected.size());
        for (size_t i = 0; i < recs.size(); ++i) {
            EXPECT_EQ(recs[i].type, c.expected[i].type) << i;
            EXPECT_EQ(recs[i].name, c.expected[i].name) << i;
            EXPECT_EQ(recs[i].index, c.expected[i].index) << i;
            EXPECT_EQ(recs[i].value, c.expected[i].value) << i;
        }
        if (!c.expectedKeys.isEmpty()) {
            EXPECT_EQ(keys(got), c.expectedKeys);
        }

        const auto boxes = test::scriptedUi().boxes();
        if (c.failStep == 0) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_FALSE(cancelFlag);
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

TEST_F(RecordReader, EmptyFileLeavesCancelAsItWas) {
    cancel = true;
    records::AddToCol(ctx, fixture("empty.rec"), cancel, col);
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
    EXPECT_EQ(boxes[0].prompt, readMessage(7, "", path, "File not found", 53));
}

TEST_F(RecordReader, HighBytesReadAsWindows1252) {
    records::AddToCol(ctx, fixture("high-bytes.rec"), cancel, col);
    ASSERT_FALSE(cancel);
    const auto recs = records(col);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].name, QString::fromUtf8("txt\u0152\u0160"));
    EXPECT_TRUE(recs[0].value.endsWith(QString::fromUtf8("\r\n\u20ac\u0152\u0160\u00a5\u00bb\u2021")));
    EXPECT_TRUE(recs[0].value.contains(QString::fromUtf8("\u00ff")));
}

TEST_F(RecordReader, OpenToColReplacesTheCollection) {
    auto old = std::make_shared<DataItem>();
    old->DataType = "frmOld";
    col.Add(old, "frmOld");
    records::OpenToCol(ctx, fixture("one-line.rec"), cancel, col);
    EXPECT_EQ(keys(col), QStringList{"frmAtxtB"});
}

TEST_F(RecordReader, AppendsAfterExistingRecords) {
    records::AddToCol(ctx, fixture("one-line.rec"), cancel, col);
    records::AddToCol(ctx, fixture("no-final-eol.rec"), cancel, col);
    EXPECT_TRUE(cancel);   // the same key twice
    EXPECT_EQ(col.Count(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith("There was a system error [AddToCol 66 -frmAtxtB] "));
}

// --------------------------------------------------------------- duplicates

TEST_F(RecordReader, CaseOnlyKeyTwinsFailAtStep66) {
    cancel = false;
    records::AddToCol(ctx, fixture("duplicates.rec"), cancel, col);
    EXPECT_TRUE(cancel);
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

TEST_F(RecordReader, FileDataRecords) {
    records::AddToCol(ctx, fixture("filedata.rec"), cancel, col);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(ctx.myAddendumOleSaved, "True");
    EXPECT_EQ(ctx.myAddendumFile, "/home/agent/addendum.rtf");
    EXPECT_EQ(ctx.openStartUpForm, "frmHud1");   // from "frmHud1P2"
    EXPECT_EQ(col.Count(), 4);
}

TEST_F(RecordReader, StartUpFormValues) {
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
    EXPECT_EQ(keys(cust), QStringList{"frmLocalLocal form"});
    EXPECT_TRUE(ctx.state.RemovedForms.Contains("FRMWITHDRAWN"));

    records::AddToCol(ctx, fixture("main-list.rec"), cancel, main, false, true, false);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    EXPECT_EQ(keys(main), QStringList{"frmKeptLibKept form"});   // the three-line record consumed whole
}

TEST_F(RecordReader, WithdrawalRecordElsewhereIsOrdinary) {
    records::AddToCol(ctx, fixture("customer.rec"), cancel, col);
    EXPECT_EQ(col.Count(), 2);
    EXPECT_TRUE(ctx.state.RemovedForms.IsEmpty());
    Collection inventory;
    records::AddToCol(ctx, fixture("customer.rec"), cancel, inventory, false, true, false);
    EXPECT_EQ(inventory.Count(), 2);
}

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
    auto fd = col.At(1).as<FormData>();
    ASSERT_TRUE(fd);
    EXPECT_EQ(fd->Name, "frmWithdrawn");
    EXPECT_EQ(fd->DllName, "Lib");
    EXPECT_EQ(fd->UserFormName, "Withdrawn form");
    EXPECT_EQ(fd->DateTimeStamp, "first line\r\nsecond line\r\nthird");
    EXPECT_TRUE(col.begin()->key.isEmpty());
    EXPECT_EQ(ctx.oldValSentinelCount, 1);

    records::AddFormDataFromTxtToCol(ctx, fixture("eof-in-value.rec"), cancel, col);
    EXPECT_TRUE(cancel);
    const auto boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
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
    cancel = false;
    records::AddToCol(ctx, dir.path() + "/frmX.unt", cancel, col);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ctx.createUntitledCount, 0);
}

TEST_F(DeveloperRecovery, SecondReadReportsNothingAndStops) {
    ctx.onCreateUntitled = [this] {
        QFile::copy(fixture("missing-27.rec"), dir.path() + "/frmX.unt");
    };
    records::AddToCol(ctx, dir.path() + "/frmX.unt", cancel, col);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(test::scriptedUi().boxes().size(), 1);   // only "creating unt file"
    EXPECT_EQ(col.Count(), 1);
}

}  // namespace
