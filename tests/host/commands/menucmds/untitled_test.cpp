// Saving the open transaction as the untitled file of the settings folder,
// and the degree symbol as the saved file holds it.
#include "MenuCmdFixtures.h"

#include "host/hub/Edition.h"
#include "host/hub/Folders.h"

#include <QDir>
#include <QFile>

using namespace brindle;
using namespace brindle::menucmdtest;

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UntitledSave : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        m_edition = SettlementEdition;
        SettlementEdition = true;
        folder = modSettings::SettingsFolder();
        ASSERT_FALSE(folder.isEmpty());
        for (const QString& name : QDir(folder).entryList(QDir::Files)) QFile::remove(folder + "/" + name);
        // The untitled file as an earlier version of the program left it.
        QFile f(folder + QStringLiteral("/UNTITLED.HUD"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        hub.setOpenFile(hub.UntitledFileUC());
        form.txt->setText(QStringLiteral("Lot 7"));
        form.focus(form.txt);
        form.formchanged = true;
        hub.setFileChanged(true);
        test::scriptedUi().clear();
    }
    void TearDown() override {
        SettlementEdition = m_edition;
        CommandTest::TearDown();
    }

    QString folder;

private:
    bool m_edition = true;
};

TEST_F(UntitledSave, RewritesTheSettingsFoldersUntitledFileAndKeepsTheOpenName) {
    hub.SaveChangesToUntitledFile();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Untitled File"));
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("Your changes to the Untitled file have been saved."));
    EXPECT_EQ(boxes()[0].style, vbInformation);
    EXPECT_EQ(hub.OpenFile(), QStringLiteral("UNTITLED.HUD"));
    EXPECT_FALSE(hub.FileChanged());
    // One untitled file, rewritten, and the one a new transaction reads.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"UNTITLED.HUD"});
    const QString untitled = modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower());
    EXPECT_EQ(untitled, folder + QStringLiteral("/UNTITLED.HUD"));
    EXPECT_TRUE(readBytes(untitled).contains("Lot 7"));

    // A new transaction starts from what was saved.
    QString file = untitled;
    bool cancel = true;
    hub.MyOpener(file, cancel);
    ASSERT_FALSE(cancel);
    bool found = false;
    for (const auto& e : *hub.DataCol()) {
        const auto d = e.item.as<DataItem>();
        if (d && d->DataName == QLatin1String("txt") && d->DataValue == QLatin1String("Lot 7")) found = true;
    }
    EXPECT_TRUE(found);
}

// Saved as the template, the edits of a named transaction are still unsaved
// in its own file: New asks about them.
TEST_F(UntitledSave, ANamedEditedTransactionStaysChanged) {
    const QString smith = folder + QStringLiteral("/Smith.hud");
    hub.setOpenFile(smith);
    const QString name = form.objectName();
    hub.ChangedForms()->Add(name, name);
    hub.SaveChangesToUntitledFile();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Untitled File"));
    EXPECT_TRUE(readBytes(folder + QStringLiteral("/UNTITLED.HUD")).contains("Lot 7"));
    EXPECT_EQ(hub.OpenFile(), smith);
    EXPECT_TRUE(hub.FileChanged());
    EXPECT_TRUE(hub.ChangedForms()->Contains(name));

    test::scriptedUi().queueMsgBox(vbCancel);
    hub.ClickMenuFileNew(&form);
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[1].title, QStringLiteral("File Changed Warning"));
    EXPECT_EQ(boxes()[1].prompt, QStringLiteral("Save changes to ") + smith + QStringLiteral("?"));
    EXPECT_EQ(hub.OpenFile(), smith);
}

TEST_F(UntitledSave, RefusedFieldIsNotSavedAndTheNameComesBack) {
    form.txt->setText(QStringLiteral("bad"));
    hub.SaveChangesToUntitledFile();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Error Saving Untitled File"));
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("The program was unable to save your changes to the Untitled file."));
    EXPECT_EQ(hub.OpenFile(), QStringLiteral("UNTITLED.HUD"));
    EXPECT_EQ(readBytes(folder + QStringLiteral("/UNTITLED.HUD")), QByteArray("old"));
}

TEST_F(UntitledSave, FailedWriteIsReportedAndTheNameComesBack) {
    // A folder in the file's place: the write cannot replace it.
    QFile::remove(folder + QStringLiteral("/UNTITLED.HUD"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("untitled.hud")));
    hub.setOpenFile(QStringLiteral("/deals/Smith.hud"));
    hub.SaveChangesToUntitledFile();
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last().title, QStringLiteral("Error Saving Untitled File"));
    EXPECT_EQ(hub.OpenFile(), QStringLiteral("/deals/Smith.hud"));
    QDir(folder).rmdir(QStringLiteral("untitled.hud"));
}

TEST_F(UntitledSave, SavedDegreeSymbolIsTheWindowsByte) {
    hub.setOpenFile(folder + QStringLiteral("/Survey.hud"));
    form.txt->selectAll();
    hub.ClickMenuToolsInsertSymbolDegree();
    bool saved = false;
    hub.MySaveFromCol(&form, saved);
    ASSERT_TRUE(saved);
    const QByteArray bytes = readBytes(folder + QStringLiteral("/Survey.hud"));
    EXPECT_TRUE(bytes.contains("\xBA\xA4"));
    EXPECT_FALSE(bytes.contains("\xC2\xBA"));
}

}  // namespace
