// Form groups: the store text both ways, the two stores, the keyed
// collection, and what a damaged store or a failed write must not do.
#include "GroupsTestSupport.h"
#include "host/groups/FormGroups.h"

#include "host/data/Records.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <cerrno>

namespace brindle::test {
namespace {

const QString kGroupFE = QString(QChar(0x00A5));   // ¥
const QString kGroupRE = QString(QChar(0x0152));   // Œ

// Test texts: "|" stands for the field end, "~" for the record end.
QString groupText(const char* s) {
    QString out = QString::fromUtf8(s);
    out.replace(QLatin1Char('|'), kGroupFE);
    out.replace(QLatin1Char('~'), kGroupRE);
    return out;
}

// "form/group" of every member, in order.
QStringList groupPairs(const Collection* col) {
    QStringList out;
    if (!col) return out;
    for (const Collection::Entry& e : *col) {
        auto* m = qobject_cast<clsGroupForm*>(e.item.qobject().get());
        out << (m ? m->formname() + '/' + m->GroupName() : QStringLiteral("?"));
    }
    return out;
}

using groupstest::groupBoxes;
using groupstest::groupPairs;

class FormGroupsTest : public UiTest {
protected:
    static QString storePath() { return groupstest::storePath(); }
    static QByteArray storeBytes() { return groupstest::storeBytes(); }
    static void writeStore(const QByteArray& bytes) { groupstest::writeStore(bytes); }
    // The file store's records: "type|name|index|value".
    QStringList fileStoreRecords() {
        QStringList out;
        for (const Collection::Entry& e : *hub.DataCol()) {
            auto d = e.item.as<DataItem>();
            if (d && (d->DataType == "frmSelectFormPF" || d->DataValue == "frmSelectFormPF"))
                out << d->DataType + '|' + d->DataName + '|' + d->DataIndex + '|' + d->DataValue;
        }
        return out;
    }

    FormSubs hub;
};

TEST_F(FormGroupsTest, BothStoresHoldTheDelimitedTextAndReadBackInOrder) {
    clsFormsGroups groups(hub);
    ASSERT_TRUE(groups.Add("frmX", "Closing"));
    ASSERT_TRUE(groups.Save(false));
    // formname ¥ GroupName ¥ Œ frmX ¥ Closing ¥ Œ CR LF, in the code page's bytes.
    EXPECT_EQ(storeBytes(), QByteArray("formname\xA5GroupName\xA5\x8C" "frmX\xA5" "Closing\xA5\x8C\r\n"));

    hub.setFileChanged(false);
    ASSERT_TRUE(groups.Save(true));
    EXPECT_TRUE(hub.FileChanged());
    const QStringList records = fileStoreRecords();
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records[0].startsWith("formname|SelectFormPF|")) << records[0].toStdString();
    EXPECT_EQ(records[1], "frmSelectFormPF|FileGroupXML||" + groupText("formname|GroupName|~frmX|Closing|~"));

    // More members, in an order that is not sorted, through both stores.
    groups.Add("frmSampleNotePF", QString::fromUtf8("Büyer's set"));
    groups.Add("frmAddendum", "Closing");
    ASSERT_TRUE(groups.Save(false));
    ASSERT_TRUE(groups.Save(true));
    const QStringList expected = {"frmX/Closing", QString::fromUtf8("frmSampleNotePF/Büyer's set"),
                                  "frmAddendum/Closing"};
    for (bool fileGroup : {false, true}) {
        SCOPED_TRACE(fileGroup ? "file store" : "system store");
        clsFormsGroups back(hub);
        EXPECT_TRUE(back.Restore(fileGroup));
        EXPECT_EQ(groupPairs(back), expected);
        // A second restore adds what is missing only.
        EXPECT_TRUE(back.Restore(fileGroup));
        EXPECT_EQ(groupPairs(back), expected);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << groupBoxes().join('\n').toStdString();
}

TEST_F(FormGroupsTest, NoGroupsAreStoredAsNothingAndReadWithoutABox) {
    clsFormsGroups none(hub);
    ASSERT_TRUE(none.Save(false));
    EXPECT_EQ(storeBytes(), QByteArray("\r\n"));
    ASSERT_TRUE(none.Save(true));
    EXPECT_EQ(fileStoreRecords().value(1), "frmSelectFormPF|FileGroupXML||");
    for (bool fileGroup : {false, true}) {
        clsFormsGroups back(hub);
        EXPECT_TRUE(back.Restore(fileGroup));
        EXPECT_EQ(back.Count(), 0);
    }
    // File > New and Save As leave a single blank in the file store.
    hub.ChangeColEntry("frmSelectFormPF", "SelectFormPF", "FileGroupXML", "", " ", true);
    clsFormsGroups blank(hub);
    EXPECT_TRUE(blank.Restore(true));
    EXPECT_EQ(blank.Count(), 0);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << groupBoxes().join('\n').toStdString();
}

TEST_F(FormGroupsTest, TheShippedEmptyStoreIsFoundWhateverTheCaseOfItsName) {
    // The start copies the shipped file as "formgrp.xml".
    const QString copied = QFileInfo(storePath()).dir().filePath("formgrp.xml");
    ASSERT_TRUE(QFile::copy(QStringLiteral(SYSTEM_SOURCE_DIR "/formgrp.sys"), copied));
    clsFormsGroups groups(hub);
    EXPECT_TRUE(groups.Restore(false));
    EXPECT_EQ(groups.Count(), 0);
    groups.Add("frmX", "Closing");
    ASSERT_TRUE(groups.Save(false));
    QFile f(copied);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("formname\xA5"));
    EXPECT_EQ(QFileInfo(copied).dir().entryList({"*.xml"}, QDir::Files, QDir::IgnoreCase),
              QStringList{"formgrp.xml"});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << groupBoxes().join('\n').toStdString();
}

TEST_F(FormGroupsTest, TheReadersTakeWhatTheirLayoutAllowsAndRefuseTheRest) {
    struct Case {
        const char* what;
        const char* text;
        QStringList members;   // empty: no collection
        const char* box;       // "" for none
    };
    const Case cases[] = {
        {"empty", "", {}, ""},
        {"a single blank", " ", {}, ""},
        {"CR LF alone", "\r\n", {}, ""},
        {"header only", "formname|GroupName|~", {}, ""},
        {"header swapped", "GroupName|formname|~Closing|frmX|~", {"frmX/Closing"}, ""},
        {"field end and record end as header", "|~", {}, "Error GMN: Error DTCG"},
        {"field end and record end as first member", "formname|GroupName|~|~a|b|~", {}, ""},
        {"a short record fails the whole text", "formname|GroupName|~a|b|~c|~", {}, "Error GMN: Error DTCG"},
        {"CR LF between records starts the next form name", "formname|GroupName|~a|b|~\r\nc|d|~\r\n",
         {"a/b", "\r\nc/d"}, ""},
        {"fields beyond the header are passed over", "formname|GroupName|~a|b|extra|~", {"a/b"}, ""},
        {"a field under an unknown name is passed over", "formname|Colour|GroupName|~a|red|b|~", {"a/b"}, ""},
        {"XML with any names, indented, declaration and comment before the root",
         "<?xml version=\"1.0\"?>\n<!-- kept -->\n<Top>\n  <M>\n    <formname>a</formname>\n"
         "    <GroupName>b</GroupName>\n  </M>\n  <Other><GroupName>d</GroupName><x/><formname>c</formname></Other>\n"
         "</Top>\r\n",
         {"a/b", "c/d"}, ""},
        {"XML with a comment under the root", "<T><!-- no --><M><formname>a</formname><GroupName>b</GroupName></M></T>",
         {}, "Error CFX: Error CFX"},
        {"XML with text under the root", "<T>loose<M><formname>a</formname><GroupName>b</GroupName></M></T>", {},
         "Error CFX: Error CFX"},
        {"XML with an instruction under the root",
         "<T><?pi x?><M><formname>a</formname><GroupName>b</GroupName></M></T>", {}, "Error CFX: Error CFX"},
        {"XML member without GroupName", "<T><M><formname>a</formname></M></T>", {}, "Error CFX: Error CFX"},
        {"XML cut short", "<T><M><formname>a</formname><GroupName>b</GroupName></M>", {}, "Error CFX: Error CFX"},
        {"garbage", "Closing frmX", {}, "Error CFX: Error CFX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scriptedUi().clear();
        clsFormsGroups groups(hub);
        const CollectionPtr read = groups.CollectionFromXML(groupText(c.text));
        EXPECT_EQ(groupPairs(read.get()), c.members);
        EXPECT_EQ(groups.Failed(), *c.box != '\0');
        EXPECT_EQ(groupBoxes(), *c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList{});
        if (!c.members.isEmpty()) {
            for (const Collection::Entry& e : *read) EXPECT_TRUE(e.key.isEmpty());
        }
    }
}

TEST_F(FormGroupsTest, MembersAreKeyedByFormAndGroupIgnoringCase) {
    clsFormsGroups groups(hub);
    ASSERT_TRUE(groups.Add("frmAB", "C"));
    EXPECT_TRUE(groups.Add("frmA", "BC")) << "the names are joined with a separator";
    EXPECT_FALSE(groups.Add("FRMab", "c")) << "case twins are one member";
    EXPECT_TRUE(groups.IsItInCol(clsFormsGroups::MemberKey("frmab", "C")));
    EXPECT_FALSE(groups.IsItInCol(clsFormsGroups::MemberKey("frmA", "B")));
    EXPECT_FALSE(groups.IsItInCol(QString()));
    EXPECT_EQ(groups.Item(clsFormsGroups::MemberKey("FRMA", "bc"))->formname(), "frmA");
    EXPECT_EQ(groups.Item(clsFormsGroups::MemberKey("frmZ", "C")), nullptr);
    EXPECT_EQ(groups.Item(2)->GroupName(), "BC");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    EXPECT_EQ(groups.Item(3), nullptr);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("ClsFGroup Error Subscript out of range 9"));
    EXPECT_THROW(groups.Remove(clsFormsGroups::MemberKey("frmZ", "C")), VbError);
    EXPECT_THROW(groups.Remove(3), VbError);
    EXPECT_EQ(groups.Count(), 2);
}

TEST_F(FormGroupsTest, MembersCanBeRemovedWhileTheyAreVisited) {
    clsFormsGroups groups(hub);
    for (const char* f : {"frmA", "frmB", "frmC", "frmD"}) groups.Add(f, "Old");
    groups.Add("frmA", "Keep");
    QStringList visited;
    for (const auto& m : groups.NewEnum()) {
        visited << m->formname();
        if (m->GroupName() == "Old") groups.Remove(clsFormsGroups::MemberKey(m->formname(), m->GroupName()));
    }
    EXPECT_EQ(visited, (QStringList{"frmA", "frmB", "frmC", "frmD", "frmA"}));
    EXPECT_EQ(groupPairs(groups), QStringList{"frmA/Keep"});
}

TEST_F(FormGroupsTest, ADamagedStoreFailsToRestoreAndIsLeftAsItWas) {
    const QByteArray damaged("<T><M><formname>a</formname></M></T>\r\n");
    writeStore(damaged);
    clsFormsGroups groups(hub);
    groups.Add("frmKept", "Mine");
    EXPECT_FALSE(groups.Restore(false));
    EXPECT_EQ(groupBoxes(), QStringList{"Error CFX: Error CFX"});
    EXPECT_EQ(groupPairs(groups), QStringList{"frmKept/Mine"});
    EXPECT_EQ(storeBytes(), damaged);

    hub.ChangeColEntry("frmSelectFormPF", "SelectFormPF", "FileGroupXML", "", groupText("formname|GroupName|~a|~"),
                       true);
    clsFormsGroups fromFile(hub);
    EXPECT_FALSE(fromFile.Restore(true));
    EXPECT_EQ(fromFile.Count(), 0);
}

TEST_F(FormGroupsTest, AMissingStoreReadsAsNoGroupsAndIsMadeAnewWithoutABox) {
    ASSERT_FALSE(QFile::exists(storePath()));
    clsFormsGroups groups(hub);
    EXPECT_TRUE(groups.Restore(false));
    EXPECT_EQ(groups.Count(), 0);
    EXPECT_EQ(groupBoxes(), QStringList());
    EXPECT_EQ(storeBytes(), QByteArray("\r\n"));

    // A settings folder that cannot take the file: still no groups, no box.
    ASSERT_TRUE(QFile::remove(storePath()));
    const WriteFault full(files::testing::WriteStep::Write, ENOSPC);
    clsFormsGroups again(hub);
    EXPECT_TRUE(again.Restore(false));
    EXPECT_EQ(again.Count(), 0);
    EXPECT_EQ(groupBoxes(), QStringList());
    EXPECT_FALSE(QFile::exists(storePath()));
}

TEST_F(FormGroupsTest, AFailedWriteLeavesBothStoresAsTheyWere) {
    clsFormsGroups groups(hub);
    groups.Add("frmX", "Closing");
    ASSERT_TRUE(groups.Save(false));
    ASSERT_TRUE(groups.Save(true));
    const QByteArray before = storeBytes();
    const QStringList fileBefore = fileStoreRecords();

    {
        // The disk fills while the new file is written.
        const WriteFault full(files::testing::WriteStep::Write, ENOSPC);
        groups.Add("frmY", "Closing");
        EXPECT_FALSE(groups.Save(false));
    }
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(groupBoxes(), QStringList{"Error: Save Groups XML Error: "});

    // A group name holding a marker cannot be written: neither store changes.
    scriptedUi().clear();
    groups.Add("frmZ", "Bad" + kGroupRE + "Name");
    hub.setFileChanged(false);
    for (bool fileGroup : {false, true}) EXPECT_FALSE(groups.Save(fileGroup));
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(fileStoreRecords(), fileBefore);
    EXPECT_FALSE(hub.FileChanged());
    EXPECT_EQ(groupBoxes(), (QStringList{"Error GMN: Error DFC", "Error GMN: Error DFC"}));
}

}  // namespace
}  // namespace brindle::test
