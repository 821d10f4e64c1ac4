// The statement forms' five recent files.
#include "TemplateTestSupport.h"

#include "platform/menu/MenuModel.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/shell/StatementMenus.h"
#include "statement/shell/modMru.h"

#include <QFile>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// Records the files the host is asked to open.
class OpeningHub : public test::RecordingHub {
public:
    // Holds the paths in the order they were asked for, so a test can check both which file was
    // opened and that nothing more was.
    QStringList opened;
    // Notes the path and opens nothing. The path arrives by reference and is left as it was.
    void ClickMenuMRU(QString& FileToOpen) override { opened << FileToOpen; }
};

class StatementRecentFiles : public test::TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The saved list goes before the form is prepared, so the form cannot pick up files that
        // an earlier test stored.
        dropSettings(QStringLiteral("mruList"));
        active = prepared(StatementFormId::Hud1);
    }
    // Reads all five slots in order. A slot never written reads as an empty string, which is why
    // the expected lists are padded to five.
    QStringList settings() const {
        QStringList out;
        for (int n = 1; n <= 5; ++n)
            out << GetSetting(hub->MyAppTitle(), QStringLiteral("mruList"), QStringLiteral("RecentFile%1").arg(n));
        return out;
    }
    // Writes only as many slots as there are paths and leaves the higher ones as they are. A test
    // that needs a shorter list to be complete has to drop the section first.
    void setList(const QStringList& paths) {
        for (int n = 1; n <= paths.size(); ++n)
            SaveSetting(hub->MyAppTitle(), QStringLiteral("mruList"), QStringLiteral("RecentFile%1").arg(n), paths[n - 1]);
    }
    // The visible entries' captions; the separator as "-".
    QStringList menu() const {
        QStringList out;
        // Element 0 is the separator and elements 1 to 5 are the files. Hidden entries are left
        // out, so an empty result means that even the separator is hidden.
        for (MenuEntry* e : active->menus()->elements(QString::fromLatin1(kRecentFileMenu)))
            if (e->Visible()) out << e->Caption();
        return out;
    }
    StatementForm* active = nullptr;
};

TEST_F(StatementRecentFiles, TheListKeepsFiveFilesNewestFirst) {
    struct Case {
        const char* name;
        QStringList before;
        const char* added;   // nullptr: the menu is only filled
        QStringList after;
        QStringList menu;
    };
    // The newest file stands first, so adding /f/6.hud moves each path down one slot and drops
    // /f/1.hud.
    const QStringList five = {"/f/5.hud", "/f/4.hud", "/f/3.hud", "/f/2.hud", "/f/1.hud"};
    // The padded " /f/b.hud " is trimmed before it is compared, so it matches the second slot and
    // the order stays. A single ampersand in a menu caption would mark a shortcut letter, so the
    // caption doubles it while the setting keeps the path as it is.
    const Case cases[] = {
        {"first start, nothing listed", {}, nullptr, {"", "", "", "", ""}, {}},
        {"first file", {}, "/f/a.hud", {"/f/a.hud", "", "", "", ""}, {"-", "/f/a.hud"}},
        {"a sixth file pushes the oldest out", five, "/f/6.hud",
         {"/f/6.hud", "/f/5.hud", "/f/4.hud", "/f/3.hud", "/f/2.hud"},
         {"-", "/f/6.hud", "/f/5.hud", "/f/4.hud", "/f/3.hud", "/f/2.hud"}},
        {"a listed file keeps its place", {"/f/a.hud", "/f/b.hud"}, " /f/b.hud ", {"/f/a.hud", "/f/b.hud", "", "", ""},
         {"-", "/f/a.hud", "/f/b.hud"}},
        {"letter case makes another file", {"/f/a.hud"}, "/f/A.hud", {"/f/A.hud", "/f/a.hud", "", "", ""},
         {"-", "/f/A.hud", "/f/a.hud"}},
        {"an ampersand shows as itself", {}, "/f/A&B.hud", {"/f/A&B.hud", "", "", "", ""}, {"-", "/f/A&&B.hud"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropSettings(QStringLiteral("mruList"));
        setList(c.before);
        // A new form, as its entries never hide again while it is loaded.
        dropStatementForm(StatementFormId::Hud1);
        // Qt carries out deferred deletions from the event loop, and none runs between the cases.
        // They are forced here so that the old form is gone before the next one is prepared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        active = prepared(StatementFormId::Hud1);
        if (c.added)
            active->UpdateFileMenu(QString::fromUtf8(c.added));
        else
            active->GetRecentFiles();
        EXPECT_EQ(settings(), c.after);
        EXPECT_EQ(menu(), c.menu);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(StatementRecentFiles, AChosenFileOpensThroughTheHostOrIsReportedMissing) {
    auto opening = std::make_unique<OpeningHub>();
    opening->setProgDir(hub->ProgDir());
    // The recent files are stored under the program's title, so this hub needs the same title to
    // find the list that setList writes.
    opening->setMyAppTitle(hub->MyAppTitle());
    opening->setPubActiveForm(active);
    Module1().Host = opening.get();
    // The ampersand shows that the path handed to the host is not taken from the caption, where it
    // would be doubled.
    const QString there = folder.path() + QStringLiteral("/Smith & Jones.hud");
    QFile file(there);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString gone = folder.path() + QStringLiteral("/Gone.hud");
    // The missing file takes entry 1 and the existing one entry 2, which are the indexes triggered
    // below.
    setList({gone, there});
    active->GetRecentFiles();

    MenuModel* menus = active->menus();
    menus->findElement(QString::fromLatin1(kRecentFileMenu), 2)->action()->trigger();
    EXPECT_EQ(opening->opened, QStringList{there});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    menus->findElement(QString::fromLatin1(kRecentFileMenu), 1)->action()->trigger();
    EXPECT_EQ(opening->opened.size(), 1);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    const UiCall box = scriptedUi().boxes()[0];
    EXPECT_EQ(box.prompt, QStringLiteral("The file: \"") + gone + QStringLiteral("\" was not found."));
    EXPECT_EQ(box.title, "File Not Found");
    EXPECT_EQ(box.style & 0x70, vbExclamation);
    // A file reported missing is not removed from the list; both slots keep their paths.
    EXPECT_EQ(settings().mid(0, 2), QStringList({gone, there}));

    // A folder is no file to open.
    setList({folder.path()});
    active->GetRecentFiles();
    menus->findElement(QString::fromLatin1(kRecentFileMenu), 1)->action()->trigger();
    EXPECT_EQ(opening->opened.size(), 1);
    // The fixture's hub becomes the host again before the local hub goes out of scope.
    Module1().Host = hub.get();
}

TEST_F(StatementRecentFiles, AFormWithoutTheEntriesIsReportedOnce) {
    setList({"/f/a.hud"});
    // A plain widget has no recent-file entries, so filling the menu must fail even though the
    // saved list has a file.
    QWidget bare;
    hub->setPubActiveForm(&bare);
    LoadRecentFilesMenu();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(
        "Unable to create MRU list. While this error will not affect the functionality of this program, please "
        "contact Corvane Technical Support."));
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.endsWith(" Line 3"));
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Error");
    // The answer is no although the path is in the first slot: the settings alone do not make a
    // file count as recent when the form lacks the entries.
    EXPECT_FALSE(IsRecentFile(QStringLiteral("/f/a.hud")));
    // The hub must let go of the widget before it is destroyed at the end of the test.
    hub->setPubActiveForm(nullptr);
}

}  // namespace
}  // namespace brindle::ledra
