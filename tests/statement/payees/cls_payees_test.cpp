// The payee lists: keys, the stored texts, the master file and look-ups.
#include "PayeesTestSupport.h"

#include "statement/calc/clsPayeeAddress.h"

#include <QDir>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::separatorText;

// The tests work on two lists: file(), whose keys begin with F and whose text goes into the
// FilePayees field, and master(), whose keys begin with M and whose text goes into the file at
// masterPath(). Checks therefore look at storedField() for the one and masterBytes() for the
// other.
class PayeeLists : public test::PayeesTest {};

// A key is the prefix handed to Add and a running number. A refused name uses up no number: after
// Smith takes F0 and Jones F1, the second Smith is refused and SMITH still gets F2. Case and a
// trailing blank are enough to make a name different.
TEST_F(PayeeLists, AddGivesTheNextKeyAndRefusesOnlyAnExactTwin) {
    struct Case {
        const char* name;
        const char* key;   // "" when refused
    };
    const Case cases[] = {
        {"Smith", "F0"}, {"Jones", "F1"}, {"Smith", ""}, {"SMITH", "F2"}, {"Smith ", "F3"}, {"Jones", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a text no case expects, so a refused Add passes only if it empties the key
        // itself.
        QString key = QStringLiteral("old");
        const PayeePtr p = file().Add(QString::fromUtf8(c.name), QString(), QStringLiteral("F"), key);
        EXPECT_EQ(key, c.key);
        // An empty expected key makes the right side false, so a refusal must return null as well
        // as an empty key.
        EXPECT_EQ(p != nullptr, *c.key != 0);
    }
    // A blanked payee keeps its place and key; the next key is above all.
    add(file(), "Brown");   // F4
    // F0 to F3 come from the table and F4 from Brown. F2 is emptied but still counted, which gives
    // the 5 below and F5 for Green.
    file().Blank(QStringLiteral("F2"));
    EXPECT_EQ(file().item(QStringLiteral("F2"))->PayeeName(), "");
    EXPECT_EQ(file().Count(), 5);
    EXPECT_EQ(add(file(), "Green")->Key(), "F5");
    // Asking for an unknown key throws, whereas the look-ups by name report a miss in their
    // result.
    EXPECT_THROW(file().item(QStringLiteral("F9")), VbError);
    // The master list numbers its own keys.
    EXPECT_EQ(add(master(), "Smith", "M")->Key(), "M0");
}

// GetPayee trims the name and ignores case. PayeeIndexFromPayeeName compares case exactly and
// gives an empty key for a miss, so "smith" finds Smith through the first and nothing through the
// second.
TEST_F(PayeeLists, LookUpsIgnoreCaseAndBlanksOnlyWhereTheyShould) {
    add(file(), "Smith");
    add(file(), "Jones");
    PayeePtr found;
    ASSERT_TRUE(file().GetPayee(QStringLiteral("  smith "), found));
    EXPECT_EQ(found->Key(), "F0");
    EXPECT_FALSE(file().GetPayee(QStringLiteral("Smyth"), found));
    EXPECT_EQ(file().PayeeIndexFromPayeeName(QStringLiteral("smith")), "");
    EXPECT_EQ(file().PayeeIndexFromPayeeName(QStringLiteral("Jones")), "F1");
    // An empty name finds a blanked payee.
    file().Blank(QStringLiteral("F1"));
    // F1 is the one payee without a name here, so the match can't be anyone else.
    ASSERT_TRUE(file().GetPayee(QString(), found));
    EXPECT_EQ(found->Key(), "F1");
}

// AddressLines finds the payee as leniently as GetPayee does (" SMITH" finds Smith), then parses
// the stored address. Blank text, text that is no address record and an unknown name all give
// null, and none of them shows a message box.
TEST_F(PayeeLists, AddressLinesReadOnlyAnAddressRecord) {
    clsPayeeAddress a;
    a.setAddress1(QStringLiteral("1 Main St"));
    a.setCity(QStringLiteral("Tampa, FL 33601"));
    // These two characters are separators of the address record itself. Each becomes one blank,
    // and with the blanks already on both sides that makes three in a row.
    a.setMemo(QStringLiteral("wire » only ‡ please"));
    QString key;
    file().Add(QStringLiteral("Smith"), PayeeAddressText(a), QStringLiteral("F"), key);
    file().Add(QStringLiteral("Jones"), QStringLiteral("   "), QStringLiteral("F"), key);
    file().Add(QStringLiteral("Brown"), QStringLiteral("12 Old Road, Tampa"), QStringLiteral("F"), key);
    const std::shared_ptr<clsPayeeAddress> read = file().AddressLines(QStringLiteral(" SMITH"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Address1(), "1 Main St");
    EXPECT_EQ(read->City(), "Tampa, FL 33601");
    // Separators inside a value come back as blanks.
    EXPECT_EQ(read->Memo(), "wire   only   please");
    EXPECT_EQ(file().AddressLines(QStringLiteral("Jones")), nullptr);
    EXPECT_EQ(file().AddressLines(QStringLiteral("Brown")), nullptr);   // an older list's plain address
    EXPECT_EQ(file().AddressLines(QStringLiteral("Nobody")), nullptr);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// In separatorText, ^ is ¥ (byte A5), # is Œ (8C), | is » (BB) and ~ is ‡ (87). A payee is stored
// as key, name and address, each closed by ^, with # after the last. An address is seven labels,
// then ~, seven values and ~ again.
TEST_F(PayeeLists, StoredTextsAreExactlyTheirBytes) {
    clsPayeeAddress a;
    a.setAddress1(QStringLiteral("1 Main"));
    QString key;
    file().Add(QStringLiteral("Smith"), PayeeAddressText(a), QStringLiteral("F"), key);
    // Separators in a name become blanks too: ¥ gives the one after A, and Œ gives the second of
    // the two after B. Without this the name would be read back as several parts.
    file().Add(QStringLiteral("A¥B Œ"), QString(), QStringLiteral("F"), key);
    ASSERT_TRUE(file().SavePayeeListToPubActiveFormControl(QStringLiteral("F")));
    const QString listText = separatorText(
        "F0^\r\nSmith^\r\nAddress1|Address2|Address3|City|State|Zip|Memo|~1 Main|||||||~^#\r\n"
        "F1^\r\nA B  ^\r\n^#\r\n");
    EXPECT_EQ(storedField(QStringLiteral("FilePayees")), listText);
    const QByteArray bytes = cp1252::encode(listText);
    EXPECT_TRUE(bytes.startsWith("F0\xA5\r\nSmith\xA5\r\nAddress1\xBB"));
    // The literal is split because a hex escape takes in every hex digit that follows: \x87
    // directly before "1 Main" would swallow the 1.
    EXPECT_TRUE(bytes.contains("Memo\xBB\x87" "1 Main\xBB"));
    EXPECT_TRUE(bytes.endsWith("\xBB\x87\xA5\x8C\r\nF1\xA5\r\nA B  \xA5\r\n\xA5\x8C\r\n"));

    // The master file: the same text and one more CR LF, in code page 1252.
    master().Add(QStringLiteral("Smith"), QString(), QStringLiteral("M"), key);
    ASSERT_TRUE(master().SavePayeeListToPubActiveFormControl(QStringLiteral("M")));
    EXPECT_EQ(masterBytes(), QByteArray("M0\xA5\r\nSmith\xA5\r\n\xA5\x8C\r\n\r\n"));

    // Empty lists: an empty value, a file of one CR LF; both read back empty.
    reload();
    EXPECT_EQ(file().item(QStringLiteral("F1"))->PayeeName(), "A B  ");
    for (const char* k : {"F0", "F1"}) file().Blank(QString::fromLatin1(k));
    // Blanking F0 and F1 does not empty the list, since a blanked payee keeps its record when
    // saved. The empty texts expected below need HudTotals made anew.
    Module1().HudTotals.reset();
    EnsureHudTotals();
    // Saving the master list reads the file again and merges into it, so the M0 written above
    // would otherwise come back.
    writeMaster(QByteArray());
    ASSERT_TRUE(file().SavePayeeListToPubActiveFormControl(QStringLiteral("F")));
    EXPECT_EQ(storedField(QStringLiteral("FilePayees")), "");
    ASSERT_TRUE(master().SavePayeeListToPubActiveFormControl(QStringLiteral("M")));
    EXPECT_EQ(masterBytes(), QByteArray("\r\n"));
    reload();
    EXPECT_EQ(file().Count(), 0);
    EXPECT_EQ(master().Count(), 0);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Keys are what the statement's links hold: a reload keeps every payee
// under its key, also where names repeat.
TEST_F(PayeeLists, KeysSurviveReloadsWhateverTheNames) {
    add(file(), "Smith");                     // F0
    add(file(), "Gone1");                     // F1
    add(file(), "Gone2");                     // F2
    add(file(), "Jones");                     // F3
    const PayeePtr later = add(file(), "Later");   // F4
    file().Blank(QStringLiteral("F1"));
    file().Blank(QStringLiteral("F2"));
    // Makes F4 an exact twin of F3, which Add would have refused. The two can now be told apart by
    // key alone, so the links below fail if a reload matches by name.
    file().Edit(later, QStringLiteral("Jones"), QString());
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F3"), QStringLiteral("ztPayTo1101"));
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F4"), QStringLiteral("B1201"));
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F0"), QStringLiteral("Lender Name"));
    // Each link was stored when it was made; this call stores the payees the links point to.
    ASSERT_TRUE(file().SavePayeeListToPubActiveFormControl(QStringLiteral("F")));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        reload();
        // The first round adds F5, blanks it and saves it, so the second round reads six records.
        ASSERT_EQ(file().Count(), 5 + round);
        const char* names[] = {"Smith", "", "", "Jones", "Jones"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(file().item(QStringLiteral("F") + QString::number(i))->PayeeName(), names[i]) << i;
        EXPECT_EQ(keyOf("ztPayTo1101"), "F3");
        EXPECT_EQ(keyOf("B1201"), "F4");
        EXPECT_EQ(payeeOf("Lender Name"), "Smith");
        if (round == 0) {
            PayeePtr next = add(file(), "Next");
            EXPECT_EQ(next->Key(), "F5");
            // F5 is the highest key and has no name now. The second round must still go on to F6:
            // a blanked payee's number is not given out again.
            file().Blank(next->Key());
            ASSERT_TRUE(file().SavePayeeListToPubActiveFormControl(QStringLiteral("F")));
        } else {
            EXPECT_EQ(add(file(), "Next again")->Key(), "F6");
        }
    }
}

TEST_F(PayeeLists, ReadingKeepsGoodKeysAndNumbersTheRestAfterThem) {
    // The line breaks between parts are optional, so F2 in its short form is good. M5 has another
    // list's prefix, the second F2 repeats a key and F03 has a leading zero: those three need new
    // keys. F1 has no address part and F4 no closing #, so neither becomes a payee.
    storeField(QStringLiteral("FilePayees"),
               separatorText("F9^\r\nNine^\r\n^#\r\n"
                             "F2^Two^^#"
                             "M5^\r\nForeign^\r\n^#\r\n"
                             "F2^\r\nRepeat^\r\n^#\r\n"
                             "F03^\r\nZero three^\r\n^#\r\n"
                             "F1^Short^#"
                             "F4^\r\nTail^\r\n^"));
    reload();
    QStringList read;
    for (const PayeePtr& p : file()) read << p->Key() + QLatin1Char('=') + p->PayeeName();
    // New numbers start above the highest good key, F9, and follow the stored order: Foreign gets
    // F10, Repeat F11, Zero three F12. The payees stay in stored order and are not sorted by key.
    EXPECT_EQ(read, (QStringList{"F9=Nine", "F2=Two", "F10=Foreign", "F11=Repeat", "F12=Zero three"}));
}

TEST_F(PayeeLists, LinksAreStoredInRegistryOrderAndReadBackLeniently) {
    add(file(), "Smith");
    add(file(), "Jones");
    add(file(), "Brown");
    add(file(), "Green");
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F3"), QStringLiteral("B1202"));
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F0"), QStringLiteral("ztPayTo1501"));
    // The registry's order, not the order of linking.
    QStringList order;
    // The expected order is taken from the registry itself, so the test holds wherever the two
    // fields stand in it.
    for (const Collection::Entry& e : *Module1().FieldRegistry) {
        const QString key = e.item.as<clsField>()->Key;
        if (key == u"B1202" || key == u"ztPayTo1501") order << key;
    }
    // Stops here if a field is absent, because order[0] and order[1] are read next.
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(storedField(QStringLiteral("ZtControlPayees")),
              separatorText("%1^\r\n%2^#\r\n%3^\r\n%4^#\r\n")
                  .arg(order[0], keyOf(order[0].toLatin1().constData()), order[1], keyOf(order[1].toLatin1().constData())));

    // An unknown field is skipped; a key the list lacks is no payee; every
    // link not stored is gone.
    file().SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F1"), QStringLiteral("L104"));
    // The list holds F0 to F3, so F7 points at no payee. L104, linked just before, is left out to
    // show that reading replaces the links and does not add to them.
    storeField(QStringLiteral("ZtControlPayees"),
               separatorText("No Such Field^\r\nF1^#\r\nB1202^\r\nF3^#\r\nztPayTo1101^\r\nF7^#\r\n"));
    file().GetZtControlPayeesFromControl();
    EXPECT_EQ(keyOf("B1202"), "F3");
    EXPECT_EQ(payeeOf("B1202"), "Green");
    EXPECT_EQ(keyOf("L104"), "");
    EXPECT_EQ(payeeOf("ztPayTo1101"), "");
    // A link whose key is not in the list gives null here, although item() throws for such a key.
    EXPECT_EQ(file().PayeeObjectFromZtName(QStringLiteral("ztPayTo1101")), nullptr);
    // A blanked payee is no payee either.
    file().Blank(QStringLiteral("F3"));
    // The link still names F3, but a payee without a name counts as none.
    EXPECT_EQ(file().PayeeObjectFromZtName(QStringLiteral("B1202")), nullptr);
}

// Two copies of the program hold the master list they read; each adds a
// payee and saves: neither erases the other's.
TEST_F(PayeeLists, MasterWritesApplyOnlyTheirOwnChanges) {
    writeMaster(QByteArray("M0\xA5\r\nShared\xA5\r\n\xA5\x8C\r\n\r\n"));
    clsPayees first, second;
    first.GetPayeesCollectionFromControl(QStringLiteral("MasterPayees"));
    // Both lists are read before either is saved, so the second knows nothing of the first one's
    // payee.
    second.GetPayeesCollectionFromControl(QStringLiteral("MasterPayees"));
    QString key;
    first.Add(QStringLiteral("From First"), QString(), QStringLiteral("M"), key);
    ASSERT_TRUE(first.SavePayeeListToPubActiveFormControl(QStringLiteral("M")));
    second.Add(QStringLiteral("From Second"), QString(), QStringLiteral("M"), key);
    // Both copies give out M1, each numbering from the M0 it read. The clash is settled when the
    // second one saves.
    EXPECT_EQ(key, "M1");
    second.Blank(QStringLiteral("M0"));
    // The save reads the file again and finds M1 taken by From First, so From Second moves to M2.
    // The blanking of M0 is carried over as well. A caller must not rely on a master key it got
    // before the save.
    ASSERT_TRUE(second.SavePayeeListToPubActiveFormControl(QStringLiteral("M")));

    clsPayees onDisk;
    onDisk.GetPayeesCollectionFromControl(QStringLiteral("MasterPayees"));
    QStringList names;
    for (const PayeePtr& p : onDisk) names << p->Key() + QLatin1Char('=') + p->PayeeName();
    EXPECT_EQ(names, (QStringList{"M0=", "M1=From First", "M2=From Second"}));
    // The list that wrote holds what it wrote, under the file's keys.
    EXPECT_EQ(second.item(QStringLiteral("M2"))->PayeeName(), "From Second");
    // After its save the second list also holds From First, which it never read or added itself.
    EXPECT_EQ(second.Count(), 3);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(PayeeLists, AMasterFileThatCannotBeWrittenLeavesTheListAsItWas) {
    const QString expected =
        "There was a system error [Save MasterPayee List]. Try again or try a different file. If that does not work "
        "then please reinstall this software.\r\nError: ";
    // A folder where the file should be: the write fails whoever runs it.
    QDir().mkpath(masterPath());
    add(master(), "Smith", "M");
    EXPECT_FALSE(master().SavePayeeListToPubActiveFormControl(QStringLiteral("M")));
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    const UiCall box = test::scriptedUi().boxes()[0];
    EXPECT_TRUE(box.prompt.startsWith(expected)) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(QStringLiteral(" Error Number: "))) << box.prompt.toStdString();
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.style, vbExclamation);
    // The failed save must not lose or renumber the new payee, so that a later try can still write
    // it.
    ASSERT_EQ(master().Count(), 1);
    EXPECT_EQ(master().item(QStringLiteral("M0"))->PayeeName(), "Smith");
    EXPECT_TRUE(QFileInfo(masterPath()).isDir());

    // Without a settings folder: the same box; loading gives an empty list.
    test::scriptedUi().clear();
    modSystemFolders::OverrideSpecialFolder(csidl::CommonAppData, QString());
    EXPECT_FALSE(master().SavePayeeListToPubActiveFormControl(QStringLiteral("M")));
    clsPayees none;
    none.GetPayeesCollectionFromControl(QStringLiteral("MasterPayees"));
    EXPECT_EQ(none.Count(), 0);
    bool saveBox = false;
    // Loading can show boxes of its own, so the loop asks just whether one of them is the save's,
    // not how many there are.
    for (const UiCall& c : test::scriptedUi().boxes()) saveBox |= c.prompt.startsWith(expected);
    EXPECT_TRUE(saveBox) << test::shownBoxes();
}

TEST_F(PayeeLists, AMissingMasterFileIsAnEmptyListAfterTheHostsMessage) {
    QFile::remove(masterPath());
    master().GetPayeesCollectionFromControl(QStringLiteral("MasterPayees"));
    EXPECT_EQ(master().Count(), 0);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.contains(QStringLiteral("[FTSB]")));
    // It may be written: the first payee creates the file.
    add(master(), "First", "M");
    // A missing file counts as an empty list, not as a failed reading, so saving is allowed; a
    // list read only in part is refused.
    EXPECT_TRUE(master().SavePayeeListToPubActiveFormControl(QStringLiteral("M")));
    EXPECT_EQ(masterBytes(), QByteArray("M0\xA5\r\nFirst\xA5\r\n\xA5\x8C\r\n\r\n"));
}

// A list whose reading failed part way is never written over its store:
// it would put the part it read in place of the whole.
TEST_F(PayeeLists, AListNotReadWholeTakesNoPayeeAndIsNeverWritten) {
    const QString damaged = separatorText("F0^\r\nSmith^\r\n^#\r\nF1^Short^#\r\n");
    storeField(QStringLiteral("FilePayees"), damaged);
    // F0 reads well, then F1 lacks its address part. The list is marked as failed though one payee
    // was read.
    file().GetPayeesCollectionFromControl(QStringLiteral("FilePayees"));
    ASSERT_TRUE(file().LoadFailed());
    QString name = QStringLiteral("Clerk");
    QString field = QStringLiteral("B1201");
    file().AssociatePayee(name, field);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Error selecting payee");
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt,
              "An error occurred in selecting the payee. Please reinstall this program. If that does not help, "
              "contact technical support.");
    EXPECT_EQ(keyOf("B1201"), "");
    // Tries a change first, so that the refusal below is not just a save with nothing to write.
    add(file(), "Other");
    EXPECT_FALSE(file().SavePayeeListToPubActiveFormControl(QStringLiteral("F")));
    EXPECT_EQ(storedField(QStringLiteral("FilePayees")), damaged);

    // The master file read again before a write: a damaged one stays as it is.
    const QByteArray master = "M0\xA5\r\nJones\xA5\r\n\xA5\x8C\r\nstray text\r\n";
    writeMaster(master);
    // The local byte array hides the fixture's master(), hence this->. The stray text after a good
    // record is met when the save reads the file again, and that alone must stop the write.
    add(this->master(), "New", "M");
    EXPECT_FALSE(this->master().SavePayeeListToPubActiveFormControl(QStringLiteral("M")));
    EXPECT_EQ(masterBytes(), master);
    // A whole list reads as such.
    clsPayees whole;
    // The extra line break at the end is how the master file normally closes, so it must not count
    // as stray text.
    EXPECT_TRUE(whole.ReadPayeeListText(separatorText("F0^\r\nA^\r\n^#\r\n\r\n"), QStringLiteral("F")));
}

}  // namespace
}  // namespace brindle::ledra

#include "moc_PayeesTestSupport.cpp"
