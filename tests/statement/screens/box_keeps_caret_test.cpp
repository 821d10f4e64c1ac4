// A box the program shows over a statement form (a file command refused)
// hands the keyboard back to the field the user was typing in with the
// caret and the selection where they were: what is typed after OK goes on
// where the typing stopped, over what was selected.
#include "ClosingSteps.h"
#include "support/FileBytes.h"
#include "support/ModalActivation.h"
#include "support/ReadOnlyFolder.h"

#include "statement/fields/FieldNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

enum class Refusal { SaveAsIntoAReadOnlyFolder, OpenOfAFileThatIsNoTransaction, OpenOfAFileAlreadyOpen };

void PrintTo(Refusal r, std::ostream* os) {
    switch (r) {
    case Refusal::SaveAsIntoAReadOnlyFolder: *os << "SaveAsIntoAReadOnlyFolder"; break;
    case Refusal::OpenOfAFileThatIsNoTransaction: *os << "OpenOfAFileThatIsNoTransaction"; break;
    case Refusal::OpenOfAFileAlreadyOpen: *os << "OpenOfAFileAlreadyOpen"; break;
    }
}

class BoxKeepsCaret : public ClosingUse, public ::testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override {
        ClosingUse::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
    }
    void TearDown() override {
        scriptedUi().setMsgBoxResponder({});
        ClosingUse::TearDown();
    }
    // The File menu's entry of the active form, chosen; its box answered
    // as on screen: it takes the activation and gives it back after OK.
    QStringList fileCommand(const char* entry) {
        QStringList titles;
        scriptedUi().setMsgBoxResponder([&titles](const UiCall& box) {
            titles << box.title;
            test::yieldActivation();
            // The edit is not saved before another file is opened.
            return box.title == QLatin1String("File Changed Warning") ? vbNo : vbOK;
        });
        trigger(active()->menus()->find(QString::fromLatin1(entry)));
        QApplication::processEvents();
        scriptedUi().setMsgBoxResponder({});
        return titles;
    }
    QTemporaryDir dir;
};

TEST_P(BoxKeepsCaret, TypingGoesOnWhereItStopped) {
    ZtTextControlBase* fileNumber = goTo(QString::fromLatin1(fieldname::FileNumber));
    ASSERT_NE(fileNumber, nullptr);
    QTest::mouseClick(fileNumber->txtTextBox(), Qt::LeftButton);
    QApplication::processEvents();
    // "SX" typed, and the X selected to be typed over.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SX"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(fileNumber->Text(), "SX");
    ASSERT_EQ(fileNumber->SelText(), "X");

    const QString folder = dir.path() + QStringLiteral("/folder");
    QDir().mkpath(folder);
    QStringList titles;
    switch (GetParam()) {
    case Refusal::SaveAsIntoAReadOnlyFolder: {
        const test::ReadOnlyFolder readOnly(folder);
        if (!readOnly.readOnly()) GTEST_SKIP() << "no way to make a read-only folder here";
        scriptedUi().queueSaveFile({true, folder + QStringLiteral("/test.hud"), 1});
        titles = fileCommand("mnuFileSaveAs");
        break;
    }
    case Refusal::OpenOfAFileThatIsNoTransaction: {
        const QString notes = folder + QStringLiteral("/notes.hud");
        test::writeBytes(notes, "Shopping list\r\nmilk\r\n");
        scriptedUi().queueOpenFile({true, notes, 1});
        titles = fileCommand("mnuFileOpen");
        break;
    }
    case Refusal::OpenOfAFileAlreadyOpen: {
        const QString other = folder + QStringLiteral("/other.hud");
        ASSERT_TRUE(QFile::copy(test::shippedSystemDir() + QLatin1Char('/') + QuillonMod::UntitledTemplateName(),
                                other));
        // Another computer holds it.
        test::writeBytes(other + QStringLiteral(".ztlock"), "FRONTDESK\r\n");
        scriptedUi().queueOpenFile({true, other, 1});
        titles = fileCommand("mnuFileOpen");
        break;
    }
    }
    const char* refusal = GetParam() == Refusal::OpenOfAFileAlreadyOpen      ? "File Already Open"
                          : GetParam() == Refusal::SaveAsIntoAReadOnlyFolder ? "File Not Saved"
                                                                             : "Error";
    ASSERT_TRUE(titles.contains(QString::fromLatin1(refusal))) << test::shownBoxes();
    ASSERT_TRUE(fileNumber->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == fileNumber)
        << test::shownBoxes();

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("K"));
    EXPECT_EQ(fileNumber->Text(), "SK") << titles.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryFileBox, BoxKeepsCaret,
                         ::testing::Values(Refusal::SaveAsIntoAReadOnlyFolder, Refusal::OpenOfAFileThatIsNoTransaction,
                                           Refusal::OpenOfAFileAlreadyOpen));

}  // namespace
}  // namespace brindle::ledra
