// The question before the stamp-tax setup: the open statement only, or the
// defaults of new files (only from a brand-new, unchanged untitled file).
#include "StatementTestSupport.h"
#include "statement/entry/LibraryWindows.h"
#include "statement/setup/dlgChooseCurrentFileOrUntitledChanges.h"
#include "statement/shell/StatementCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using ledra::dlgChooseCurrentFileOrUntitledChanges;

// Drives the dialog that decides what the stamp-tax setup will change, then the command that shows
// this dialog first. openFile puts the hub into one of the file states the dialog depends on, and
// it has to run before the dialog is built. A ModalRecorder plays the user: its callback gets the
// modal window and hands it to act, which clicks, presses Escape or closes. Choose answers with a
// string, "Untitled" or "Current", and an empty one means that nothing was chosen.
class ChooseFileOrDefaults : public test::StatementTest {
protected:
    void openFile(bool changed, bool untitled) {
        // Only the name and the changed flag are set on the hub; no file is written, so Smith.hud
        // need not exist.
        hub->setOpenFile(untitled ? QStringLiteral("UNTITLED.hud") : folder.path() + QStringLiteral("/Smith.hud"));
        hub->setFileChanged(changed);
    }
};

// What the user does while the dialog is up.
enum class Act { Proceed, ClickUntitledThenProceed, ClickCurrentThenProceed, Cancel, Escape, CloseBox };

// In Qt, click() on a disabled button does nothing. Proceed alone on a new untitled file therefore
// picks nothing, because OK is still disabled there.
void act(dlgChooseCurrentFileOrUntitledChanges& d, Act a) {
    switch (a) {
    case Act::ClickUntitledThenProceed: d.optUntitledFile->click(); d.OKButton->click(); break;
    case Act::ClickCurrentThenProceed: d.optCurrentFile->click(); d.OKButton->click(); break;
    case Act::Proceed: d.OKButton->click(); break;
    case Act::Cancel: d.CancelButton->click(); break;
    case Act::Escape: {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key at once and straight to the dialog, so the event can live on
        // the stack and no focus is needed.
        QApplication::sendEvent(&d, &esc);
        break;
    }
    case Act::CloseBox: d.close(); break;
    }
}

TEST_F(ChooseFileOrDefaults, DefaultsOnlyFromAnUnchangedUntitledFileAndOnlyAfterAClick) {
    struct Case {
        const char* what;
        bool changed, untitled;
        Act act;
        const char* result;
    };
    // In "named file, defaults refused" the click lands on a disabled option and is lost, the
    // current file stays checked, and OK answers "Current".
    const Case cases[] = {
        {"new untitled, Proceed at once", false, true, Act::Proceed, ""},
        {"new untitled, defaults", false, true, Act::ClickUntitledThenProceed, "Untitled"},
        {"new untitled, current", false, true, Act::ClickCurrentThenProceed, "Current"},
        {"changed untitled", true, true, Act::Proceed, "Current"},
        {"named file", false, false, Act::Proceed, "Current"},
        {"named file, defaults refused", false, false, Act::ClickUntitledThenProceed, "Current"},
        {"new untitled, Cancel", false, true, Act::Cancel, ""},
        {"named file, Cancel", false, false, Act::Cancel, ""},
        {"named file, Esc", false, false, Act::Escape, ""},
        {"named file, close box", false, false, Act::CloseBox, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openFile(c.changed, c.untitled);
        dlgChooseCurrentFileOrUntitledChanges dialog;
        // When the defaults are offered, neither choice is made in advance and OK waits for a
        // click; otherwise the current file is preselected.
        const bool defaultsOffered = !c.changed && c.untitled;
        EXPECT_EQ(dialog.optUntitledFile->isEnabled(), defaultsOffered);
        EXPECT_EQ(dialog.optCurrentFile->isChecked(), !defaultsOffered);
        EXPECT_EQ(dialog.OKButton->isEnabled(), !defaultsOffered);
        // The dialog is not shown yet, so isVisible would be false in either case; isVisibleTo
        // tells whether the label would appear with it.
        EXPECT_EQ(dialog.lblChoose->isVisibleTo(&dialog), defaultsOffered);
        EXPECT_EQ(dialog.optUntitledFile->text(),
                  defaultsOffered ? QStringLiteral("Modify default entries for future new files.")
                                  : QStringLiteral("Modify default entries for future new files.\n(You must start "
                                                   "a brand new file before choosing this option.)"));
        int shown = 0;
        {
            test::ModalRecorder modalChoice([&](QObject* w) {
                ++shown;
                act(*qobject_cast<dlgChooseCurrentFileOrUntitledChanges*>(w), c.act);
            });
            EXPECT_EQ(dialog.Choose(), QString::fromLatin1(c.result));
        }
        // Without this count, an empty result could also come from a dialog that never opened.
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(ChooseFileOrDefaults, TheStampsCommandAsksFirstAndACancelOpensNoSetup) {
    ledra::RegisterLibraryWindows();
    openFile(false, false);
    QStringList shown;
    {
        test::ModalRecorder modalChoice([&](QObject* w) {
            // Each modal window adds its name, so a setup window opened after the cancel would
            // make the list differ.
            shown << w->objectName();
            if (auto* d = qobject_cast<dlgChooseCurrentFileOrUntitledChanges*>(w)) {
                EXPECT_EQ(d->windowTitle(), "Choose to Modify Current File or Default Entries");
                act(*d, Act::Cancel);
            }
        });
        ledra::SetupStampsTaxes();
    }
    commandwindows::setWindowMaker(QStringLiteral("dlgChooseCurrentFileOrUntitledChanges"), {});
    EXPECT_EQ(shown, QStringList{"dlgChooseCurrentFileOrUntitledChanges"});
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

}  // namespace
}  // namespace brindle
