// Every menu item that opens a document, in both editions, clicked as the
// user clicks it with the program's own data folder (the build's
// out/system, where the program finds its files): the Help menus of the
// main window and of the statement forms (the help pages, the quick-start
// guide, the tips), the brochures of the FAR residential print window, and
// any PDF entry of the shipped form inventories. Each document opened, or
// read into its window, is there.
#include "ProgramTestSupport.h"

#include "host/commands/CommandWindows.h"
#include "host/commands/HelpTopics.h"
#include "host/forms/FormSwitch.h"
#include "host/print/frmPrintFarRes.h"
#include "host/shell/InfoWindows.h"
#include "host/shell/dlgFontSize.h"
#include "host/shell/frmPaths.h"
#include "host/shell/frmMain.h"
#include "host/shell/modOrig.h"
#include "host/windows/frmTip.h"
#include "statement/shell/StatementMenus.h"
#include "platform/menu/MenuModel.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/DesktopOpener.h"
#include "support/ProgramsOnPath.h"

#include <QDialog>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <functional>

namespace brindle::ledra {
namespace {

QString programData() { return QDir(test::buildOutDir() + QStringLiteral("/system")).canonicalPath(); }

class MenuDocuments : public StatementInProgram {
protected:
    void SetUp() override {
        StatementInProgram::SetUp();
        // The program's data folder as the program has it; the help and the
        // information windows ask the program's hub.
        hub->setProgDir(programData());
        keptProgDir = MyFormSubs().ProgDir();
        keptHelp = startValues().HelpFile;
        MyFormSubs().setProgDir(programData());
        startValues().HelpFile = programData() + QStringLiteral("/QuillonFarBar.html");
        SetModalRunner([this](QDialog& dialog) { readWindow(&dialog); });
        commandwindows::setModalShower([this](QObject* window) { readWindow(window); });
    }
    void TearDown() override {
        SetModalRunner({});
        commandwindows::setModalShower({});
        delete main.data();
        MyFormSubs().setProgDir(keptProgDir);
        startValues().HelpFile = keptHelp;
        SettlementEdition = true;
        Publics::EditionExtensions();
        StatementInProgram::TearDown();
    }

    // A window shown by a menu item: the tips window names the file it read.
    void readWindow(QObject* window) {
        if (auto* tips = qobject_cast<frmTip*>(window)) {
            documents << tips->tipFile();
            EXPECT_FALSE(tips->tips().isEmpty()) << tips->tipFile().toStdString();
        } else if (window) {
            windows << window->objectName();
        }
    }
    // Clicks every item of the window's Help menu; answers the documents
    // the items opened or read.
    QStringList clickHelpItems(QWidget* window) {
        documents.clear();
        MenuModel* menus = MenuModel::of(window);
        EXPECT_NE(menus, nullptr);
        if (!menus) return {};
        MenuEntry* help = menus->entry(QStringLiteral("mnuHelp"));
        EXPECT_NE(help, nullptr);
        for (MenuEntry* item : menus->entries()) {
            if (item->parentEntry() != help || !item->isClickable() || item->Caption() == QLatin1String("-")) continue;
            test::scriptedUi().clear();
            item->action()->trigger();
            for (const UiCall& c : test::scriptedUi().calls())
                if (c.kind == QLatin1String("openDesktop")) documents << c.prompt;
            EXPECT_TRUE(test::scriptedUi().boxes().isEmpty())
                << item->Caption().toStdString() << ": " << test::shownBoxes();
        }
        return documents;
    }
    static void expectShipped(const QStringList& opened) {
        for (const QString& path : opened) {
            EXPECT_TRUE(path.startsWith(programData() + u'/')) << path.toStdString();
            EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        }
    }
    void showMain() {
        hub->storeMainWindow([this]() -> QWidget* { return main = new frmMain(hub.get()); });
        formswitch::showMainWindowAlone(*hub);
        ASSERT_NE(main.data(), nullptr);
    }

    QString keptProgDir;
    QString keptHelp;
    QStringList documents;
    QStringList windows;
    QPointer<frmMain> main;
};

// Without a program for them (the desktop's opener fails), the documents
// the menus and buttons open are each named in a box that says what is
// missing, in either edition; the window is never held up waiting.
TEST_F(MenuDocuments, WhatTheDesktopCannotOpenIsToldInEitherEdition) {
    test::ProgramsOnPath programs;
    programs.installRecorder(QStringLiteral("xdg-open"), 3);
    QStringList told;
    // Clicks, waits for the openers started, and checks one box a document.
    const auto click = [&](const std::function<void()>& action) {
        test::scriptedUi().clear();
        test::scriptedUi().setUseDesktop(true);
        action();
        desktop::waitForPending();
        QStringList opened;
        for (const UiCall& c : test::scriptedUi().calls())
            if (c.kind == QLatin1String("openDesktop")) opened << c.prompt;
        const QList<UiCall> boxes = test::scriptedUi().boxes();
        ASSERT_EQ(boxes.size(), opened.size()) << test::shownBoxes();
        for (int i = 0; i < opened.size(); ++i) {
            EXPECT_TRUE(boxes[i].prompt.startsWith(desktop::missingProgramText(opened[i]))) << boxes[i].prompt.toStdString();
            EXPECT_TRUE(boxes[i].prompt.contains(opened[i])) << boxes[i].prompt.toStdString();
            told << QFileInfo(opened[i]).fileName();
        }
    };
    const auto helpItems = [&](QWidget* window) {
        MenuModel* menus = MenuModel::of(window);
        ASSERT_NE(menus, nullptr);
        MenuEntry* help = menus->entry(QStringLiteral("mnuHelp"));
        for (MenuEntry* item : menus->entries())
            if (item->parentEntry() == help && item->isClickable() && item->Caption() != QLatin1String("-"))
                click([item] { item->action()->trigger(); });
    };
    // The settlement edition: Help > Contents and the quick-start guide.
    showMain();
    helpItems(main);
    EXPECT_TRUE(told.contains(QStringLiteral("main-window.html"))) << told.join(u' ').toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("hudquickstart.pdf"))) << told.join(u' ').toStdString();
    delete main.data();

    // The contracts edition: its Help menu and the two brochures.
    told.clear();
    SettlementEdition = false;
    Publics::EditionExtensions();
    hub->AllForms()->Clear();
    hub->CreateInForms();
    showMain();
    helpItems(main);
    EXPECT_TRUE(told.contains(QStringLiteral("main-window.html"))) << told.join(u' ').toStdString();
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), QStringLiteral("Preferences"), QStringLiteral("Path"),
                                            hub->ProgPath());
    frmPrintFarRes farRes(*hub);
    for (const char* button : {"cmdPrintLeadPamphlet", "cmdEnergy"})
        click([&farRes, button] { farRes.findChild<QPushButton*>(QLatin1String(button))->click(); });
    EXPECT_TRUE(told.contains(QStringLiteral("leadpdfe.pdf"), Qt::CaseInsensitive)) << told.join(u' ').toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Energy.pdf"), Qt::CaseInsensitive)) << told.join(u' ').toStdString();
    test::scriptedUi().clear();
}

TEST_F(MenuDocuments, TheSettlementEditionsHelpMenusOpenWhatShips) {
    const QString help = programData() + QStringLiteral("/help/");
    showMain();
    QStringList opened = clickHelpItems(main);
    EXPECT_TRUE(opened.contains(help + QStringLiteral("main-window.html"))) << opened.join(u' ').toStdString();
    EXPECT_TRUE(opened.contains(programData() + QStringLiteral("/hudquickstart.pdf")));
    expectShipped(opened);

    startUntitled();
    StatementForm* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    QApplication::setActiveWindow(hud1);
    QApplication::processEvents();
    opened = clickHelpItems(hud1);
    EXPECT_TRUE(opened.contains(help + QStringLiteral("hud-general.html"))) << opened.join(u' ').toStdString();
    EXPECT_TRUE(opened.contains(programData() + QStringLiteral("/HUDTIPS.TXT")));
    expectShipped(opened);
    // The library's Quick Start Guide, which the statement forms keep hidden.
    test::scriptedUi().clear();
    RunMenuCommand(hud1, hud1->menus()->find(QStringLiteral("mnuQuickStart")));
    ASSERT_EQ(test::scriptedUi().calls().size(), 1) << test::shownBoxes();
    EXPECT_EQ(test::scriptedUi().calls()[0].kind, "openDesktop");
    expectShipped({test::scriptedUi().calls()[0].prompt});
    EXPECT_TRUE(windows.contains(QStringLiteral("frmContact")));
    EXPECT_TRUE(windows.contains(QStringLiteral("frmAbout")));
}

TEST_F(MenuDocuments, TheContractsEditionsMenusAndBrochuresOpenWhatShips) {
    SettlementEdition = false;
    Publics::EditionExtensions();
    hub->AllForms()->Clear();
    hub->CreateInForms();
    showMain();
    QStringList opened = clickHelpItems(main);
    EXPECT_TRUE(opened.contains(programData() + QStringLiteral("/help/main-window.html")))
        << opened.join(u' ').toStdString();
    EXPECT_TRUE(opened.contains(programData() + QStringLiteral("/TIPOFDAY.TXT")));
    expectShipped(opened);

    // The FAR residential print window's brochures (the energy brochure once
    // the program's folder is known, as the start records it).
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), QStringLiteral("Preferences"), QStringLiteral("Path"),
                                            hub->ProgPath());
    frmPrintFarRes farRes(*hub);
    test::scriptedUi().clear();
    for (const char* button : {"cmdPrintLeadPamphlet", "cmdEnergy"}) {
        auto* b = farRes.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    QStringList brochures;
    for (const UiCall& c : test::scriptedUi().calls())
        if (c.kind == QLatin1String("openDesktop")) brochures << c.prompt;
    EXPECT_EQ(brochures.size(), 2) << test::shownBoxes();
    expectShipped(brochures);

    // A PDF named as a form of the inventories opens from the data folder.
    for (const Collection::Entry& e : *hub->AllForms()) {
        const auto form = e.item.as<FormData>();
        if (form && form->Name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            EXPECT_TRUE(files::isFile(files::findCaseInsensitive(programData(), form->Name))) << form->Name.toStdString();
    }
}

}  // namespace
}  // namespace brindle::ledra

namespace brindle::ledra {
namespace {

// The captions of a window, its menus included, that name Windows to the
// user rather than the desktop (a product's own name aside).
QStringList windowsWording(QWidget* window) {
    QStringList found;
    auto check = [&found](QString text) {
        text.remove(QLatin1String("WordPerfect for Windows"));
        if (text.contains(QLatin1String("Windows"))) found << text;
    };
    for (QLabel* l : window->findChildren<QLabel*>()) check(l->text());
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) check(b->text());
    check(window->windowTitle());
    if (MenuModel* menus = MenuModel::of(window))
        for (MenuEntry* e : menus->entries()) check(e->Caption());
    return found;
}

// The windows the program makes by name, as it makes them: each carries the
// name its help page is listed under, help asked from within it opens that
// page of the program's data folder, and no caption of it says "Windows".
TEST_F(MenuDocuments, WindowsMadeByNameOpenTheirOwnPages) {
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    QStringList made;
    for (const helptopics::Topic& topic : helptopics::topics()) {
        const QString name = QString::fromLatin1(topic.window);
        commandwindows::NamedWindow window;
        try {
            window = commandwindows::findWindow(name);
        } catch (...) {
            continue;   // made only where its owner is at work
        }
        QWidget* w = window.widget();
        if (!w) continue;
        made << name;
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(w->objectName(), name);
        EXPECT_EQ(windowsWording(w), QStringList());
        auto* field = new QLineEdit(w);
        test::scriptedUi().clear();
        commandwindows::openHelp(field);
        ASSERT_EQ(test::scriptedUi().calls().size(), 1) << test::shownBoxes();
        EXPECT_EQ(test::scriptedUi().calls()[0].prompt,
                  programData() + QStringLiteral("/help/") + QLatin1String(topic.page));
    }
    std::printf("windows made by name: %s\n", made.join(u' ').toUtf8().constData());
    EXPECT_GE(made.size(), 10);
    // And the program's own windows.
    showMain();
    EXPECT_EQ(windowsWording(main), QStringList());
    dlgFontSize fontSize;
    EXPECT_EQ(windowsWording(&fontSize), QStringList());
    frmPaths paths;
    EXPECT_EQ(windowsWording(&paths), QStringList());
}

}  // namespace
}  // namespace brindle::ledra
