// File > Save on the program's main window when the file cannot be written:
// the failure box (or, for a value the file cannot hold, the box that names
// it), the transaction still changed, the file as it was.
#include "FilesFixture.h"

#include "host/shell/frmMain.h"
#include "platform/menu/MenuModel.h"
#include "support/WriteFault.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <cerrno>
#include <memory>
#include <optional>

namespace filestest {
namespace {

using brindle::MenuEntry;
using brindle::files::testing::WriteStep;

class FilesSave : public FilesTest {
protected:
    // Opens the File menu of the main window, as the user does, and clicks Save.
    void fileSave() {
        MenuEntry* file = main->menus()->entry(QStringLiteral("mnuFile"));
        MenuEntry* save = main->menus()->entry(QStringLiteral("mnuFileSave"));
        ASSERT_TRUE(file && save);
        emit file->menu()->aboutToShow();
        ASSERT_TRUE(save->Enabled());
        save->action()->trigger();
    }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<brindle::frmMain> main;
};

TEST_F(FilesSave, AFailedWriteShowsTheFailureAndKeepsTheFileAndTheChanges) {
    const QString smith = path("Smith.hud");
    const struct {
        const char* name;
        QString typed;
        std::optional<WriteStep> fault;
        int err;
        QString reason;
    } cases[] = {
        // A reason the user can act on is named, with no system error.
        {"disk full part way", "Edited Name", WriteStep::Write, ENOSPC,
         "Your file " + smith + " was not saved: there is no space left on the drive that holds the folder " +
             dir.path() +
             ".\r\n\r\nYour changes are still open. Make room on that drive and save again, or use File > Save "
             "As to save them on another drive."},
        {"flush fails", "Edited Name", WriteStep::FileSync, EIO, "Input/output error"},
        {"rename fails", "Edited Name", WriteStep::Rename, EIO, "Input/output error"},
        // Set from code (typing is refused as it happens): no failure of the
        // system, but a box that names the field and the form.
        {"a name the code page lacks", QStringLiteral("Anton\u00EDn Dvo\u0159\u00E1k"), std::nullopt, 0,
         QStringLiteral("Your file was not saved. The field \"Name\" of the form \"Work\" holds \"\u0159\", a "
                        "character your file cannot store:\r\n\r\n    Anton\u00EDn Dvo\u0159\u00E1k\r\n\r\n"
                        "Change or remove that character in the field, then save again.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(smith, transaction("Sam Smith"));
        openNamed(smith);
        main = std::make_unique<brindle::frmMain>(&hub);
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        work->type(c.typed);
        brindle::test::scriptedUi().clear();
        {
            std::optional<brindle::test::WriteFault> fault;
            if (c.fault) fault.emplace(*c.fault, c.err);
            fileSave();
        }
        EXPECT_EQ(readBytes(smith), transaction("Sam Smith"));
        EXPECT_TRUE(hub.FileChanged());
        EXPECT_EQ(entries(), QStringList({"Smith.hud", "Smith.hud.ztlock"}));
        ASSERT_EQ(boxes().size(), 1);
        if (c.reason.startsWith("Your file")) {
            EXPECT_EQ(boxes()[0].title, "File Not Saved");
            EXPECT_EQ(boxes()[0].prompt, c.reason);
            continue;
        }
        EXPECT_EQ(boxes()[0].title, "Error");
        EXPECT_TRUE(boxes()[0].prompt.startsWith("There was a system error [Save From COL] saving your file."));
        EXPECT_TRUE(boxes()[0].prompt.contains(smith)) << boxes()[0].prompt.toStdString();
        EXPECT_TRUE(boxes()[0].prompt.contains(c.reason)) << boxes()[0].prompt.toStdString();
    }

    // Once the file can be written, the same command saves the entries.
    work->type("Edited Name");
    brindle::test::scriptedUi().clear();
    fileSave();
    EXPECT_TRUE(readBytes(smith).contains("Edited Name"));
    EXPECT_FALSE(hub.FileChanged());
    EXPECT_TRUE(boxes().isEmpty());
}

// Another tool may spell a form's name in other letter case: its records
// are the form's own, so File > Save stores the entries over them, and the
// file keeps the spelling it had.
TEST_F(FilesSave, RecordsOfTheFormInOtherLetterCaseAreReplacedOnSave) {
    const QString smith = path("Smith.hud");
    const auto workRecords = [](const QString& buyer) {
        return rec("formname", "Work", version(), "FRMWORK") + rec("FRMWORK", "txtName", "", buyer);
    };
    writeBytes(smith, templateRecords() + workRecords("Sam Smith") + rec("filedata", "StartUpForm", "", "frmWork"));
    openNamed(smith);
    main = std::make_unique<brindle::frmMain>(&hub);
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    work->type("Edited Name");
    brindle::test::scriptedUi().clear();
    fileSave();
    EXPECT_TRUE(boxes().isEmpty()) << (boxes().isEmpty() ? "" : boxes()[0].prompt.toStdString());
    EXPECT_FALSE(hub.FileChanged());
    // The form's records move behind the others, as every store does.
    EXPECT_EQ(readBytes(smith),
              templateRecords() + rec("filedata", "StartUpForm", "", "frmWork") + workRecords("Edited Name"));
}

}  // namespace
}  // namespace filestest
