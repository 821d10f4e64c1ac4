// The setup window: its set-name box, rate lists and developer button, and
// the user's ways through the Tools menus of the statement forms to the
// open statement, the defaults of new files and the settlement agent.
#include "../screens/ProgramTestSupport.h"

#include "controls/ZtTextControlBase.h"
#include "host/fields/FieldCapacity.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/FillScreen.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/resizer/Sizing.h"
#include "statement/calc/StampControls.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/fields/FieldAccess.h"
#include "statement/setup/RateSets.h"
#include "statement/setup/dlgChooseCurrentFileOrUntitledChanges.h"
#include "statement/setup/frmSetup.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

// Drives the setup window two ways: openSetup() builds and loads one directly for checks on its
// controls, while runStampsSetup() and the menu triggers go through the form's Tools menu, with a
// modal shower standing in for the user. The callbacks run inside the trigger call, so what they
// record can be checked once it returns. Settings and named rate sets outlast a window, so SetUp()
// clears them before each test. The results are then read from the statement's fields, the stored
// settings, the rate set file and the scripted message boxes.
class SetupWindow : public StatementUse {
protected:
    // The base SetUp() comes first because hub is used from the next line on. The standard rates
    // are installed under the program folder before a window loads, since the tests pick Florida's
    // sets from that list.
    void SetUp() override {
        StatementUse::SetUp();
        test::installStampRates(hub->ProgDir());
        const QString folder = hub->GetSettingsFolderAllUsers();
        // A set saved by an earlier test would otherwise turn up in lstNamedSets. With an empty
        // folder the path would begin at the root of the disk, so the removal is skipped.
        if (!folder.isEmpty()) QFile::remove(folder + QLatin1Char('/') + QString::fromLatin1(kNamedSetsFile));
        // The stored defaults are kept in one section for each calculate type. All are dropped, so
        // that a rate found later in such a section was written by the test that looks for it.
        for (const QString& type : StampsWorksheet::LineCalculateTypes())
            dropSettings(QStringLiteral("frmStamps_Defaults_") + type);
    }
    // A sale open in the program: L101 the deed, L202 the mortgage.
    void openSale(const QString& path) {
        // The statement starts untitled and then gets a path, which makes it a named file for the
        // commands that tell the two apart.
        startUntitled();
        hub->setOpenFile(path);
        // A failed ASSERT returns from this helper alone and the calling test goes on, so a
        // failure here can be followed by others that stem from it.
        ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
        bool written = false;
        SetFieldValue(QStringLiteral("L101"), QStringLiteral("250,000.00"), written);
        SetFieldValue(QStringLiteral("L202"), QStringLiteral("200,000.00"), written);
        // Both amounts are marked once they are in place, one as the deed and one as the mortgage.
        // The stamp charges expected later are worked out from these two figures.
        RecordStampField(QStringLiteral("L101"), test::separatorText("deed|yes||~"));
        RecordStampField(QStringLiteral("L202"), test::separatorText("mortgage|yes||~"));
    }
    // Chooses an entry the way the window notices it, by making it the list's current item. The
    // ASSERT on the count keeps first() from being called on an empty result.
    static void pick(QListWidget* list, const char* entry) {
        // The match has to be exact: "Florida" is also the start of the two Miami-Dade names, and
        // a looser match would find three entries.
        const QList<QListWidgetItem*> found = list->findItems(QString::fromUtf8(entry), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry;
        list->setCurrentItem(found.first());
    }
    static QStringList entries(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // The setup window as the opener leaves it for a mode, loaded.
    std::unique_ptr<frmSetup> openSetup(bool untitled) {
        // The mode is set before Form_Load() so that loading can set the window up for it. The
        // window is not shown here, which is why tests ask isVisibleTo() instead of isVisible():
        // the latter is false for any child of a hidden window.
        auto w = std::make_unique<frmSetup>();
        w->setUsingUntitledFile(untitled);
        w->Form_Load();
        return w;
    }
    // The stamps command of the form's Tools menu, the choice and the setup
    // answered by `choose` and `setup`.
    void runStampsSetup(StatementForm* form, const std::function<void(dlgChooseCurrentFileOrUntitledChanges&)>& choose,
                        const std::function<void(frmSetup&)>& setup) {
        // Names left from an earlier run are cleared, so modal.shown afterwards lists just this
        // run's windows in the order they came.
        modal.shown.clear();
        // The shower takes the place of the modal loop: it gets each window, plays the user's part
        // and returns. It holds references to this call's arguments, so it must be taken out again
        // before the function ends.
        commandwindows::setModalShower([&](QObject* window) {
            modal.shown << window->objectName();
            if (auto* d = qobject_cast<dlgChooseCurrentFileOrUntitledChanges*>(window)) choose(*d);
            if (auto* s = qobject_cast<frmSetup*>(window)) {
                // The setup is really shown, because focus and typed keys need a window on the
                // screen. The choice dialog is handed over unshown, and a callback that measures
                // it has to show it itself.
                s->show();
                setup(*s);
                s->hide();
            }
        });
        // Both windows come and go within this one call. When it returns, the choice has been
        // answered and the setup, if it was opened, has been closed.
        trigger(form->menus()->find(QStringLiteral("mnuSetupDefaults")));
        commandwindows::setModalShower({});
    }
    // The window shown as the program shows it, and the keyboard in `box`
    // as a click leaves it.
    static void showWithFocusIn(frmSetup& s, QWidget* box) {
        // Qt gives the keyboard to a widget in the active window, so the window is shown and
        // activated, and those events are handled, before focus is set.
        s.show();
        QApplication::setActiveWindow(&s);
        QApplication::processEvents();
        auto* control = qobject_cast<ZtTextControlBase*>(box);
        ASSERT_NE(control, nullptr);
        // The control is a frame around an inner text box, and the inner one takes the keys. Focus
        // on the outer control would not be what a click gives.
        control->txtTextBox()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // Keys pressed where the keyboard is, one after the other.
    static void typeKeys(const QString& keys) {
        // The focus widget is looked up again for each character. If one key moved the keyboard
        // elsewhere, the rest would land there and the text read back would show it, which typing
        // at a fixed widget would hide.
        for (const QChar c : keys) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            QTest::keyClicks(at, QString(c));
        }
    }
    // Sends a single key to whatever holds the keyboard, so Tab and Shift+Tab act from where the
    // previous key left the focus.
    static void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, key, mods);
    }
};

// The box is tried by three routes: ordinary keys, a key event carrying a character of its own,
// and inserted text. The Save button is checked along with it, since it follows the name.
TEST_F(SetupWindow, TheSetNameTakesThirtyCharactersAndNoSeparators) {
    startUntitled();
    select(QStringLiteral("frmHud1"));
    std::unique_ptr<frmSetup> w = openSetup(false);
    EXPECT_FALSE(w->cmdSaveSetAs->isEnabled());
    // "¥" typed, "Œ" pasted.
    QTest::keyClicks(w->ztSetName, QStringLiteral("Coa"));
    // The yen sign is sent as a ready-made event with its text, because keyClicks() works from
    // plain keyboard characters.
    QKeyEvent yen(QEvent::KeyPress, Qt::Key_yen, Qt::NoModifier, QString(QChar(0x00A5)));
    QApplication::sendEvent(w->ztSetName, &yen);
    QTest::keyClicks(w->ztSetName, QStringLiteral("st"));
    w->ztSetName->insert(QString(QChar(0x0152)));
    // Both special characters are dropped and the letters around them stay in order: "Coa", then
    // "st", gives "Coast". Each refusal beeps once, which makes the two beeps counted below.
    EXPECT_EQ(w->ztSetName->text(), "Coast");
    int beeps = 0;
    for (const UiCall& c : test::scriptedUi().calls()) beeps += c.kind == u"beep" ? 1 : 0;
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(w->cmdSaveSetAs->isEnabled());
    w->ztSetName->clear();
    // Of 35 characters typed, the first 30 are kept and the last 5 refused.
    QTest::keyClicks(w->ztSetName, QString(35, QLatin1Char('x')));
    EXPECT_EQ(w->ztSetName->text().size(), 30);
    // A name of nothing but spaces counts as no name, although the box is not empty.
    w->ztSetName->setText(QStringLiteral("   "));
    EXPECT_FALSE(w->cmdSaveSetAs->isEnabled());
}

TEST_F(SetupWindow, ListsApplyTheirSetsAndDeleteRemovesTheSelectedSet) {
    // The flag is set before the window is opened, and the second half of the test opens a new
    // window after changing it, so each window loads with the value it is checked against.
    hub->setIsExe(true);
    startUntitled();
    select(QStringLiteral("frmHud1"));
    std::unique_ptr<frmSetup> w = openSetup(false);
    EXPECT_FALSE(w->cmdWeb->isVisibleTo(w.get()));
    EXPECT_EQ(entries(w->lstState), QStringList({"Florida", "Florida (Miami-Dade, other property)",
                                                 "Florida (Miami-Dade, single-family residence)"}));
    pick(w->lstState, "Florida (Miami-Dade, other property)");
    EXPECT_EQ(vbctl::valueText(w->box(1202, SetupBox::DeedRate)), ".45");
    EXPECT_TRUE(w->optChargeTo(1)->isChecked());  // line 1202's deed to the seller
    w->ztSetName->setText(QStringLiteral("Coastal"));
    w->cmdSaveSetAs->click();
    pick(w->lstState, "Florida");
    EXPECT_EQ(vbctl::valueText(w->box(1202, SetupBox::DeedRate)), "");
    w->ztSetName->setText(QStringLiteral("Inland"));
    w->cmdSaveSetAs->click();
    EXPECT_EQ(entries(w->lstNamedSets), QStringList({"Coastal", "Inland"}));

    // Choosing a named set clears the standard list's choice, and that
    // clearing applies nothing: the named set's rates stay.
    pick(w->lstNamedSets, "Coastal");
    EXPECT_TRUE(w->lstState->selectedItems().isEmpty());
    EXPECT_EQ(w->ztSetName->text(), "Coastal");
    EXPECT_EQ(vbctl::valueText(w->box(1202, SetupBox::DeedRate)), ".45");
    EXPECT_EQ(vbctl::valueText(w->box(1204, SetupBox::Description)), "Intangible Tax");

    // The name edited, Delete removes the set selected in the list.
    w->ztSetName->setText(QStringLiteral("Inland"));
    // The answer is queued before the key is pressed, because the question is asked and answered
    // while the key is being handled.
    test::scriptedUi().queueMsgBox(vbOK);
    QTest::keyClick(w->lstNamedSets, Qt::Key_Delete);
    EXPECT_EQ(entries(w->lstNamedSets), QStringList{"Inland"});
    // With its set gone, the window empties the name and the rates. It does not move on to the set
    // that remains.
    EXPECT_EQ(w->ztSetName->text(), "");
    EXPECT_EQ(vbctl::valueText(w->box(1202, SetupBox::DeedRate)), "");
    // A second object reads the file from disk, which shows that the deletion was saved and not
    // just taken out of the window's list. Inland still has its four records, as many as there are
    // lines from 1202 to 1205.
    StampRateSets reread;
    reread.LoadNamedSets(StampRateSets::namedSetsPath());
    EXPECT_EQ(reread.NamedSets(), QStringList{"Inland"});
    ASSERT_EQ(reread.NamedSetRecords(QStringLiteral("Inland")).size(), 4u);

    hub->setIsExe(false);
    std::unique_ptr<frmSetup> developer = openSetup(false);
    EXPECT_TRUE(developer->cmdWeb->isVisibleTo(developer.get()));
}

// Every standard rate set's name shows whole in its list (a long one on
// two lines of its entry), and choosing one leaves each line's deed and
// mortgage Charge buttons with a party chosen, a line without a deed or
// mortgage rate included.
TEST_F(SetupWindow, EveryStandardRateShowsWholeAndLeavesEachChargeChosen) {
    startUntitled();
    select(QStringLiteral("frmHud1"));
    std::unique_ptr<frmSetup> w = openSetup(false);
    w->show();
    QApplication::processEvents();
    QListWidget* list = w->lstState;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const QRect shown = list->visualItemRect(item);
        // The text is measured as wrapped at the entry's own width, with 1000 pixels of height as
        // ample room. The result gives the width of the widest line and the height of all lines,
        // and both must fit what the list really shows.
        const QRect needs = list->fontMetrics().boundingRect(QRect(0, 0, shown.width(), 1000),
                                                              Qt::TextWordWrap, item->text());
        EXPECT_LE(shown.left() + needs.width(), list->viewport()->width()) << item->text().toStdString();
        EXPECT_GE(shown.height(), needs.height()) << item->text().toStdString();
    }
    using O = SetupOption;
    // The sets are picked one after another in the same window, so a button left unchosen by one
    // set's rates would show up in the count for that set.
    for (int i = 0; i < list->count(); ++i) {
        const QString state = list->item(i)->text();
        pick(list, state.toUtf8().constData());
        for (int line = 1202; line <= 1205; ++line) {
            // Counts the checked buttons of one group. Exactly 1 is wanted: 0 would mean that
            // nobody is charged, and 2 that the buttons do not exclude each other.
            const auto chosen = [&](std::initializer_list<O> group) {
                int n = 0;
                for (O o : group) n += w->optChargeTo(SetupModel::OptionIndex(line, o))->isChecked() ? 1 : 0;
                return n;
            };
            EXPECT_EQ(chosen({O::DeedBuyer, O::DeedSeller, O::DeedSplit}), 1) << state.toStdString() << " " << line;
            EXPECT_EQ(chosen({O::MortgageBuyer, O::MortgageSeller}), 1) << state.toStdString() << " " << line;
        }
    }
}

// Two parts: edits given up with Cancel must leave the statement's fields blank, and in the 1A
// mode the deed entries are closed for an open file but not for the defaults.
TEST_F(SetupWindow, CloseWritesNothingAndAHud1AStatementKeepsItsDeedEntries) {
    QTemporaryDir files;
    openSale(files.path() + QStringLiteral("/Sale.hud"));
    StatementForm* hud1 = active();
    {
        std::unique_ptr<frmSetup> w = openSetup(false);
        // The window needs the statement form so that closing can tell it the calculation was
        // cancelled, which is checked after the block.
        w->setHudForm(hud1);
        vbctl::setValueText(w->box(1203, SetupBox::DeedRate), QStringLiteral(".70"));
        vbctl::setValueText(w->box(1203, SetupBox::DeedUnit), QStringLiteral("100"));
        // The typed rate has reached the model. Blank fields after Cancel therefore mean that the
        // entry was thrown away, not that it never arrived: with the 250,000.00 deed, .70 per 100
        // would have come to 1,750.00.
        EXPECT_EQ(w->model()->Line(1203)[SetupBox::DeedRate], ".70");
        // The tier's boxes open with the tick and close, emptied, without it.
        EXPECT_FALSE(w->box(1202, SetupBox::TierDeed)->isEnabled());
        w->chkTier(1202)->click();
        EXPECT_TRUE(w->box(1202, SetupBox::TierDeed)->isEnabled());
        vbctl::setValueText(w->box(1202, SetupBox::DeedRateTier2), QStringLiteral(".5"));
        w->chkTier(1202)->click();
        EXPECT_EQ(vbctl::valueText(w->box(1202, SetupBox::DeedRateTier2)), "");
        w->CancelButton->click();
    }
    EXPECT_TRUE(hud1->ModalCalculationCancelled());
    EXPECT_EQ(FieldValue(QStringLiteral("S1203")), "");
    EXPECT_EQ(FieldValue(QStringLiteral("Line 1203")), "");

    // Set before the windows are opened, so that both load in this mode. For the open file the
    // deed's charge button is disabled and its rate locked, for new files both stay open, and the
    // mortgage rate can be entered either way.
    Module1().Hud1AMode = true;
    for (bool untitled : {false, true}) {
        std::unique_ptr<frmSetup> w = openSetup(untitled);
        EXPECT_EQ(w->optChargeTo(4)->isEnabled(), untitled);
        EXPECT_EQ(getRequired(w->box(1203, SetupBox::DeedRate), u"Locked").toBool(), !untitled);
        EXPECT_FALSE(getRequired(w->box(1203, SetupBox::MortgageRate), u"Locked").toBool());
    }
}

TEST_F(SetupWindow, FloridaFromTheToolsMenuOfPageTwoGoesIntoTheOpenStatement) {
    QTemporaryDir files;
    openSale(files.path() + QStringLiteral("/Sale.hud"));
    auto* p2b = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2B")));
    ASSERT_NE(p2b, nullptr);
    // openSale() has just written fields, so the changed mark is taken off. Without that, the
    // later check that typing marks nothing would not start from a known state.
    hub->setFileChanged(false);
    QString caption;
    runStampsSetup(
        p2b, [](dlgChooseCurrentFileOrUntitledChanges& d) { d.OKButton->click(); },
        [&](frmSetup& s) {
            caption = s.windowTitle();
            EXPECT_EQ(s.OKButton->text(), "Save Rates in Current File");
            // Typing a rate marks nothing changed; ".7" shows two decimals.
            QWidget* rate = s.box(1205, SetupBox::DeedRate);
            rate->setFocus();
            QApplication::processEvents();
            // After setFocus() the keyboard may sit in a child of the control, and keys sent to
            // the outer control would miss it. The control itself is used if no child has the
            // focus.
            QTest::keyClicks(rate->focusWidget() ? rate->focusWidget() : rate, QStringLiteral(".7"));
            // Moving to the next box is what makes the window tidy the entry, so ".7" becomes
            // ".70" once the focus has left.
            s.box(1205, SetupBox::DeedUnit)->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(vbctl::valueText(rate), ".70");
            EXPECT_FALSE(hub->FileChanged());
            pick(s.lstState, "Florida");
            s.OKButton->click();
        });
    EXPECT_EQ(modal.shown, QStringList({"dlgChooseCurrentFileOrUntitledChanges", "frmSetup"}));
    EXPECT_EQ(caption, "Setup Stamps/Taxes (1202-1205) for Current File Only");
    // Florida's deed rate is .70 per 100, so the 250,000.00 deed gives 2,500 × .70 = 1,750.00. On
    // the 200,000.00 mortgage, 700.00 comes to .35 per 100 and the intangible tax of 400.00 to .20
    // per 100.
    EXPECT_EQ(FieldValue(QStringLiteral("S1203")), "1,750.00");
    EXPECT_EQ(FieldValue(QStringLiteral("B1203")), "700.00");
    EXPECT_EQ(FieldValue(QStringLiteral("B1204")), "400.00");
    EXPECT_EQ(FieldValue(QStringLiteral("LD1204")), "Intangible Tax");
    // Saving into the open file gives no message, unlike saving defaults for new files, which
    // reports that the changes were saved.
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Tools > Setup Stamps/Taxes at both screen sizes: the question before the
// setup has the room a window manager's title bar needs for its caption,
// and its controls keep their design size and places, side by side in the
// middle of the wider window rather than stretched across it.
TEST_F(SetupWindow, TheChoiceBeforeTheSetupShowsItsCaptionWholeAndItsControlsUnstretched) {
    for (const QSize screenSize : {QSize(1280, 1024), QSize(1024, 768)}) {
        SCOPED_TRACE(screenSize.width());
        // The first pass uses the program that the fixture has already started. The second takes
        // it down and starts it again, so that its windows are laid out for the smaller screen
        // from the beginning.
        if (screenSize.width() != 1280) {
            TearDown();
            SetUp();
        }
        // The screen facts are put in place before any form is opened. The size is captured by
        // value because the function is kept and called later.
        screen::setSource([screenSize] {
            return screen::ScreenFacts{screenSize.width(), screenSize.height(), 96.0, 96.0};
        });
        startUntitled();
        auto* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
        ASSERT_NE(hud1, nullptr);
        int asked = 0;
        runStampsSetup(
            hud1,
            [&](dlgChooseCurrentFileOrUntitledChanges& d) {
                ++asked;
                d.show();
                QApplication::processEvents();
                EXPECT_GE(d.width(), screen::captionWidthNeeded(&d)) << d.windowTitle().toStdString();
                // 6030 twips wide, 15 twips a pixel.
                const ElasticOne* controls = d.ElasticOne1;
                EXPECT_EQ(controls->width(), 402);
                EXPECT_EQ(controls->height(), d.height());
                // The space left of the controls must equal the space right of them. One pixel of
                // difference is allowed, since an odd remainder cannot be halved.
                EXPECT_LE(std::abs(controls->x() - (d.width() - controls->x() - controls->width())), 1);
                const QRectF twips = screen::toTwips(QRect(QPoint(), controls->size()));
                // Scales a design rectangle from the 6030 by 3195 twips of the design to the
                // present size. The width is still 402 pixels, or 6030 twips, so across nothing
                // changes: the OK button starts at 1680 / 15 = 112 pixels and is 1215 / 15 = 81
                // wide. Heights follow the dialog's.
                const auto designed = [&](const QRectF& r) {
                    return screen::toPixels(sizing::scaleDesignRect(r, QSizeF(6030, 3195), twips.size()));
                };
                EXPECT_EQ(d.OKButton->geometry(), designed(QRectF(1680, 2280, 1215, 420)));
                EXPECT_EQ(d.CancelButton->geometry(), designed(QRectF(3135, 2280, 1215, 420)));
                EXPECT_EQ(d.optCurrentFile->geometry(), designed(QRectF(240, 1560, 5640, 360)));
                d.CancelButton->click();
                d.hide();
            },
            [](frmSetup&) { ADD_FAILURE() << "a cancelled choice opens no setup"; });
        // The checks above sit in a callback and would pass unnoticed if it never ran, so the test
        // makes sure it ran exactly once.
        EXPECT_EQ(asked, 1);
    }
}

// Each box of the stamps setup and of the settlement agent's setup that
// the user clicks says in words on the status line what it takes, never
// the name the code knows it by.
TEST_F(SetupWindow, EveryBoxSaysInWordsWhatItTakes) {
    startUntitled();
    auto* p2b = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2B")));
    ASSERT_NE(p2b, nullptr);
    hub->setFileChanged(false);
    QStringList codeNames;
    int clicked = 0;
    // Shared by both setups. It adds to the same count and the same list of code names, so the
    // checks at the end cover the two windows together.
    const auto clickEveryBox = [&](frmSetup& s) {
        QApplication::setActiveWindow(&s);
        QApplication::processEvents();
        for (ZtTextControlBase* zt : s.findChildren<ZtTextControlBase*>()) {
            QWidget* c = zt;
            QString said;
            if (c->isVisibleTo(&s)) {
                // The status line is emptied before each click, so that what is read afterwards
                // was said for this box and not left over from the one before.
                s.elStatus->setCaption(QString());
                QTest::mouseClick(zt->txtTextBox(), Qt::LeftButton);
                QApplication::processEvents();
                said = getRequired(s.elStatus, u"Caption").toString();
            } else {
                // A line's panel not on show: what the status line would say
                // once the box is clicked, its tip or else its field name.
                said = c->toolTip().isEmpty() ? getRequired(c, u"ztName").toString() : c->toolTip();
            }
            ++clicked;
            if (test::isCodeName(said))
                codeNames << s.windowTitle() + QStringLiteral(": ") + c->objectName() + QLatin1Char('(') +
                                 vbctl::indexText(c) + QStringLiteral("): ") + said;
        }
    };
    int boxes = 0;
    runStampsSetup(
        p2b,
        [](dlgChooseCurrentFileOrUntitledChanges& d) {
            d.optCurrentFile->click();
            d.OKButton->click();
        },
        [&](frmSetup& s) {
            // Kept for the failure messages alone, to tell a window with few boxes from one that
            // did not open.
            boxes = int(s.findChildren<ZtTextControlBase*>().size());
            clickEveryBox(s);
            s.CancelButton->click();
        });
    EXPECT_EQ(modal.shown, QStringList({"dlgChooseCurrentFileOrUntitledChanges", "frmSetup"})) << boxes;
    commandwindows::setModalShower([&](QObject* window) {
        if (auto* s = qobject_cast<frmSetup*>(window)) {
            s->show();
            clickEveryBox(*s);
            s->CancelButton->click();
            s->hide();
        }
    });
    // The settlement agent's command refuses an untitled file that has changes, so the mark is
    // taken off before its menu entry is triggered.
    hub->setFileChanged(false);
    trigger(p2b->menus()->find(QStringLiteral("mnuSetupSettlementAgent")));
    commandwindows::setModalShower({});
    // An empty search would leave the list of code names empty as well. The lower bound on the
    // clicks shows that boxes were really looked at.
    EXPECT_GT(clicked, 40) << boxes;
    EXPECT_EQ(codeNames, QStringList());
}

// Setup Settlement Agent asks for a new file in the words of the file open:
// a named file is not the new file the defaults are taken from, and a new
// file already changed is told so, not asked to be started.
TEST_F(SetupWindow, TheSettlementAgentsSetupSaysWhyItWantsANewFile) {
    startUntitled();
    auto* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    commandwindows::setModalShower([](QObject* window) {
        if (qobject_cast<frmSetup*>(window)) ADD_FAILURE() << "the setup opened";
    });
    // The command is tried twice, each time with one condition unmet: first an untitled file with
    // changes, then a named file without any. The two messages are compared in that order.
    hub->setFileChanged(true);
    // Boxes from starting the program are cleared away, so that the two counted below are the
    // command's own.
    test::scriptedUi().clear();
    trigger(hud1->menus()->find(QStringLiteral("mnuSetupSettlementAgent")));
    QTemporaryDir files;
    hub->setOpenFile(files.path() + QStringLiteral("/Smith.hud"));
    hub->setFileChanged(false);
    trigger(hud1->menus()->find(QStringLiteral("mnuSetupSettlementAgent")));
    commandwindows::setModalShower({});
    const QList<UiCall> boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2) << test::shownBoxes();
    EXPECT_EQ(boxes[0].prompt,
              "This new, untitled file has changes. The settlement agent's information for new files is set up "
              "from a new file that has none: start one with File > New (save these changes first if you want "
              "them), then choose Tools > Setup Settlement Agent again.");
    EXPECT_EQ(boxes[1].prompt,
              "The settlement agent's information for new files is set up from a new, untitled file: start one "
              "with File > New, then choose Tools > Setup Settlement Agent again.");
    for (const UiCall& box : boxes) {
        EXPECT_EQ(box.title, "Start a New File First");
        EXPECT_EQ(box.style, vbExclamation);
    }
}

TEST_F(SetupWindow, DefaultsSavedFromANewFileAreThereInTheNextNewFile) {
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    auto* p2b = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2B")));
    ASSERT_NE(p2b, nullptr);
    hub->setFileChanged(false);
    runStampsSetup(
        p2b,
        [](dlgChooseCurrentFileOrUntitledChanges& d) {
            d.optUntitledFile->click();
            d.OKButton->click();
        },
        [&](frmSetup& s) {
            EXPECT_EQ(s.OKButton->text(), "Save Rates as Default for New Files");
            pick(s.lstState, "Florida");
            s.OKButton->click();
        });
    QStringList prompts;
    for (const UiCall& c : test::scriptedUi().boxes()) prompts << c.prompt;
    EXPECT_EQ(prompts, QStringList{"Your changes to the Untitled file have been saved."});
    // The section has the same prefix that SetUp() clears, so the .70 found here was stored by
    // this Save.
    EXPECT_EQ(GetSetting(hub->MyAppTitle(), QStringLiteral("frmStamps_Defaults_State tax/stamps -- Line 1203"),
                         QStringLiteral("ztDeedRate")),
              ".70");

    hub->ClickMenuFileNew(active());
    QApplication::processEvents();
    EXPECT_EQ(FieldValue(QStringLiteral("LD1204")), "Intangible Tax");
    EXPECT_EQ(FieldValue(QStringLiteral("Line 1203")), "");
}

TEST_F(SetupWindow, TheSettlementAgentSetUpInANewFileComesWithTheNextNewFile) {
    startUntitled();
    auto* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    hub->setFileChanged(false);
    // The shower stays in place for any modal window that opens during the command, so windows
    // other than the setup are let go by.
    commandwindows::setModalShower([&](QObject* window) {
        auto* s = qobject_cast<frmSetup*>(window);
        if (!s) return;  // the tip of the day
        s->show();
        EXPECT_EQ(s->windowTitle(), "Setup Default Settlement Agent Information for New Files");
        // The agent's setup is the same window class as the stamps setup, with the loan panels
        // kept out of sight.
        EXPECT_FALSE(s->elLoanType[0]->isVisibleTo(s));
        vbctl::setValueText(s->ztText[0], QStringLiteral("Coastal Title Co"));
        vbctl::setValueText(s->ztText[1], QStringLiteral("1 Main St"));
        s->OKButton->click();
        s->hide();
    });
    trigger(hud1->menus()->find(QStringLiteral("mnuSetupSettlementAgent")));
    commandwindows::setModalShower({});
    // Save fills the untitled statement that is open as well as the defaults, so the name is there
    // before a new file is started.
    EXPECT_EQ(FieldValue(QStringLiteral("Settlement Agent")), "Coastal Title Co");

    // A new file is started and the same fields are read again. This time the values can have come
    // only with the new file, and the agent's name must also be known as the payee.
    hub->ClickMenuFileNew(active());
    QApplication::processEvents();
    select(QStringLiteral("frmHud1"));
    EXPECT_EQ(FieldValue(QStringLiteral("Settlement Agent")), "Coastal Title Co");
    EXPECT_EQ(FieldValue(QStringLiteral("Settlement Address1")), "1 Main St");
    EXPECT_EQ(PayeeNameOf(QStringLiteral("Settlement Agent")), "Coastal Title Co");
}

// The agent's name and address typed as a user types them: every key
// stays where it was typed, no box comes, and the statement is marked
// changed by nothing but Save, which writes what was typed.
TEST_F(SetupWindow, TheSettlementAgentsTypedEntriesStayAndMarkNothingUntilSave) {
    startUntitled();
    auto* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    hub->setFileChanged(false);
    // Closing comes first because it must leave the file unchanged, and the command needs an
    // unchanged file to open the setup a second time. After Save the file would count as changed.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "closed");
        test::scriptedUi().clear();
        commandwindows::setModalShower([&](QObject* window) {
            auto* s = qobject_cast<frmSetup*>(window);
            if (!s) return;
            showWithFocusIn(*s, s->ztText[0]);
            // The X is a slip to be corrected: Backspace takes it away and C completes "LLC". A
            // box that reformatted or reselected its text between keys would not end up with this
            // name.
            typeKeys(QStringLiteral("Sunshine Title LLX"));
            pressKey(Qt::Key_Backspace);
            typeKeys(QStringLiteral("C"));
            pressKey(Qt::Key_Tab);
            typeKeys(QStringLiteral("100 Main St"));
            // Tab leaves the address and Shift+Tab comes back to it, so both boxes have been left
            // at least once, and whatever happens on leaving has happened, before their text is
            // read.
            pressKey(Qt::Key_Tab);
            pressKey(Qt::Key_Backtab);
            EXPECT_EQ(vbctl::valueText(s->ztText[0]), "Sunshine Title LLC");
            EXPECT_EQ(vbctl::valueText(s->ztText[1]), "100 Main St");
            EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
            EXPECT_FALSE(hub->FileChanged());
            (save ? s->OKButton : s->CancelButton)->click();
            s->hide();
        });
        trigger(hud1->menus()->find(QStringLiteral("mnuSetupSettlementAgent")));
        commandwindows::setModalShower({});
        if (!save) {
            EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
            EXPECT_FALSE(hub->FileChanged());
            EXPECT_EQ(FieldValue(QStringLiteral("Settlement Agent")), "");
        }
    }
    // The boxes were cleared at the start of each pass, so these prompts are from the saving pass
    // alone.
    QStringList prompts;
    for (const UiCall& c : test::scriptedUi().boxes()) prompts << c.prompt;
    EXPECT_EQ(prompts, QStringList{"Your changes to the Untitled file have been saved."});
    EXPECT_EQ(FieldValue(QStringLiteral("Settlement Agent")), "Sunshine Title LLC");
    EXPECT_EQ(FieldValue(QStringLiteral("Settlement Address1")), "100 Main St");
}

// Each box of the settlement agent's setup takes what the statement's box
// it fills takes, no more, so a new statement never starts over capacity;
// and the key it refuses is named on the window's status line.
TEST_F(SetupWindow, TheSettlementAgentsBoxesHoldWhatTheStatementsBoxesHoldAndSaySoWhenFull) {
    startUntitled();
    auto* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    hud1->show();
    hub->setFileChanged(false);
    // Both texts are meant to be longer than a box takes, so what is kept shows where the box
    // stops.
    const QString longName = QString(60, QLatin1Char('W'));
    const QString longPlace = QString(40, QLatin1Char('M'));
    QStringList taken;
    QString status;
    bool statusShown = false;
    commandwindows::setModalShower([&](QObject* window) {
        auto* s = qobject_cast<frmSetup*>(window);
        if (!s) return;
        for (int i = 0; i < 2; ++i) {
            showWithFocusIn(*s, s->ztText[size_t(i)]);
            typeKeys(i == 0 ? longName : longPlace);
            taken << vbctl::valueText(s->ztText[size_t(i)]);
            // The message is read straight after the name is typed, before the keyboard goes to
            // the address box and the status line can change.
            if (i == 0) {
                status = getRequired(s->elStatus, u"Caption").toString();
                // Being visible is not enough: a status line placed beyond the window's edge also
                // counts as visible. Its rectangle must lie wholly inside the window.
                statusShown = s->elStatus->isVisibleTo(s) &&
                              QRect(QPoint(0, 0), s->size()).contains(s->elStatus->geometry());
            }
        }
        s->CancelButton->click();
        s->hide();
    });
    trigger(hud1->menus()->find(QStringLiteral("mnuSetupSettlementAgent")));
    commandwindows::setModalShower({});
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(status, entry::fullFieldMessage());
    EXPECT_TRUE(statusShown);

    // The same keys typed into the statement's own boxes.
    QStringList statementTakes;
    // The setup was cancelled, so the statement's boxes have nothing from it and are filled from
    // the start with the same keys.
    for (const auto& [field, keys] : {std::pair{"Settlement Agent", longName}, std::pair{"Settlement Address1", longPlace}}) {
        ZtTextControlBase* box = fieldBox(field);
        ASSERT_NE(box, nullptr) << field;
        focus(box->txtTextBox());
        QTest::keyClicks(box->txtTextBox(), keys);
        statementTakes << box->Text();
    }
    // If neither box refused anything, the comparison below would hold without proving a limit.
    // This makes sure that some of the 60 letters were turned away.
    EXPECT_LT(taken[0].size(), longName.size());
    EXPECT_EQ(taken, statementTakes);
}

// The descriptions of lines 1204 and 1205 take what is typed, as the
// statement's own description boxes of those lines do, and Save writes them,
// for the open statement and for new files alike.
class SetupDescriptions : public SetupWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(SetupDescriptions, TakeTypedTextAndSaveWritesIt) {
    // False stands for the open statement and true for the defaults of new files. The two start
    // differently, since the first needs a named file with a sale in it.
    const bool untitled = GetParam();
    // Declared for the whole test and not inside the branch, because the folder is deleted when
    // this object goes and the statement's path lies in it.
    QTemporaryDir files;
    if (untitled) {
        startUntitled();
        ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    } else {
        openSale(files.path() + QStringLiteral("/Sale.hud"));
    }
    auto* p2b = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2B")));
    ASSERT_NE(p2b, nullptr);
    hub->setFileChanged(false);
    test::scriptedUi().clear();
    runStampsSetup(
        p2b,
        [untitled](dlgChooseCurrentFileOrUntitledChanges& d) {
            (untitled ? d.optUntitledFile : d.optCurrentFile)->click();
            d.OKButton->click();
        },
        [&](frmSetup& s) {
            // Capitals, small letters and digits are mixed, so a box that changed the case or took
            // numbers alone would be found out. Each text is read while the keyboard is still in
            // its box.
            for (const auto& [line, keys] : {std::pair{1204, "Ab9"}, std::pair{1205, "k5"}}) {
                QWidget* description = s.box(line, SetupBox::Description);
                showWithFocusIn(s, description);
                typeKeys(QString::fromLatin1(keys));
                EXPECT_EQ(vbctl::valueText(description), QString::fromLatin1(keys)) << line;
            }
            // Leaves the last description, so that anything done on leaving comes before the
            // checks and before Save.
            pressKey(Qt::Key_Tab);
            EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
            EXPECT_FALSE(hub->FileChanged());
            s.OKButton->click();
        });
    // The fields are read from the open statement for both choices: saving defaults for new files
    // also writes them into the untitled file they were set up from.
    EXPECT_EQ(FieldValue(QStringLiteral("LD1204")), "Ab9");
    EXPECT_EQ(FieldValue(QStringLiteral("LD1205")), "k5");
}

// Runs the test once for each choice. The function gives the runs names in place of numbers, so a
// failure says which of the two it belongs to.
INSTANTIATE_TEST_SUITE_P(BothChoices, SetupDescriptions, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "DefaultsForNewFiles" : "CurrentFile");
                         });

}  // namespace
}  // namespace brindle::ledra
