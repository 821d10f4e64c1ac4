// The save question before New, Open and Exit, the File menu's Save item
// and a save that fails under each of the three.
#include "FilesFixture.h"

#include "host/hub/Edition.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/UiServices.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>

using namespace brindle;
using namespace filestest;

namespace {

enum class Action { New, Open, Exit };
enum class Answer { None, Yes, No, Cancel };

const char* actionName(Action a) { return a == Action::New ? "New" : a == Action::Open ? "Open" : "Exit"; }

class FilesQuestion : public FilesTest {
protected:
    // Runs the command as the user reaches it.
    void run(Action action) {
        switch (action) {
        case Action::New: hub.ClickMenuFileNew(work); break;
        case Action::Open: hub.ClickMenuFileOpen(work); break;
        case Action::Exit: {
            bool cancel = false;
            hub.Unloader(cancel, work);
            exitCancelled = cancel;
            break;
        }
        }
    }
    bool exitCancelled = false;
};

struct Row {
    Action action;
    bool changed;
    bool untitled;
    Answer answer;
};

std::vector<Row> questionRows() {
    std::vector<Row> rows;
    for (Action action : {Action::New, Action::Open, Action::Exit})
        for (bool untitled : {false, true}) {
            rows.push_back({action, false, untitled, Answer::None});
            for (Answer a : {Answer::Yes, Answer::No, Answer::Cancel}) rows.push_back({action, true, untitled, a});
        }
    return rows;
}

class FilesQuestionMatrix : public FilesQuestion, public ::testing::WithParamInterface<Row> {};

TEST_P(FilesQuestionMatrix, TheAnswerDecidesWhatIsSavedKeptAndShown) {
    const Row c = GetParam();
    const Action action = c.action;
    const QString a = path("A.hud");
    const QString b = path("B.hud");
    const QString saveAsName = path("Deal.hud");
    writeBytes(a, transaction("Ann Able"));
    writeBytes(b, transaction("Bob Baker"));
    if (c.untitled)
        openUntitled();
    else
        openNamed(a);
    if (c.changed) work->type("Edited Name");

    if (c.answer == Answer::Yes) test::scriptedUi().queueMsgBox(vbYes);
    if (c.answer == Answer::No) test::scriptedUi().queueMsgBox(vbNo);
    if (c.answer == Answer::Cancel) test::scriptedUi().queueMsgBox(vbCancel);
    if (c.untitled && c.answer == Answer::Yes) test::scriptedUi().queueSaveFile({true, saveAsName, 1});
    if (action == Action::Open) test::scriptedUi().queueOpenFile({true, b, 1});

    run(action);

    const bool goesOn = c.answer != Answer::Cancel;
    const bool savedAs = c.untitled && c.answer == Answer::Yes;
    const bool savedNamed = !c.untitled && c.answer == Answer::Yes;

    QStringList titles;
    if (c.changed) titles << "File Changed Warning";
    if (action == Action::Exit && savedNamed) titles << "Changes Saved";
    EXPECT_EQ(boxTitles(), titles);
    EXPECT_EQ(dialogs("saveFile"), savedAs ? 1 : 0);
    EXPECT_EQ(dialogs("openFile"), action == Action::Open && goesOn ? 1 : 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // What was saved is on disk, and nothing else was written.
    EXPECT_EQ(readBytes(a).contains("Edited Name"), savedNamed);
    if (savedAs) {
        EXPECT_TRUE(readBytes(saveAsName).contains("Edited Name"));
    }

    const QString before = c.untitled ? (savedAs ? saveAsName : hub.UntitledFileUC()) : a;
    switch (action) {
    case Action::New:
        EXPECT_EQ(hub.OpenFile(), goesOn ? hub.UntitledFileUC() : before);
        EXPECT_EQ(hub.pubActiveForm(), goesOn ? start.data() : work.data());
        if (goesOn) {
            EXPECT_EQ(storedName(), "Default Buyer");
            EXPECT_EQ(start->preprocessCalls, 1);
        }
        break;
    case Action::Open:
        EXPECT_EQ(hub.OpenFile(), goesOn ? b : before);
        EXPECT_EQ(QFile::exists(lockOf(b)), goesOn);
        EXPECT_EQ(hub.pubActiveForm(), goesOn ? start.data() : work.data());
        if (goesOn) {
            EXPECT_EQ(storedName(), "Bob Baker");
            EXPECT_EQ(start->preprocessCalls, 1);
        }
        break;
    case Action::Exit:
        EXPECT_EQ(hub.OpenFile(), before);
        EXPECT_EQ(exitCancelled, !goesOn);
        break;
    }
    EXPECT_EQ(ends, action == Action::Exit && goesOn ? 1 : 0);
    // The transaction that was left keeps its lock only while it is open.
    if (!c.untitled) {
        EXPECT_EQ(QFile::exists(lockOf(a)), !goesOn);
    }
    if (savedAs) {
        EXPECT_FALSE(QFile::exists(lockOf(saveAsName)));
    }
    const bool stillChanged = c.changed && (!goesOn || (action == Action::Exit && c.answer == Answer::No));
    EXPECT_EQ(hub.FileChanged(), stillChanged);
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    const Row& r = info.param;
    static const char* answers[] = {"NoQuestion", "Yes", "No", "Cancel"};
    return std::string(actionName(r.action)) + (r.untitled ? "Untitled" : "Named") + answers[int(r.answer)];
}

INSTANTIATE_TEST_SUITE_P(AllAnswers, FilesQuestionMatrix, ::testing::ValuesIn(questionRows()), rowName);

class FilesFailedSave : public FilesQuestion, public ::testing::WithParamInterface<Action> {};

TEST_P(FilesFailedSave, KeepsTheTransactionChangedAndOpen) {
    const Action action = GetParam();
    const QString smith = path("Smith.hud");
    writeBytes(smith, transaction("Sam Smith"));
    writeBytes(path("B.hud"), transaction("Bob Baker"));
    openNamed(smith);
    work->type("Edited Name");
    ASSERT_TRUE(QFile::setPermissions(smith, QFileDevice::ReadOwner));
    test::scriptedUi().queueMsgBox(vbYes);
    test::scriptedUi().queueOpenFile({true, path("B.hud"), 1});

    run(action);

    EXPECT_TRUE(hub.FileChanged());
    EXPECT_EQ(hub.OpenFile(), smith);
    EXPECT_EQ(hub.pubActiveForm(), work.data());
    EXPECT_EQ(work->txtName->text(), "Edited Name");
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(dialogs("openFile"), 0);
    EXPECT_FALSE(boxTitles().contains("Changes Saved"));
    EXPECT_TRUE(QFile::exists(lockOf(smith)));
    EXPECT_TRUE(readBytes(smith).contains("Sam Smith"));
    if (action == Action::Exit) {
        EXPECT_TRUE(exitCancelled);
    }
}

std::string actionParamName(const ::testing::TestParamInfo<Action>& info) { return actionName(info.param); }

INSTANTIATE_TEST_SUITE_P(NewOpenExit, FilesFailedSave, ::testing::Values(Action::New, Action::Open, Action::Exit),
                         actionParamName);

TEST_F(FilesQuestion, SaveIsOfferedAfterAnEditNamedOrUntitled) {
    struct Case {
        bool untitled;
        bool changed;
        bool enabled;
    };
    const Case cases[] = {{false, true, true}, {false, false, false}, {true, true, true}, {true, false, false}};
    writeBytes(path("A.hud"), transaction("Ann Able"));
    auto* menus = new MenuModel(new QMenuBar(work), work);
    ASSERT_EQ(MenuModel::of(work), menus);
    MenuEntry* file = menus->addMenu(nullptr, "mnuFile", "&File");
    MenuEntry* save = menus->addCommand(file, "mnuFileSave", "&Save");
    for (const Case& c : cases) {
        hub.setOpenFile(c.untitled ? QStringLiteral("untitled.hud") : path("A.hud"));
        hub.setFileChanged(c.changed);
        save->setEnabled(!c.enabled);
        hub.ClickMenuFile(work);
        EXPECT_EQ(save->Enabled(), c.enabled) << c.untitled << c.changed;
    }
    EXPECT_TRUE(boxes().isEmpty());
}

// Save on the untitled transaction asks for a name as Save As does; a
// cancelled dialog keeps the entries unsaved.
TEST_F(FilesQuestion, SaveOnTheUntitledTransactionAsksForAName) {
    openUntitled();
    work->type("Typed On Untitled");
    test::scriptedUi().queueSaveFile({false, QString(), 1});
    bool result = true;
    hub.ClickMenuFileSave(work, result);
    EXPECT_FALSE(result);
    EXPECT_EQ(dialogs("saveFile"), 1);
    EXPECT_EQ(hub.OpenFile(), hub.UntitledFileUC());
    EXPECT_TRUE(hub.FileChanged());

    const QString named = path("Named.hud");
    test::scriptedUi().queueSaveFile({true, named, 1});
    hub.ClickMenuFileSave(work, result);
    EXPECT_TRUE(result);
    EXPECT_EQ(hub.OpenFile(), named);
    EXPECT_FALSE(hub.FileChanged());
    EXPECT_TRUE(readBytes(named).contains("Typed On Untitled"));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(FilesQuestion, SaveWritesTheOpenFileAndARefusingFieldDropsIt) {
    const QString smith = path("Smith.hud");
    writeBytes(smith, transaction("Sam Smith"));
    openNamed(smith);
    work->type("Edited Name");
    work->txtName->setFocus();

    work->refuseField = true;
    bool result = false;
    hub.ClickMenuFileSave(work, result);
    EXPECT_FALSE(result);
    EXPECT_TRUE(readBytes(smith).contains("Sam Smith"));

    work->refuseField = false;
    hub.ClickMenuFileSave(work, result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(readBytes(smith).contains("Edited Name"));
    EXPECT_FALSE(hub.FileChanged());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
