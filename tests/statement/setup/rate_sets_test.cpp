// The stamp-tax rate sets: the shipped standard rates, the named-set file
// (read, replaced, deleted, never written over when it cannot be read) and
// the record's bytes.
#include "StatementTestSupport.h"
#include "platform/core/Codec.h"
#include "platform/ui/ScriptedUiServices.h"
#include "statement/setup/RateSets.h"
#include "statement/setup/clsTaxRates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using ledra::clsTaxRates;
using ledra::StampRateSets;

const QString kYen = QString(QChar(cp1252::FieldEndYen));
// Ends a record, while kYen ends each field, the last one included: State¥LineNumber¥Œ is a whole
// header of two fields.
const QString kOE = QString(QChar(cp1252::RecordEndOE));

class RateSets : public test::StatementTest {
protected:
    QString namedPath() const { return folder.path() + QStringLiteral("/StampTaxesNamedSets.sys"); }
    QByteArray namedBytes() const {
        QFile f(namedPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Writes the bytes directly, past StampRateSets, so a test can put damaged content on disk.
    void writeNamed(const QByteArray& bytes) { files::writeAllAtomic(namedPath(), bytes); }
    // Fills every line's deed rate with the line number and the payee with `payee`.
    static std::function<void(int, clsTaxRates&)> fill(const QString& payee = QStringLiteral("County")) {
        return [payee](int line, clsTaxRates& r) {
            r.setDeedRate(QStringLiteral(".%1").arg(line));
            r.setPayee(payee);
            r.setDeedChargeTo(QStringLiteral("SELLER"));
        };
    }
    // Boxes titled `title` shown so far.
    static int boxesTitled(const QString& title) {
        int n = 0;
        // The comparison adds 1 or 0. The count starts from the last clear() of the scripted
        // boxes, so clear first when only one step is to be counted.
        for (const UiCall& c : test::scriptedUi().boxes()) n += c.title == title;
        return n;
    }
    static QStringList lines(const std::vector<ledra::TaxRatesPtr>& records) {
        QStringList out;
        // A record without a deed rate ends at the colon: "1203:.60" has one, "1204:" has none.
        for (const auto& r : records) out << r->LineNumber() + QLatin1Char(':') + r->DeedRate();
        return out;
    }
};

TEST_F(RateSets, TheShippedStandardRatesListThreeFloridaSets) {
    StampRateSets sets;
    sets.LoadStandardRates(test::shippedSystemDir() + QStringLiteral("/hudstamptaxes.Sys"));
    ASSERT_TRUE(sets.HasStandardRates()) << test::shownBoxes();
    EXPECT_EQ(sets.States(), (QStringList{QStringLiteral("Florida"),
                                          QStringLiteral("Florida (Miami-Dade, other property)"),
                                          QStringLiteral("Florida (Miami-Dade, single-family residence)")}));
    const auto florida = sets.StateRecords(QStringLiteral("Florida"));
    ASSERT_EQ(florida.size(), 2u);
    EXPECT_EQ(florida[0]->LineNumber(), "1203");
    // Rate, unit and payer are joined so that one comparison covers all three and a failure prints
    // them together.
    EXPECT_EQ(florida[0]->DeedRate() + "/" + florida[0]->DeedUnit() + "/" + florida[0]->DeedChargeTo(),
              ".70/100.00/SELLER");
    EXPECT_EQ(florida[0]->MortgageRate() + "/" + florida[0]->MortgageUnit() + "/" + florida[0]->MortgageChargeTo(),
              ".35/100.00/BUYER");
    EXPECT_EQ(florida[0]->Locality(), "All counties except Miami-Dade");
    EXPECT_EQ(florida[1]->LineNumber() + "|" + florida[1]->DeedRate() + "|" + florida[1]->MortgageRate() + "/" +
                  florida[1]->MortgageUnit() + "/" + florida[1]->MortgageChargeTo() + "|" +
                  florida[1]->LineDescription(),
              "1204||.002/1.00/BUYER|Intangible Tax");

    const auto other = sets.StateRecords(QStringLiteral("Florida (Miami-Dade, other property)"));
    EXPECT_EQ(lines(other), (QStringList{"1202:.45", "1203:.60", "1204:"}));
    EXPECT_EQ(other[0]->DeedChargeTo(), "SELLER");
    EXPECT_EQ(other[0]->MortgageRate(), "");
    EXPECT_EQ(other[0]->Locality(), "Miami-Dade County");
    EXPECT_EQ(lines(sets.StateRecords(QStringLiteral("Florida (Miami-Dade, single-family residence)"))),
              (QStringList{"1203:.60", "1204:"}));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Files with no records, whether missing, blank or holding just a header, count as having no rates
// and bring no message. Text that goes on after the last record end is damage and is reported.
TEST_F(RateSets, AStandardFileWithoutRatesHidesTheListAndOnlyADamagedOneIsReported) {
    struct Case {
        const char* what;
        QByteArray bytes;   // "<missing>": no file
        bool reported;
    };
    const QByteArray header = cp1252::encode(QStringLiteral("State") + kYen + QStringLiteral("LineNumber") + kYen + kOE);
    // The literal is split after \xa5 because F is a hex digit, and the escape would otherwise run
    // on into "Florida".
    const Case cases[] = {{"missing", "<missing>", false},
                          {"empty", "", false},
                          {"line ends only", "\r\n\r\n", false},
                          {"header only", header + "\r\n", false},
                          {"no record end", "State\xa5LineNumber\xa5" "Florida\xa5", true}};
    const QString path = folder.path() + QStringLiteral("/hudstamptaxes.Sys");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::scriptedUi().clear();
        // Removed on each round, or the "missing" case could find a file left by an earlier run of
        // the loop.
        QFile::remove(path);
        if (c.bytes != "<missing>") files::writeAllAtomic(path, c.bytes);
        StampRateSets sets;
        sets.LoadStandardRates(path);
        EXPECT_FALSE(sets.HasStandardRates());
        EXPECT_TRUE(sets.States().isEmpty());
        EXPECT_EQ(boxesTitled(QStringLiteral("Error")) > 0, c.reported) << test::shownBoxes();
    }
}

TEST_F(RateSets, StatesAreDistinctWithoutRegardToCaseAndSortedSoTooWhileSetsKeepFileOrder) {
    // The header names two fields, and the records follow its order. All the others, the deed rate
    // among them, stay empty, which is why the lines below read "1203:" and "1204:".
    auto record = [](const char* state, const char* line) {
        return QString::fromLatin1(state) + kYen + QString::fromLatin1(line) + kYen + kOE;
    };
    const QString text = QStringLiteral("State") + kYen + QStringLiteral("LineNumber") + kYen + kOE +
                         record("texas", "1203") + record("Alabama", "1203") + record("Texas", "1204") +
                         record("alaska", "1203") + QStringLiteral("\r\n");
    files::writeAllAtomic(folder.path() + QStringLiteral("/std.Sys"), cp1252::encode(text));
    StampRateSets sets;
    sets.LoadStandardRates(folder.path() + QStringLiteral("/std.Sys"));
    // "texas" and "Texas" are one state, listed in the spelling met first.
    EXPECT_EQ(sets.States(), (QStringList{"Alabama", "alaska", "texas"}));
    // Asking for "TEXAS" gathers both records although Alabama stands between them, and returns
    // them in file order, 1203 before 1204.
    EXPECT_EQ(lines(sets.StateRecords(QStringLiteral("TEXAS"))), (QStringList{"1203:", "1204:"}));
}

TEST_F(RateSets, TheFirstSaveCreatesTheFileWithTheRecordBytes) {
    // A missing file and one holding just a line end both mean "no sets yet", and both leave the
    // sets writable.
    for (const char* start : {"<missing>", "\r\n"}) {
        SCOPED_TRACE(start);
        QFile::remove(namedPath());
        if (QByteArray(start) != "<missing>") writeNamed(start);
        StampRateSets sets;
        sets.LoadNamedSets(namedPath());
        EXPECT_TRUE(sets.NamedSets().isEmpty());
        ASSERT_TRUE(sets.NamedSetsWritable()) << test::shownBoxes();
        // The name is trimmed before it is stored, and the result is the set's position in the
        // list, 0 for the first.
        EXPECT_EQ(sets.SaveSetAs(QStringLiteral("  Coastal "), fill(QStringLiteral("Clerk"))), 0);
        EXPECT_EQ(sets.NamedSets(), QStringList{"Coastal"});
    }
    const QByteArray bytes = namedBytes();
    // The header is compared byte for byte, DeedMiminum and MortgageMiminum included, so changing
    // the spelling or order of a field here changes the file format.
    const QString names = QStringLiteral(
        "Locality¥DeedRate¥DeedUnit¥DeedMiminum¥DeedMaximum¥DeedTier1Level¥DeedTier2Rate¥DeedChargeTo¥"
        "MortgageRate¥MortgageUnit¥MortgageMiminum¥MortgageMaximum¥MortgageTier1Level¥MortgageTier2Rate¥"
        "MortgageChargeTo¥Payee¥LineDescription¥LineNumber¥State¥RecordFirstPageDeed¥"
        "RecordAdditionalPagesDeed¥ChargeRecordingToDeed¥RecordFirstPageMortgage¥"
        "RecordAdditionalPagesMortgage¥ChargeRecordingToMortgage¥RecordFirstPageRelease¥"
        "RecordAdditionalPagesRelease¥ChargeRecordingToRelease¥Key¥Œ");
    EXPECT_TRUE(bytes.startsWith(cp1252::encode(names)));
    // Spells the separator as the single byte a5, so this check does not rest on cp1252::encode as
    // the one above does.
    EXPECT_TRUE(bytes.startsWith("Locality\xa5" "DeedRate\xa5"));
    EXPECT_TRUE(bytes.endsWith("Coastal1205\xa5\x8c\r\n"));
    // The set's name is stored in the State field, and the key is that name followed by the line
    // number: Coastal and 1202 give Coastal1202. Fields left unset still keep their ¥, so each
    // value stays at its place in the header.
    const QString first = QStringLiteral("¥.1202¥¥¥¥¥¥SELLER¥¥¥¥¥¥¥¥Clerk¥¥1202¥Coastal¥¥¥¥¥¥¥¥¥¥Coastal1202¥Œ");
    EXPECT_TRUE(bytes.contains(cp1252::encode(first)));
    // One record end for the header and one for each of the four lines.
    EXPECT_EQ(bytes.count('\x8c'), 5);

    StampRateSets reread;
    reread.LoadNamedSets(namedPath());
    EXPECT_EQ(reread.NamedSets(), QStringList{"Coastal"});
    EXPECT_EQ(lines(reread.NamedSetRecords(QStringLiteral("Coastal"))),
              (QStringList{"1202:.1202", "1203:.1203", "1204:.1204", "1205:.1205"}));
}

// Each kind of damage must shut off saving and deleting for that object, since writing out a
// partly read list would lose the records that were not understood. The file has to come out with
// the very bytes it had.
TEST_F(RateSets, ANamedSetFileThatCannotBeReadIsNeverWrittenOver) {
    // Two sets, the second with a record whose key repeats the first's.
    StampRateSets maker;
    // Here the file does not exist yet, so the load allows writing and the save produces the
    // intact bytes that the cases are cut from.
    maker.LoadNamedSets(namedPath());
    ASSERT_EQ(maker.SaveSetAs(QStringLiteral("Coastal"), fill()), 0);
    const QByteArray good = namedBytes();
    struct Case {
        const char* what;
        QByteArray bytes;
        bool unreadable;
    };
    QByteArray duplicate = good;
    // Drops the closing \r\n so that the repeated records follow directly on the last one. What is
    // added starts after the header's record end, so the header itself is not repeated.
    duplicate.chop(2);
    duplicate += good.mid(good.indexOf('\x8c') + 1);   // the four records again: repeated keys
    QByteArray shortRecord = good;
    // Taking out the ¥ after the key leaves 28 field ends where the header has 29.
    shortRecord.replace("Coastal1203\xa5\x8c", "Coastal1203\x8c");   // a record one field short
    QByteArray cutShort = good;
    // Three bytes go: the record end 8c and the \r\n behind it.
    cutShort.chop(3);                                                  // the last record loses its end
    const Case cases[] = {{"repeated key", duplicate, false},
                          {"record one field short", shortRecord, false},
                          {"cut short", cutShort, false},
                          {"unreadable", good, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::scriptedUi().clear();
        writeNamed(c.bytes);
        StampRateSets::FileReader reader;
        // The raise takes the place of a return value. In the other cases the reader stays empty
        // and the content of the file is what fails.
        if (c.unreadable) reader = [](const QString&) -> QString { raiseVb(vberr::PathFileAccess, "locked"); };
        StampRateSets sets(reader);
        sets.LoadNamedSets(namedPath());
        EXPECT_FALSE(sets.NamedSetsWritable());
        EXPECT_EQ(boxesTitled(QStringLiteral("Error")), 1) << test::shownBoxes();
        // Damaged content is reported under the same error number, 75, as a file that cannot be
        // opened, and the message names the path.
        EXPECT_TRUE(test::scriptedUi().boxes().last().prompt.startsWith("Error loading tax named set list: 75 "));
        EXPECT_TRUE(test::scriptedUi().boxes().last().prompt.contains(namedPath()));
        // Saving a set with a new name is refused too, although it would not touch the records
        // already there.
        EXPECT_EQ(sets.SaveSetAs(QStringLiteral("Inland"), fill()), -1);
        EXPECT_TRUE(test::scriptedUi().boxes().last().prompt.startsWith("Error saving named set: 75 "));
        EXPECT_FALSE(sets.DeleteNamedSet(0));
        // Compared after both the refused save and the refused delete, so a write by either would
        // show.
        EXPECT_EQ(namedBytes(), c.bytes);
    }
}

TEST_F(RateSets, ReplacingASetAsksOnceMovesItLastAndTakesTheNewSpelling) {
    StampRateSets sets;
    sets.LoadNamedSets(namedPath());
    ASSERT_EQ(sets.SaveSetAs(QStringLiteral("Coastal"), fill(QStringLiteral("Old"))), 0);
    ASSERT_EQ(sets.SaveSetAs(QStringLiteral("Inland"), fill()), 1);
    const QByteArray before = namedBytes();

    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbCancel);
    // Cancel gives -1, the same result as a failed save, and both the file and the records in
    // memory keep the old payee.
    EXPECT_EQ(sets.SaveSetAs(QStringLiteral("Coastal"), fill(QStringLiteral("New"))), -1);
    EXPECT_EQ(namedBytes(), before);
    EXPECT_EQ(sets.NamedSetRecords(QStringLiteral("Coastal")).front()->Payee(), "Old");

    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbOK);
    // Names match without regard to case, so "coastal" replaces "Coastal" instead of standing
    // beside it, and the result is the place it already had, 0.
    EXPECT_EQ(sets.SaveSetAs(QStringLiteral("coastal"), fill(QStringLiteral("New"))), 0);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Named Set Exist");
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "coastal already exists. Click Ok to replace the existing name set");
    // The list in memory keeps the replaced set in its place. A fresh load lists the sets in file
    // order, so there it comes after Inland.
    EXPECT_EQ(sets.NamedSets(), (QStringList{"coastal", "Inland"}));

    StampRateSets reread;
    reread.LoadNamedSets(namedPath());
    EXPECT_EQ(reread.NamedSets(), (QStringList{"Inland", "coastal"}));   // its records now end the file
    const auto coastal = reread.NamedSetRecords(QStringLiteral("Coastal"));
    ASSERT_EQ(coastal.size(), 4u);
    EXPECT_EQ(coastal[0]->Payee(), "New");
    // The key is made from the new spelling as well, so name and key stay in step.
    EXPECT_EQ(coastal[0]->Key(), "coastal1202");
}

// ¥ and Œ would be read back as the end of a field or record, and Ω has no code in cp1252; » is
// refused as well. The check comes before any writing, so a refusal leaves neither a file nor a
// set in the list.
TEST_F(RateSets, AValueTheFileCannotKeepIsRefusedNamingLineAndField) {
    StampRateSets sets;
    sets.LoadNamedSets(namedPath());
    struct Case {
        QString payee;
        const char* shown;
    };
    const Case cases[] = {{QStringLiteral("A¥B"), "¥"},
                          {QStringLiteral("A") + QChar(cp1252::RecordEndOE), "Œ"},
                          {QStringLiteral("A»B"), "»"},
                          {QStringLiteral("AΩB"), "Ω"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        test::scriptedUi().clear();
        EXPECT_EQ(sets.SaveSetAs(QStringLiteral("Coastal"),
                                 [&c](int line, clsTaxRates& r) {
                                     if (line == 1203) r.setPayee(c.payee);
                                 }),
                  -1);
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, QStringLiteral("The named set cannot be saved: line 1203, Payee holds \"") +
                                                     QString::fromUtf8(c.shown) +
                                                     QStringLiteral("\", which a named-set file cannot store."));
        EXPECT_FALSE(QFile::exists(namedPath()));
        EXPECT_TRUE(sets.NamedSets().isEmpty());
    }
    // The name is a value of every record.
    test::scriptedUi().clear();
    EXPECT_EQ(sets.SaveSetAs(QStringLiteral("Co¥astal"), fill()), -1);
    EXPECT_TRUE(test::scriptedUi().boxes().last().prompt.contains("line 1202, State holds"));
}

TEST_F(RateSets, AFailedWriteLeavesSetsListAndFileAsTheyWere) {
    StampRateSets sets;
    sets.LoadNamedSets(namedPath());
    ASSERT_EQ(sets.SaveSetAs(QStringLiteral("Coastal"), fill()), 0);
    // A folder where the file should be holds under any user.
    ASSERT_TRUE(QFile::remove(namedPath()));
    // With a folder at this path the load has already succeeded and the sets count as writable, so
    // the failure comes from the write itself.
    ASSERT_TRUE(QDir().mkpath(namedPath()));
    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbOK);
    EXPECT_EQ(sets.SaveSetAs(QStringLiteral("Inland"), fill()), -1);
    // The new set must not show in memory when its write failed, or the list would offer a set
    // that is not on disk.
    EXPECT_EQ(sets.NamedSets(), QStringList{"Coastal"});
    EXPECT_TRUE(sets.NamedSetRecords(QStringLiteral("Inland")).empty());
    ASSERT_FALSE(test::scriptedUi().boxes().isEmpty());
    EXPECT_EQ(test::scriptedUi().boxes().last().title, "Error");
    EXPECT_TRUE(test::scriptedUi().boxes().last().prompt.startsWith("Error saving named set: "));
    EXPECT_TRUE(test::scriptedUi().boxes().last().prompt.contains(namedPath() + " could not be written: "));

    test::scriptedUi().clear();
    // This OK answers the question whether to delete; the write that follows is what fails, and
    // the set keeps its four records.
    test::scriptedUi().queueMsgBox(vbOK);
    EXPECT_FALSE(sets.DeleteNamedSet(0));
    EXPECT_EQ(sets.NamedSets(), QStringList{"Coastal"});
    EXPECT_EQ(sets.NamedSetRecords(QStringLiteral("Coastal")).size(), 4u);
    EXPECT_TRUE(QFileInfo(namedPath()).isDir());
}

TEST_F(RateSets, DeleteRemovesTheSelectedSetOnlyAndTheLastLeavesAnEmptyFile) {
    StampRateSets sets;
    sets.LoadNamedSets(namedPath());
    ASSERT_EQ(sets.SaveSetAs(QStringLiteral("Coastal"), fill()), 0);
    ASSERT_EQ(sets.SaveSetAs(QStringLiteral("Inland"), fill()), 1);

    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbCancel);
    // The argument is a position in NamedSets, so 1 means Inland.
    EXPECT_FALSE(sets.DeleteNamedSet(1));
    EXPECT_EQ(sets.NamedSets().size(), 2);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Confirm Deletion");
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Are you sure you want to delete the named set: Inland?");

    test::scriptedUi().queueMsgBox(vbOK);
    EXPECT_TRUE(sets.DeleteNamedSet(1));
    EXPECT_EQ(sets.NamedSets(), QStringList{"Coastal"});
    StampRateSets reread;
    reread.LoadNamedSets(namedPath());
    EXPECT_EQ(reread.NamedSets(), QStringList{"Coastal"});
    EXPECT_EQ(reread.NamedSetRecords(QStringLiteral("Coastal")).size(), 4u);

    test::scriptedUi().queueMsgBox(vbOK);
    EXPECT_TRUE(reread.DeleteNamedSet(0));
    // Deleting the last set leaves a line end and no header, which loads again as an empty,
    // writable list.
    EXPECT_EQ(namedBytes(), "\r\n");
    StampRateSets empty;
    empty.LoadNamedSets(namedPath());
    EXPECT_TRUE(empty.NamedSets().isEmpty());
    EXPECT_TRUE(empty.NamedSetsWritable());
    // With no sets left, position 0 names nothing and the call returns false.
    EXPECT_FALSE(empty.DeleteNamedSet(0));
}

// The names on disk differ in case from those used in the tests above, and the paths returned must
// carry the spelling found on disk, or opening them would fail where case matters. The two files
// also live apart: the named sets in the all-users settings folder, the standard rates in the
// program folder.
TEST_F(RateSets, BothFilesAreFoundWhateverTheirLetterCase) {
    const QString settings = hub->GetSettingsFolderAllUsers();
    ASSERT_FALSE(settings.isEmpty());
    QDir().mkpath(settings);
    files::writeAllAtomic(settings + QStringLiteral("/stamptaxesnamedsets.SYS"), "\r\n");
    writeProgFile(QStringLiteral("HudStampTaxes.sys"), "\r\n");
    EXPECT_EQ(StampRateSets::namedSetsPath(), settings + QStringLiteral("/stamptaxesnamedsets.SYS"));
    EXPECT_EQ(StampRateSets::standardRatesPath(), hub->ProgDir() + QStringLiteral("/HudStampTaxes.sys"));
}

}  // namespace
}  // namespace brindle
