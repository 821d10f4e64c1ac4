// The payees window as the user reaches it: PAYEES on a statement form,
// the window answered as the user would, the statement saved and opened
// again.
#include "screens/ProgramTestSupport.h"

#include "controls/ztTextControl.h"
#include "host/hub/Folders.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayeeAddress.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/payees/dlgPayees.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using Which = PayeesWindowModel::Which;

class PayeesInProgram : public StatementUse {
protected:
    void SetUp() override {
        StatementUse::SetUp();
        ASSERT_TRUE(data.isValid());
        modSystemFolders::OverrideSpecialFolder(csidl::CommonAppData, data.path());
    }
    void TearDown() override {
        StatementUse::TearDown();
        modSystemFolders::ClearSpecialFolderOverrides();
    }
    // The payees window the command opened, on screen and active.
    static dlgPayees* onScreen(QObject* window) {
        auto* d = qobject_cast<dlgPayees*>(window);
        if (!d) return nullptr;
        d->show();
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        return d;
    }
    // A new statement whose file list holds four payees.
    void startWithFourPayees() {
        startUntitled();
        ASSERT_NE(onLines100(), nullptr);
        clsPayees& payees = *HudTotals().FilePayees();
        QString key;
        for (const char* name : {"Abstracts Inc", "Bank", "Clerk", "Title Co"})
            payees.Add(QString::fromLatin1(name), QString(), QStringLiteral("F"), key);
        ASSERT_TRUE(payees.SavePayeeListToPubActiveFormControl(QStringLiteral("F")));
    }
    static int rowOf(QListWidget* list, const char* name) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == QLatin1String(name)) return i;
        return -1;
    }
    static QStringList entries(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    QTemporaryDir data;
};

TEST_F(PayeesInProgram, APayeeChosenInTheWindowStaysWithTheSavedStatement) {
    ASSERT_NO_FATAL_FAILURE(startWithFourPayees());

    ZtTextControlBase* box = focusField("ztPayTo1101");
    ASSERT_NE(box, nullptr);
    hub->setFileChanged(false);
    QString caption;
    QStringList listed;
    test::ModalRecorder answer([&](QObject* window) {
        auto* d = qobject_cast<dlgPayees*>(window);
        if (!d) return;
        d->Form_Activate();
        caption = d->windowTitle();
        listed = entries(d->lstFilePayees);
        d->lstPayees_Click(Which::File, rowOf(d->lstFilePayees, "Title Co"));
        EXPECT_TRUE(d->OKButton->isEnabled());
        d->OKButton->click();
    });
    MenuEntry* payeesEntry = active()->menus()->find(QStringLiteral("mnuPayees"));
    ASSERT_NE(payeesEntry, nullptr);
    trigger(payeesEntry);
    EXPECT_EQ(answer.shown, QStringList{"dlgPayees"});
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Payee for Line 1101"))) << caption.toStdString();
    EXPECT_EQ(listed, (QStringList{"Abstracts Inc", "Bank", "Clerk", "Title Co"}));
    EXPECT_EQ(box->Text(), "Title Co");
    EXPECT_EQ(FieldRecord(QStringLiteral("ztPayTo1101"))->PayeeID, "F3");
    EXPECT_TRUE(hub->FileChanged());

    const QString path = data.path() + QStringLiteral("/payees.hud");
    saveNewAndReopen(path);
    ASSERT_NE(Module1().HudTotals, nullptr);
    EXPECT_EQ(HudTotals().FilePayees()->PayeeName(QStringLiteral("ztPayTo1101")), "Title Co");
    EXPECT_EQ(FieldValue(QStringLiteral("ztPayTo1101")), "Title Co");
    EXPECT_EQ(HudTotals().FilePayees()->Count(), 4);
}

// A payee highlighted by the arrow keys is the one shown and the one Enter
// puts on the line, as when it is clicked: not the one clicked before.
TEST_F(PayeesInProgram, APayeeHighlightedByKeysIsTheOneChosen) {
    ASSERT_NO_FATAL_FAILURE(startWithFourPayees());
    ZtTextControlBase* box = focusField("ztPayTo1101");
    ASSERT_NE(box, nullptr);
    QString shownAfterKeys;
    test::ModalRecorder answer([&](QObject* window) {
        dlgPayees* d = onScreen(window);
        if (!d) return;
        QListWidget* list = d->lstFilePayees;
        const QRect first = list->visualItemRect(list->item(rowOf(list, "Abstracts Inc")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(list->currentItem()->text(), "Title Co");
        shownAfterKeys = vbctl::valueText(d->ztPayeeName);
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        if (d->isVisible()) d->CancelButton->click();
    });
    trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
    EXPECT_EQ(shownAfterKeys, "Title Co");
    EXPECT_EQ(box->Text(), "Title Co");
    EXPECT_EQ(FieldRecord(QStringLiteral("ztPayTo1101"))->PayeeID, "F3");
}

// PAYEES from a party's address box on the General page opens the lists
// alone: the box belongs to no statement line, so nothing is asked of a
// line (no box, no line heading) and nothing can be chosen for it.
TEST_F(PayeesInProgram, APartyAddressBoxOpensTheListsWithoutALine) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    clsPayees& payees = *HudTotals().FilePayees();
    QString key;
    payees.Add(QStringLiteral("Title Co"), QString(), QStringLiteral("F"), key);
    ASSERT_TRUE(payees.SavePayeeListToPubActiveFormControl(QStringLiteral("F")));
    for (const char* name : {"Borrower Address1", "Borrower Address2", "Borrower Address3", "Seller Address1",
                             "Seller Address2", "Seller Address3", "Lender Address1", "Lender Address2",
                             "Lender Address3"}) {
        SCOPED_TRACE(name);
        ZtTextControlBase* box = focusField(name);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), box->txtTextBox());
        test::scriptedUi().clear();
        bool answered = false;
        test::ModalRecorder answer([&](QObject* window) {
            auto* d = qobject_cast<dlgPayees*>(window);
            if (!d) return;
            answered = true;
            d->Form_Activate();
            EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
            EXPECT_EQ(d->windowTitle(), "Payees");
            EXPECT_EQ(d->Label1->text(), "Payees");
            EXPECT_TRUE(d->lblCurrentPayee->isHidden());
            d->lstPayees_Click(Which::File, rowOf(d->lstFilePayees, "Title Co"));
            EXPECT_FALSE(d->OKButton->isEnabled());
            EXPECT_FALSE(d->cmdDeselectPayee->isEnabled());
            d->CancelButton->click();
        });
        trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
        EXPECT_TRUE(answered);
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        EXPECT_EQ(FieldRecord(QString::fromLatin1(name))->PayeeID, "");
    }
}

TEST_F(PayeesInProgram, APayeeCopiedToTheMasterListServesTheNextTransaction) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    QString key;
    HudTotals().FilePayees()->Add(QStringLiteral("Keeper Title"), QString(), QStringLiteral("F"), key);
    ASSERT_NE(focusField("ztPayTo1102"), nullptr);
    bool typedMarked = true;
    QStringList master;
    test::ModalRecorder answer([&](QObject* window) {
        auto* d = qobject_cast<dlgPayees*>(window);
        if (!d) return;
        d->Form_Activate();
        master = entries(d->lstMasterPayees);
        if (master.isEmpty()) {
            // Typing in the window marks nothing.
            hub->setFileChanged(false);
            d->cmdAddNew->click();
            QTest::keyClicks(qobject_cast<ZtTextControlBase*>(d->ztPayeeName)->txtTextBox(), QStringLiteral("Typed"));
            typedMarked = hub->FileChanged();
            EXPECT_TRUE(d->cmdSaveAsNew->isEnabled());
            d->cmdCancelEdit->click();
            d->lstPayees_Click(Which::File, rowOf(d->lstFilePayees, "Keeper Title"));
            d->cmdCopyToMaster->click();
        }
        d->CancelButton->click();
    });
    trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
    EXPECT_FALSE(typedMarked);
    EXPECT_TRUE(QFile(modSettings::SettingsFolder() + QStringLiteral("/MasterPayees.sys")).exists());

    // A new transaction reads the master list afresh.
    test::scriptedUi().queueMsgBox(vbNo);
    active()->toolbar()->button(QStringLiteral("New"))->action()->trigger();
    QApplication::processEvents();
    ASSERT_NE(onLines100(), nullptr);
    EXPECT_EQ(HudTotals().FilePayees()->Count(), 0);
    ASSERT_NE(focusField("ztPayTo1102"), nullptr);
    trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
    EXPECT_EQ(master, QStringList{"Keeper Title"});
}

// Edit after a command that emptied the edit group (a copy to the master
// list, or a finished "Save As New Payee") starts from the selected payee,
// so Save writes back what the payee had; an emptied name is refused.
TEST_F(PayeesInProgram, EditStartsFromTheSelectedPayeeAndSaveRefusesABlankName) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    clsPayees& payees = *HudTotals().FilePayees();
    clsPayeeAddress address;
    address.setAddress1(QStringLiteral("1 Court St"));
    address.setCity(QStringLiteral("Tampa"));
    QString key;
    payees.Add(QStringLiteral("Title Co"), PayeeAddressText(address), QStringLiteral("F"), key);
    payees.SaveZtControlPayeesToPubActiveFormControl(key, QStringLiteral("ztPayTo1101"));
    ASSERT_TRUE(payees.SavePayeeListToPubActiveFormControl(QStringLiteral("F")));
    bool written = false;
    SetFieldValue(QStringLiteral("ztPayTo1101"), QStringLiteral("Title Co"), written);
    ASSERT_NE(focusField("ztPayTo1101"), nullptr);

    const auto editBox = [](QWidget* box) { return qobject_cast<ZtTextControlBase*>(box)->txtTextBox(); };
    for (const char* route : {"copy to master", "save as new"}) {
        SCOPED_TRACE(route);
        const bool copy = QLatin1String(route) == QLatin1String("copy to master");
        const char* payee = copy ? "Title Co" : "Clerk";
        QString shownName, shownAddress, refused;
        bool stillEditing = false;
        test::scriptedUi().clear();
        test::ModalRecorder answer([&](QObject* window) {
            auto* d = qobject_cast<dlgPayees*>(window);
            if (!d) return;
            d->Form_Activate();
            if (copy) {
                d->lstPayees_Click(Which::File, rowOf(d->lstFilePayees, payee));
                d->cmdCopyToMaster->click();
            } else {
                d->cmdAddNew->click();
                QTest::keyClicks(editBox(d->ztPayeeName), QString::fromLatin1(payee));
                d->cmdSaveAsNew->click();
            }
            ASSERT_EQ(d->lstFilePayees->currentRow(), rowOf(d->lstFilePayees, payee));
            d->cmdEdit->click();
            shownName = vbctl::valueText(d->ztPayeeName);
            shownAddress = vbctl::valueText(d->ztPayeeAddress[0]);
            d->cmdSaveChanges->click();

            // The name emptied by the user: Save refuses and the edit goes on.
            d->lstPayees_Click(Which::File, rowOf(d->lstFilePayees, payee));
            d->cmdEdit->click();
            QTest::keyClick(editBox(d->ztPayeeName), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editBox(d->ztPayeeName), Qt::Key_Delete);
            test::scriptedUi().clear();
            d->cmdSaveChanges->click();
            for (const UiCall& c : test::scriptedUi().boxes()) refused += c.title + QLatin1Char('|') + c.prompt;
            stillEditing = d->cmdCancelEdit->isEnabled() && !d->cmdAddNew->isEnabled();
            d->CancelButton->click();
        });
        trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
        EXPECT_EQ(shownName, QString::fromLatin1(payee));
        EXPECT_EQ(shownAddress, copy ? "1 Court St" : "");
        EXPECT_EQ(refused, "Payee Not Saved|Payee name cannot be blank.");
        EXPECT_TRUE(stillEditing);
        const PayeePtr kept = payees.find(payees.PayeeIndexFromPayeeName(QString::fromLatin1(payee)));
        ASSERT_NE(kept, nullptr);
        if (copy) {
            EXPECT_EQ(kept->Address(), PayeeAddressText(address));
            EXPECT_EQ(fieldBox("ztPayTo1101")->Text(), "Title Co");
            EXPECT_EQ(payees.PayeeName(QStringLiteral("ztPayTo1101")), "Title Co");
        }
        EXPECT_TRUE(FieldValue(QStringLiteral("FilePayees")).contains(QString::fromLatin1(payee)));
    }
}

// The line's payee, edited, renamed or left alone, stays the line's: the
// label names it as the file now holds it and "Deselect Payee for current
// line" is offered for it whenever no edit is under way; once the line has
// no payee (its payee deleted, or deselected) the label says so and Deselect
// is off.
TEST_F(PayeesInProgram, DeselectFollowsTheLinesPayeeAfterEditsAndDeletions) {
    ASSERT_NO_FATAL_FAILURE(startWithFourPayees());
    clsPayees& payees = *HudTotals().FilePayees();
    payees.SaveZtControlPayeesToPubActiveFormControl(payees.PayeeIndexFromPayeeName(QStringLiteral("Title Co")),
                                                     QStringLiteral("ztPayTo1101"));
    bool written = false;
    SetFieldValue(QStringLiteral("ztPayTo1101"), QStringLiteral("Title Co"), written);
    ASSERT_NE(focusField("ztPayTo1101"), nullptr);

    const auto editBox = [](QWidget* box) { return qobject_cast<ZtTextControlBase*>(box)->txtTextBox(); };
    QStringList seen;  // after each step: the label's payee and whether Deselect is on
    test::ModalRecorder answer([&](QObject* window) {
        dlgPayees* d = onScreen(window);
        if (!d) return;
        const auto note = [&](const char* step) {
            QString label = d->lblCurrentPayee->text();
            label.remove(QStringLiteral("The payee for the current line is: "));
            seen << QString::fromLatin1(step) + QStringLiteral(": ") + label.trimmed() +
                        (d->cmdDeselectPayee->isEnabled() ? QStringLiteral(" +") : QStringLiteral(" -"));
        };
        note("opened");
        d->lstPayees_Click(Which::File, rowOf(d->lstFilePayees, "Title Co"));
        d->cmdEdit->click();
        note("editing");
        QTest::keyClick(editBox(d->ztPayeeName), Qt::Key_End);
        QTest::keyClicks(editBox(d->ztPayeeName), QStringLiteral(" of Tampa"));
        d->cmdSaveChanges->click();
        note("saved");
        d->cmdAddNew->click();
        d->cmdCancelEdit->click();
        note("add cancelled");
        test::scriptedUi().clear();
        test::scriptedUi().queueMsgBox(vbOK);
        d->lstPayees_Click(Which::File, rowOf(d->lstFilePayees, "Clerk"));
        d->cmdRemove->click();
        note("other deleted");
        d->cmdDeselectPayee->click();
        note("deselected");
        d->CancelButton->click();
    });
    trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
    EXPECT_EQ(seen, (QStringList{"opened: Title Co +", "editing: Title Co -", "saved: Title Co of Tampa +",
                                 "add cancelled: Title Co of Tampa +", "other deleted: Title Co of Tampa +",
                                 "deselected: [no payee assigned to this field] -"}));
    EXPECT_EQ(payees.PayeeName(QStringLiteral("ztPayTo1101")), "");
}

// "Save As New Payee" follows the name: typing the address after the name
// leaves it enabled, and the new payee is saved with that address.
TEST_F(PayeesInProgram, SaveAsNewFollowsTheNameNotTheAddress) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    ASSERT_NE(focusField("ztPayTo1101"), nullptr);
    const auto editBox = [](QWidget* box) { return qobject_cast<ZtTextControlBase*>(box)->txtTextBox(); };
    bool afterName = false, afterAddress = false, withoutName = true;
    test::ModalRecorder answer([&](QObject* window) {
        auto* d = qobject_cast<dlgPayees*>(window);
        if (!d) return;
        d->Form_Activate();
        d->cmdAddNew->click();
        // An address alone names no payee.
        QTest::keyClicks(editBox(d->ztPayeeAddress[0]), QStringLiteral("2 Main St"));
        withoutName = d->cmdSaveAsNew->isEnabled();
        QTest::keyClicks(editBox(d->ztPayeeName), QStringLiteral("Clerk"));
        afterName = d->cmdSaveAsNew->isEnabled();
        QTest::keyClicks(editBox(d->ztPayeeAddress[1]), QStringLiteral("Suite 4"));
        afterAddress = d->cmdSaveAsNew->isEnabled();
        d->cmdSaveAsNew->click();
        d->CancelButton->click();
    });
    trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
    EXPECT_FALSE(withoutName);
    EXPECT_TRUE(afterName);
    EXPECT_TRUE(afterAddress);
    clsPayees& payees = *HudTotals().FilePayees();
    const PayeePtr kept = payees.find(payees.PayeeIndexFromPayeeName(QStringLiteral("Clerk")));
    ASSERT_NE(kept, nullptr);
    clsPayeeAddress address;
    address.setAddress1(QStringLiteral("2 Main St"));
    address.setAddress2(QStringLiteral("Suite 4"));
    EXPECT_EQ(kept->Address(), PayeeAddressText(address));
}

// A payee saved by Save As New Payee leaves the boxes locked and greyed:
// the keyboard is not left there, where keys went nowhere, but in the
// file's list on the payee just saved, and Enter puts it on the line.
TEST_F(PayeesInProgram, AfterSaveAsNewPayeeTheKeysGoOnInTheFilesList) {
    ASSERT_NO_FATAL_FAILURE(startWithFourPayees());
    ZtTextControlBase* box = focusField("L504");
    ASSERT_NE(box, nullptr);
    QString caption;
    QString keysIn = QStringLiteral("no widget");
    QString current;
    test::ModalRecorder answer([&](QObject* window) {
        dlgPayees* d = onScreen(window);
        if (!d) return;
        caption = d->windowTitle();
        QTest::mouseClick(d->cmdAddNew, Qt::LeftButton);
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lakeside Bank"));
        QTest::mouseClick(d->cmdSaveAsNew, Qt::LeftButton);
        QApplication::processEvents();
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        keysIn = keys->objectName();
        if (auto* list = qobject_cast<QListWidget*>(keys); list && list->currentItem())
            current = list->currentItem()->text();
        QTest::keyClick(keys, Qt::Key_Return);
        QApplication::processEvents();
        if (d->isVisible()) d->CancelButton->click();
    });
    trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Payee for Line 504"))) << caption.toStdString();
    EXPECT_EQ(keysIn, "lstFilePayees") << "the keyboard is not in the file's list";
    EXPECT_EQ(current, "Lakeside Bank");
    EXPECT_EQ(HudTotals().FilePayees()->PayeeName(QStringLiteral("L504")), "Lakeside Bank");
}

// "Save As New Payee" follows the name across every focus change in the
// window on screen: enabled exactly while a name is typed in adding or
// editing, whether the user then clicks or tabs into another box.
TEST_F(PayeesInProgram, SaveAsNewFollowsTheNameAcrossFocusChanges) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    QString key;
    HudTotals().FilePayees()->Add(QStringLiteral("Keeper Title"), QString(), QStringLiteral("F"), key);
    ASSERT_NE(focusField("ztPayTo1101"), nullptr);
    const auto editBox = [](QWidget* box) { return qobject_cast<ZtTextControlBase*>(box)->txtTextBox(); };
    QStringList wrong;
    test::ModalRecorder answer([&](QObject* window) {
        dlgPayees* d = onScreen(window);
        if (!d) return;
        const auto expect = [&](const char* step, bool enabled) {
            QApplication::processEvents();
            if (d->cmdSaveAsNew->isEnabled() != enabled) wrong << QString::fromLatin1(step);
        };
        const auto click = [](QWidget* w) {
            QTest::mouseClick(w, Qt::LeftButton);
            QApplication::processEvents();
        };
        click(d->cmdAddNew);
        expect("added", false);
        QTest::keyClicks(editBox(d->ztPayeeName), QStringLiteral("Clerk"));
        expect("name typed", true);
        click(editBox(d->ztPayeeAddress[0]));
        expect("Address1 clicked", true);
        QTest::keyClick(editBox(d->ztPayeeAddress[0]), Qt::Key_Tab);
        expect("tabbed on", true);
        click(editBox(d->ztPayeeName));
        expect("back in the name", true);
        auto* name = qobject_cast<ZtTextControlBase*>(d->ztPayeeName);
        name->setSelStart(0);
        name->setSelLength(name->Text().size());
        QTest::keyClick(editBox(d->ztPayeeName), Qt::Key_Backspace);
        expect("name cleared", false);
        click(editBox(d->ztPayeeAddress[1]));
        expect("left blank", false);
        click(d->cmdCancelEdit);
        expect("cancelled", false);
        d->lstPayees_Click(Which::File, rowOf(d->lstFilePayees, "Keeper Title"));
        expect("selected", false);
        click(d->cmdEdit);
        expect("editing", true);
        click(editBox(d->ztPayeeAddress[2]));
        expect("editing, City clicked", true);
        click(d->cmdCancelEdit);
        expect("edit cancelled", false);
        d->hide();
    });
    trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
    EXPECT_EQ(answer.shown, QStringList{"dlgPayees"});
    EXPECT_EQ(wrong, QStringList());
}

// The heading names the line the box belongs to: the loan origination
// fee's buyer box is line 801, both amounts of line 704 are line 704 as its
// To box is; "Lender Name" belongs to no line and names the lender; and a box of the window
// shows its blank tip in the status line, never a made-up field name.
TEST_F(PayeesInProgram, TheHeadingNamesTheBoxsLineAndTheStatusLineStaysBlank) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    const struct {
        const char* field;
        const char* caption;
    } cases[] = {
        {"Lender Name", "Payee for the Lender"},
        {"Loan Origination Fee BX", "Payee for Line 801, Loan origination fee"},
        {"ztPayTo1101", "Payee for Line 1101, Settlement or closing fee"},
        {"ztPayTo704", "Payee for Line 704"},
        {"B704", "Payee for Line 704"},
        {"S704", "Payee for Line 704"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(focusField(c.field), nullptr) << c.field;
        QString caption;
        QString heading;
        QStringList statuses;
        test::ModalRecorder answer([&](QObject* window) {
            dlgPayees* d = onScreen(window);
            if (!d) return;
            caption = d->windowTitle();
            heading = d->Label1->text();
            for (QWidget* box : {d->ztPayeeName, d->ztPayeeAddress[0], d->ztPayeeAddress[5]}) {
                QTest::mouseClick(qobject_cast<ZtTextControlBase*>(box)->txtTextBox(), Qt::LeftButton);
                QApplication::processEvents();
                statuses << getRequired(d->elStatus, u"Caption").toString();
            }
            d->hide();
        });
        trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
        EXPECT_EQ(answer.shown, QStringList{"dlgPayees"}) << c.field;
        EXPECT_EQ(caption, QString::fromLatin1(c.caption)) << c.field;
        EXPECT_EQ(heading, QString::fromLatin1(c.caption)) << c.field;
        for (const QString& status : statuses) EXPECT_TRUE(status.trimmed().isEmpty()) << c.field << " " << status.toStdString();
    }
}

// Every box of a statement line that opens the payees window names its
// line in the heading, as the line's own payee box does: "Payee for Line "
// and the number, never the words alone.
TEST_F(PayeesInProgram, EveryLineBoxNamesItsLineInTheHeading) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    static const QRegularExpression named(QStringLiteral("^Payee for Line \\d+(, .+)?$"));
    int opened = 0;
    for (const Collection::Entry& e : FieldRegistry()) {
        const auto field = e.item.as<clsField>();
        if (!field || field->PayeeInfo.isEmpty() || PartyAddressFieldNames(field->Key) ||
            field->Key == QLatin1String("Lender Name"))
            continue;
        ZtTextControlBase* box = focusField(field->Key.toLatin1().constData());
        if (!box || !box->isVisible() || box->Locked()) continue;
        MenuEntry* payees = active()->menus()->find(QStringLiteral("mnuPayees"));
        if (!payees || !payees->action()->isEnabled()) continue;
        QString caption;
        test::ModalRecorder answer([&](QObject* window) {
            if (dlgPayees* d = onScreen(window)) {
                caption = d->windowTitle();
                d->hide();
            }
        });
        trigger(payees);
        // A line linked to its offsetting entry takes no payee (it says so).
        if (answer.shown.isEmpty()) continue;
        ++opened;
        EXPECT_TRUE(named.match(caption).hasMatch()) << field->Key.toStdString() << ": " << caption.toStdString();
    }
    EXPECT_GT(opened, 100);
}

// A file whose payee list could not be read whole keeps its stored list:
// a name typed into a line's payee box links nothing, and says so, as the
// assignment from the worksheets does.
TEST_F(PayeesInProgram, ATornPayeeListTakesNoLinkFromATypedName) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    const QString torn = QStringLiteral("F0\u00A5\r\nTitle Co\u00A5\r\n\u00A5\u0152\r\nF1\u00A5torn\u00A5\u0152\r\n");
    bool written = false;
    SetFieldValue(QStringLiteral("FilePayees"), torn, written);
    Module1().HudTotals.reset();
    LoadPayeeLists(EnsureHudTotals());
    ASSERT_TRUE(HudTotals().FilePayees()->LoadFailed());
    const int count = HudTotals().FilePayees()->Count();

    ZtTextControlBase* box = focusField("ztPayTo1101");
    ASSERT_NE(box, nullptr);
    test::scriptedUi().clear();
    QTest::keyClicks(box->txtTextBox(), QStringLiteral("New Payee"));
    QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    QStringList titles;
    for (const UiCall& c : test::scriptedUi().boxes()) titles << c.title;
    EXPECT_EQ(titles, QStringList{"Error selecting payee"});
    EXPECT_EQ(FieldRecord(QStringLiteral("ztPayTo1101"))->PayeeID, "");
    EXPECT_EQ(HudTotals().FilePayees()->Count(), count);
    EXPECT_EQ(FieldValue(QStringLiteral("FilePayees")), torn);
    EXPECT_EQ(FieldValue(QStringLiteral("ZtControlPayees")), "");
}

// A command that fails names the step it reached in the window's box; the
// window stays open as it was.
TEST_F(PayeesInProgram, AFailedCommandNamesItsStep) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    QString key;
    HudTotals().FilePayees()->Add(QStringLiteral("Title Co"), QString(), QStringLiteral("F"), key);
    // An amount box whose payee field the statement does not know.
    QWidget* box = zttext::createControl(QString::fromLatin1(zttext::ztTextRightName), active(), QStringLiteral("B1101"));
    letRequired(box, u"ztName", QStringLiteral("B1101"));
    letRequired(box, u"PayeeInfo", QStringLiteral("ztPayTo1199"));
    test::scriptedUi().clear();
    dlgPayees d(box);
    d.Form_Activate();
    ASSERT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    d.lstPayees_Click(Which::File, rowOf(d.lstFilePayees, "Title Co"));
    ASSERT_TRUE(d.OKButton->isEnabled());
    d.OKButton->click();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << test::shownBoxes();
    const UiCall failure = test::scriptedUi().boxes()[0];
    EXPECT_EQ(failure.title, "Error");
    EXPECT_TRUE(failure.prompt.startsWith(QStringLiteral("Error Displaying Payee, line 101 \r\n")))
        << failure.prompt.toStdString();
    EXPECT_TRUE(failure.prompt.contains(QStringLiteral(" Error Number:  ")));
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.lstFilePayees->currentRow(), rowOf(d.lstFilePayees, "Title Co"));
    EXPECT_EQ(FieldValue(QStringLiteral("ZtControlPayees")), "");
    delete box;
}

// A name typed in a line's To box, then PAYEES twice, every window that
// comes left by Escape (the second PAYEES given after the first window
// closed, or while it is still up): the box keeps what was typed, and its
// payee, and no question comes; with other payees on file or none.
TEST_F(PayeesInProgram, EscapeAfterPayeesNeverTakesWhatWasTyped) {
    for (const bool fourPayees : {false, true})
        for (const bool whileUp : {false, true}) {
            SCOPED_TRACE(std::string(fourPayees ? "four payees" : "no payee") +
                         (whileUp ? ", second PAYEES while the first window is up" : ""));
            if (fourPayees) {
                ASSERT_NO_FATAL_FAILURE(startWithFourPayees());
            } else {
                startUntitled();
                ASSERT_NE(onLines100(), nullptr);
            }
            ZtTextControlBase* box = focusField("ztPayTo1303");
            ASSERT_NE(box, nullptr);
            StatementForm* form = active();
            QTest::keyClicks(box->txtTextBox(), QStringLiteral("Ab"));
            QApplication::processEvents();
            QStringList shown;
            test::ModalRecorder answer([&](QObject* window) {
                auto* w = qobject_cast<QWidget*>(window);
                if (!w) return;
                shown << w->windowTitle();
                if (whileUp && shown.size() == 1) trigger(form->menus()->find(QStringLiteral("mnuPayees")));
                w->show();
                QApplication::setActiveWindow(w);
                QApplication::processEvents();
                QWidget* keys = QApplication::focusWidget();
                QTest::keyClick(keys && w->isAncestorOf(keys) ? keys : w, Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
            });
            for (int i = 0; i < (whileUp ? 1 : 2); ++i) trigger(form->menus()->find(QStringLiteral("mnuPayees")));
            EXPECT_EQ(shown, QStringList(2, QStringLiteral("Payee for Line 1303")));
            EXPECT_EQ(box->Text(), "Ab");
            EXPECT_EQ(HudTotals().FilePayees()->PayeeName(QStringLiteral("ztPayTo1303")), "Ab");
        }
}

}  // namespace
}  // namespace brindle::ledra
