// The test responder: every call recorded with its texts, answers from the
// script, and the default answers of unscripted calls.
#include "platform/ui/ScriptedUiServices.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

using test::scriptedUi;

// Drives the scripted responder directly and through the entry points the program uses, MsgBox()
// and ui(), then reads back what it recorded. A queued answer is used up first; with nothing
// queued for its kind, a call falls back to a default answer. Calls of different kinds share one
// list in call order, and boxes() gives the message boxes alone. The exact counts and positions
// checked here need a record that is empty when a test begins.
class ScriptedUi : public test::UiTest {};

TEST_F(ScriptedUi, ABoxRaisedInATestIsRecordedWithItsTexts) {
    EXPECT_EQ(MsgBox("File not found", vbExclamation, "Error"), vbOK);
    EXPECT_EQ(MsgBox("Untitled box"), vbOK);
    const QList<UiCall> boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, "File not found");
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].style, int(vbExclamation));
    // A box without a title carries the application title.
    EXPECT_EQ(boxes[1].title, applicationTitle());
    // Two empty strings would satisfy the comparison above, so the title itself is checked too.
    EXPECT_FALSE(applicationTitle().isEmpty());
}

TEST_F(ScriptedUi, UnscriptedBoxesAnswerTheirDefaultButton) {
    struct Case { int style; int answer; };
    const Case cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel, vbOK},
        {vbOKCancel | vbDefaultButton2, vbCancel},
        {vbAbortRetryIgnore, vbAbort},
        {vbAbortRetryIgnore | vbDefaultButton2, vbRetry},
        {vbAbortRetryIgnore | vbDefaultButton3, vbIgnore},
        {vbYesNoCancel | vbQuestion, vbYes},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbYesNo | vbQuestion | vbDefaultButton2, vbNo},
        {vbYesNo | vbDefaultButton3, vbYes},  // no third button: the first
        {vbRetryCancel | vbCritical, vbRetry},
        {vbRetryCancel | vbDefaultButton2, vbCancel},
        {vbOKOnly | vbDefaultButton2 | vbSystemModal, vbOK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultMsgBoxAnswer(c.style), c.answer) << "style " << c.style;
        // The responder must agree with the plain function for the same style. This holds only
        // while no box answer is queued, as a queued one would win over the default.
        EXPECT_EQ(scriptedUi().msgBox("q", c.style, {}), c.answer) << "style " << c.style;
    }
}

TEST_F(ScriptedUi, ScriptedAnswersAreTakenInOrderByKind) {
    ScriptedUiServices& s = scriptedUi();
    s.queueMsgBox(vbNo);
    s.queueMsgBox(vbCancel);
    s.queueInputBox(QStringLiteral("typed"));
    // An empty optional is a scripted answer of its own, a cancelled box. The second inputBox()
    // below returns it and not the "def" passed in.
    s.queueInputBox(std::nullopt);
    s.queueOpenFile({true, "/tmp/a.hud", 1});
    s.queueColor(QColor(Qt::red));
    PrintDialogAnswer printed;
    printed.accepted = true;
    printed.printerName = "Laser";
    s.queuePrint(printed);

    EXPECT_EQ(s.inputBox("Name?", {}, "def"), std::optional<QString>("typed"));
    // Answers are queued by kind: the inputBox() call before this one leaves vbNo waiting for the
    // first message box.
    EXPECT_EQ(MsgBox("first", vbYesNo), vbNo);
    EXPECT_EQ(s.inputBox("Name?", {}, "def"), std::nullopt);
    EXPECT_EQ(MsgBox("second", vbYesNoCancel), vbCancel);
    EXPECT_EQ(MsgBox("third", vbYesNo), vbYes);  // script used up
    EXPECT_EQ(s.openFileDialog({}).fileName, "/tmp/a.hud");
    EXPECT_EQ(s.colorDialog(Qt::white, {}), QColor(Qt::red));
    EXPECT_EQ(s.printDialog({}).printerName, "Laser");

    QStringList kinds;
    for (const UiCall& c : s.calls()) kinds << c.kind;
    EXPECT_EQ(kinds, QStringList({"inputBox", "msgBox", "inputBox", "msgBox", "msgBox", "openFile", "color", "print"}));
    // Index 2 counts message boxes only: "third" is the fifth call overall. Its default answer is
    // recorded just as a scripted one is.
    EXPECT_EQ(s.boxes()[2].answer, vbYes);
}

TEST_F(ScriptedUi, UnscriptedDialogsAnswerAsTheUserWhoCancels) {
    ScriptedUiServices& s = scriptedUi();
    // The input box differs from the dialogs below: unscripted, it gives back its default text, as
    // if OK were pressed.
    EXPECT_EQ(s.inputBox("Amount?", "T", "12.50"), std::optional<QString>("12.50"));
    FileDialogRequest r;
    r.filterIndex = 2;
    EXPECT_FALSE(s.openFileDialog(r).accepted);
    EXPECT_FALSE(s.saveFileDialog(r).accepted);
    EXPECT_EQ(s.colorDialog(Qt::yellow, {}), std::nullopt);
    EXPECT_FALSE(s.printDialog({}).accepted);
}

TEST_F(ScriptedUi, ShellActionsAreRecordedNotRun) {
    ScriptedUiServices& s = scriptedUi();
    EXPECT_TRUE(ui().startProgram("/usr/bin/false", {"a b", "; rm -rf /"}));
    s.setShellResult(false);
    EXPECT_FALSE(ui().openWithDesktop("/tmp/x.pdf"));
    ui().beep();
    ASSERT_EQ(s.calls().size(), 3);
    EXPECT_EQ(s.calls()[0].prompt, "/usr/bin/false");
    // The arguments stay a list of two, so the blank in "a b" splits nothing.
    EXPECT_EQ(s.calls()[0].arguments, QStringList({"a b", "; rm -rf /"}));
    EXPECT_EQ(s.calls()[1].kind, "openDesktop");
    EXPECT_EQ(s.calls()[1].prompt, "/tmp/x.pdf");
    EXPECT_EQ(s.calls()[2].kind, "beep");
    s.clear();
    EXPECT_TRUE(s.calls().isEmpty());
    EXPECT_TRUE(ui().openWithDesktop("/tmp/x.pdf"));  // clear restores success
}

}  // namespace
}  // namespace brindle
