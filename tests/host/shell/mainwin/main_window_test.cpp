// The main window: every menu entry reaches the hub member of the click
// table, menu arrays load and unload at run time, the position is kept in
// the settings (a stored value that is no number no longer stops the
// window), closing hands over to the exit sequence, and the status bar.
#include "RecordingHub.h"

#include "host/hub/FormSubs.h"
#include "host/shell/frmMain.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

using namespace brindle;

namespace {

const QString kTitle = QStringLiteral("Main Window Test");
const QString kSettings = QStringLiteral("Settings");

class MainWindowTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        screen::setSource([] { return screen::ScreenFacts{1280, 1024, 96.0, 96.0}; });
        MyFormSubs().setMyAppTitle(kTitle);
        try {
            PerUserSettings::instance().DeleteSection(kTitle, kSettings);
        } catch (const VbError&) {
        }
    }
    void TearDown() override {
        delete window.data();
        screen::setSource({});
    }

    frmMain* load() {
        window = new frmMain(&hub);
        hub.mainWindow = window.data();
        return window.data();
    }

    // Clicks a command, or opens the drop-down of a title or sub-menu.
    void click(MenuEntry* e) {
        ASSERT_NE(e, nullptr);
        hub.calls.clear();
        if (e->menu())
            emit e->menu()->aboutToShow();
        else
            e->action()->trigger();
    }
    MenuEntry* designed(const QString& name) const {
        MenuModel* m = window->menus();
        return m->isArray(name) ? m->element(name, 0) : m->entry(name);
    }
    QString setting(const char* key) const {
        return GetSetting(kTitle, kSettings, QString::fromLatin1(key), QStringLiteral("(none)"));
    }
    QStringList storedKeys() const { return PerUserSettings::instance().GetAllKeys(kTitle, kSettings); }

    test::RecordingHub hub;
    QPointer<frmMain> window;
};

TEST_F(MainWindowTest, EveryDesignedEntryCallsItsHubMember) {
    load();
    QWidget active;
    active.setObjectName(QStringLiteral("frmFarBarMain8PF"));
    hub.activeForm = &active;

    struct Row {
        const char* entry;
        const char* call;   // "" when the click (or opening) calls nothing
    };
    const Row rows[] = {
        {"mnuFile", "ClickMenuFile(main)"},
        {"mnuFileNew", "ClickMenuFileNew(main)"},
        {"mnuFileOpen", "ClickMenuFileOpen(main)"},
        {"mnuFileSeparator1", ""},
        {"mnuFileSave", "ClickMenuFileSave(main)"},
        {"mnuFileSaveAs", "ClickMenuFileSaveAs(main)"},
        {"mnuFileSeparator2", ""},
        {"mnuFileSelectPrinter", "ClickMenuFileSelectPrinter(main)"},
        {"mnuFilePrint", "ClickMenuFilePrint(main)"},
        {"mnuFileDevPrint", "ClickMenuFileDevPrint(main)"},
        {"mnuFileSeparator3", ""},
        {"mnuFileExit", "ClickMenuFileExit(main)"},
        {"mnuFormat", "ClickMenuFormat(main)"},
        {"mnuFormatBold", "ClickMenuFormatBold(main)"},
        {"mnuFormatUnderline", "ClickMenuFormatUnderline(main)"},
        {"mnuFormatSubMenu", ""},
        {"mnuSelectForm", ""},
        {"mnuFarBar", ""},
        {"mnuSelectFarBarFront", ""},   // hidden: no form is named for it
        {"mnuSelectFarBarBack", ""},   // hidden: no form is named for it
        {"mnuSelectFarBarRider", ""},   // hidden: no form is named for it
        {"mnuFarBarAddendum", "ClickMenuSelectFarBarAddendum(main)"},
        {"mnuGenerateAddendum", "ClickMenuToolsGenerate(main)"},
        {"mnuHoaFB", "SelectForm(frmFarBarMain8PF, \"frmFarHadRiderPF\", \"\")"},
        {"mnuFarRes", ""},
        {"mnuSelectFarResMain", ""},
        {"mnuSelectFARResRider", "ClickMenuSelectFarResRider(main)"},
        {"mnuFormSet0", ""},
        {"mnuFormSet0Form", "SelectMenu(0, 0)"},
        {"mnuFormSet14Form", "SelectMenu(14, 0)"},
        {"mnuFormSingle0", ""},
        {"mnuTools", "ClickMenuTools(main)"},
        {"mnuToolsStrikeout", "ClickMenuToolsStrikeout(main)"},
        {"mnuToolsInsertSymbol", ""},
        {"mnuToolsInsertSymbolDegree", "ClickMenuToolsInsertSymbolDegree()"},
        {"mnuToolsInsertSymbolSection", "ClickMenuToolsInsertSymbolSection()"},
        {"mnuToolsSetUserPreferences", "ClickMenuToolsSetUserPreferences(main)"},
        {"mnuToolsGenerate", "ClickMenuToolsGenerate(main)"},
        {"mnuToolsWeb", "ClickMenuToolsWeb(main)"},
        {"mnuToolsSubMenu", ""},
        {"mnuDevTools", ""},
        {"mnuDevToolsEditBackground", "ClickMenuDevToolsEditBackground(main)"},
        {"mnuDevToolsCancelEditBackground", "ClickMenuDevToolsCancelEditBackground(main)"},
        {"mnuCreateFormUntitled", "ClickMenuDevToolsCreateFormUntitledFile(main)"},
        {"mnuSaveFactory", "ClickMenuDevToolsSaveToFactoryDefault(main)"},
        {"mnuDevToolsSubMenu", ""},
        {"mnuHelp", ""},
        {"mnuHelpContents", "ClickMenuHelpContents(main)"},
        {"mnuHelpHelpfulTips", "ClickMenuHelpHelpfulTips(main)"},
        {"mnuHelpContact", "ClickMenuHelpContact(main)"},
        {"mnuHelpSeparator0", ""},
        {"mnuHelpAbout", "ClickMenuHelpAbout(main)"},
    };
    for (const Row& r : rows) {
        click(designed(QString::fromLatin1(r.entry)));
        const QStringList expected = *r.call ? QStringList{QString::fromUtf8(r.call)} : QStringList{};
        EXPECT_EQ(hub.calls, expected) << r.entry;
    }

    // Captions as designed, mnemonics kept.
    QStringList titles;
    for (QAction* a : window->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Format", "&Select Form", "&Tools", "&Dev tools", "&Help"}));
    EXPECT_EQ(designed(QStringLiteral("mnuToolsInsertSymbolDegree"))->Caption(),
              QString::fromUtf8("Insert º (degree symbol)"));
}

TEST_F(MainWindowTest, RunTimeElementsPassTheirSetAndIndex) {
    load();
    MenuModel* m = window->menus();
    // Fifteen form sets, numbered from 0; no sixteenth.
    EXPECT_NE(m->entry(QStringLiteral("mnuFormSet14")), nullptr);
    EXPECT_EQ(m->entry(QStringLiteral("mnuFormSet15")), nullptr);
    EXPECT_FALSE(m->isArray(QStringLiteral("mnuFormSet15Form")));

    struct Row {
        const char* array;
        int index;
        const char* call;
    };
    const Row rows[] = {
        {"mnuFormSet0Form", 1, "SelectMenu(0, 1)"},
        {"mnuFormSet14Form", 4, "SelectMenu(14, 4)"},
        {"mnuFileSeparator1", 1, "SelectMenu(1, 1)"},
        {"mnuFileSeparator2", 2, "SelectMenu(1, 2)"},
        {"mnuFileSeparator3", 3, "SelectMenu(1, 3)"},
        {"mnuHelpSeparator0", 1, "SelectMenu(1, 1)"},
        {"mnuFormatSubMenu", 2, "SelectMenu(1, 2)"},
        {"mnuFormSingle0", 1, "ClickMenuFormSingle0(1, main)"},
        {"mnuToolsSubMenu", 90, "ClickMenuToolsSubMenu(90, main)"},
        {"mnuDevToolsSubMenu", 1, "ClickMenuDevToolsSubMenu(1, main)"},
    };
    for (const Row& r : rows) {
        MenuEntry* e = m->Load(QString::fromLatin1(r.array), r.index);
        e->setCaption(QStringLiteral("Loaded"));
        e->setVisible(true);
        click(e);
        EXPECT_EQ(hub.calls, QStringList{QString::fromLatin1(r.call)}) << r.array;
    }
}

TEST_F(MainWindowTest, ArrayElementsShowInIndexOrderAndUnload) {
    load();
    MenuModel* m = window->menus();
    const QString set = QStringLiteral("mnuFormSet3Form");
    designed(set)->setCaption(QStringLiteral("Form Zero"));
    for (int i : {1, 3, 2}) m->Load(set, i)->setCaption(QStringLiteral("Form %1").arg(i));
    const auto captions = [&] {
        QStringList out;
        for (QAction* a : m->entry(QStringLiteral("mnuFormSet3"))->menu()->actions()) out << a->text();
        return out;
    };
    EXPECT_EQ(captions(), (QStringList{"Form Zero", "Form 1", "Form 2", "Form 3"}));

    click(m->element(set, 2));
    EXPECT_EQ(hub.calls, QStringList{"SelectMenu(3, 2)"});

    m->Unload(set, 2);
    EXPECT_EQ(captions(), (QStringList{"Form Zero", "Form 1", "Form 3"}));
    click(m->element(set, 3));
    EXPECT_EQ(hub.calls, QStringList{"SelectMenu(3, 3)"});
}

TEST_F(MainWindowTest, FirstStartOpensMaximisedOverTheDefaultRectangle) {
    load();
    EXPECT_EQ(window->WindowState(), 2);
    EXPECT_EQ(window->Caption(), QStringLiteral("Corvane's 1998 FAR/BAR Contract"));
    // 1000, 1000, 6500, 6500 twips at 15 twips per pixel.
    EXPECT_EQ(window->normalGeometry().topLeft(), QPoint(67, 67));
    EXPECT_EQ(window->normalGeometry().size(), QSize(433, 433));
    EXPECT_TRUE(storedKeys().isEmpty());
}

TEST_F(MainWindowTest, ClosingWritesThePositionUnlessMinimisedOrCancelled) {
    // Cancelled: the window stays and nothing is written.
    load();
    hub.cancelExit = 1;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(hub.calls, QStringList{"Unloader(main)"});
    EXPECT_TRUE(storedKeys().isEmpty());

    // Minimised: the window goes, the stored values stay.
    hub.cancelExit = 0;
    window->setWindowStateValue(1);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(storedKeys().isEmpty());

    // Otherwise the four values, in twips.
    SaveSetting(kTitle, kSettings, QStringLiteral("MainLeft"), QStringLiteral("1500"));
    SaveSetting(kTitle, kSettings, QStringLiteral("MainWidth"), QStringLiteral("1012.5"));
    load();
    EXPECT_EQ(window->normalGeometry(), QRect(100, 67, 68, 433));
    window->setWindowStateValue(0);
    window->setLeft(3000);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(setting("MainLeft"), QStringLiteral("3000"));
    EXPECT_EQ(setting("MainTop"), QStringLiteral("1005"));
    EXPECT_EQ(setting("MainWidth"), QStringLiteral("1020"));
    EXPECT_EQ(setting("MainHeight"), QStringLiteral("6495"));
}

TEST_F(MainWindowTest, AStoredPositionThatIsNoNumberTakesItsDefault) {
    SaveSetting(kTitle, kSettings, QStringLiteral("MainTop"), QStringLiteral("abc"));
    SaveSetting(kTitle, kSettings, QStringLiteral("MainHeight"), QStringLiteral("7500"));
    load();
    EXPECT_EQ(window->normalGeometry(), QRect(67, 67, 433, 500));
    EXPECT_TRUE(window->close());
    EXPECT_EQ(setting("MainTop"), QStringLiteral("1005"));
    EXPECT_EQ(setting("MainHeight"), QStringLiteral("7500"));
}

TEST_F(MainWindowTest, TheExitSequenceUnloadingTheWindowWritesOnce) {
    load();
    // The exit sequence unloads every window, this one among them, while
    // this window's own closing waits for it.
    hub.onUnloader = [this] { window->close(); };
    EXPECT_TRUE(window->close());
    EXPECT_EQ(hub.calls, QStringList{"Unloader(main)"});
    EXPECT_EQ(setting("MainLeft"), QStringLiteral("1005"));
    EXPECT_TRUE(window->isHidden());
}

TEST_F(MainWindowTest, StatusBarSimpleTextAndPanels) {
    load();
    QWidget* bar = window->findChild<QWidget*>(QStringLiteral("sbStatusBar"));
    ASSERT_EQ(bar, window->sbStatusBar());
    EXPECT_EQ(vbctl::controlTypeName(bar).toUpper(), QStringLiteral("STATUSBAR"));

    letRequired(bar, u"SimpleText", QStringLiteral("Enter the buyer's name."));
    EXPECT_EQ(window->sbStatusBar()->currentMessage(), QStringLiteral("Enter the buyer's name."));
    letRequired(bar, u"SimpleText", QString());
    EXPECT_TRUE(window->sbStatusBar()->currentMessage().isEmpty());

    window->sbStatusBar()->showDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    EXPECT_EQ(window->sbStatusBar()->panelTexts(), (QStringList{"Status", "03/05/2024", "2:07 PM"}));
}

TEST_F(MainWindowTest, BackgroundIsTheWorkspaceUntilTheFieldColourIsSet) {
    load();
    EXPECT_EQ(window->BackColor(), qint32(0x8000000Cu));
    EXPECT_EQ(window->mdiArea()->background().color(), window->palette().color(QPalette::Dark));
    letRequired(window.data(), u"BackColor", 46202879);
    EXPECT_EQ(window->mdiArea()->background().color(), QColor(255, 255, 192));
}

TEST_F(MainWindowTest, TheHubLoadsTheMainWindowOnFirstUse) {
    FormSubs local;
    EXPECT_EQ(local.fMainForm(), nullptr);
    int made = 0;
    local.storeMainWindow([&]() -> QWidget* {
        ++made;
        return load();
    });
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(local.mainWindowLoaded());

    auto* main = qobject_cast<QWidget*>(objectOf(getRequired(&local, u"fMainForm")));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(main, window.data());
    EXPECT_EQ(local.frmMainForm(), main);

    QWidget standalone;
    local.setFMainForm(&standalone);
    EXPECT_EQ(local.fMainForm(), &standalone);
    local.setFMainForm(main);
    EXPECT_EQ(local.fMainForm(), main);

    // Resizer: the state first, the rectangle only for the normal state.
    local.Resizer(1500, 6000, 3000, 9000, 2);
    EXPECT_EQ(window->WindowState(), 2);
    EXPECT_EQ(window->normalGeometry(), QRect(67, 67, 433, 433));
    local.Resizer(1500, 6000, 3000, 9000, 0);
    EXPECT_EQ(window->WindowState(), 0);
    // Left and top place the window's frame; width and height size its inside.
    EXPECT_EQ(QRect(window->pos(), window->size()), QRect(200, 100, 600, 400));
    local.Mover(150, 1500, 300, 3000);
    EXPECT_EQ(QRect(window->pos(), window->size()), QRect(20, 10, 200, 100));
    local.Resizer(0, 0, 0, 0, 1);
    try {
        local.Mover(150, 1500, 300, 3000);
        ADD_FAILURE() << "moving a minimised window";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 384);
    }

    // Once unloaded it is not brought back.
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(local.fMainForm(), nullptr);
    EXPECT_EQ(made, 1);
}

}  // namespace

#include "moc_RecordingHub.cpp"
