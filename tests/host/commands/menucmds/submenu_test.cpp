// The run-time Tools entries of the contracts edition.
#include "MenuCmdFixtures.h"

#include "host/hub/Edition.h"
#include "host/menus/clsMenuItem.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/controls/WindowHandles.h"

using namespace brindle;
using namespace brindle::menucmdtest;

namespace {

class UpdateStandIn : public StartUpObject {
public:
    void SubMainStart(const QString&, const QString&, const QString&, bool&, const QString&) override {}
    QString MyCommandLine() const override { return {}; }
    void CheckForUpdateManually() override { events() << QStringLiteral("CheckForUpdateManually(") + AppTitle + ")"; }
};

// The background window's checker: what it is told, in order.
class CheckerStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(int FieldHandle READ fieldHandle WRITE setFieldHandle)
    Q_PROPERTY(int CheckFrom READ zero WRITE setCheckFrom)
    Q_PROPERTY(int CheckTo READ zero WRITE setCheckTo)
public:
    int fieldHandle() const { return handle; }
    int zero() const { return 0; }
    void setFieldHandle(int h) {
        handle = h;
        log << QStringLiteral("FieldHandle");
    }
    void setCheckFrom(int v) { log << QStringLiteral("CheckFrom=%1").arg(v); }
    void setCheckTo(int v) { log << QStringLiteral("CheckTo=%1").arg(v); }
    int handle = 0;
    QStringList log;
};

class SpellStandIn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* VSSpell READ spell)
    Q_PROPERTY(qint16 BadWordCount MEMBER BadWordCount)
    Q_PROPERTY(bool ManualOneWordCheck MEMBER ManualOneWordCheck)
    Q_PROPERTY(QObject* MyActiveControl MEMBER MyActiveControl)
public:
    SpellStandIn() { setObjectName(QStringLiteral("frmBackgroundForm")); }
    QObject* spell() { return &checker; }
    qint16 BadWordCount = 0;
    bool ManualOneWordCheck = false;
    QObject* MyActiveControl = nullptr;
    CheckerStandIn checker;
};

class ToolsSubMenu : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        m_edition = SettlementEdition;
        SettlementEdition = false;
        form.txt->setText(QStringLiteral("abcdef"));
        form.focus(form.txt);
        form.txt->setCursorPosition(3);
        events().clear();
    }
    void TearDown() override {
        SettlementEdition = m_edition;
        SetStartUpFactory({});
        CommandTest::TearDown();
    }
    void click(int index) {
        qint16 i = static_cast<qint16>(index);
        hub.ClickMenuToolsSubMenu(i, &form);
    }
    QString setting(const QString& app, const QString& section, const QString& key) {
        return GetSetting(app, section, key, QStringLiteral("<none>"));
    }

private:
    bool m_edition = true;
};

TEST_F(ToolsSubMenu, SettlementEditionDoesNothingAfterTheGuard) {
    SettlementEdition = true;
    commandwindows::setWindowMaker(QStringLiteral("dlgHistory"), [] {
        events() << QStringLiteral("dlgHistory made");
        return std::make_unique<StandInWindow>(QStringLiteral("dlgHistory"));
    });
    for (int index : {0, 1, 2, 3, 4, 50, 90}) click(index);
    EXPECT_EQ(events(), QStringList(7, QStringLiteral("txt_Validate")));
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
}

TEST_F(ToolsSubMenu, HistoryDialogOrNoticeWhenNoFormWasUsed) {
    int listCount = 0;
    QObject* shownFor = nullptr;
    commandwindows::setWindowMaker(QStringLiteral("dlgHistory"), [&] {
        auto dialog = std::make_unique<StandInWindow>(QStringLiteral("dlgHistory"));
        dialog->listCount = listCount;
        QObject::connect(dialog.get(), &QObject::destroyed, [] { events() << QStringLiteral("dlgHistory gone"); });
        return dialog;
    });
    commandwindows::setModalShower([&](QObject* w) {
        shownFor = static_cast<StandInWindow*>(w)->currentForm;
        events() << w->objectName() + ".Show(1)";
    });
    click(0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Notice"));
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("There is no transaction history for this file because you have not "
                                                "used any forms in this file."));
    EXPECT_EQ(boxes()[0].style, vbExclamation);

    listCount = 3;
    events().clear();
    click(0);
    EXPECT_EQ(events(), (QStringList{"txt_Validate", "dlgHistory.Show(1)", "dlgHistory gone"}));
    EXPECT_EQ(shownFor, &form);
    EXPECT_EQ(boxes().size(), 1);
}

TEST_F(ToolsSubMenu, ClauseLibraryPutsTheCaretBackOnlyWhenNothingWasInserted) {
    for (bool inserts : {false, true}) {
        SCOPED_TRACE(inserts);
        commandwindows::setWindowMaker(QStringLiteral("frmClauseLib"), [&] {
            auto library = std::make_unique<StandInWindow>(QStringLiteral("frmClauseLib"));
            library->inserts = inserts;
            library->whileShown = [this] { form.txt->setCursorPosition(0); };
            return library;
        });
        form.txt->setCursorPosition(3);
        events().clear();
        click(1);
        EXPECT_EQ(events(), (QStringList{"txt_Validate", "frmClauseLib.TextWasInserted(3)"}));
        EXPECT_EQ(form.txt->cursorPosition(), inserts ? 0 : 3);
    }
    commandwindows::setWindowMaker(QStringLiteral("frmClauseLib"), {});
    click(1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Error CMTSM"));
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("Error CMTSM \r\nError: ActiveX component can't create object "
                                                "Error Number: 429 Line: 30"));
}

TEST_F(ToolsSubMenu, CalculatorsUpdatesAndOtherIndexes) {
    SetStartUpFactory([] { return std::make_unique<UpdateStandIn>(); });
    click(2);
    click(3);
    click(50);
    const auto calls = test::scriptedUi().calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, QStringLiteral("openDesktop"));
    EXPECT_EQ(calls[0].prompt, QLatin1String(sites::MakerSite) + QStringLiteral("/calculators.htm"));
    EXPECT_EQ(events(), (QStringList{"txt_Validate", "txt_Validate",
                                     "CheckForUpdateManually(Corvane's FAR/BAR Contract for Sale)", "txt_Validate"}));
}

TEST_F(ToolsSubMenu, PackageSwitchTwiceComesBackToTheFirstPackage) {
    static MenuForm* mainWindow = new MenuForm(QStringLiteral("frmMain"));
    hub.storeMainWindow([] { return mainWindow; });
    const bool farBarFar = hub.FarBarFar();
    hub.setFarBarFar(true);
    hub.setShowFar(false);
    hub.SetShowFar(QString());
    commandwindows::decideStartUpForm(hub);   // as the start does
    const QString firstTitle = hub.MyAppTitle();
    const QString firstStartUp = hub.StartUpForm();
    hub.setMenuItemsNonMDI(std::make_shared<Collection>());
    hub.MenuItemsNonMDI()->Add(QStringLiteral("frmA"), QStringLiteral("frmA"));

    struct Expect {
        bool showFar;
        QString stored;
        QString boxTitle;
        QString caption;
    };
    const Expect steps[] = {
        {true, QStringLiteral("True"), QStringLiteral("FAR Forms Access"), QStringLiteral("Access FAR/BAR Only Package")},
        {false, QStringLiteral("False"), QStringLiteral("FAR/BAR Only Access"), QStringLiteral("Access FAR Package")},
    };
    for (const Expect& e : steps) {
        SCOPED_TRACE(e.stored.toStdString());
        test::scriptedUi().clear();
        events().clear();
        click(90);
        EXPECT_EQ(hub.ShowFar(), e.showFar);
        EXPECT_EQ(hub.MenuItemsNonMDI()->Count(), 0);
        EXPECT_EQ(setting(QStringLiteral("Corvane"), QStringLiteral("App Info"), QStringLiteral("ShowFar")), e.stored);
        EXPECT_EQ(setting(hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("FirstTime")), QStringLiteral("0"));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].title, e.boxTitle);
        EXPECT_EQ(boxes()[0].style, vbInformation);
        EXPECT_FALSE(boxes()[0].prompt.contains("besides"));
        EXPECT_EQ(events(), (QStringList{"txt_Validate", "SelectForm(frmCmd," + hub.StartUpForm() + ",)"}));
        EXPECT_EQ(mainWindow->model->element(QStringLiteral("mnuToolsSubMenu"), 90)->Caption(), e.caption);
        if (e.showFar) {
            EXPECT_NE(hub.MyAppTitle(), firstTitle);
            EXPECT_NE(hub.StartUpForm(), firstStartUp);
        }
    }
    EXPECT_EQ(hub.MyAppTitle(), firstTitle);
    EXPECT_EQ(hub.StartUpForm(), firstStartUp);
    hub.setFarBarFar(farBarFar);
}

TEST_F(ToolsSubMenu, SpellCheckStartsTheBackgroundCheckerOnTheField) {
    SpellStandIn background;
    commandwindows::setBackgroundWindowSource([&] { return static_cast<QWidget*>(&background); });
    background.BadWordCount = 3;
    background.ManualOneWordCheck = true;
    click(4);
    EXPECT_EQ(background.BadWordCount, 0);
    EXPECT_FALSE(background.ManualOneWordCheck);
    EXPECT_EQ(background.MyActiveControl, form.txt);
    EXPECT_EQ(background.checker.log, (QStringList{"FieldHandle", "CheckFrom=0", "CheckTo=-1"}));
    EXPECT_EQ(vbctl::widgetOfHandle(background.checker.handle), form.txt);
    EXPECT_TRUE(boxes().isEmpty());
    commandwindows::setBackgroundWindowSource({});
}

}  // namespace

#include "submenu_test.moc"
