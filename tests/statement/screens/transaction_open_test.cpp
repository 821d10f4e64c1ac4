// Opening transaction files the program cannot take as they stand, from the
// tool bar of the statement on screen: a file whose records were not read
// as this program's is never saved over, and a file saved on a form this
// installation lacks opens on the first statement page.
#include "ProgramTestSupport.h"
#include "host/commands/ProgramEnd.h"
#include "host/shell/StartMain.h"
#include "host/shell/modOrig.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>

namespace brindle::ledra {
namespace {

class TransactionOpen : public StatementUse {
protected:
    void SetUp() override {
        StatementUse::SetUp();
        setEndProgramHandler([this] { ++ends; });
    }
    void TearDown() override {
        setEndProgramHandler({});
        StatementUse::TearDown();
    }
    void toolbar(const char* button) {
        active()->toolbar()->button(QString::fromLatin1(button))->action()->trigger();
        QApplication::processEvents();
    }
    void openFromToolbar(const QString& path) {
        test::scriptedUi().queueOpenFile({true, path, 1});
        toolbar("Open");
    }
    QStringList boxTitles() const {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.title;
        return out;
    }
    int ends = 0;
    QTemporaryDir files;
};

// A transaction written in UTF-8 by another program: every separator reads
// as "Â¤", so the version record fails and no field is understood. The
// version message is shown and the records are on screen, but the
// transaction carries no name: Save asks for one, and the file keeps its
// bytes whatever the user does.
TEST_F(TransactionOpen, AFileThatFailsTheVersionCheckIsNeverSavedOverItsName) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    const QString path = files.path() + QStringLiteral("/Lukasiewicz.hud");
    const QChar sep(0x00A4);
    const QString text = QStringLiteral("filedata") + sep + "Version" + sep + sep +
                         "2.01 FAR/BAR Corvane Software transaction data format." + sep + "\r\n" + "frmHud1" + sep +
                         "txtBorrower" + sep + sep + QString::fromUtf8("Łukasiewicz 日本") + sep + "\r\n" +
                         "filedata" + sep + "StartUpForm" + sep + sep + "frmHud1" + sep + "\r\n";
    const QByteArray original = text.toUtf8();
    test::writeBytes(path, original);
    test::scriptedUi().clear();

    openFromToolbar(path);
    EXPECT_EQ(boxTitles(), QStringList{"File Shown Untitled"});
    ASSERT_FALSE(test::scriptedUi().boxes().isEmpty());
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.contains(
        "was saved as UTF-8 text, not in the Western European character set this program reads and writes: what "
        "could be read of it is shown as a new, untitled transaction"));
    EXPECT_EQ(hub->OpenFile().toUpper(), hub->UntitledFileUC());
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".ztlock")));
    ASSERT_NE(active(), nullptr);
    EXPECT_TRUE(active()->windowTitle().contains(hub->UntitledFileUC())) << active()->windowTitle().toStdString();

    // The user types a character and saves: Save asks for a name; cancelled,
    // nothing is written.
    clickTab(2);
    typeInto(fieldBox("L101"), QStringLiteral("1"));
    ASSERT_TRUE(hub->FileChanged());
    test::scriptedUi().clear();
    toolbar("Save");
    int saveDialogs = 0;
    for (const UiCall& c : test::scriptedUi().calls()) saveDialogs += c.kind == QLatin1String("saveFile");
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(test::readBytes(path), original);

    // Saved under a new name, the original still keeps its bytes.
    const QString copy = files.path() + QStringLiteral("/Copy.hud");
    test::scriptedUi().queueSaveFile({true, copy, 1});
    toolbar("Save");
    EXPECT_EQ(hub->OpenFile(), copy) << test::shownBoxes();
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(test::readBytes(path), original);
    EXPECT_EQ(ends, 0);
}

// A transaction last saved on a form this installation does not have (a
// contract form, say) opens on the first statement page with all its
// records, locked as any open file; the program goes on.
TEST_F(TransactionOpen, AFileOnAFormNotInstalledOpensOnTheFirstStatementPage) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    typeInto(fieldBox("L101"), QStringLiteral("250000"));
    const QString path = files.path() + QStringLiteral("/Elsewhere.hud");
    saveNewAndReopen(path);
    // The file names a start-up form no library offers.
    QByteArray bytes = test::readBytes(path);
    const QByteArray record = "filedata\xA4StartUpForm\xA4\xA4";
    const qsizetype at = bytes.indexOf(record);
    ASSERT_GE(at, 0);
    const qsizetype end = bytes.indexOf('\xA4', at + record.size());
    bytes.replace(at + record.size(), end - at - record.size(), "frmStart");
    test::writeBytes(path, bytes);
    toolbar("New");
    test::scriptedUi().clear();

    openFromToolbar(path);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->objectName(), "frmHud1");
    EXPECT_TRUE(active()->isVisible());
    EXPECT_EQ(hub->OpenFile(), path);
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".ztlock")));
    clickTab(2);
    EXPECT_EQ(fieldBox("L101")->Text(), QStringLiteral("250,000.00"));
}

// The same file named on the command line (the file manager opens it so):
// the program starts on the first statement page with the file open and
// locked, and nothing ends it.
TEST_F(TransactionOpen, FromTheCommandLineAFileOnAFormNotInstalledOpensOnTheFirstStatementPage) {
    const QString path = files.path() + QStringLiteral("/Bench.hud");
    const QByteArray bytes = test::readBytes(test::shippedSystemDir() + QStringLiteral("/untitled.sys")) +
                             "frmWorksheet\xA4txtKept\xA4\xA4" "kept value\xA4\r\n" +
                             "filedata\xA4StartUpForm\xA4\xA4" "frmStart\xA4\r\n";
    test::writeBytes(path, bytes);
    startUntitled();   // the settings folder's untitled file, as the start left it

    FormSubs& program = MyFormSubs();
    program.setProgPath(s_tree->path());
    program.setProgDir(s_tree->path() + QStringLiteral("/system"));
    program.setMyAppTitle(hub->MyAppTitle());
    program.CreateInForms();
    program.setStartUpForm(QStringLiteral("frmHud1"));
    program.setOpenFile(QString());
    startValues().CommandLineFile = path;
    QuillonMod::ResetStartMainForTests();
    test::scriptedUi().clear();

    QuillonMod::StartMain(nullptr);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    QWidget* shown = program.pubActiveForm();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "frmHud1");
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(program.OpenFile(), path);
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".ztlock")));
    bool kept = false;
    for (const Collection::Entry& e : *program.DataCol())
        if (const auto* d = e.item.peek<DataItem>(); d && d->DataName == QLatin1String("txtKept"))
            kept = d->DataValue == QLatin1String("kept value");
    EXPECT_TRUE(kept);

    // The program's own end takes its windows and its lock with it.
    program.EndAll();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".ztlock")));
    startValues().CommandLineFile.clear();
    QuillonMod::ResetStartMainForTests();
}

// A file that cannot be opened from the tool bar's Open: one box names the
// file and why (no "system error", no advice to reinstall), and the
// statement goes on with the transaction that was open.
TEST_F(TransactionOpen, AFileThatCannotBeOpenedIsToldInOneBox) {
    const QString cut = files.path() + QStringLiteral("/Cut.hud");
    const QByteArray whole = test::readBytes(test::shippedSystemDir() + QStringLiteral("/untitled.sys")) +
                             "frmHud1\xA4txtL101\xA4\xA4" "250,000.00\xA4\r\n";
    const QByteArray cutBytes = whole.left(whole.size() - 6);
    test::writeBytes(cut, cutBytes);

    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    test::scriptedUi().clear();
    openFromToolbar(cut);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt,
              QStringLiteral("The file ") + cut +
                  QStringLiteral(" could not be opened: it is cut short (it ends inside a record)."));
    EXPECT_EQ(hub->OpenFile(), QStringLiteral("UNTITLED.HUD"));
    EXPECT_FALSE(QFile::exists(cut + QStringLiteral(".ztlock")));
    EXPECT_EQ(test::readBytes(cut), cutBytes);
}

}  // namespace
}  // namespace brindle::ledra
