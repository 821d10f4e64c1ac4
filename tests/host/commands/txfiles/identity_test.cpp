// The open transaction's identity: untitled name and tests, accepted
// extensions, the short file name, the caption; the shipped untitled
// template.
#include "TxTestSupport.h"

#include "host/commands/FileIdentity.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/data/RecordFile.h"
#include "platform/dispatch/CallByName.h"

#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace brindle;
using txtest::HubTest;
using txtest::TxForm;

namespace {

// Checks what the hub derives from the open file's path and the edition flag: the untitled name,
// accepted extensions, short name and window caption. The table-driven tests set that state on the
// fixture's hub and ask again, so what one row leaves is still there when the next begins. The
// last two tests work on files instead, looking up the untitled file on disk and parsing the
// shipped template.
class TxfilesIdentity : public HubTest {};

TEST_F(TxfilesIdentity, UntitledNameAndExtensionsFollowTheEdition) {
    struct Case {
        bool settlement;
        const char* untitled;
        const char* extension;
        const char* choices;
        const char* accepted[3];
        const char* refused[3];
    };
    // The same extension changes sides with the edition: dat is refused in the first row and
    // accepted in the second, and hud the reverse. An empty extension is refused in both.
    const Case cases[] = {
        {true, "UNTITLED.HUD", "hud", "HUD", {"hud", "HUD", "Hud"}, {"dat", "qntr", ""}},
        {false, "UNTITLED.DAT", "qntr", "QNTR or DAT", {"qntr", "DAT", "dat"}, {"hud", "txt", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.untitled);
        SettlementEdition = c.settlement;
        EXPECT_EQ(hub.UntitledFileUC(), c.untitled);
        EXPECT_EQ(hub.DataFileExtension(), c.extension);
        for (const char* ext : c.accepted) {
            // The seeded text shows that an accepted extension overwrites the out parameter too;
            // the refusals below start from an empty string and must fill in the same choices.
            QString choices = "stale";
            EXPECT_TRUE(hub.HasProperExtension(ext, choices)) << ext;
            EXPECT_EQ(choices, c.choices);
        }
        for (const char* ext : c.refused) {
            QString choices;
            EXPECT_FALSE(hub.HasProperExtension(ext, choices)) << ext;
            EXPECT_EQ(choices, c.choices);
        }
    }
}

// The whole open-file string is compared, so a folder before the name or a suffix after it makes
// the answer false, as does having no open file.
TEST_F(TxfilesIdentity, UsingUnitledFileIsEqualityInCapitals) {
    const struct {
        const char* openFile;
        bool untitled;
    } cases[] = {{"UNTITLED.HUD", true}, {"untitled.hud", true}, {"/deals/UNTITLED.HUD", false},
                 {"UNTITLED.HUD.bak", false}, {"", false}};
    for (const auto& c : cases) {
        hub.setOpenFile(c.openFile);
        EXPECT_EQ(hub.UsingUnitledFile(), c.untitled) << c.openFile;
        // Also through the by-name layer the form libraries use.
        EXPECT_EQ(callRequired(&hub, u"usingunitledfile").toBool(), c.untitled) << c.openFile;
    }
}

// A name comes back only if the part after the last slash has a dot, something before that dot,
// and an extension of the current edition. Otherwise the result is empty, so Smith.hud in a folder
// gives its name in one edition and nothing in the other.
TEST_F(TxfilesIdentity, OpenFileNameTakesTheNameAfterTheLastFolder) {
    const struct {
        bool settlement;
        const char* openFile;
        const char* name;
    } cases[] = {
        {true, "/home/ann/Deals/Smith.hud", "Smith.hud"},
        {true, "/home/ann/Deals/Smith.HUD", "Smith.HUD"},
        {true, "/home/ann/Deals.old/Smith", ""},    // the only dot is a folder's
        {true, "/home/ann/Deals/.hud", ""},         // nothing before the dot
        {true, "/home/ann/Deals/Smith.dat", ""},    // not this edition's
        {true, "Smith.hud", "Smith.hud"},
        {true, "UNTITLED.HUD", "UNTITLED.HUD"},
        {true, "untitled.hud", "untitled.hud"},
        {true, "C:\\Deals\\Smith.hud", "C:\\Deals\\Smith.hud"},   // "/" is the only separator
        {false, "/deals/Smith.qntr", "Smith.qntr"},
        {false, "/deals/Smith.dat", "Smith.dat"},
        {false, "/deals/Smith.hud", ""},
        {false, "UNTITLED.DAT", "UNTITLED.DAT"},
    };
    for (const auto& c : cases) {
        SettlementEdition = c.settlement;
        hub.setOpenFile(c.openFile);
        EXPECT_EQ(hub.OpenFileName(), c.name) << c.openFile;
    }
    EXPECT_TRUE(boxes().isEmpty());
}

// The text comes from the form's tag, not its object name, which ends in PF in these rows too.
// Only the two letters go: "Deed PF" keeps its space, hence two spaces before the dash, and a bare
// "PF" leaves nothing before the separator.
TEST_F(TxfilesIdentity, CaptionDropsAFinalCapitalPF) {
    const struct {
        const char* tag;
        const char* caption;
    } cases[] = {
        {"Deed PF", "Deed  - (/deals/a.hud)"},
        {"Deed pf", "Deed pf - (/deals/a.hud)"},
        {"PF", " - (/deals/a.hud)"},
        {"Warranty Deed", "Warranty Deed - (/deals/a.hud)"},
    };
    hub.setOpenFile("/deals/a.hud");

    // A form with a menu bar of its own carries the caption itself.
    for (const auto& c : cases) {
        TxForm form("frmDeedPF", c.tag);
        hub.setFMainForm(&form);
        hub.SetFormCaption(&form);
        EXPECT_EQ(form.windowTitle(), c.caption);
    }

    // A child window: its own caption empties, the main window shows it.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    // Made on the heap because the area takes it over in a subwindow; the main window deletes area
    // and form when it leaves scope.
    auto* form = new TxForm("frmDeedPF", "Deed PF");
    form->setWindowTitle("Deed");
    area->addSubWindow(form);
    main.setWindowTitle("before");
    hub.storeMainWindow([&main] { return &main; });
    ASSERT_EQ(hub.fMainForm(), &main);
    hub.SetFormCaption(form);
    EXPECT_EQ(form->windowTitle(), "");
    EXPECT_EQ(main.windowTitle(), "Deed  - (/deals/a.hud)");

    // A child window while a form with its own menus carries the menus.
    TxForm standalone("frmOther", "Other");
    standalone.setWindowTitle("Other - (old)");
    hub.setFMainForm(&standalone);
    // The titles move in a chain: the standalone form's old title goes to the main window, and the
    // child's caption takes its place. The old title must be read before it is overwritten, or
    // both windows would show the Deed caption.
    hub.SetFormCaption(form);
    EXPECT_EQ(main.windowTitle(), "Other - (old)");
    EXPECT_EQ(standalone.windowTitle(), "Deed  - (/deals/a.hud)");
}

TEST_F(TxfilesIdentity, UntitledFilePathFindsTheOneFileInAnyLetterCase) {
    const QString folder = modSettings::SettingsFolder();
    // With an empty folder the clean-up below would list the current directory and build paths
    // from the root, so the test stops first.
    ASSERT_FALSE(folder.isEmpty());
    // Name filters ignore letter case by default, so this clears UNTITLED.HUD as well; a leftover
    // would be found in place of the default name expected next.
    for (const QString& n : QDir(folder).entryList({"*ntitled*"}, QDir::Files)) QFile::remove(folder + "/" + n);

    EXPECT_EQ(txfiles::UntitledFilePath(), folder + "/untitled.hud");
    txtest::writeBytes(folder + "/UNTITLED.HUD", txtest::templateRecords());
    EXPECT_EQ(txfiles::UntitledFilePath(), folder + "/UNTITLED.HUD");
    QFile::remove(folder + "/UNTITLED.HUD");

    SettlementEdition = false;
    EXPECT_TRUE(txfiles::UntitledFilePath().endsWith("/untitled.dat"));
}

// Every transaction starts as a copy of the shipped template: its first
// record carries the version and is no form's record, so storing a form
// never moves it; it holds the addendum records and no start form.
TEST_F(TxfilesIdentity, ShippedUntitledTemplateIsAValidFirstTransaction) {
    const QString templatePath = QStringLiteral(BRINDLE_SOURCE_DIR "/system/untitled.sys");
    const QByteArray bytes = txtest::readBytes(templatePath);
    ASSERT_NE(bytes, QByteArray("<unreadable>"));

    SimpleRecordReadContext ctx;
    Collection col;
    const RecordReadResult r = ParseRecords(bytes, col, {}, ctx);
    ASSERT_FALSE(r.failed) << r.description.toStdString();
    // Positions in the collection count from one, so this check must hold before the first record
    // is fetched.
    ASSERT_GE(col.Count(), 1);

    const auto first = col.At(1).as<DataItem>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->DataValue, txtest::version());
    EXPECT_NE(first->DataType.toLower(), "formname");
    EXPECT_FALSE(first->DataType.startsWith("frm", Qt::CaseInsensitive));

    // The flags only ever turn on, so the addendum records may stand anywhere in the template, and
    // one StartUpForm record at any position fails the last check.
    bool moleFile = false, mrtf = false, startUpForm = false;
    for (const auto& e : col) {
        const auto d = e.item.as<DataItem>();
        if (d->DataType != "filedata") continue;
        moleFile |= d->DataName == "MoleFile";
        mrtf |= d->DataName == "MRtf";
        startUpForm |= d->DataName == "StartUpForm";
    }
    EXPECT_TRUE(moleFile);
    EXPECT_TRUE(mrtf);
    EXPECT_FALSE(startUpForm);
}

}  // namespace
