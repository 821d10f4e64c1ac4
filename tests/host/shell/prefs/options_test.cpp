/*
 * Works the preferences dialog as a user would and checks where each choice ends up: in the stored
 * settings, in the hub's live values and in the message boxes the scripted UI records. Edition,
 * form list, program files and stored settings are prepared before a dialog is built, because its
 * tabs, lists and buttons reflect them from the start; tests that vary these build a new dialog
 * for each case. The hub, the edition flag and the current directory belong to the whole process,
 * so the fixture saves them before a test and puts them back after it.
 */
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/data/Records.h"
#include "host/shell/frmAbout.h"
#include "host/shell/FirmDetailsPage.h"
#include "host/shell/frmOptions2.h"
#include "platform/quickbooks/PasswordHash.h"
#include "platform/quickbooks/QbXml.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/spell/VSSpell.h"
#include "statement/payees/QuickBooksPage.h"
#include "support/GoldenFiles.h"
#include "support/TabClick.h"
#include "support/TestEnv.h"
#include "support/TmpfsMount.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace brindle;

namespace {

// The ASSERT returns from this helper only; the calling test runs on with the failure recorded.
// The file is closed, and its bytes flushed, when the helper returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The name is both the form's internal name and its key in the hub's list; the user name is the
// text the start-up list shows. Most callers keep the default library name, and the tests pass
// another one where the form's library matters to the list.
void addForm(const QString& name, const QString& user, const QString& dll = "ZezEduRE") {
    auto f = std::make_shared<FormData>();
    f->Name = name;
    f->UserFormName = user;
    f->DllName = dll;
    MyFormSubs().AllForms()->Add(f, name);
}

// Gives each test an empty form list, a temporary program folder and a settings title of its own.
// The hub's form list is not saved: it is emptied before and after.
class PreferencesTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        FormSubs& hub = MyFormSubs();
        // The old values are read before anything is overwritten; TearDown has no other source for
        // them.
        m_progDir = hub.ProgDir();
        m_openFile = hub.OpenFile();
        m_showFar = hub.ShowFar();
        m_isExe = hub.IsExe();
        m_default = hub.StartUpFormDefault();
        m_cwd = QDir::currentPath();
        // Tests put files such as the factory Untitled file or the user's logo into this folder
        // for the dialog to find.
        hub.setProgDir(prog.path());
        hub.AllForms()->Clear();
        SettlementEdition = false;
        m_title = hub.MyAppTitle();
        hub.setMyAppTitle(title);
        m_xoStyle = hub.XOStyle();
        m_xoPenWidth = hub.XOPenWidth();
    }
    void TearDown() override {
        FormSubs& hub = MyFormSubs();
        hub.setProgDir(m_progDir);
        hub.setOpenFile(m_openFile);
        hub.setShowFar(m_showFar);
        hub.setIsExe(m_isExe);
        hub.setStartUpFormDefault(m_default);
        hub.AllForms()->Clear();
        hub.setMyAppTitle(m_title);
        // The hub holds the print preferences for the run: the dialog's changes stay with this test.
        hub.setXOStyle(m_xoStyle);
        hub.setXOPenWidth(m_xoPenWidth);
        // Applying a new user folder changes the current directory of the process, which would
        // otherwise still be a deleted temporary folder in the next test.
        QDir::setCurrent(m_cwd);
        SettlementEdition = m_edition;
    }
    QString setting(const QString& section, const QString& key) { return GetSetting(title, section, key, "<none>"); }
    // Delivers a single key press straight to the widget, so neither focus nor a visible window is
    // needed. No release follows, unlike with QTest::keyClick.
    static void key(QWidget* w, int k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(w, &e);
    }

    QTemporaryDir prog;
    QString title = "Preferences Test";
    QString m_title;
    QString m_progDir, m_openFile, m_default, m_cwd;
    // Only m_edition takes its real value here, before SetUp changes the flag; the others are
    // placeholders that SetUp overwrites.
    bool m_showFar = false, m_isExe = true, m_edition = SettlementEdition;
    qint16 m_xoStyle = 0, m_xoPenWidth = 50;
};

TEST_F(PreferencesTest, SettlementEditionReservesTheLastTwoTabs) {
    SettlementEdition = true;
    // A form is on offer, so the empty start-up list below comes from the edition and not from a
    // lack of forms.
    addForm("frmA", "Purchase Agreement");
    frmOptions2 dlg;
    EXPECT_EQ(dlg.tbsOptions->tabText(2), "[reserved]");
    EXPECT_EQ(dlg.tbsOptions->tabText(3), "[reserved]");
    EXPECT_EQ(dlg.lastUsablePanel(), 1);
    EXPECT_EQ(dlg.lstStartUpChoices->count(), 0);
    dlg.tbsOptions->setCurrentIndex(1);
    EXPECT_FALSE(dlg.picOptions[1]->isHidden());
    dlg.tbsOptions->setCurrentIndex(3);
    // A reserved tab can be selected but has no panel to show, so the one shown before must go as
    // well.
    for (QWidget* panel : dlg.picOptions) EXPECT_TRUE(panel->isHidden());

    // Ctrl+Tab from any control: the next tab (the QuickBooks page), the
    // first after the last.
    key(dlg.txtXOPenWidth, Qt::Key_Tab, {}, Qt::ControlModifier);
    EXPECT_EQ(dlg.tbsOptions->currentIndex(), dlg.quickBooksTab);
    EXPECT_FALSE(dlg.picQuickBooks->isHidden());
    key(dlg.txtXOPenWidth, Qt::Key_Tab, {}, Qt::ControlModifier);
    EXPECT_EQ(dlg.tbsOptions->currentIndex(), 0);
    EXPECT_FALSE(dlg.picOptions[0]->isHidden());
    EXPECT_TRUE(dlg.picQuickBooks->isHidden());
}

// The heading, the form set, the form without a user name and the rider appear in neither list.
// "Addendum to Contract" shows only with ShowFar off, and "Listing Agreement", from another
// library, only with it on. The others show either way, in the order they were added.
TEST_F(PreferencesTest, StartUpListFollowsThePackage) {
    addForm("frmFarBarMain8PF", "Residential Purchase");
    addForm("frmHeader", "----- Forms -----");
    addForm("FormSet", "Form set");
    addForm("frmBlank", "");
    addForm("frmAdd", "Addendum to Contract");
    addForm("frmRider", "Financing rider");
    addForm("frmOther", "Listing Agreement", "OtherLib");
    addForm("frmGroupB", "Group B Forms", "OtherLib");
    struct Case {
        bool showFar;
        QStringList list;
    } cases[] = {
        {true, {"Residential Purchase", "Listing Agreement", "Group B Forms"}},
        {false, {"Residential Purchase", "Addendum to Contract", "Group B Forms"}},
    };
    for (const Case& c : cases) {
        MyFormSubs().setShowFar(c.showFar);
        frmOptions2 dlg;
        QStringList shown;
        for (int i = 0; i < dlg.lstStartUpChoices->count(); ++i) shown << dlg.lstStartUpChoices->item(i)->text();
        EXPECT_EQ(shown, c.list) << c.showFar;
        EXPECT_EQ(dlg.lstStartUpChoices->currentRow(), 0);
    }
}

// In the built program the setting's key is the package's default start-up form; otherwise it is
// the fixed "StartUpFormIDE". The value stored is the form's internal name, while the message uses
// its user name.
TEST_F(PreferencesTest, ApplyStartupFormStoresUnderThePackageKey) {
    addForm("frmFarBarMain8PF", "Residential Purchase");
    addForm("frmGroupA", "Group A Forms", "OtherLib");
    FormSubs& hub = MyFormSubs();
    hub.setStartUpFormDefault("frmFarBarMain8PF");
    struct Case {
        bool isExe;
        const char* key;
    } cases[] = {{true, "frmFarBarMain8PF"}, {false, "StartUpFormIDE"}};
    for (const Case& c : cases) {
        test::scriptedUi().clear();
        hub.setIsExe(c.isExe);
        frmOptions2 dlg;
        // Rows follow the order of adding, so row 1 is "Group A Forms".
        dlg.lstStartUpChoices->setCurrentRow(1);
        dlg.cmdApplyStartup_Click();
        EXPECT_EQ(setting("Preferences", c.key), "frmGroupA");
        EXPECT_EQ(hub.StartUpForm(), "frmGroupA");
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Your new start-up form is now: Group A Forms");
        EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Start-up Form");
    }

    // A text that names no form stores nothing.
    test::scriptedUi().clear();
    hub.setIsExe(true);
    // Replaces the "frmGroupA" the first case left under this key, so that any write by the click
    // would show.
    SaveSetting(title, "Preferences", "frmFarBarMain8PF", "before");
    frmOptions2 dlg;
    // A row with no form behind it in the hub's list, which makes the lookup by user name fail.
    dlg.lstStartUpChoices->addItem("Ghost Form");
    dlg.lstStartUpChoices->setCurrentRow(dlg.lstStartUpChoices->count() - 1);
    dlg.cmdApplyStartup_Click();
    EXPECT_EQ(setting("Preferences", "frmFarBarMain8PF"), "before");
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Start up form not found\r\n\r\n Line: 0");
}

// Leaving the box checks the width. A value outside 20 to 80 is swapped in the box for the nearer
// limit but not stored: 95 shows 80 while the setting and the hub stay at 50. An empty box counts
// as too low and shows 20. Both limits themselves are accepted.
TEST_F(PreferencesTest, APenWidthInRangeIsStoredAndOneOutsideItIsRefusedWithAWord) {
    SaveSetting(title, "Options", "XOPenWidth", "50");
    frmOptions2 dlg;
    dlg.show();
    // Focus moves only within an active window, and it is the loss of focus that sets off the
    // check.
    QApplication::setActiveWindow(&dlg);
    dlg.setFormActivated(true);
    QLineEdit* box = dlg.txtXOPenWidth;
    struct Case {
        const char* typed;
        const char* shown;
        int stored;        // what the setting and the hub hold after
        const char* word;  // the box's text; empty for none
    } cases[] = {
        {"95", "80", 50, "The line width must be from 20 to 80. \"95\" was not kept; the width in use stays 50 (80 is offered)."},
        {"5", "20", 50, "The line width must be from 20 to 80. \"5\" was not kept; the width in use stays 50 (20 is offered)."},
        {"", "20", 50, "The line width must be from 20 to 80. An empty box was not kept; the width in use stays 50 (20 is offered)."},
        {"35", "35", 35, ""},
        {"80", "80", 80, ""},
        {"20", "20", 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::scriptedUi().clear();
        // Typed over the width shown, then the box is left.
        box->setFocus();
        box->selectAll();
        // Typing an empty text would send no key and leave the old width standing, so the empty
        // case deletes the selection.
        if (*c.typed)
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
        else
            key(box, Qt::Key_Delete);
        dlg.tbsOptions->setFocus();
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(setting("Options", "XOPenWidth"), QString::number(c.stored));
        EXPECT_EQ(MyFormSubs().XOPenWidth(), c.stored);
        const auto boxes = test::scriptedUi().boxes();
        if (*c.word) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, c.word);
            EXPECT_EQ(boxes[0].style, vbExclamation);
        } else {
            EXPECT_TRUE(boxes.isEmpty());
        }
        // Back to the starting width for the next case.
        SaveSetting(title, "Options", "XOPenWidth", "50");
        // The hub is reset along with the setting: the refusal message names the width in use, and
        // the cases expect 50 there.
        MyFormSubs().setXOPenWidth(50);
    }
}

// Line Width as the keyboard meets it on the Other Options tab: the
// width typed, then Tab, Shift+Tab or Enter leave the box and Esc closes
// the dialog, each keeping what was typed; none of them beeps.
TEST_F(PreferencesTest, TheKeyboardLeavesThePenWidthBoxAndEscClosesTheDialog) {
    // Each key with the text the keyboard gives it.
    struct Case {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers mods;
        bool closes;
    } cases[] = {{Qt::Key_Tab, "\t", Qt::NoModifier, false},
                 {Qt::Key_Backtab, "", Qt::ShiftModifier, false},
                 {Qt::Key_Return, "\r", Qt::NoModifier, false},
                 {Qt::Key_Escape, "\x1b", Qt::NoModifier, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        SaveSetting(title, "Options", "XOPenWidth", "50");
        test::scriptedUi().clear();
        frmOptions2 dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QApplication::processEvents();
        test::clickTabOf(dlg.tbsOptions, 3);
        QLineEdit* box = dlg.txtXOPenWidth;
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        // The click leaves the caret in the width: it is cleared first.
        QTest::keyClick(box, Qt::Key_End);
        // One Backspace for each digit of "50". With a digit left over, the box would hold three
        // digits after "42", and it refuses a third.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("42"));
        // The key's text is sent along because the box judges characters too: a letter makes it
        // beep, and these control characters must not.
        QTest::sendKeyEvent(QTest::Click, box, c.key, QString::fromLatin1(c.text), c.mods);
        EXPECT_EQ(dlg.isVisible(), !c.closes);
        if (!c.closes) {
            EXPECT_NE(QApplication::focusWidget(), box);
            EXPECT_TRUE(dlg.isAncestorOf(QApplication::focusWidget()));
        }
        EXPECT_EQ(box->text(), "42");
        EXPECT_EQ(setting("Options", "XOPenWidth"), "42");
        EXPECT_EQ(MyFormSubs().XOPenWidth(), 42);
        // This looks at every recorded call, not only the boxes, so a beep would fail it as well.
        EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
    }
}

// The contracts edition's "Firm details" tab shows the six texts contract
// pages print and keeps each as it is entered: leaving its box, or closing
// the dialog with Esc while typing in it. The statement prints none: the
// settlement edition has no such tab.
TEST_F(PreferencesTest, FirmDetailsAreShownAndKeptAsTheyAreEntered) {
    SaveSetting(title, "Data", "FirmName", "Old Firm");
    SaveSetting(title, "UserDetails", "Address3", "Collier County");
    frmOptions2 dlg;
    // The page is the last tab of this edition, after the four fixed panels.
    const int tab = dlg.tbsOptions->count() - 1;
    ASSERT_EQ(dlg.tbsOptions->tabText(tab), "Firm details");
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(dlg.extraPages.size(), 1);
    QWidget* page = dlg.extraPages[0];
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    EXPECT_TRUE(page->isHidden());
    dlg.tbsOptions->setCurrentIndex(tab);
    EXPECT_FALSE(page->isHidden());
    for (QWidget* panel : dlg.picOptions) EXPECT_TRUE(panel->isHidden());
    // Keeps a picture of the page for a person to look at; nothing is compared with it.
    dlg.grab().save(test::testOutputDir() + QStringLiteral("/frmOptions2_firm_details.png"));

    // Finds a box by its object name and gives null when the page has none of that name.
    auto box = [&](const char* name) { return page->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    ASSERT_NE(box("txtFirmName"), nullptr);
    EXPECT_EQ(box("txtFirmName")->text(), "Old Firm");
    EXPECT_EQ(box("txtAddress3")->text(), "Collier County");
    // A detail that was never stored shows as an empty box.
    EXPECT_EQ(box("txtBrokerName")->text(), "");

    const std::pair<const char*, const char*> typed[] = {
        {"txtFirmName", "Palm Realty Group"}, {"txtBrokerName", "Palm Realty"}, {"txtAssociationName", "Gulf Board"},
        {"txtAddress1", "1 Main Street"},     {"txtAddress2", "Naples, FL 34102"}};
    for (const auto& [name, text] : typed) {
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(text));
        // Tab takes the focus away, and that is when the text is stored. The sixth box is left out
        // of this loop to be stored by Esc instead.
        QTest::keyClick(b, Qt::Key_Tab);
    }
    EXPECT_EQ(setting("Data", "FirmName"), "Palm Realty Group");
    EXPECT_EQ(setting("UserDetails", "BrokerName"), "Palm Realty");
    EXPECT_EQ(setting("UserDetails", "AssociationName"), "Gulf Board");
    EXPECT_EQ(setting("UserDetails", "Address1"), "1 Main Street");
    EXPECT_EQ(setting("UserDetails", "Address2"), "Naples, FL 34102");
    // Still typing when Esc closes the dialog.
    box("txtAddress3")->setFocus();
    box("txtAddress3")->selectAll();
    QTest::keyClicks(box("txtAddress3"), QStringLiteral("USA"));
    // Sent to the dialog and not to the box, so the text is kept by the closing itself and not by
    // a key the box handled.
    key(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(setting("UserDetails", "Address3"), "USA");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    // The print-value member reads what was entered.
    EXPECT_EQ(MyFormSubs().MyValue("inpFirmName", "frmAny", nullptr), "Palm Realty Group");

    // The edition is read when a dialog is built, so a second one is needed; the first keeps its
    // firm page.
    SettlementEdition = true;
    frmOptions2 settlement;
    for (QWidget* page : settlement.extraPages) EXPECT_EQ(qobject_cast<FirmDetailsPage*>(page), nullptr);
    for (int i = 0; i < settlement.tbsOptions->count(); ++i)
        EXPECT_NE(settlement.tbsOptions->tabText(i), FirmDetailsPage::caption());
}

// The box refuses a third digit, a period and a minus without a sound, but beeps at a letter. The
// limit is on the resulting length: "35" takes no further digit, yet with both digits selected a
// typed "4" replaces them.
TEST_F(PreferencesTest, PenWidthKeys) {
    frmOptions2 dlg;
    QLineEdit* box = dlg.txtXOPenWidth;
    struct Case {
        const char* before;
        bool selectAll;
        char typed;
        const char* after;
        bool beep;
    } cases[] = {
        {"3", false, '5', "35", false},
        {"35", false, '7', "35", false},   // a third digit is refused
        {"35", true, '4', "4", false},     // typed over a selection
        {"3", false, '.', "3", false},
        {"3", false, '-', "3", false},
        {"3", false, 'a', "3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::scriptedUi().clear();
        box->setText(c.before);
        if (c.selectAll) box->selectAll();
        else box->end(false);
        key(box, c.typed == '.' ? Qt::Key_Period : c.typed == '-' ? Qt::Key_Minus : Qt::Key_A + (c.typed - 'a'),
            QString(QChar(c.typed)));
        EXPECT_EQ(box->text(), c.after);
        bool beeped = false;
        // Other calls may be recorded beside the beep, so all of them are searched by kind.
        for (const UiCall& call : test::scriptedUi().calls()) beeped |= call.kind == "beep";
        EXPECT_EQ(beeped, c.beep);
    }
    // The filter must let editing keys through, or a wrong digit could not be taken out.
    box->setText("3");
    box->end(false);
    key(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "");
}

// Choosing a folder only proposes it in the label; cmdOK_Click stores it. The folder is checked at
// both steps, since it can vanish in between, and a failure leaves the setting and the running
// program's folder as they were.
TEST_F(PreferencesTest, NewUserFolderKeepsItsCase) {
    QTemporaryDir home;
    const QString folder = home.filePath("My Closings");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The same old folder goes into the setting and the run facts, so a change to either one alone
    // would show.
    SaveSetting(title, "Preferences", "UserFilesDirectory", "/old/");
    runFacts().FilesDir = "/old/";

    frmOptions2 dlg;
    // A folder that cannot be read: the list goes back and says so.
    const QString before = dlg.dirPath();
    dlg.Dir1_Change(home.filePath("Gone"));
    EXPECT_EQ(dlg.dirPath(), before);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Device not available");

    dlg.Dir1_Change(folder);
    EXPECT_EQ(dlg.lblNewUserDir->text(), "New default user directory will be: " + folder);

    // The folder goes away before Apply: nothing changes.
    test::scriptedUi().clear();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    dlg.cmdOK_Click();
    EXPECT_EQ(setting("Preferences", "UserFilesDirectory"), "/old/");
    EXPECT_EQ(runFacts().FilesDir, "/old/");
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "The drive or path that you chose is not available");

    ASSERT_TRUE(QDir().mkpath(folder));
    // The dialog still holds the folder chosen before, so making it again is enough for the second
    // Apply.
    dlg.cmdOK_Click();
    // The stored form ends in a slash, which the dialog adds to the chosen path; the current
    // directory reads back without it.
    EXPECT_EQ(setting("Preferences", "UserFilesDirectory"), folder + "/");
    EXPECT_EQ(runFacts().FilesDir, folder + "/");
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(setting("Preferences", "Drive"), "<none>");
}

// Enter on a highlighted row of the folder list or the start-up list does
// what a double-click on it does, and leaves the window open (its default
// button is Cancel).
TEST_F(PreferencesTest, EnterInTheListsDoesWhatADoubleClickDoes) {
    addForm("frmFarBarMain8PF", "Residential Purchase");
    addForm("frmGroupA", "Group A Forms", "OtherLib");
    MyFormSubs().setStartUpFormDefault("frmFarBarMain8PF");
    QTemporaryDir home;
    // Cleaned because the dialog's path is compared with it as plain text.
    const QString folder = QDir::cleanPath(home.filePath("My Closings"));
    ASSERT_TRUE(QDir().mkpath(folder));
    frmOptions2 dlg;
    dlg.Dir1_Change(home.path());
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // Presses Down until the wanted row is current, at most one press more than there are rows, so
    // a missing row ends in a failed ASSERT and not in an endless loop. An ASSERT in a lambda
    // leaves only the lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test too.
    const auto highlightByKeys = [](QListWidget* list, const QString& text) {
        list->setFocus(Qt::TabFocusReason);
        for (int i = 0; i <= list->count() && (!list->currentItem() || list->currentItem()->text() != text); ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_NE(list->currentItem(), nullptr);
        ASSERT_EQ(list->currentItem()->text(), text);
    };
    dlg.tbsOptions->setCurrentIndex(0);
    ASSERT_NO_FATAL_FAILURE(highlightByKeys(dlg.Dir1, "My Closings"));
    QTest::keyClick(dlg.Dir1, Qt::Key_Return);
    // Had Enter reached the default button, Cancel would have closed the dialog.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.dirPath(), folder);
    EXPECT_EQ(dlg.lblNewUserDir->text(), "New default user directory will be: " + folder);
    // Enter again goes on from the first row of the folder shown, "..".
    QTest::keyClick(dlg.Dir1, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.dirPath(), QDir::cleanPath(home.path()));

    // The start-up forms are on the third tab; a list on a hidden panel could not take the focus.
    dlg.tbsOptions->setCurrentIndex(2);
    ASSERT_NO_FATAL_FAILURE(highlightByKeys(dlg.lstStartUpChoices, "Group A Forms"));
    QTest::keyClick(dlg.lstStartUpChoices, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(setting("Preferences", "frmFarBarMain8PF"), "frmGroupA");
}

// On a full disk the new folder cannot be stored: the dialog says so and
// the settings keep the folder they had.
TEST_F(PreferencesTest, ANewUserFolderOnAFullDiskIsReportedAndTheOldOneKept) {
    QTemporaryDir home;
    const QString folder = home.filePath("My Closings");
    const QString small = home.filePath("settings");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(small));
    // A tiny file system of its own, so that filling it harms nothing else. Where it cannot be
    // mounted the test is skipped with the reason.
    const test::TmpfsMount disk(small, "64k");
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    // Moves the settings store onto the small disk and back again. It is declared after the mount
    // and so destroyed before it, which takes the store off the disk before the disk goes.
    struct StoreOnDisk {
        explicit StoreOnDisk(const QString& root) : old(PerUserSettings::instance().root()) {
            PerUserSettings::instance().setRoot(root);
        }
        ~StoreOnDisk() { PerUserSettings::instance().setRoot(old); }
        QString old;
    } onDisk(small + "/store");
    // Has to be stored while there is still room; it is the value the failed save must leave
    // intact.
    SaveSetting(title, "Preferences", "UserFilesDirectory", "/old/");
    runFacts().FilesDir = "/old/";
    {
        QFile filler(small + "/filler");
        // Unbuffered, so each write goes to the disk and reports the failure that ends the loop. A
        // buffer could accept bytes the disk has no room for.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(4096, 'f')) > 0) {
        }
    }

    frmOptions2 dlg;
    dlg.Dir1_Change(folder);
    // Drops anything recorded so far, so that the single box counted below belongs to the failed
    // save.
    test::scriptedUi().clear();
    dlg.cmdOK_Click();
    EXPECT_EQ(setting("Preferences", "UserFilesDirectory"), "/old/");
    EXPECT_EQ(runFacts().FilesDir, "/old/");
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Error");
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(
        "The program was unable to save your changes to the default user folder"));
}

TEST_F(PreferencesTest, RestoreReplacesOnlyTheFile) {
    // The factory copy lives in the program folder; the user's own copy, which gets overwritten,
    // is at the settings path.
    writeFile(prog.filePath("untitled.sys"), "factory");
    const QString target = modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower());
    ASSERT_FALSE(target.isEmpty());
    writeFile(target, "edited");
    // A marker in the hub's loaded data: restoring replaces the file on disk and must leave the
    // data in memory as it is.
    MyFormSubs().DataCol()->Add(QString("kept"), "restore-probe");
    const int entries = MyFormSubs().DataCol()->Count();

    frmOptions2 dlg;
    dlg.cmdRestoreFactory_Click();
    EXPECT_EQ(readFile(target), "factory");
    EXPECT_EQ(MyFormSubs().DataCol()->Count(), entries);
    EXPECT_TRUE(MyFormSubs().DataCol()->Contains("restore-probe"));
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "The Untitled file has been restored to the factory default.");
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Factory Default File");
    // The collection outlives the test, and the fixture does not empty it.
    MyFormSubs().DataCol()->Remove("restore-probe");
}

// Both spellings of the Untitled name, normal and lower case, enable the button; another file name
// does not. The state is set when the dialog is built, so the open file comes first.
TEST_F(PreferencesTest, SaveUntitledOnlyForTheUntitledFile) {
    struct Case {
        QString open;
        bool enabled;
    } cases[] = {{QuillonMod::UntitledFileName(), true},
                 {QuillonMod::UntitledFileNameLower(), true},
                 {"closing.dat", false}};
    for (const Case& c : cases) {
        MyFormSubs().setOpenFile(c.open);
        frmOptions2 dlg;
        EXPECT_EQ(dlg.cmdSaveUntitled->isEnabled(), c.enabled) << c.open.toStdString();
    }
}

TEST_F(PreferencesTest, LogoListOnlyWithTheUserLogo) {
    SaveSetting(title, "Preferences", "EnlargeLogoPF", "-20");
    {
        frmOptions2 dlg;
        // Without the logo file the list is hidden but still filled with its 20 entries.
        EXPECT_TRUE(dlg.cmbEnlargeLogo->isHidden());
        EXPECT_EQ(dlg.cmbEnlargeLogo->count(), 20);
    }
    // Two bytes are enough: the file's presence brings up the list, not a valid picture.
    writeFile(prog.filePath("USRBLOGO.BMP"), "BM");
    frmOptions2 dlg;
    EXPECT_FALSE(dlg.cmbEnlargeLogo->isHidden());
    EXPECT_EQ(dlg.cmbEnlargeLogo->currentText(), "-20");
    // Selecting the stored entry while loading must not write another value over it.
    EXPECT_EQ(setting("Preferences", "EnlargeLogoPF"), "-20");
    dlg.cmbEnlargeLogo->setCurrentIndex(3);
    EXPECT_EQ(setting("Preferences", "EnlargeLogoPF"), "30");
}

TEST_F(PreferencesTest, TypingErrorActionReachesTheChecker) {
    SaveSetting(title, "Options", "TypingErrorAction2", "0");
    frmOptions2 dlg;
    EXPECT_TRUE(dlg.optTypeAsYouGo[0]->isChecked());
    EXPECT_EQ(setting("Options", "TypingErrorAction2"), "0") << "loading writes nothing";
    // From here on the dialog counts as activated, and changes are stored as they are made.
    dlg.setFormActivated(true);
    dlg.optTypeAsYouGo[1]->setChecked(true);
    // The stored number is not the option's index: the second option stands for 3. The running
    // checker gets the same number at once.
    EXPECT_EQ(setting("Options", "TypingErrorAction2"), "3");
    EXPECT_EQ(VSSpell::background().TypingErrorAction(), 3);

    dlg.optXOStyle[1]->setChecked(true);
    EXPECT_EQ(setting("Options", "XOStyle"), "1");
    EXPECT_EQ(MyFormSubs().XOStyle(), 1);
    // Style 1 leaves the pen width visible but not editable.
    EXPECT_TRUE(dlg.txtXOPenWidth->isReadOnly());
}

}  // namespace

// The QuickBooks page's whole numbers, typed or pasted as a user would:
// what would take the port or the minutes past their range, or is no
// whole number, is refused with a word on the page, the box keeps what it
// held and the setting keeps what the box shows.
TEST_F(PreferencesTest, TheQuickBooksPortAndMinutesRefuseWhatIsPastTheirRangeWithAWord) {
    SettlementEdition = true;
    frmOptions2 dlg;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.setFormActivated(true);
    dlg.tbsOptions->setCurrentIndex(dlg.quickBooksTab);
    auto& page = *qobject_cast<QuickBooksPage*>(dlg.picQuickBooks);
    page.optWebConnector->setChecked(true);
    auto* note = page.findChild<QLabel*>(QStringLiteral("lblEntryNote"));
    ASSERT_NE(note, nullptr);
    // The check runs on every change, so typing and pasting differ. Typed, "65536" is accepted up
    // to "6553" and only the last digit is refused; pasted, "99999" is refused whole and the box
    // stays empty. In the same way "100001" stops at "10000", since one more digit would pass
    // 100000. A lone "0" is refused because the port starts at 1.
    struct Case {
        QLineEdit* box;
        const char* key;     // the setting
        const char* typed;
        bool pasted;
        const char* shown;
        const char* word;
    } cases[] = {
        {page.txtPort, "WebConnectorPort", "65536", false, "6553", "Your number cannot be greater than 65535"},
        {page.txtPort, "WebConnectorPort", "99999", true, "", "Your number cannot be greater than 65535"},
        {page.txtPort, "WebConnectorPort", "88o", false, "88",
         "The character \"o\" was not entered: this box takes a whole number, the digits 0 to 9."},
        {page.txtPort, "WebConnectorPort", "-1", true, "", "The character \"-\" was not entered: this box takes a whole number, the digits 0 to 9."},
        {page.txtPort, "WebConnectorPort", "0", false, "", "Your number cannot be less than 1"},
        {page.txtPort, "WebConnectorPort", "65535", false, "65535", ""},
        {page.txtRunEveryMinutes, "WebConnectorRunEveryMinutes", "100001", false, "10000",
         "Your number cannot be greater than 100000"},
        {page.txtRunEveryMinutes, "WebConnectorRunEveryMinutes", "15", true, "15", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.pasted ? " pasted" : " typed"));
        c.box->setFocus();
        c.box->selectAll();
        QTest::keyClick(c.box, Qt::Key_Delete);
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.typed));
            // Pasted with the keys a user would press, so the text goes through the box's own
            // paste handling and not through setText.
            QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(c.box->text(), QLatin1String(c.shown));
        // An accepted entry has an empty word, so this also shows that the note left by the case
        // before has been cleared.
        EXPECT_EQ(note->text(), QLatin1String(c.word));
        // The word can be read where it is.
        if (*c.word) {
            EXPECT_TRUE(note->isVisible());
            // The note wraps, so it must be at least as tall as its text needs at the present
            // width, or lines would be cut off.
            EXPECT_GE(note->height(), note->heightForWidth(note->width()));
        }
        // Leaving the box stores the number. Cases that end with an empty box are not taken this
        // far.
        if (*c.shown) {
            QTest::keyClick(c.box, Qt::Key_Tab);
            EXPECT_EQ(setting("QuickBooks", c.key), QLatin1String(c.shown));
        }
    }
}

// The QuickBooks page of the settlement edition: where postings go, the
// Web Connector's service, the password kept only as its hash, and the
// .qwc file written once everything is set.
TEST_F(PreferencesTest, QuickBooksPageSetsTheLinkAndWritesTheQwcFile) {
    SettlementEdition = true;
    frmOptions2 dlg;
    ASSERT_NE(dlg.picQuickBooks, nullptr);
    EXPECT_EQ(dlg.tbsOptions->tabText(dlg.quickBooksTab), "QuickBooks");
    auto& page = *qobject_cast<QuickBooksPage*>(dlg.picQuickBooks);
    // With no link stored, the local company file is the one chosen.
    EXPECT_TRUE(page.optLocalFile->isChecked());
    EXPECT_EQ(page.optWebConnector->text(), "QuickBooks (Web Connector)");
    EXPECT_EQ(page.optLocalFile->text(), "Company file on this computer");

    page.optWebConnector->setChecked(true);
    EXPECT_EQ(setting("QuickBooks", "Link"), "WebConnector");
    page.txtAddress->setText("closing.example.com");
    page.txtPort->setText("9443");
    page.txtUserName->setText("agent");
    page.txtRunEveryMinutes->setText("30");
    // setText only fills the boxes; this call is the page's handler for an edited field and takes
    // over all four.
    page.webConnectorField_Change();
    EXPECT_TRUE(page.lblServiceUrl->text().contains("No password is set")) << page.lblServiceUrl->text().toStdString();
    // The note follows the password as it is typed, before it is stored.
    QTest::keyClicks(page.txtPassword, "s3cret & <more>");
    EXPECT_FALSE(page.lblServiceUrl->text().contains("No password is set")) << page.lblServiceUrl->text().toStdString();
    EXPECT_TRUE(page.lblServiceUrl->text().contains("HTTPS")) << page.lblServiceUrl->text().toStdString();
    // Ends the password entry: the hash is stored and the box is emptied, so the text does not
    // stay on the page.
    page.txtPassword_Change();
    EXPECT_EQ(page.txtPassword->text(), QString());
    const QString hash = setting("QuickBooks", "WebConnectorPasswordHash");
    // The hash is checked through verify and not against a fixed text. The sample has blanks, an
    // ampersand and angle brackets to show that they survive.
    EXPECT_TRUE(qb::PasswordHash::verify("s3cret & <more>", hash));
    // The password is written nowhere in the clear.
    EXPECT_FALSE(readFile(PerUserSettings::instance().iniFile(title)).contains("s3cret"));
    EXPECT_EQ(setting("QuickBooks", "WebConnectorPort"), "9443");
    // A name as the address: the page says the service listens on every
    // address of this computer.
    EXPECT_TRUE(page.lblServiceUrl->text().contains("listens on every network address")) << page.lblServiceUrl->text().toStdString();

    // Not yet: an address other than this computer's loopback needs HTTPS.
    const QString qwc = prog.filePath("brindle.qwc");
    test::scriptedUi().clear();
    // No answer for a save dialog is queued, because the refusal is expected before a file name is
    // asked for.
    page.cmdWriteQwc->click();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.contains("HTTPS"));
    EXPECT_FALSE(QFile::exists(qwc));

    page.txtAddress->setText("localhost");
    page.webConnectorField_Change();
    EXPECT_FALSE(page.lblServiceUrl->text().contains("listens on every network address"));
    test::scriptedUi().clear();
    // The answer must be queued before the click, since the handler asks for the file name while
    // it runs.
    test::scriptedUi().queueSaveFile({true, qwc, 1});
    page.cmdWriteQwc->click();
    const std::optional<qb::XmlElement> file = qb::parseXml(QString::fromUtf8(readFile(qwc)));
    ASSERT_TRUE(file);
    // Put together from the address and port boxes; plain http is accepted here because localhost
    // does not leave this computer.
    EXPECT_EQ(file->textAt({u"AppURL"}), "http://localhost:9443/qbwc");
    EXPECT_EQ(file->textAt({u"UserName"}), "agent");
    EXPECT_EQ(file->textAt({u"QBType"}), "QBFS");
    EXPECT_EQ(file->textAt({u"Scheduler", u"RunEveryNMinutes"}), "30");
    const QString owner = file->textAt({u"OwnerID"});
    // The owner id is kept in the settings, and this is what lets the second write below produce
    // the same one.
    EXPECT_EQ(owner, setting("QuickBooks", "WebConnectorOwnerID"));
    // Written again: the same ids.
    test::scriptedUi().queueSaveFile({true, qwc, 1});
    page.cmdWriteQwc->click();
    EXPECT_EQ(qb::parseXml(QString::fromUtf8(readFile(qwc)))->textAt({u"OwnerID"}), owner);

    page.optLocalFile->setChecked(true);
    EXPECT_EQ(setting("QuickBooks", "Link"), "LocalFile");
    page.txtCompanyFile->setText(prog.filePath("company.cbq"));
    page.txtCompanyFile_Change();
    // The company file's path is stored under "Preferences", not with the other link settings
    // under "QuickBooks".
    EXPECT_EQ(setting("Preferences", "QuickBooksCompanyFile"), prog.filePath("company.cbq"));
}

// SetUp has already turned the settlement edition off. The page is then not built at all, so
// picQuickBooks is null and code that uses it must check first.
TEST_F(PreferencesTest, ContractsEditionHasNoQuickBooksPage) {
    frmOptions2 dlg;
    EXPECT_EQ(dlg.picQuickBooks, nullptr);
    for (int i = 0; i < dlg.tbsOptions->count(); ++i) EXPECT_NE(dlg.tbsOptions->tabText(i), "QuickBooks");
}
