// The print-selection dialog: its rows from the form-set menus, the checks
// and buttons, the double-click, the group list and its commands, the
// groups written after a print job and at a save, and what a store that
// could not be read must never lose.
#include "GroupsTestSupport.h"
#include "host/groups/FormGroups.h"
#include "host/groups/frmSelectPrintPF.h"

#include "host/commands/CommandWindows.h"
#include "host/data/Inventory.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/menus/clsMenuItem.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "support/TestEnv.h"
#include "support/WriteFault.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <functional>

namespace brindle::test {
namespace {

using Check = FlexGridModel::CheckBox;

// One row as the user sees it: a category "[text]" with "+" folded or "-"
// open, bold when marked; a form its title, its box ("[ ]", "[x]") and its
// colour when it has one.
QString selectPrintRow(const FlexGridModel& g, int row) {
    // A category is told from a form by the subtotal flag alone. Its text is trimmed, and its fold
    // state comes from the model, so a fold shows here even while the view paints nothing.
    if (g.isSubtotal(row))
        return '[' + g.text(row, 2).trimmed() + ']' + (g.isCollapsed(row) ? "+" : "-") +
               (g.bold(row, 2) ? " bold" : "");
    QString out = g.text(row, 2);
    // A form without a box adds nothing, so "no box" and "unchecked" stay different in the
    // expected lists. The order is fixed as title, box, colour: a checked older form reads
    // "Far/Bar Res. Agr. [x] green".
    const Check c = g.checkBox(row, 3);
    if (c != Check::None) out += c == Check::Checked ? " [x]" : " [ ]";
    const auto fore = g.foreColor(row, 2);
    if (fore == QColor(0, 0xC0, 0)) out += " green";
    if (fore == QColor(0, 0, 0xFF)) out += " blue";
    return out;
}

// Starts at row 1, because row 0 holds the column heading. Entry n of the result is therefore grid
// row n + 1, which matters where a test takes a slice of it.
QStringList selectPrintRows(const FlexGridModel& g) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r) out << selectPrintRow(g, r);
    return out;
}

// Types the characters one key each, as a keyboard or an input method
// delivers them (also those no key of the test keyboard has).
void selectPrintType(QWidget* box, const QString& text) {
    // One press and one release go out per character, so the box judges each character by itself:
    // a refused one drops out and its neighbours stay. sendEvent delivers at once and straight to
    // the box, and the event's text carries the character because the key code is unknown.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}


// A data-entry form as the save reads it: nothing of it changed.
class SavedForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged MEMBER changed)
public:
    // Read from outside through the Formchanged property, which MEMBER ties to this field, so the
    // form answers false without any getter.
    bool changed = false;
};

// Each test gets its own program folder, hub, active form and six menu items. Row numbers such as
// 2, 5 and 8 are written straight into the tests, so a change to the menu calls in SetUp shifts
// nearly everything below.
class SelectPrintTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(program.isValid());
        hub.setProgDir(program.path());
        // A store holding just a line break reads as having no groups and raises no message box.
        // Tests that expect an empty list of boxes depend on this.
        groupstest::writeStore("\r\n");
        // The object name is what the dialog matches against the menu's form names, here rows 2
        // and 9. The Tag supplies the readable name in "The current form is: Sample PF".
        active.setObjectName(QStringLiteral("frmSamplePF"));
        active.setProperty("Tag", QStringLiteral("Sample PF"));
        hub.setPubActiveForm(&active);
        // Rows 1..9 of the grid: a category row over each run of one menu.
        menu("Far/Bar Sample Forms", "Sample Picture-Fill Form", "frmSamplePF");       // 1 [..] 2
        menu("Far/Bar Sample Forms", "FAR/BAR Residential Agreement", "frmFarBarOld");  // 3
        menu("FAR Residential Forms", "exclusive ACCOUNT statement", "frmResNotePF");   // 4 [..] 5
        menu("FAR Residential Forms", "Buyer's guide", "guide.PDF");                    // 6
        // The caption is the same as that of the first run, but the two runs are not neighbours,
        // so row 7 becomes a second category with that name instead of adding to the first.
        menu("Far/Bar Sample Forms", "Sample note", "frmSampleNotePF");                 // 7 [..] 8
        // Lists the form of row 2 a second time. Loading a group checks both rows, the active form
        // checks just row 2 at opening, and a saved group still holds the form once.
        menu("Far/Bar Sample Forms", "Sample Picture-Fill Form", "frmSamplePF");       // 9
    }
    void TearDown() override {
        // The shower is a callback that refers to locals of a run, so none may stay set after the
        // test. Deferred deletions are then carried out while the fixture's hub still exists.
        commandwindows::setModalShower({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Appends one item to the hub's menu list. The order of calls is the order of the grid rows,
    // and a caption differing from the one before starts a new category row.
    void menu(const char* set, const char* title, const char* form) {
        auto item = std::make_shared<clsMenuItem>();
        item->FormSetCaption = QString::fromUtf8(set);
        item->FormTitle = QString::fromUtf8(title);
        item->formname = QString::fromUtf8(form);
        hub.MenuItemsNonMDI()->Add(item);
    }
    // Groups as the store holds them, "form/group" each.
    void storeGroups(bool fileGroup, const QStringList& pairs) {
        // False stands for the groups common to all files, true for those kept in the open file.
        // The collection is new and nothing is restored into it, so it holds just the given pairs
        // when saved.
        clsFormsGroups groups(hub);
        // The name is everything after the first slash, because preset names contain one too:
        // "frmSamplePF/Last Print/Preview Job" gives the form frmSamplePF and the group "Last
        // Print/Preview Job".
        for (const QString& p : pairs) groups.Add(p.section('/', 0, 0), p.section('/', 1));
        ASSERT_TRUE(groups.Save(fileGroup));
    }
    // Reads through a new collection, so a test sees what was really stored and not what an open
    // dialog holds in memory.
    QStringList storedGroups(bool fileGroup) {
        clsFormsGroups groups(hub);
        groups.Restore(fileGroup);
        return groupstest::groupPairs(groups);
    }
    // The dialog as a library opens it: MyFunction shows it, `inside` is
    // what the user does while it is up.
    QString run(bool history, const std::function<void(frmSelectPrintPF&)>& inside, QString* form = nullptr) {
        // The dialog is still asked for its state after MyFunction has returned. That works
        // because its deletion is deferred, so the posted events may not be flushed before those
        // checks.
        QPointer<frmSelectPrintPF> dialog = new frmSelectPrintPF(hub);
        dialog->setTransactionHistory(history);
        // Takes the place of the modal wait: the callback receives the window, plays the user, and
        // the modal show ends when it returns. It holds `inside` by reference, hence the reset
        // right after MyFunction.
        commandwindows::setModalShower([&](QObject* window) { inside(*qobject_cast<frmSelectPrintPF*>(window)); });
        QString parameter;
        const QString command = dialog->MyFunction(parameter);
        commandwindows::setModalShower({});
        // The history flag must be off again after each run, also after one started with true, or
        // the next opening would come up in the wrong mode.
        EXPECT_FALSE(dialog->TransactionHistory());
        EXPECT_TRUE(vbctl::isUnloaded(dialog));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (form) *form = parameter;
        return command;
    }
    // Gives null for a name no button has. The callers use the result at once, so a renamed button
    // stops the test there.
    static QPushButton* button(frmSelectPrintPF& d, const char* name) {
        return d.findChild<QPushButton*>(QLatin1String(name));
    }
    static void check(frmSelectPrintPF& d, int row, bool on) {
        // Setting the box from code does not pass through the view's editing, so the signal that
        // follows an edit is sent by hand. It comes second, so that a slot reading the grid finds
        // the new state.
        d.grid()->setCheckBox(row, 3, row, 3, on ? Check::Checked : Check::Unchecked);
        emit d.gridView()->afterEdit(row, 3);
    }

    // Declared before the hub and so destroyed after it: the folder the hub was given outlives the
    // hub.
    QTemporaryDir program;
    FormSubs hub;
    QWidget active;
};

TEST(SelectPrintTitles, ShortenedProperCasedAndFarBarSpelledOut) {
    // Abbreviations are found whatever the letter case: "exclusive ACCOUNT statement" becomes
    // "Exclus. Acct. Stmt.". A tab separates words as a space does and is kept as it is, and an
    // empty title stays empty.
    const struct {
        const char* menu;
        const char* shown;
    } cases[] = {
        {"FAR Residential Forms", "Far Res. Forms"},
        {"exclusive ACCOUNT statement REVISION agreement", "Exclus. Acct. Stmt. Rev. Agr."},
        {"FAR/BAR AS IS contract", "Far/Bar As Is Contract"},
        {"far/bar-FAR/BAR", "Far/Bar-far/bar"},   // one word: only its first letter is big
        {"sale\tcontract", "Sale\tContract"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(groups::printSelectionTitle(QString::fromUtf8(c.menu)), QString::fromUtf8(c.shown)) << c.menu;
}

TEST_F(SelectPrintTest, RowsFollowTheMenusWithTheirColoursAndTheActiveFormChecked) {
    // The cases show that the PDF category needs two things at once: the FAR package shown and no
    // application title. Either one missing leaves the grid at its nine rows from the menus.
    const struct {
        const char* name;
        bool showFar;
        const char* appTitle;
        bool brochures;
    } cases[] = {
        {"FAR package shown, no title", true, "", true},
        {"FAR package hidden", false, "", false},
        {"a local title", true, "Broker Edition", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hub.setShowFar(c.showFar);
        // The title belongs to an object the fixture does not own, so its old value is kept and
        // put back after the run. Otherwise the title of the last case would reach later tests.
        const QString titleBefore = MyLocalInfo()->AppTitle();
        MyLocalInfo()->setAppTitle(QString::fromUtf8(c.appTitle));
        QStringList rows;
        QString caption, current;
        bool olderLabel = false, printChecked = false;
        run(false, [&](frmSelectPrintPF& d) {
            // The dialog is gone once run returns, so what the checks below need is copied out
            // here.
            rows = selectPrintRows(*d.grid());
            caption = d.windowTitle();
            current = d.findChild<QLabel*>("lblCurrentFormTitle")->text();
            // isHidden asks for the label's own setting. isVisible would also depend on the window
            // being on screen, which is not arranged here.
            olderLabel = !d.findChild<QLabel*>("lblOlderForms")->isHidden();
            printChecked = button(d, "cmdPrintSelectedForms")->isEnabled();
            EXPECT_EQ(d.grid()->text(0, 2), "Click + to show forms in category - check forms to print");
            EXPECT_EQ(d.groupList()->item(0)->text(), "Last Print/Preview Job");
        });
        MyLocalInfo()->setAppTitle(titleBefore);
        // Row 1 is open and bold because its run contains the checked form. Row 9 names the same
        // form but stays unchecked, so its category stays folded. Category captions keep the
        // menu's wording, while form titles are shortened: "FAR Residential Forms" is not turned
        // into "Far Res. Forms".
        QStringList expected = {"[Far/Bar Sample Forms]- bold",
                                "Sample Picture-fill Form [x]",
                                "Far/Bar Res. Agr. green",
                                "[FAR Residential Forms]+",
                                "Exclus. Acct. Stmt. [ ]",
                                "Buyer's Guide blue",
                                "[Far/Bar Sample Forms]+",
                                "Sample Note [ ]",
                                "Sample Picture-fill Form [ ]"};
        if (c.brochures)
            expected << "[PDF Forms]-" << "Lead-Based Paint PDF Brochure blue" << "Energy PDF Brochure blue";
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(caption, "Select forms to Print/Preview/Convert to PDF");
        EXPECT_EQ(current, "The current form is: Sample PF");
        EXPECT_TRUE(olderLabel);
        EXPECT_TRUE(printChecked);
    }
    // Without an older form the label is hidden; without a row for the
    // active form nothing is checked and the print button stays off.
    hub.MenuItemsNonMDI()->RemoveAt(2);
    // No menu item carries this name, so the dialog finds no row to check at opening.
    active.setObjectName(QStringLiteral("frmNotListedPF"));
    run(false, [&](frmSelectPrintPF& d) {
        // The item taken out was the second, frmFarBarOld. It gave the one green row, and the
        // label goes with it.
        EXPECT_TRUE(d.findChild<QLabel*>("lblOlderForms")->isHidden());
        EXPECT_FALSE(d.AnyFormChecked());
        EXPECT_FALSE(button(d, "cmdPrintSelectedForms")->isEnabled());
    });
    EXPECT_EQ(groupstest::groupBoxes(), QStringList());
}

TEST_F(SelectPrintTest, ButtonsFollowTheChecksAndTheViewOptionsFoldAndHide) {
    // The list starts with three presets at 0, 1 and 2, so this first stored group is entry 3.
    storeGroups(false, {"frmResNotePF/Closing"});
    run(false, [&](frmSelectPrintPF& d) {
        QLineEdit* name = d.newGroupNameBox();
        QPushButton* printChecked = button(d, "cmdPrintSelectedForms");
        QPushButton* saveGroup = button(d, "cmdSaveGroup");
        // At opening the active form's row is checked, which turns the name box on. Save Group is
        // off, since no user group is selected yet.
        EXPECT_TRUE(name->isEnabled());
        EXPECT_FALSE(saveGroup->isEnabled());
        // A system group loaded: Save Group waits for the user's first change.
        d.selectGroupEntry(3);
        // The group's form sits in row 5, so loading checks that row and also opens and marks its
        // category, row 4.
        EXPECT_EQ(selectPrintRow(*d.grid(), 5), "Exclus. Acct. Stmt. [x]");
        EXPECT_EQ(selectPrintRow(*d.grid(), 4), "[FAR Residential Forms]- bold");
        EXPECT_FALSE(saveGroup->isEnabled());
        // Deleting needs no change first, so this button is on as soon as a user group is
        // selected, unlike Save Group.
        EXPECT_TRUE(button(d, "cmdDeleteGroup")->isEnabled());
        // The user's Space on a cell: only a form row's box changes.
        d.show();
        // Row 8 lies under category 7, which is folded after the load. It is opened so that the
        // key can reach the row.
        d.grid()->setCollapsed(7, false);
        // The order matters: row 8 is tried in the title column first and must still be unchecked,
        // then in the check column, where Space ticks it. Rows 7 and 3 have no box, and Space must
        // not give them one.
        const struct {
            int row, col;
            Check after;
        } keys[] = {{7, 3, Check::None}, {8, 2, Check::Unchecked}, {3, 3, Check::None}, {8, 3, Check::Checked}};
        for (const auto& k : keys) {
            // Model indexes do not count the heading row, so grid row 8 is index row 7. The column
            // needs no such shift.
            d.gridView()->setCurrentIndex(d.grid()->index(k.row - 1, k.col));
            QTest::keyClick(d.gridView()->viewport(), Qt::Key_Space);
            // Space must tick the box and not open a cell editor, which would take the keys that
            // follow.
            EXPECT_FALSE(d.gridView()->isEditing()) << k.row << ',' << k.col;
            EXPECT_EQ(d.grid()->checkBox(k.row, 3), k.after) << k.row << ',' << k.col;
        }
        EXPECT_TRUE(saveGroup->isEnabled());
        // "Show Only Checked Forms": categories with checks open, the rest
        // folded, and only checked rows shown.
        QList<QRadioButton*> options = d.findChildren<QRadioButton*>("optShow");
        // Both radio buttons share one object name and are told apart by position: 0 shows every
        // form, 1 just the checked ones. The size is asserted before either is used.
        ASSERT_EQ(options.size(), 2);
        options[1]->setChecked(true);
        QStringList shown;
        // Two questions are needed. hiddenRow says nothing about folding: further down, row 2 is
        // not hidden by it although category 1 is folded.
        for (int r = 1; r < d.grid()->rows(); ++r)
            if (!d.grid()->hiddenRow(r) && !d.grid()->isRowHidden(r)) shown << selectPrintRow(*d.grid(), r);
        // Rows 5 and 8 remain, without their category rows. Row 2, checked at opening, is missing
        // because loading the group replaced the checks.
        EXPECT_EQ(shown, (QStringList{"Exclus. Acct. Stmt. [x]", "Sample Note [x]"}));
        EXPECT_TRUE(d.grid()->isCollapsed(1));
        // The user unfolding a category there goes back to every form, which
        // folds the categories without a check again.
        emit d.gridView()->afterCollapse(1, false);
        // The signal alone does this. The dialog moves the choice back to the first option itself,
        // and category 7 stays open because row 8 under it is checked.
        EXPECT_TRUE(options[0]->isChecked());
        EXPECT_FALSE(d.grid()->hiddenRow(2));
        EXPECT_TRUE(d.grid()->isCollapsed(1));
        EXPECT_FALSE(d.grid()->isCollapsed(7));
        // A group loaded while only checked forms show: the grid is filled
        // anew and shows that group's checks only.
        options[1]->setChecked(true);
        d.selectGroupEntry(3);
        shown.clear();
        for (int r = 1; r < d.grid()->rows(); ++r)
            if (!d.grid()->hiddenRow(r) && !d.grid()->isRowHidden(r)) shown << selectPrintRow(*d.grid(), r);
        // Row 8 was ticked but never saved into the group, so loading the group again drops that
        // tick and leaves row 5.
        EXPECT_EQ(shown, QStringList{"Exclus. Acct. Stmt. [x]"});
        options[0]->setChecked(true);
        // "None": nothing checked, the print button and the name box off.
        name->setText(QStringLiteral("typed"));
        // Text already typed into the name box is cleared too, and with it goes the reason for
        // Create New Group to be enabled.
        d.selectGroupEntry(2);
        EXPECT_FALSE(d.AnyFormChecked());
        EXPECT_FALSE(printChecked->isEnabled());
        EXPECT_FALSE(name->isEnabled());
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_FALSE(button(d, "cmdSaveAs")->isEnabled());
    });
    // History mode: "Close" stays enabled once enabled.
    run(true, [&](frmSelectPrintPF& d) {
        EXPECT_EQ(d.windowTitle(), "Transaction History - Select Forms for Current File");
        EXPECT_EQ(d.groupList()->item(0)->text(), "All Forms Used in Current File");
        QPushButton* close = button(d, "cmdPrintSelectedForms");
        EXPECT_EQ(close->text(), "Close");
        EXPECT_EQ(button(d, "cmdPrintCurrentForm")->text(), "Set Transaction");
        // Ticking and unticking row 5 leaves nothing checked. The name box follows that and is
        // off, while Close must stay on, or the user could no longer leave by it.
        check(d, 5, true);
        check(d, 5, false);
        EXPECT_TRUE(close->isEnabled());
        EXPECT_FALSE(d.newGroupNameBox()->isEnabled());
    });
}

// A keyboard user goes through the window by Tab in the order of the
// screen, the forms grid included (arrows move in it, Space ticks), and
// makes a group by keys alone: Tab to the name box, the name, Tab to
// Create New Group, Space. Shift+Tab goes the same way back.
TEST_F(SelectPrintTest, TabGoesThroughTheWindowInScreenOrderAndAGroupIsMadeByKeys) {
    // Moves focus from `from` and notes the name of each stop until focus is back at `from`, which
    // is not listed itself. It also ends when focus is lost or leaves the window.
    const auto walk = [](frmSelectPrintPF& d, QWidget* from, Qt::Key key) {
        QStringList stops;
        from->setFocus(Qt::TabFocusReason);
        // The limit ends the walk if the focus chain never returns to its start. The extra stops
        // then make the comparison fail instead of hanging the test.
        for (int i = 0; i < 40; ++i) {
            QWidget* at = QApplication::focusWidget();
            if (!at || at->window() != &d) break;
            // The key goes to whichever widget has focus at that moment, and Backtab carries Shift
            // as a real keyboard sends it.
            QTest::keyClick(at, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == from) break;
            stops << now->objectName();
        }
        return stops;
    };
    for (const bool history : {false, true}) {
        SCOPED_TRACE(history ? "transaction history" : "print several forms");
        run(history, [&](frmSelectPrintPF& d) {
            d.show();
            // Qt reports a focus widget just for the active window. Without this the walk would
            // find none and return an empty list.
            QApplication::setActiveWindow(&d);
            QWidget* first = d.findChildren<QRadioButton*>(QStringLiteral("optShow")).value(0);
            ASSERT_NE(first, nullptr);
            // Tab skips disabled widgets. A checked row turns on the name box, which the expected
            // order includes.
            check(d, 2, true);
            ASSERT_TRUE(d.newGroupNameBox()->isEnabled());
            // Create New Group is not a stop while the name box is empty, because it is disabled.
            // The second radio button is not a stop either, and in history mode neither is
            // cmdClose.
            QStringList order = {"Fg", "cmdPrintCurrentForm", "cmdPrintSelectedForms", "lstGroups", "ztNewGroupName"};
            if (!history) order << "cmdClose";
            EXPECT_EQ(walk(d, first, Qt::Key_Tab), order);
            EXPECT_EQ(d.grid()->checkBox(2, 3), Check::Checked) << "passing through the group list loads no group";
            // Going backwards from the same start meets the same stops from last to first, so the
            // list is reversed in place and used again.
            std::reverse(order.begin(), order.end());
            EXPECT_EQ(walk(d, first, Qt::Key_Backtab), order);
            if (history) return;
            // The arrows in the list choose a group: the third entry, "None".
            d.groupList()->setFocus(Qt::TabFocusReason);
            // The list starts at entry 0, so two presses of Down reach entry 2. Unlike passing by
            // with Tab, this does load the entry and clears the checks.
            QTest::keyClick(d.groupList(), Qt::Key_Down);
            QTest::keyClick(d.groupList(), Qt::Key_Down);
            EXPECT_EQ(d.groupList()->currentItem()->text(), "None");
            EXPECT_FALSE(d.AnyFormChecked());
            // "None" has just switched the name box off, so a row is checked again to make it
            // reachable by Tab.
            check(d, 2, true);
            // The group made by keys alone.
            first->setFocus(Qt::TabFocusReason);
            // At least five Tabs are needed by the order above. The limit of ten keeps a broken
            // order from looping forever, and the assertion after it reports that case.
            for (int i = 0; i < 10 && QApplication::focusWidget() != d.newGroupNameBox(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), d.newGroupNameBox());
            QTest::keyClicks(d.newGroupNameBox(), QStringLiteral("Closing"));
            QTest::keyClick(d.newGroupNameBox(), Qt::Key_Tab);
            // The typed name has enabled the button, so it is now the next stop, although the
            // earlier walk passed it by.
            ASSERT_EQ(QApplication::focusWidget(), button(d, "cmdSaveAs"));
            QTest::keyClick(button(d, "cmdSaveAs"), Qt::Key_Space);
            EXPECT_FALSE(d.groupList()->findItems(QStringLiteral("Closing"), Qt::MatchExactly).isEmpty());
        });
    }
    // The group comes from the second pass, as the history pass returns earlier. Its one member is
    // the form of row 2.
    EXPECT_TRUE(storedGroups(false).contains(QStringLiteral("frmSamplePF/Closing"))) << storedGroups(false).join(' ').toStdString();
}

TEST_F(SelectPrintTest, DoubleClickOpensABrochureOrHandsTheFormBack) {
    // The menu says "guide.PDF" and the file is "Guide.pdf", so opening works just when the name
    // is matched without regard to letter case. An empty file will do, as the opening is recorded
    // and not carried out.
    QFile pdf(program.filePath(QStringLiteral("Guide.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    const struct {
        const char* name;
        int row, col;
        const char* command;
        const char* form;
        bool opened;
    } cases[] = {
        {"brochure, hidden column", 6, 1, "", "", true},
        {"brochure, title", 6, 2, "", "", true},
        {"form title", 8, 2, "SelectForm", "frmSampleNotePF", false},
        {"form, check column", 8, 3, "", "", false},
        {"category title", 7, 2, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded calls must start empty for each case, or a brochure opened earlier would
        // count for a form row.
        scriptedUi().clear();
        QString form;
        const QString command =
            run(false, [&](frmSelectPrintPF& d) { emit d.gridView()->dblClick(c.row, c.col); }, &form);
        EXPECT_EQ(command, QString::fromUtf8(c.command));
        EXPECT_EQ(form, QString::fromUtf8(c.form));
        // The emptiness test comes first, because last() may not be called on an empty list.
        const bool opened = !scriptedUi().calls().isEmpty() && scriptedUi().calls().last().kind == "openDesktop";
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(groupstest::groupBoxes(), QStringList());
    }
    // A brochure that is not installed is reported, not passed over.
    ASSERT_TRUE(QFile::remove(pdf.fileName()));
    run(false, [&](frmSelectPrintPF& d) { emit d.gridView()->dblClick(6, 2); });
    // The cases before left no box, so this one is the first. The size is asserted before the
    // element is read.
    ASSERT_EQ(groupstest::groupBoxes().size(), 1);
    EXPECT_TRUE(
        groupstest::groupBoxes()[0].startsWith("Error loading PDF file.: Unable to load document in PDF format."));
}

TEST_F(SelectPrintTest, GroupsLoadIntoTheChecksAndTheCommandsKeepTheirNames) {
    // With the FAR package hidden there is no PDF category, so the grid is just the nine rows from
    // the menus.
    hub.setShowFar(false);
    storeGroups(false, {"frmResNotePF/Closing", "frmSamplePF/Closing", "frmSampleNotePF/Listing",
                        "frmFarBarOld/Listing", "frmFarBarOld/closing"});
    // Marks the form of row 8 as edited. This shows later, when the forms used in the file are
    // loaded.
    hub.ChangedForms()->Add(QStringLiteral("frmSampleNotePF"), QStringLiteral("frmSampleNotePF"));
    run(false, [&](frmSelectPrintPF& d) {
        QListWidget* list = d.groupList();
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
        // Stored groups follow the presets in the order of their first appearance. "Closing" and
        // "closing" differ by one letter's case and remain two entries, 3 and 5.
        EXPECT_EQ(entries, (QStringList{"Last Print/Preview Job", "All Forms Used in Current File", "None", "Closing",
                                        "Listing", "closing"}));
        // Every row of a member form, also one without a box; "None" leaves
        // such rows alone.
        d.selectGroupEntry(4);
        // mid(1, 7) gives grid rows 2 to 8. Row 3 normally has no box, yet being a member of
        // Listing gives it a checked one.
        EXPECT_EQ(selectPrintRows(*d.grid()).mid(1, 7),
                  (QStringList{"Sample Picture-fill Form [ ]", "Far/Bar Res. Agr. [x] green", "[FAR Residential Forms]+",
                               "Exclus. Acct. Stmt. [ ]", "Buyer's Guide blue", "[Far/Bar Sample Forms]- bold",
                               "Sample Note [x]"}));
        d.selectGroupEntry(2);
        // The check in row 3 was put there by the group, and "None" does not take it away. Row 8
        // has a box of its own and is cleared.
        EXPECT_EQ(d.grid()->checkBox(3, 3), Check::Checked);
        EXPECT_EQ(d.grid()->checkBox(8, 3), Check::Unchecked);
        // The file's forms used: empty, yet the edited form is checked.
        d.selectGroupEntry(1);
        EXPECT_EQ(d.grid()->checkBox(8, 3), Check::Checked);
        EXPECT_EQ(d.grid()->checkBox(2, 3), Check::Unchecked);

        // Save Group replaces the members of exactly that name.
        d.selectGroupEntry(3);
        // frmSamplePF is listed in rows 2 and 9, and membership goes by form name, so both are
        // checked.
        EXPECT_EQ(d.grid()->checkBox(2, 3), Check::Checked);
        EXPECT_EQ(d.grid()->checkBox(9, 3), Check::Checked);
        check(d, 5, false);
        check(d, 8, true);
        // The first click is answered with Cancel and the second with OK. Both ask, which is why
        // the confirmation appears twice in the list of boxes at the end.
        scriptedUi().queueMsgBox(vbCancel);
        button(d, "cmdSaveGroup")->click();
        scriptedUi().queueMsgBox(vbOK);
        button(d, "cmdSaveGroup")->click();
        // The other groups keep their order and the saved one moves to the end, its members in row
        // order. frmSamplePF is checked in two rows but stored once, frmResNotePF is gone, and
        // "closing" is untouched.
        EXPECT_EQ(storedGroups(false), (QStringList{"frmSampleNotePF/Listing", "frmFarBarOld/Listing",
                                                    "frmFarBarOld/closing", "frmSamplePF/Closing",
                                                    "frmSampleNotePF/Closing"}));
        // A preset cannot be changed or deleted.
        d.selectGroupEntry(1);
        // The handlers are called directly, because click() on a disabled button does nothing. The
        // refusal is thus tested whatever state the buttons are in.
        d.cmdSaveGroupClick();
        d.cmdDeleteGroupClick();

        // Create New Group: a name any entry has in other letters is refused.
        for (const char* taken : {"LISTING", "last print/preview job"}) {
            // The first name collides with a stored group, the second with a preset. Letter case
            // is ignored here, although the store itself can hold names that differ in nothing
            // else.
            d.newGroupNameBox()->setText(QString::fromUtf8(taken));
            d.cmdSaveAsClick();
        }
        d.newGroupNameBox()->setText(QStringLiteral("Walkthrough"));
        EXPECT_TRUE(button(d, "cmdSaveAs")->isEnabled());
        button(d, "cmdSaveAs")->click();
        EXPECT_EQ(list->currentItem()->text(), "Walkthrough");
        EXPECT_TRUE(d.newGroupNameBox()->text().isEmpty());
        // Entry 1 was loaded before, and the edited form in row 8 was checked there, so it becomes
        // a member of the new group. Creating a group asks for no confirmation.
        EXPECT_EQ(d.grid()->checkBox(8, 3), Check::Checked);
        EXPECT_TRUE(storedGroups(false).contains("frmSampleNotePF/Walkthrough"));

        // Delete Group: gone from the list and the file; the first entry loads.
        d.selectGroupEntry(4);
        scriptedUi().queueMsgBox(vbOK);
        button(d, "cmdDeleteGroup")->click();
        // Six entries at opening, seven with Walkthrough, six again without Listing.
        EXPECT_EQ(list->count(), 6);
        EXPECT_EQ(list->currentRow(), 0);
        for (const QString& pair : storedGroups(false)) EXPECT_FALSE(pair.endsWith("/Listing")) << pair.toStdString();
    });
    // Compared as one list, so the order and number of the boxes count too: two confirmations, two
    // preset refusals, two name clashes and one deletion.
    const QStringList boxes = groupstest::groupBoxes();
    EXPECT_EQ(boxes, (QStringList{
                         "Confirm change to group: Each Group may be used by all files created on this system. If you "
                         "modify a group, the modified group will apply to all other files on this system. It is not "
                         "necessary to save changes to a group unless you want the change to apply to all files.",
                         "Confirm change to group: Each Group may be used by all files created on this system. If you "
                         "modify a group, the modified group will apply to all other files on this system. It is not "
                         "necessary to save changes to a group unless you want the change to apply to all files.",
                         "Cannot modify preset group: The selected group is a preset group that cannot be modified. You "
                         "can only modify a group that you have created.",
                         "Cannot delete preset group: The selected group is a preset group that cannot be deleted. You "
                         "can only delete a group that you have created.",
                         "Group Already Exists: The group name you entered already exists",
                         "Group Already Exists: The group name you entered already exists",
                         "Confirm group deletion: Each Group may be used by all files created on this system. If you "
                         "delete a group, it will no longer be available for other files."}));
}

TEST_F(SelectPrintTest, TheNameBoxRefusesWhatAGroupNameCannotHold) {
    run(false, [&](frmSelectPrintPF& d) {
        QLineEdit* box = d.newGroupNameBox();
        d.show();
        box->setFocus();
        // Quotes go and a second space in a row is refused, but a single leading space stays while
        // typing, since trimming waits until the box is left. "a  b" thus gives "a b": the second
        // space arrives after one that was kept.
        const struct {
            const char* typed;
            const char* kept;
        } typedCases[] = {
            {"a'b\"c", "abc"},
            {"a  b", "a b"},
            {" a", " a"},
            {"  a", " a"},
            {"x\u00A5y\u0152z", "xyz"},                  // the store's two markers
            {"caf\u00E9 \u20AC5 \u0101", "caf\u00E9 \u20AC5 "},   // a letter the code page lacks
        };
        for (const auto& c : typedCases) {
            SCOPED_TRACE(c.typed);
            box->clear();
            selectPrintType(box, QString::fromUtf8(c.typed));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
        }
        // Pasted: refused whole when it holds such a character.
        const QString clipboardBefore = QApplication::clipboard()->text();
        // An escape takes exactly four digits, so the second text is one refused letter followed
        // by "bc". Typing would keep "bc", but pasting keeps nothing and leaves the old "ok".
        for (const char* pasted : {"Big\u00A5Deal", "\u0101bc"}) {
            box->setText(QStringLiteral("ok"));
            QApplication::clipboard()->setText(QString::fromUtf8(pasted));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), "ok") << pasted;
        }
        // Surrounding spaces are no reason to refuse a paste. They stay until focus leaves the
        // box.
        QApplication::clipboard()->setText(QStringLiteral(" Closing "));
        box->clear();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), " Closing ");
        // The clipboard is shared beyond this test, so its earlier text is put back.
        QApplication::clipboard()->setText(clipboardBefore);
        // Leaving the box drops the surrounding spaces.
        QFocusEvent out(QEvent::FocusOut);
        // The event is sent directly, so the trimming is tested without needing another widget to
        // take the focus.
        QApplication::sendEvent(box, &out);
        EXPECT_EQ(box->text(), "Closing");
        EXPECT_TRUE(button(d, "cmdSaveAs")->isEnabled());
        // A name of nothing but spaces counts as empty, even before the box is left and trimmed.
        box->setText(QStringLiteral("   "));
        EXPECT_FALSE(button(d, "cmdSaveAs")->isEnabled());
    });
}

TEST_F(SelectPrintTest, PrintCommandsWriteNoGroupWhenTheJobFailsAndGoBackToTheFirstEntry) {
    storeGroups(false, {"frmResNotePF/Closing"});
    for (const char* command : {"cmdPrintSelectedForms", "cmdPrintCurrentForm"}) {
        SCOPED_TRACE(command);
        // Cleared for each command, so that a true value afterwards could come from this pass
        // alone.
        hub.setFileChanged(false);
        run(false, [&](frmSelectPrintPF& d) {
            // Starts away from entry 0, or the return to the first entry could not be seen.
            d.selectGroupEntry(3);
            button(d, command)->click();
            EXPECT_EQ(d.groupList()->currentRow(), 0);
        });
        EXPECT_EQ(storedGroups(true), QStringList());
        EXPECT_FALSE(hub.FileChanged());
    }
}

TEST_F(SelectPrintTest, GroupsAfterAJobGoToTheFileOnly) {
    storeGroups(false, {"frmResNotePF/Closing"});
    storeGroups(true, {"frmFarBarOld/All Forms Used in Current File", "frmSampleNotePF/Last Print/Preview Job",
                       "frmSampleNotePF/Closing"});
    run(false, [&](frmSelectPrintPF& d) {
        d.selectGroupEntry(3);
        // Rows 5 and 8 are now checked: the first through the group, the second by hand.
        check(d, 8, true);
        d.writeGroupsAfterPrint(false);
    });
    // The last job and the file's copy of the selected group are replaced by the checked rows.
    // "All Forms Used in Current File" grows instead: frmFarBarOld stays and the two printed forms
    // are added.
    EXPECT_EQ(storedGroups(true),
              (QStringList{"frmFarBarOld/All Forms Used in Current File", "frmResNotePF/Last Print/Preview Job",
                           "frmSampleNotePF/Last Print/Preview Job", "frmResNotePF/All Forms Used in Current File",
                           "frmSampleNotePF/All Forms Used in Current File", "frmResNotePF/Closing",
                           "frmSampleNotePF/Closing"}));
    // The hand-made tick went into the file's copy of Closing, and the group common to all files
    // keeps its one member.
    EXPECT_EQ(storedGroups(false), QStringList{"frmResNotePF/Closing"});
    // The current form alone: the last job is that form; the system group
    // selected takes the checked rows.
    run(false, [&](frmSelectPrintPF& d) {
        // Loading takes the common group, which has just frmResNotePF, and not the file's copy
        // with two members. The file's Closing therefore shrinks back to one below.
        d.selectGroupEntry(3);
        d.writeGroupsAfterPrint(true);
    });
    const QStringList after = storedGroups(true);
    // Row 5 is checked, but the job is the active form alone, so that form replaces the whole
    // earlier entry of two.
    EXPECT_EQ(after.filter("/Last Print/Preview Job"), QStringList{"frmSamplePF/Last Print/Preview Job"});
    EXPECT_TRUE(after.contains("frmSamplePF/All Forms Used in Current File"));
    EXPECT_EQ(after.filter("/Closing"), QStringList{"frmResNotePF/Closing"});
    EXPECT_TRUE(hub.FileChanged());
}

TEST_F(SelectPrintTest, SaveTransactionRecordsTheFormsUsedAndKeepsUnlistedOnes) {
    active.setObjectName(QStringLiteral("frmFarBarOld"));
    storeGroups(true, {"frmSampleNotePF/All Forms Used in Current File", "frmGoneFormPF/All Forms Used in Current File",
                       "frmSamplePF/All Forms Used in Current File", "frmSamplePF/Last Print/Preview Job"});
    hub.setFileChanged(false);
    // Together with the active form this gives three sources for the record: forms already
    // recorded, the active one and the edited ones.
    hub.ChangedForms()->Add(QStringLiteral("frmResNotePF"), QStringLiteral("frmResNotePF"));
    QPointer<frmSelectPrintPF> dialog = new frmSelectPrintPF(hub);
    dialog->setTransactionHistory(true);
    // Called without showing the dialog. It does its work and unloads itself, and the check that
    // follows runs before any deferred deletion.
    dialog->SaveTransaction();
    EXPECT_TRUE(vbctl::isUnloaded(dialog));
    // The record is rewritten in grid order: rows 2, 3, 5 and 8. frmSamplePF appears once despite
    // row 9, and frmGoneFormPF, which has no row, follows at the end. The last job is left as it
    // was.
    EXPECT_EQ(storedGroups(true),
              (QStringList{"frmSamplePF/Last Print/Preview Job", "frmSamplePF/All Forms Used in Current File",
                           "frmFarBarOld/All Forms Used in Current File", "frmResNotePF/All Forms Used in Current File",
                           "frmSampleNotePF/All Forms Used in Current File",
                           "frmGoneFormPF/All Forms Used in Current File"}));
    // The edited forms are taken off the list once they have been recorded.
    EXPECT_EQ(hub.ChangedForms()->Count(), 0);
    EXPECT_TRUE(hub.FileChanged());
    EXPECT_EQ(groupstest::groupBoxes(), QStringList());
}

TEST_F(SelectPrintTest, AStoreThatCannotBeReadIsNeverWritten) {
    // The system file damaged: the group commands refuse, the file stays.
    groupstest::writeStore("<groups><broken>");
    // The file's own groups remain readable, so the damage is limited to the common store in this
    // part.
    storeGroups(true, {"frmSampleNotePF/All Forms Used in Current File"});
    run(false, [&](frmSelectPrintPF& d) {
        d.newGroupNameBox()->setText(QStringLiteral("Closing"));
        d.cmdSaveAsClick();
        // Just the three presets: nothing was read from the store, and the refused name was not
        // listed.
        EXPECT_EQ(d.groupList()->count(), 3);
    });
    EXPECT_EQ(groupstest::storeBytes(), QByteArray("<groups><broken>"));
    QStringList boxes = groupstest::groupBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith("Error CFX: Error CFX"));
    EXPECT_TRUE(
        boxes[1].startsWith("Form Groups: The form groups common to all files (FormGrp.xml) could not be read"));

    // The file's entry damaged: a save records nothing over it, says so
    // once, and goes on.
    groupstest::writeStore("\r\n");
    // The file's groups are one text value held by the hub under this form and field name. Writing
    // it directly is how unreadable text gets in, and the same entry is read back below.
    hub.ChangeColEntry(QStringLiteral("frmSelectFormPF"), QStringLiteral("SelectFormPF"),
                       QStringLiteral("FileGroupXML"), QString(), QStringLiteral("<not groups"), true);
    // Gives the save something to record, so that leaving the entry alone is put to the test.
    hub.ChangedForms()->Add(QStringLiteral("frmResNotePF"), QStringLiteral("frmResNotePF"));
    scriptedUi().clear();
    QPointer<frmSelectPrintPF> dialog = new frmSelectPrintPF(hub);
    dialog->setTransactionHistory(true);
    dialog->SaveTransaction();
    bool ignored = false;
    // The value must come back character for character. `ignored` is there because the call needs
    // an output argument.
    EXPECT_EQ(hub.MyValueAfterPreProcess(QStringLiteral("FileGroupXML"), QStringLiteral("frmSelectFormPF"), ignored,
                                         true),
              "<not groups");
    boxes = groupstest::groupBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith("Error CFX: Error CFX"));
    EXPECT_EQ(boxes[1], "Form Groups: The form groups saved in this file could not be read, so they were left as "
                        "they are.");

    // No system file at all: no groups and no box, and the first new group
    // writes the file.
    hub.ChangeColEntry(QStringLiteral("frmSelectFormPF"), QStringLiteral("SelectFormPF"),
                       QStringLiteral("FileGroupXML"), QString(), QString(), true);
    // The path is resolved without regard to letter case, so that the file is found under the name
    // it really has on disk.
    ASSERT_TRUE(QFile::remove(files::resolveCaseInsensitive(groupstest::storePath())));
    scriptedUi().clear();
    run(false, [&](frmSelectPrintPF& d) {
        EXPECT_EQ(d.groupList()->count(), 3);
        d.newGroupNameBox()->setText(QStringLiteral("Closing"));
        d.cmdSaveAsClick();
    });
    EXPECT_EQ(groupstest::groupBoxes(), QStringList());
    // The member is the active form, whose row was checked at opening. A missing store is thus a
    // normal start and not an error, unlike a damaged one.
    EXPECT_EQ(storedGroups(false), QStringList{"frmSamplePF/Closing"});
}

TEST_F(SelectPrintTest, AGroupWriteThatFailsChangesNothingTheDialogHolds) {
    storeGroups(false, {"frmResNotePF/Closing", "frmSampleNotePF/Listing"});
    // The exact bytes are kept, because a comparison of groups would miss a file rewritten with
    // the same content.
    const QByteArray before = groupstest::storeBytes();
    run(false, [&](frmSelectPrintPF& d) {
        d.selectGroupEntry(3);   // Closing
        check(d, 8, true);
        {
            // The disk is full while the groups are written.
            const WriteFault full(files::testing::WriteStep::Write, ENOSPC);
            // The fault lasts until the closing brace, so all three commands meet it. Saving and
            // deleting ask first and need an OK queued, creating does not.
            scriptedUi().queueMsgBox(vbOK);
            button(d, "cmdSaveGroup")->click();
            scriptedUi().queueMsgBox(vbOK);
            button(d, "cmdDeleteGroup")->click();
            d.newGroupNameBox()->setText(QStringLiteral("Walkthrough"));
            button(d, "cmdSaveAs")->click();
        }
        // The group is still listed and selected, no new one was listed.
        QStringList entries;
        for (int i = 0; i < d.groupList()->count(); ++i) entries << d.groupList()->item(i)->text();
        EXPECT_EQ(entries, (QStringList{"Last Print/Preview Job", "All Forms Used in Current File", "None", "Closing",
                                        "Listing"}));
        // A failed deletion must neither remove the entry nor move the selection, since the list
        // has to agree with what is on disk.
        EXPECT_EQ(d.groupList()->currentRow(), 3);
        EXPECT_EQ(groupstest::storeBytes(), before);

        // The next write that succeeds stores what the disk held, and its
        // own change only.
        d.selectGroupEntry(4);   // Listing
        // Row 8 is checked by loading Listing, so with row 2 the group should be saved with two
        // members.
        check(d, 2, true);
        scriptedUi().queueMsgBox(vbOK);
        button(d, "cmdSaveGroup")->click();
    });
    // Closing still has one member: the tick in row 8 from the failed save did not come along with
    // this later write. Listing has its two, in row order.
    EXPECT_EQ(storedGroups(false), (QStringList{"frmResNotePF/Closing", "frmSamplePF/Listing",
                                                "frmSampleNotePF/Listing"}));
    QStringList failures;
    for (const QString& box : groupstest::groupBoxes())
        if (box.startsWith("Error: ")) failures << box;
    // One failure for each of the three commands. The confirmations start with other words and are
    // left out by the filter.
    EXPECT_EQ(failures, QStringList(3, "Error: Save Groups XML Error: "));
}

TEST_F(SelectPrintTest, SavingAContractsTransactionWithoutAGroupsFileMakesOneSilently) {
    // A global switch, so its value is kept here and restored at the end for the tests that
    // follow.
    const bool settlement = SettlementEdition;
    SettlementEdition = false;
    // The result is not checked, as there may be no file to remove. The assertion after it settles
    // that none is left.
    QFile::remove(files::resolveCaseInsensitive(groupstest::storePath()));
    ASSERT_FALSE(QFile::exists(groupstest::storePath()));
    const QString file = program.filePath(QStringLiteral("Harbor.qntr"));
    hub.setOpenFile(file);
    SavedForm form;
    form.setObjectName(QStringLiteral("frmSamplePF"));
    hub.setPubActiveForm(&form);
    // The first pass saves with no groups file present, the second with the one the first pass
    // made. Both must be silent.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        // Added anew for each pass, since recording the forms used empties this list.
        hub.ChangedForms()->Add(QStringLiteral("frmResNotePF"), QStringLiteral("frmResNotePF"));
        hub.setFileChanged(true);
        bool saved = false;
        hub.MySaveFromCol(&form, saved);
        EXPECT_TRUE(saved);
        // On a failure the first box's text is printed, which tells what the save complained
        // about.
        EXPECT_EQ(groupstest::groupBoxes(), QStringList()) << scriptedUi().boxes().value(0).prompt.toStdString();
        // The new file holds no groups, as the forms used are recorded in the open file. The
        // second pass must leave it the same.
        EXPECT_EQ(groupstest::storeBytes(), QByteArray("\r\n"));
        EXPECT_TRUE(storedGroups(true).contains("frmResNotePF/All Forms Used in Current File"));
        // Objects waiting for deletion are removed here, so the second save does not run beside
        // leftovers of the first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SettlementEdition = settlement;
    // `form` is a local that dies with this function, so the hub is pointed back at the fixture's
    // form before that.
    hub.setPubActiveForm(&active);
}

}  // namespace
}  // namespace brindle::test

#include "select_print_test.moc"
