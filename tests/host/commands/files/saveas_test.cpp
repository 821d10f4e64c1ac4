// Save As: the naming rules, the older file of the same name, the form
// group, and a save that fails putting everything back.
#include "FilesFixture.h"

#include "host/hub/Edition.h"
#include "host/data/Records.h"
#include "platform/ui/UiServices.h"
#include "support/ReadOnlyFolder.h"
#include "support/TmpfsMount.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cerrno>
#include <optional>

using namespace brindle;
using namespace filestest;

namespace {

class FilesSaveAs : public FilesTest {
protected:
    // The transaction's form group; "<none>" without the record.
    QString formGroup() const {
        for (const Collection::Entry& e : *hub.DataCol()) {
            const auto item = e.item.as<DataItem>();
            if (item && item->DataType == QLatin1String("frmSelectFormPF") &&
                item->DataName == QLatin1String("FileGroupXML"))
                return item->DataValue;
        }
        return QStringLiteral("<none>");
    }
    void setFormGroup(const QString& value) {
        hub.ChangeColEntry("frmSelectFormPF", "SelectFormPF", "FileGroupXML", "", value, true);
    }
};

TEST_F(FilesSaveAs, TheOlderFileOfTheSameNameGoesOnlyOnceTheNewOneIsSaved) {
    SettlementEdition = false;
    for (bool failing : {false, true}) {
        test::scriptedUi().clear();
        const QString dat = path("Smith.dat");
        const QString qntr = path("Smith.qntr");
        QFile::setPermissions(qntr, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(qntr);
        writeBytes(dat, transaction("Sam Smith"));
        if (failing) {
            // A read-only file under the new name cannot be replaced.
            writeBytes(qntr, "old");
            ASSERT_TRUE(QFile::setPermissions(qntr, QFileDevice::ReadOwner));
        }
        openNamed(dat);
        setFormGroup("Closing forms");
        work->type("Edited Name");
        hub.setMyAddendumFile(path("Smith.doc"));
        hub.SetFormCaption(work);
        const QString caption = work->windowTitle();
        work->recentFiles.clear();
        test::scriptedUi().queueSaveFile({true, qntr, 1});
        test::scriptedUi().queueMsgBox(vbYes);   // delete the older file

        hub.MySaveAs(work);

        const char* where = failing ? "failing" : "saving";
        ASSERT_GE(boxes().size(), 1) << where;
        EXPECT_EQ(boxes()[0].title, "File Delete Warning") << where;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << where;
        if (!failing) {
            EXPECT_FALSE(QFile::exists(dat));
            EXPECT_TRUE(readBytes(qntr).contains("Edited Name"));
            EXPECT_EQ(hub.OpenFile(), qntr);
            EXPECT_EQ(work->windowTitle(), "Work - (" + qntr + ")");
            EXPECT_EQ(hub.MyAddendumFile(), "");
            EXPECT_EQ(formGroup(), " ");
            EXPECT_EQ(work->recentFiles, QStringList{qntr});
            EXPECT_FALSE(hub.FileChanged());
        } else {
            EXPECT_EQ(readBytes(dat), transaction("Sam Smith"));
            EXPECT_EQ(readBytes(qntr), "old");
            EXPECT_EQ(hub.OpenFile(), dat);
            EXPECT_EQ(work->windowTitle(), caption);
            EXPECT_EQ(hub.MyAddendumFile(), path("Smith.doc"));
            EXPECT_EQ(formGroup(), "Closing forms");
            EXPECT_TRUE(work->recentFiles.isEmpty());
            EXPECT_EQ(hub.FileActionAnswer(), "CANCEL");
            EXPECT_TRUE(hub.FileChanged());
        }
    }
}

TEST_F(FilesSaveAs, AFailedSaveLeavesTheLockOnTheOldFile) {
    const QString smith = path("Smith.hud");
    const QString jones = path("Jones.hud");
    writeBytes(smith, transaction("Sam Smith"));
    writeBytes(jones, "old");
    ASSERT_TRUE(QFile::setPermissions(jones, QFileDevice::ReadOwner));
    openNamed(smith);
    work->type("Edited Name");
    test::scriptedUi().queueSaveFile({true, jones, 1});

    hub.MySaveAs(work);

    EXPECT_EQ(hub.OpenFile(), smith);
    EXPECT_TRUE(QFile::exists(lockOf(smith)));
    EXPECT_FALSE(QFile::exists(lockOf(jones)));
    EXPECT_EQ(hub.FileActionAnswer(), "CANCEL");
    QFile::setPermissions(jones, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Saved under a name that works, the lock moves.
    const QString brown = path("Brown.hud");
    test::scriptedUi().queueSaveFile({true, brown, 1});
    hub.MySaveAs(work);
    EXPECT_EQ(hub.OpenFile(), brown);
    EXPECT_TRUE(QFile::exists(lockOf(brown)));
    EXPECT_FALSE(QFile::exists(lockOf(smith)));
    EXPECT_EQ(readBytes(smith), transaction("Sam Smith"));
}

// Save As first locks the new name. Where that lock cannot be made for a
// reason the user can act on (a folder that cannot be written, a full
// disk), the box tells the save that failed, naming the user's file and not
// its lock, and what to do; no error number, no step, nothing of opening.
// The transaction stays open as it was, under its old name and lock.
TEST_F(FilesSaveAs, WhereTheNewNameCannotBeLockedTheBoxSaysTheFileWasNotSaved) {
    const QString a = path("A.hud");
    writeBytes(a, transaction("Ann Able"));
    openNamed(a);
    work->type("Edited Name");
    auto expectNotSaved = [&](const QString& name, const QString& why, const QString& whatToDo) {
        ASSERT_EQ(boxes().size(), 1) << boxes().value(1).prompt.toStdString();
        EXPECT_EQ(boxes()[0].title, "File Not Saved");
        EXPECT_EQ(boxes()[0].prompt, "Your file " + name + " was not saved: " + why + ".\r\n\r\n" +
                                         "Your changes are still open. " + whatToDo);
        for (const char* internal : {"ztlock", "Error", "Line", "opened", "Hud Options"})
            EXPECT_FALSE(boxes()[0].prompt.contains(QLatin1String(internal))) << internal;
        EXPECT_EQ(hub.OpenFile(), a);
        EXPECT_TRUE(QFile::exists(lockOf(a)));
        EXPECT_TRUE(hub.FileChanged());
        EXPECT_EQ(hub.FileActionAnswer(), "CANCEL");
        EXPECT_EQ(readBytes(a), transaction("Ann Able"));
        // Nothing of the new name stays: no file, no lock, no temporary.
        EXPECT_EQ(QDir(QFileInfo(name).absolutePath())
                      .entryList({"other.hud*", ".other.hud*"}, QDir::Files | QDir::Hidden | QDir::System),
                  QStringList());
    };
    {
        SCOPED_TRACE("a folder that cannot be written");
        const QString folder = path("share");
        QDir().mkdir(folder);
        const test::ReadOnlyFolder readOnly(folder);
        std::optional<test::TmpfsMount> mount;
        QString why = "the folder " + folder + " is read-only";
        if (!readOnly.readOnly()) {
            // Where no folder can be made read-only, a read-only drive.
            mount.emplace(folder, "64k");
            if (!mount->mounted() || !mount->makeReadOnly()) GTEST_SKIP() << "no way to make a read-only folder here";
            why = "the drive that holds the folder " + folder + " is read-only";
        }
        const QString other = folder + "/other.hud";
        test::scriptedUi().queueSaveFile({true, other, 1});
        hub.ClickMenuFileSaveAs(work);
        expectNotSaved(other, why, "Use File > Save As to save them elsewhere.");
    }
    {
        SCOPED_TRACE("a full disk");
        test::scriptedUi().clear();
        const test::WriteFault full(files::testing::WriteStep::Write, ENOSPC);
        const QString other = path("other.hud");
        test::scriptedUi().queueSaveFile({true, other, 1});
        hub.ClickMenuFileSaveAs(work);
        expectNotSaved(other, "there is no space left on the drive that holds the folder " + dir.path(),
                       "Make room on that drive and save again, or use File > Save As to save them on another "
                       "drive.");
    }
}

TEST_F(FilesSaveAs, TheUntitledNameIsRefusedOutsideBackgroundEditing) {
    for (bool backDoor : {false, true}) {
        test::scriptedUi().clear();
        openUntitled();
        hub.setMyBackDoor(backDoor);
        const QString name = path(backDoor ? "untitled.x.hud" : "UNTITLED.x.hud");
        test::scriptedUi().queueSaveFile({true, name, 1});
        test::scriptedUi().queueSaveFile({false, QString(), 1});   // then cancel

        hub.MySaveAs(work);

        EXPECT_EQ(QFile::exists(name), backDoor) << backDoor;
        EXPECT_EQ(dialogs("saveFile"), backDoor ? 1 : 2) << backDoor;
        if (!backDoor) {
            ASSERT_EQ(boxes().size(), 1);
            EXPECT_EQ(boxes()[0].prompt, "Unitled is not a valid user file name. File NOT SAVED, please retry or cancel.");
            EXPECT_EQ(hub.OpenFile(), hub.UntitledFileUC());
            EXPECT_EQ(hub.FileActionAnswer(), "CANCEL");
        }
    }
    hub.setMyBackDoor(false);
}

// A name with nothing before its extension is what the save dialog gives
// when Return reaches it while its name box is empty (keys typed faster
// than the dialog came up): the folder shown and the default extension,
// ".hud". Save As refuses it as an illegal name and asks again; no command
// writes the transaction under such a name, also when the open file was
// given one by an older run.
TEST_F(FilesSaveAs, ANameWithNothingBeforeItsExtensionIsNeverSaved) {
    for (const char* bare : {".hud", ".HUD"}) {
        SCOPED_TRACE(bare);
        test::scriptedUi().clear();
        openUntitled();
        work->type("Edited Name");
        const QString nameless = path(QString::fromLatin1(bare));
        test::scriptedUi().queueSaveFile({true, nameless, 1});
        test::scriptedUi().queueSaveFile({false, QString(), 1});   // then cancel

        hub.ClickMenuFileSaveAs(work);

        EXPECT_FALSE(QFile::exists(nameless));
        EXPECT_FALSE(QFile::exists(lockOf(nameless)));
        EXPECT_EQ(dialogs("saveFile"), 2);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].title, "File naming error");
        EXPECT_EQ(boxes()[0].prompt, "An illegal file name was entered-- the file was not saved, please retry or cancel.");
        EXPECT_EQ(hub.OpenFile(), hub.UntitledFileUC());
        EXPECT_TRUE(hub.FileChanged());
    }

    // A hidden ".hud" left by an older run, opened and saved.
    test::scriptedUi().clear();
    const QString nameless = path(".hud");
    writeBytes(nameless, transaction("Sam Smith"));
    openNamed(nameless);
    work->type("Edited Name");
    bool saved = true;
    hub.ClickMenuFileSave(work, saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(nameless), transaction("Sam Smith"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, "File naming error");
    EXPECT_TRUE(boxes()[0].prompt.contains("has no name before its extension")) << boxes()[0].prompt.toStdString();
    EXPECT_TRUE(hub.FileChanged());
}

// A transaction without a form group, opened and saved under another name
// without an edit, comes back byte for byte: there is no group to clear, so
// Save As adds no record.
TEST_F(FilesSaveAs, AnUneditedTransactionSavedAsAnotherComesBackByteForByte) {
    for (const bool settlement : {true, false}) {
        SCOPED_TRACE(settlement ? "settlement" : "contracts");
        SettlementEdition = settlement;
        const QString ext = settlement ? QStringLiteral(".hud") : QStringLiteral(".qntr");
        const QString start = path(QStringLiteral("Start") + ext);
        const QString first = path(QStringLiteral("First") + ext);
        const QString second = path(QStringLiteral("Second") + ext);
        writeBytes(start, transaction("Sam Smith"));
        openNamed(start);
        test::scriptedUi().queueSaveFile({true, first, 1});
        hub.MySaveAs(work);
        ASSERT_EQ(hub.OpenFile(), first);
        // The copy names the form on screen as its start-up form, and holds
        // no group record.
        EXPECT_FALSE(readBytes(first).contains("SelectFormPF"));

        openNamed(first);
        test::scriptedUi().queueSaveFile({true, second, 1});
        hub.MySaveAs(work);
        ASSERT_EQ(hub.OpenFile(), second);
        EXPECT_EQ(readBytes(second), readBytes(first));
        EXPECT_EQ(formGroup(), "<none>");
        EXPECT_TRUE(boxes().isEmpty());
    }
    SettlementEdition = true;
}

TEST_F(FilesSaveAs, AFirstSaveKeepsTheFormGroupAndTheDialogIsAskedRight) {
    openUntitled();
    setFormGroup("Closing forms");
    const QString name = path("First.hud");
    test::scriptedUi().queueSaveFile({true, name, 1});

    hub.MySaveAs(work);

    EXPECT_EQ(hub.OpenFile(), name);
    EXPECT_EQ(formGroup(), "Closing forms");
    EXPECT_EQ(work->recentFiles, QStringList{name});
    const FileDialogRequest& request = test::scriptedUi().calls().first().fileRequest;
    EXPECT_EQ(request.title, "Save As");
    EXPECT_EQ(request.flags, 2054);
    EXPECT_EQ(request.defaultExt, ".hud");
    EXPECT_EQ(request.filter, "Data Files (*.hud)|*.hud");
}

// A file that begins otherwise than with the version record (older or
// hand-made files begin with a form) opens after the version warning, shown
// without a name; saved under a name, it opens again without a warning,
// every value back.
struct OtherBeginning {
    const char* name;
    QByteArray file;
};
void PrintTo(const OtherBeginning& c, std::ostream* os) { *os << c.name; }


const QByteArray kBody = rec("formname", "Work", version(), "frmWork") + rec("frmWork", "txtName", "", "Sam Smith") +
                         rec("frmWork", "txtNotes", "", "one\r\ntwo") + rec("filedata", "StartUpForm", "", "frmStart");

class FilesSaveAsOtherVersion : public FilesSaveAs, public ::testing::WithParamInterface<OtherBeginning> {};

TEST_P(FilesSaveAsOtherVersion, SavedAsItOpensWithoutWarning) {
    const QString old = path("Old.hud");
    const QString kept = path("Kept.hud");
    writeBytes(old, GetParam().file);
    test::scriptedUi().queueOpenFile({true, old, 1});
    hub.ClickMenuFileOpen(work);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.contains("this program reads version 2.01")) << boxes()[0].prompt.toStdString();
    ASSERT_EQ(hub.OpenFile(), hub.UntitledFileUC());

    test::scriptedUi().queueSaveFile({true, kept, 1});
    hub.ClickMenuFileSaveAs(hub.pubActiveForm());
    ASSERT_EQ(hub.OpenFile(), kept);
    // The version record first, the addendum records behind it; no record
    // of the old file lost, none twice.
    const QByteArray saved = readBytes(kept);
    EXPECT_TRUE(saved.startsWith(rec("filedata", "Version", "", version()))) << saved.constData();
    EXPECT_TRUE(saved.contains(kBody.left(kBody.indexOf("filedata"))));
    for (const char* name : {"Version", "MoleFile", "MRtf", "StartUpForm"})
        EXPECT_EQ(QString::fromLatin1(saved).count(name, Qt::CaseInsensitive), 1) << name;

    // Read again as File > Open reads it (the fixture's forms cannot be
    // switched to twice): no warning, and the name stays.
    test::scriptedUi().clear();
    QString reread = kept;
    bool cancel = true;
    hub.MyOpener(reread, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(boxes().isEmpty()) << (boxes().isEmpty() ? std::string() : boxes()[0].prompt.toStdString());
    EXPECT_EQ(reread, kept);
    EXPECT_EQ(storedName(), "Sam Smith");

    // Saved again, it comes back byte for byte.
    bool result = false;
    hub.ClickMenuFileSave(hub.pubActiveForm(), result);
    EXPECT_TRUE(result);
    EXPECT_EQ(readBytes(kept), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Beginnings, FilesSaveAsOtherVersion,
    ::testing::Values(
        OtherBeginning{"AForm", kBody},
        OtherBeginning{"AnOlderVersion", rec("filedata", "Version", "", "2.00 FAR/BAR Corvane Software transaction "
                                                                        "data format.") +
                                             rec("filedata", "MoleFile", "", "True") + kBody},
        OtherBeginning{"TheVersionAfterTheForm", kBody + rec("filedata", "Version", "", version())},
        OtherBeginning{"TheVersionInOtherLettersAfterTheForm", kBody + rec("FILEDATA", "version", "", version())}),
    [](const ::testing::TestParamInfo<OtherBeginning>& info) { return std::string(info.param.name); });

}  // namespace
