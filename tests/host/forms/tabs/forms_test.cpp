// The tabbed-form members of the hub on the sample forms: background texts
// and their cache, layout, tab moves, load and activation, rich-text fields.
#include "SampleForms.h"
#include "host/data/BackgroundText.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/markup/NewLine.h"
#include "host/fields/RichTextBox.h"
#include "host/forms/TabbedForms.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "host/forms/FormSwitch.h"
#include "host/forms/clsPicOptions.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/TabStrip.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <memory>

using namespace brindle;
using brindle::tabssample::frmSamplePF;
using brindle::tabssample::frmSampleTabs;
using tabgeo::Edge;

namespace {

// Checks the hub's tabbed-form members on the sample forms, mostly through a fixture with its own
// hub and temporary program folder. The usual path is to write a .bgr file, make a form under the
// matching name, let Preprocess load it and read positions, texts and boxes back. Positions are in
// twips, 15 to a pixel. The file reader, the screen facts and the move observer are global hooks
// that the tests replace and TearDown gives back. Scripted boxes are cleared before a step whose
// messages are to be counted.
const QString LoadMessage = QStringLiteral(
    "An error occurred opening the <<Pre-Printed>> text file [MyFormLoad], you should reinstall this program");
// The spelling inside the brackets is that of the message itself; it is compared as a whole, so it
// has to stay as it is.
const QString ReadMessage =
    QStringLiteral("An error occurred in <<OpenFormBackgroungFile>>, you should exit and restart this program");

// Gives each test a hub, a temporary program folder with the default files, a screen 1024 pixels
// wide and a counter of background file reads. The hooks would outlive the fixture, so they are
// taken back in TearDown.
class TabbedFormsTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        hub = std::make_unique<FormSubs>();
        hub->setProgDir(dir.path());
        // The default file of each sample form, from a fresh form.
        frmSamplePF pf(hub.get());
        hub->CreateFormUntitledFile(&pf, QString());
        // The same sample class serves for several forms: the object name is set before the call,
        // so that a default file is made for each name.
        for (const char* name : {"frmSampleTabs", "frmOther", "frmOtherPF"}) {
            frmSampleTabs form(hub.get());
            form.setObjectName(QLatin1String(name));
            hub->CreateFormUntitledFile(&form, QString());
        }
        frmSampleTabs one(hub.get(), 1);
        one.setObjectName(QStringLiteral("frmOne"));
        hub->CreateFormUntitledFile(&one, QString());
        test::scriptedUi().clear();
        screenWidth(1024);
        bgtext::setFileReader([this](const QString& path) {
            // Counted by lower-case file name, so the file of frmForm3 is found under form3.bgr. A
            // hit in the cache does not come here and leaves the count alone.
            ++reads[QFileInfo(path).fileName().toLower()];
            return files::readAll(path);
        });
    }
    // The reader holds a pointer to this fixture and the slider test's observer refers to local
    // variables, so neither may stay in place after the test.
    void TearDown() override {
        bgtext::setFileReader({});
        screen::setSource({});
        tabgeo::setMoveObserver({});
    }
    // Sets the width that the layout works from. At 15 twips to a pixel, 1024 pixels make 15360
    // twips.
    static void screenWidth(int pixels) {
        screen::setSource([pixels] { return screen::ScreenFacts{pixels, 1024, 96, 96}; });
    }
    void writeBgr(const QString& form, const QStringList& texts) {
        files::writeAllAtomic(dir.path() + QLatin1Char('/') + bgtext::backgroundFileName(form),
                              bgtext::encodeRecord(bgtext::combine(texts)));
    }
    // The name decides which background file the form takes; tabs has to agree with the number of
    // texts written for it.
    std::unique_ptr<frmSampleTabs> tabsForm(const QString& name = QStringLiteral("frmSampleTabs"), int tabs = 3) {
        auto f = std::make_unique<frmSampleTabs>(hub.get(), tabs);
        f->setObjectName(name);
        return f;
    }
    // A negative index stands for a control outside a control array. Callers cast the result
    // without a check, so name and index must exist on the form.
    static QWidget* ctl(QWidget* form, const char* name, int index = -1) {
        return vbctl::findControl(form, QString::fromLatin1(name), index < 0 ? QString() : QString::number(index));
    }
    static QStringList prompts() {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.prompt;
        return out;
    }
    // Counts from 1, while the picOptions and rtfForm arrays count from 0: tab 3 shows picOptions
    // 2.
    static int selected(frmSampleTabs& f) { return f.strip()->SelectedIndex(); }
    // Counts the Click events of the tab strip, also those that leave the selection as it was.
    static int clicks(frmSampleTabs& f) { return f.property("ClickCount").toInt(); }

    QTemporaryDir dir;
    std::unique_ptr<FormSubs> hub;
    QHash<QString, int> reads;
};

// ---- Background texts and the cache --------------------------------------------

TEST_F(TabbedFormsTest, CacheReadsEachFileOnceAndANinthFormEmptiesIt) {
    std::vector<std::unique_ptr<frmSampleTabs>> forms;
    for (int i = 0; i < 9; ++i) {
        const QString name = QStringLiteral("frmForm%1").arg(i);
        writeBgr(name, {QStringLiteral("first %1").arg(i), QStringLiteral("second"), QString()});
        forms.push_back(tabsForm(name));
    }
    // Eight forms fit the cache, so the second round is served without reading a file.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 8; ++i) hub->OpenFormBackgroundFile(forms[i].get());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(reads.value(QStringLiteral("form%1.bgr").arg(i)), 1) << i;
    const auto& cache = *hub->colScreentBackgroundText();
    // Each form has a marker under FormName plus its name, and one entry for each tab under its
    // name plus the tab's index: frmForm3 with index 0 gives frmForm30.
    EXPECT_EQ(cache.Item(QStringLiteral("FormNamefrmForm3")).text(), QStringLiteral("FormAdded"));
    EXPECT_EQ(cache.Item(QStringLiteral("frmForm30")).text(), QStringLiteral("first 3"));
    EXPECT_EQ(cache.Item(QStringLiteral("frmForm32")).text(), QString());

    hub->OpenFormBackgroundFile(forms[8].get());
    // One marker and three texts; the 32 entries of the first eight forms are gone, so form 0 is
    // read a second time below.
    EXPECT_EQ(hub->colScreentBackgroundText()->Count(), 4);   // the ninth form alone
    hub->OpenFormBackgroundFile(forms[0].get());
    EXPECT_EQ(reads.value(QStringLiteral("form0.bgr")), 2);
    EXPECT_TRUE(prompts().isEmpty());
}

// Two texts for three tabs make the read fail. The form's marker stays in the cache all the same,
// so the second Preprocess does not read the file again and shows the load message alone.
TEST_F(TabbedFormsTest, AFailedReadKeepsTheFormEntryAndIsNotRepeated) {
    files::writeAllAtomic(dir.path() + QStringLiteral("/SampleTabs.bgr"),
                          bgtext::encodeRecord(bgtext::combine({"one", "two"})));   // three tabs
    auto form = tabsForm();
    form->Preprocess();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 2);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, ReadMessage);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, QStringLiteral("Error Opening Form"));
    // The mask 0x70 keeps the icon bits of the message box style, leaving out buttons and
    // defaults.
    EXPECT_EQ(test::scriptedUi().boxes()[0].style & 0x70, vbCritical);
    EXPECT_EQ(test::scriptedUi().boxes()[1].prompt, LoadMessage);
    EXPECT_TRUE(hub->colScreentBackgroundText()->Contains(QStringLiteral("FormNamefrmSampleTabs")));

    test::scriptedUi().clear();
    form->Preprocess();
    EXPECT_EQ(prompts(), QStringList{LoadMessage});
    EXPECT_EQ(reads.value(QStringLiteral("sampletabs.bgr")), 1);
}

TEST_F(TabbedFormsTest, SavedBackgroundTextsLoadIntoTheBoxesWithTheirFormats) {
    auto form = tabsForm();
    auto* box0 = static_cast<RichTextBox*>(ctl(form.get(), "rtfForm", 0));
    auto* box1 = static_cast<RichTextBox*>(ctl(form.get(), "rtfForm", 1));
    box0->setText(QStringLiteral("Seller: Zo\u0142ty \u20ac 1\r\nsecond line"));
    box0->setSelStart(0);
    box0->setSelLength(6);
    box0->setSelBold(true);
    box1->setText(QString());
    static_cast<RichTextBox*>(ctl(form.get(), "rtfForm", 2))->setText(QStringLiteral("Page three"));
    hub->SaveBack(form.get());
    EXPECT_TRUE(files::isFile(dir.path() + QStringLiteral("/SampleTabs0.txt")));

    // A new hub starts with an empty cache, so the texts must come from the files.
    FormSubs fresh;
    fresh.setProgDir(dir.path());
    frmSampleTabs again(&fresh);
    again.Preprocess();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    auto* back0 = static_cast<RichTextBox*>(ctl(&again, "rtfForm", 0));
    EXPECT_EQ(back0->Text(), box0->Text());
    EXPECT_EQ(static_cast<RichTextBox*>(ctl(&again, "rtfForm", 1))->Text(), QString());
    EXPECT_EQ(static_cast<RichTextBox*>(ctl(&again, "rtfForm", 2))->Text(), QStringLiteral("Page three"));
    // The first six characters, Seller, were made bold: position 1 lies within them and position 9
    // in the word after the colon.
    back0->setSelStart(1);
    EXPECT_TRUE(back0->SelBold());
    back0->setSelStart(9);
    EXPECT_FALSE(back0->SelBold());
    // The text that was loaded is no step to undo.
    back0->undo();
    EXPECT_EQ(back0->Text(), box0->Text());
}

TEST_F(TabbedFormsTest, EachBackgroundBoxSavedToItsOwnPageFileLoadsBack) {
    auto form = tabsForm();
    const QStringList texts = {QStringLiteral("First tab\r\nwith two lines"), QString(), QStringLiteral("Third \u20ac")};
    for (int i = 0; i < 3; ++i) static_cast<RichTextBox*>(ctl(form.get(), "rtfForm", i))->setText(texts[i]);
    hub->SaveBackToSeparateBins(form.get());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    // One box takes all three pages, so loading the empty second page must also clear the text of
    // the first.
    RichTextBox box;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(hub->LoadRtfFromBin(&box, dir.path() + QStringLiteral("/SampleTabs%1.txt").arg(i)));
        EXPECT_EQ(box.Text(), texts[i]);
    }
}

// ---- Layout ---------------------------------------------------------------------

TEST_F(TabbedFormsTest, LayoutFollowsTheRowsAndTheScrollBars) {
    writeBgr(QStringLiteral("frmSampleTabs"), {"a", "b", "c"});
    auto form = tabsForm();
    form->Preprocess();
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    // Each further row, up to three, moves the panels down by 275 and the strip by 15, and the
    // height gives up both, 290: 5340, 5050, 4760. Four rows are laid out like one.
    const struct {
        int rows;
        double panelTop, stripTop, height;
    } table[] = {{1, 550, 260, 5340}, {2, 825, 275, 5050}, {3, 1100, 290, 4760}, {4, 550, 260, 5340}};
    for (const auto& row : table) {
        // The same form is laid out four times, so the numbers must be worked out from the row
        // count and not from the current positions.
        form->setProperty("TabStripRows", row.rows);
        hub->TabbedFormLayout(form.get());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tabgeo::top(ctl(form.get(), "picOptions", i)), row.panelTop) << row.rows;
            EXPECT_EQ(tabgeo::height(ctl(form.get(), "picOptions", i)), row.height) << row.rows;
        }
        EXPECT_EQ(tabgeo::top(form->strip()), row.stripTop);
        EXPECT_EQ(tabgeo::top(ctl(form.get(), "VScroll1")), row.panelTop);
        EXPECT_EQ(tabgeo::height(ctl(form.get(), "VScroll1")), row.height);
    }
    // (1024 * 15 - 9340) / 2 - 120
    EXPECT_EQ(tabgeo::left(ctl(form.get(), "picOptions", 0)), 2890);
    // Panel 1 is not selected, so it is parked at 50000 twips, far beyond the right edge of the
    // screen at 15360.
    EXPECT_EQ(tabgeo::left(ctl(form.get(), "picOptions", 1)), 50000);
    EXPECT_EQ(tabgeo::left(form->strip()), 2890);
    EXPECT_EQ(tabgeo::width(form->strip()), 9340);
    QWidget* scrolled = ctl(form.get(), "rtfForm", 0);   // vertical scroll bar
    QWidget* plain = ctl(form.get(), "rtfForm", 1);
    // A box with a vertical scroll bar takes the full 9340 from the left edge; one without starts
    // at 10 and is 90 narrower.
    EXPECT_EQ(tabgeo::width(scrolled), 9340);
    EXPECT_EQ(tabgeo::left(scrolled), 0);
    EXPECT_EQ(tabgeo::width(plain), 9250);
    EXPECT_EQ(tabgeo::left(plain), 10);
    EXPECT_TRUE(static_cast<RichTextBox*>(plain)->Locked());
    EXPECT_EQ(plain->property("BackColor").toInt(), 0x2C0FFFF);
    EXPECT_EQ(static_cast<RichTextBox*>(plain)->Text(), QStringLiteral("b"));
}

// ---- Moves ----------------------------------------------------------------------

TEST_F(TabbedFormsTest, CtrlTabWrapsAroundAndTabAloneDoesNothing) {
    writeBgr(QStringLiteral("frmSampleTabs"), {"a", "b", "c"});
    auto form = tabsForm();
    form->Preprocess();
    QWidget* target = ctl(form.get(), "rtfForm", 0);
    // Without Ctrl the selection stays. With it Tab goes forward and Backtab, the key Qt reports
    // for Shift+Tab, goes back: from 3 on to 1, from 1 back to 3. Alt makes no difference.
    const struct {
        int start;
        int key;
        Qt::KeyboardModifiers mods;
        int expected;
    } table[] = {
        {1, Qt::Key_Tab, Qt::ControlModifier, 2},
        {3, Qt::Key_Tab, Qt::ControlModifier, 1},
        {1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
        {2, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {2, Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier, 3},
        {2, Qt::Key_Tab, Qt::NoModifier, 2},
        {2, Qt::Key_Backtab, Qt::ShiftModifier, 2},
    };
    for (const auto& row : table) {
        form->strip()->setSelectedIndex(row.start);
        const int before = clicks(*form);
        QKeyEvent press(QEvent::KeyPress, row.key, row.mods);
        QCoreApplication::sendEvent(target, &press);
        EXPECT_EQ(selected(*form), row.expected) << row.start << " " << row.key;
        EXPECT_EQ(clicks(*form) - before, row.expected == row.start ? 0 : 1);
        // The shown panel is the selected tab's.
        EXPECT_EQ(tabgeo::left(ctl(form.get(), "picOptions", row.expected - 1)), 2890);
    }
    // KeyCode and Shift come back unchanged.
    qint16 code = 9, shift = 2;
    // Code 9 is Tab and shift 2 is Ctrl in Visual Basic's numbering. Both go by reference, so a
    // handler that changed them would show here.
    callByName(hub.get(), u"FormKeyDown", {form.get(), byRef(code), byRef(shift)});
    EXPECT_EQ(code, 9);
    EXPECT_EQ(shift, 2);

    writeBgr(QStringLiteral("frmOne"), {"only"});
    auto single = tabsForm(QStringLiteral("frmOne"), 1);
    single->Preprocess();
    // Forward and back both wrap round to the only tab, and the strip still raises Click once for
    // each.
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        const int before = clicks(*single);
        QKeyEvent press(QEvent::KeyPress, mods & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, mods);
        QCoreApplication::sendEvent(ctl(single.get(), "rtfForm", 0), &press);
        EXPECT_EQ(selected(*single), 1);
        EXPECT_EQ(clicks(*single) - before, 1);   // reselected, Click raised
    }
}

TEST_F(TabbedFormsTest, FocusTrapsMoveFromTheSelectedTabAlsoOnWideScreens) {
    for (int width : {1024, 2560}) {
        screenWidth(width);
        FormSubs local;
        local.setProgDir(dir.path());
        writeBgr(QStringLiteral("frmSampleTabs"), {"a", "b", "c"});
        frmSampleTabs form(&local);
        form.Preprocess();
        form.show();
        form.activateWindow();
        form.strip()->setSelectedIndex(3);
        form.backDown()->setFocus();   // its focus entry calls FrontBack
        // Where taking the focus did not set off the move, though the trap holds the focus,
        // FrontBack is called directly.
        if (form.focusWidget() == form.backDown() && selected(form) == 3) local.FrontBack(&form);
        EXPECT_EQ(selected(form), 1) << width;
        // After the move OldVal holds the sentinel string, so a later Esc has no old value to put
        // back.
        EXPECT_EQ(local.OldVal(), local.OldValRandomString());
        form.strip()->setSelectedIndex(1);
        form.frontUp()->setFocus();
        if (form.focusWidget() == form.frontUp() && selected(form) == 1) local.FrontBack(&form);
        EXPECT_EQ(selected(form), 3) << width;
        // At 2560 pixels: 38400 less 9340 is 29060, half of it 14530, less 120 gives 14410.
        EXPECT_EQ(tabgeo::left(ctl(&form, "picOptions", 2)), (width * 15 - 9340) / 2.0 - 120);
    }
}

TEST_F(TabbedFormsTest, SliderMovesInStepsOf75EndingExactly) {
    writeBgr(QStringLiteral("frmSampleTabs"), {"a", "b", "c"});
    auto form = tabsForm();
    form->Preprocess();
    QWidget* oldPanel = ctl(form.get(), "picOptions", 0);
    QWidget* newPanel = ctl(form.get(), "picOptions", 1);
    // The selection changes with the strip's signals blocked, so that Click does not move the
    // panels before Slider is called.
    form->strip()->blockSignals(true);
    form->strip()->setSelectedIndex(2);
    form->strip()->blockSignals(false);
    QList<double> lefts;
    tabgeo::setMoveObserver([&](QWidget* w, Edge e, double v) {
        if (w == newPanel && e == Edge::Left) lefts << v;
    });
    hub->Slider(form.get());
    // The distance is the panel width, 9340: 124 moves of 75 make 9300 and the last one covers the
    // remaining 40, which puts the panel at 2890 exactly.
    ASSERT_EQ(lefts.size(), 1 + 125);   // placed beside, then 125 moves
    EXPECT_EQ(lefts.first(), 2890 + 9340);
    EXPECT_EQ(lefts[124] - lefts[125], 40);
    EXPECT_EQ(lefts[1] - lefts[2], 75);
    EXPECT_EQ(tabgeo::left(newPanel), 2890);
    EXPECT_EQ(tabgeo::left(oldPanel), 50000);
    EXPECT_TRUE(newPanel->isEnabled());
    lefts.clear();
    // Page Down, key 34, sets off no sideways move.
    callByName(hub.get(), u"KeySlider", {form.get(), 34});
    EXPECT_TRUE(lefts.isEmpty());
}

TEST_F(TabbedFormsTest, PageDownThenPageUpPutsEveryPanelBack) {
    writeBgr(QStringLiteral("frmSampleTabs"), {"a", "b", "c"});
    auto form = tabsForm();
    form->Preprocess();
    const QList<QWidget*> panels = tabgeo::controlArray(form.get(), QStringLiteral("picOptions"));
    QList<double> tops;
    for (QWidget* p : panels) tops << tabgeo::top(p);
    // Each key moves by 75 twips as the control model reads them, not by
    // whole pixels, so the way back ends exactly where it began.
    const struct {
        qint16 key;
        // Distance from the starting place after the step, not the size of the step. Page Up (33)
        // adds 75 and Page Down (34) takes 75 off; the Down arrow (40) changes nothing. Page Up
        // also goes past the start, to 75.
        double offset;
    } steps[] = {{34, -75}, {34, -150}, {33, -75}, {40, -75}, {33, 0}, {33, 75}, {34, 0}};
    for (const auto& step : steps) {
        qint16 code = step.key;
        callByName(hub.get(), u"ScrollTbs", {byRef(code), form.get()});
        EXPECT_EQ(code, step.key);
        for (int i = 0; i < panels.size(); ++i) EXPECT_EQ(tabgeo::top(panels[i]), tops[i] + step.offset) << step.key;
    }
}

// The scroller layout: the panels stacked into one column, which Page Up
// and Page Down then slide as a whole.
TEST(PanelColumn, TopAndBottomStacksThePanelsAndTheKeysSlideTheKeptColumn) {
    QWidget form;
    QList<QWidget*> panels;
    // Three different heights give each panel a top of its own: 100, then 100 + 300 = 400, then
    // 400 + 400 = 800.
    const double heights[] = {300, 400, 500};
    for (int i = 0; i < 3; ++i) {
        auto* p = new QWidget(&form);
        p->setObjectName(QStringLiteral("picOptions"));
        p->setProperty("Index", i);
        tabgeo::set(p, tabgeo::Edge::Height, heights[i]);
        tabgeo::set(p, tabgeo::Edge::Top, 5000);
        tabgeo::set(p, tabgeo::Edge::Left, 9000);
        p->setVisible(false);
        panels << p;
    }
    // The first panel sets where the column starts; the other two, still at 5000 and 9000, take
    // their left edge from it and their tops from the panel above.
    tabgeo::set(panels[0], tabgeo::Edge::Top, 100);
    tabgeo::set(panels[0], tabgeo::Edge::Left, 50);
    // A shared instance that keeps the panels it was last given, which is why ScrollTbs needs only
    // the key.
    clsPicOptions& column = clsPicOptions::instance();
    column.TopAndBottom(panels);
    EXPECT_EQ(column.picOptions(), panels);
    const double tops[] = {100, 400, 800};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabgeo::top(panels[i]), tops[i]) << i;
        EXPECT_EQ(tabgeo::left(panels[i]), 50) << i;
        EXPECT_EQ(tabgeo::height(panels[i]), heights[i]) << i;
        // The form is never shown, so isVisible would be false for each panel. isVisibleTo asks
        // for the state within the form: TopAndBottom shows the panels after the first and leaves
        // the first hidden as it was.
        EXPECT_EQ(panels[i]->isVisibleTo(&form), i > 0) << i;
    }
    const struct {
        qint16 key;
        double offset;
    } steps[] = {{33, 75}, {34, 0}, {34, -75}, {40, -75}, {33, 0}};
    for (const auto& step : steps) {
        column.ScrollTbs(step.key);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tabgeo::top(panels[i]), tops[i] + step.offset) << step.key << " " << i;
    }
    // One panel: kept, not moved.
    QWidget single(&form);
    tabgeo::set(&single, tabgeo::Edge::Top, 120);
    column.TopAndBottom({&single});
    EXPECT_EQ(tabgeo::top(&single), 120);
    EXPECT_EQ(column.picOptions(), QList<QWidget*>{&single});
}

// With the hub's UseScroller on, selecting a form keeps its panels as the
// column and the tab strip's Page Down slides them.
TEST_F(TabbedFormsTest, TheScrollerStacksASelectedFormsPanelsAndItsStripSlidesThem) {
    writeBgr(QStringLiteral("frmSampleTabs"), {"a", "b", "c"});
    auto form = tabsForm();
    ASSERT_TRUE(letByName(hub.get(), u"UseScroller", true).done());
    // The switch would build menus for the form; a builder that does nothing keeps them out of
    // this test, and the empty function below puts the program's own back.
    formswitch::setMenuBuilder([](FormSubs&, QWidget*) {});
    QVariant oldForm;
    QVariant newForm = QVariant::fromValue<QWidget*>(form.get());
    hub->SelectForm(oldForm, newForm);
    formswitch::setMenuBuilder({});
    QWidget* selected = hub->pubActiveForm();
    ASSERT_EQ(selected, form.get()) << prompts().join('\n').toStdString();
    // The column kept is the form's panel array.
    const QList<QWidget*> panels = tabgeo::controlArray(selected, QStringLiteral("picOptions"));
    ASSERT_EQ(panels.size(), 3);
    EXPECT_EQ(clsPicOptions::instance().picOptions(), panels);
    QList<double> tops;
    for (QWidget* p : panels) tops << tabgeo::top(p);
    qint16 key = 34;
    hub->MyKeyDownTbs(key);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabgeo::top(panels[i]), tops[i] - 75) << i;
    hub->setUseScroller(false);
}

// ---- Load and activation -----------------------------------------------------

TEST_F(TabbedFormsTest, PrintTimeOnTheActiveFormChangesNothing) {
    auto form = tabsForm();
    form->setProperty("FormActivated", true);
    // Being the active form is what protects it: a load for printing then reads no background file
    // and leaves FormActivated alone.
    hub->setPubActiveForm(form.get());
    bool printTime = true;
    hub->MyFormLoad(form.get(), printTime);
    EXPECT_TRUE(form->property("FormActivated").toBool());
    EXPECT_TRUE(reads.isEmpty());
    EXPECT_TRUE(prompts().isEmpty());

    frmSamplePF pf(hub.get());
    pf.setProperty("FormActivated", true);
    hub->setPubActiveForm(&pf);
    hub->MyFormLoadPicFill(&pf, printTime);
    EXPECT_TRUE(pf.property("FormActivated").toBool());
    hub->setPubActiveForm(nullptr);
    hub->MyFormLoadPicFill(&pf, printTime);   // another form's print load clears it
    EXPECT_FALSE(pf.property("FormActivated").toBool());
}

TEST_F(TabbedFormsTest, PictureFillLoadReadsTheFormsStrikeOutLines) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.lns"), dir.path() + QStringLiteral("/frmSamplePF.lns")));
    for (const char* page : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(page),
                                dir.path() + QStringLiteral("/") + QLatin1String(page)));
    frmSamplePF pf(hub.get());
    pf.Preprocess();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    QStringList lines;
    for (const auto& e : *hub->XOLines()) {
        const auto l = newLineOf(e.item);
        // CurrentY, page number and font size of the line, so 795/1/15 is a line at 795 on page 1
        // in size 15.
        lines << l->CurrentY.toString() + "/" + QString::number(l->PageNumber) + "/" + QString::number(l->FontSize);
    }
    // The shipped line file: ten lines on page 1, thirteen on page 2, six
    // on 3.
    ASSERT_EQ(lines.size(), 29);
    EXPECT_EQ(lines.first(), "795/1/15");
    EXPECT_EQ(lines[2], "2230/1/10");
    EXPECT_EQ(lines[10], "795/2/15");
    EXPECT_EQ(lines.last(), "15014/3/8");
}

TEST_F(TabbedFormsTest, PictureFillLoadFitsTheScreenAndKeepsTheClipboard) {
    for (const char* page : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(page),
                                dir.path() + QStringLiteral("/") + QLatin1String(page)));
    // The values sit on either side of the two limits: up to 1100 pixels nothing is taken off,
    // from 1101 to 1300 it is 80, above that 150.
    const struct {
        int pixels;
        double shrink;
    } table[] = {{1100, 0}, {1101, 80}, {1300, 80}, {1301, 150}};
    for (const auto& row : table) {
        screenWidth(row.pixels);
        frmSamplePF pf(hub.get());
        pf.Preprocess();
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
        EXPECT_EQ(tabgeo::width(ctl(&pf, "Vp")), 12000 - row.shrink) << row.pixels;
        EXPECT_EQ(tabgeo::width(ctl(&pf, "tbsOptions")), 12000 - row.shrink);
        EXPECT_EQ(tabgeo::left(ctl(&pf, "tbsOptions")), 300);
        // The checks that follow are made once, for the first width; the other rows test the fit
        // alone.
        if (row.pixels != 1100) continue;
        EXPECT_EQ(pf.printMenu()->Caption(), QStringLiteral("Print/Preview/PDF"));
        EXPECT_FALSE(pf.property("FormResized").toBool());
        EXPECT_TRUE(ctl(&pf, "txtFontSize")->isHidden());
        EXPECT_TRUE(ctl(&pf, "optXO", 5)->isHidden());
        auto* frame = static_cast<QGroupBox*>(ctl(&pf, "elfXO"));
        EXPECT_FALSE(frame->isHidden());
        EXPECT_EQ(frame->title(), QStringLiteral("Strikeout Functions"));
        EXPECT_FALSE(ctl(&pf, "cmdDelXO")->isHidden());
        EXPECT_EQ(tabgeo::width(ctl(&pf, "cmdDelXO")), 2000);
        EXPECT_TRUE(ctl(&pf, "cmdAddXO")->isHidden());
        EXPECT_TRUE(ctl(&pf, "txtXOLine")->isHidden());
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(ctl(&pf, "El1", i)->property("Picture").value<QPixmap>().isNull());
    }

    // With an overlay the pages are drawn from the engine document, straight
    // into the pictures: what the user copied stays on the clipboard.
    screenWidth(1024);
    {
        PrintDocument doc;
        callRequired(&doc, u"StartDoc");
        callRequired(&doc, u"NewPage");
        callRequired(&doc, u"NewPage");
        callRequired(&doc, u"EndDoc");
        callRequired(&doc, u"SaveDoc", {dir.path() + QStringLiteral("/frmSamplePF.vpd")});
    }
    QApplication::clipboard()->setText(QStringLiteral("the user's copy"));
    frmSamplePF pf(hub.get());
    // Set before Preprocess, whose load reads it to choose between the document and the picture
    // files.
    pf.setProperty("Overlay", true);
    pf.Preprocess();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's copy"));
    EXPECT_FALSE(ctl(&pf, "El1", 1)->property("Picture").value<QPixmap>().isNull());

    // The picture files count from 0 and the message from 1, so frmSamplePF1.svg is page 2.
    QFile::remove(dir.path() + QStringLiteral("/frmSamplePF1.svg"));
    frmSamplePF missing(hub.get());
    missing.Preprocess();
    // Lets anything the load left to the event loop run before the boxes are counted.
    QCoreApplication::processEvents();
    // The load goes on, the page left blank, and one box tells in words.
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_EQ(prompts()[0], QStringLiteral("The picture of page 2 of this form is missing from the program folder (") +
                                dir.path() +
                                QStringLiteral("/frmSamplePF1.svg). The page shows blank, and the form cannot be "
                                               "printed until the picture is back: reinstall the program to bring it "
                                               "back."));
    EXPECT_FALSE(ctl(&missing, "El1", 2)->property("Picture").value<QPixmap>().isNull());
}

// The version box is shown once and remembered in the settings under the application title, while
// the notice callback runs at each activation. Neither comes for frmOtherPF, which is of the same
// class and differs by its name, nor in the settlement edition.
TEST_F(TabbedFormsTest, ActivationNoticesOncePerUserNeverForPictureFillOrSettlement) {
    hub->setMyAppTitle(QStringLiteral("TabsActivation"));
    int advice = 0;
    const auto notice = [&](QWidget*) { ++advice; };
    // A global shared with other tests, so its value is kept and put back at the end.
    const bool settlement = SettlementEdition;
    SettlementEdition = false;
    auto form = tabsForm();
    ASSERT_FALSE(hub->Brindle());
    for (int round = 0; round < 2; ++round) tabbed::activateForm(*hub, form.get(), notice);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    const UiCall box = test::scriptedUi().boxes()[0];
    EXPECT_EQ(box.title, QStringLiteral("Verson Information"));
    EXPECT_TRUE(box.prompt.startsWith(
        QStringLiteral("The form you selected is in our older (Version 3) format.\r\n\r\nDuring")));
    EXPECT_EQ(GetSetting(QStringLiteral("TabsActivation"), QStringLiteral("Options"),
                         QStringLiteral("Version3OlderFormsUsed"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(advice, 2);
    EXPECT_TRUE(form->property("FormActivated").toBool());
    EXPECT_EQ(form->property("FileChangedCalls").toInt(), 2);

    test::scriptedUi().clear();
    advice = 0;
    // A title of its own for this half: otherwise the box could stay away only because it had been
    // shown before.
    hub->setMyAppTitle(QStringLiteral("TabsActivationOther"));
    auto pf = tabsForm(QStringLiteral("frmOtherPF"));
    tabbed::activateForm(*hub, pf.get(), notice);
    SettlementEdition = true;
    tabbed::activateForm(*hub, form.get(), notice);
    SettlementEdition = settlement;
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(advice, 0);
    EXPECT_TRUE(pf->property("FormActivated").toBool());
}

// ---- Rich-text fields ---------------------------------------------------------

// Lines of 130 characters as the box reports them (CR LF) and as typed.
QString lines(int count, const char* joint = "\r\n") {
    QStringList l;
    for (int i = 0; i < count; ++i) l << QString(130, QLatin1Char('x'));
    return l.join(QLatin1String(joint));
}
QString typed(int count) { return lines(count, "\n"); }

TEST_F(TabbedFormsTest, TermsOverTheLimitGoBackToThisBoxsOwnText) {
    writeBgr(QStringLiteral("frmSampleTabs"), {"a", "b", "c"});
    writeBgr(QStringLiteral("frmOther"), {"a", "b", "c"});
    auto form = tabsForm();
    auto other = tabsForm(QStringLiteral("frmOther"));
    for (auto* f : {form.get(), other.get()}) {
        f->Preprocess();
        f->show();
    }
    form->terms()->setText(QStringLiteral("Buyer's own terms"));
    // Both forms are loaded and filled, so a text kept in common could bring back the wrong form's
    // terms.
    other->terms()->setText(QStringLiteral("Another form's terms"));
    form->setProperty("FormActivated", true);
    form->activateWindow();
    form->terms()->setFocus();
    ASSERT_EQ(vbctl::activeControl(form.get()), form->terms());

    // The first over-long change restores the box's own text, not an empty one.
    form->terms()->textCursor().insertText(typed(25));
    EXPECT_EQ(form->terms()->Text(), QStringLiteral("Buyer's own terms"));
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << prompts().join(u'|').toStdString();
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, QStringLiteral("Maximum Limit Exceeded"));

    test::scriptedUi().clear();
    form->terms()->setText(QString());
    form->terms()->textCursor().insertText(typed(19));
    EXPECT_EQ(form->terms()->Text(), lines(19));
    EXPECT_TRUE(prompts().isEmpty());
    // 19 lines fit and the added one does not, so the box goes back to the 19 lines, the last text
    // accepted, and not to the empty text before them.
    form->terms()->textCursor().insertText(QStringLiteral("\nmore"));
    EXPECT_EQ(form->terms()->Text(), lines(19));
    EXPECT_EQ(prompts().size(), 1);
}

TEST_F(TabbedFormsTest, TermsWithALineLimitKeepChangedValAndTheFont) {
    writeBgr(QStringLiteral("frmSampleTabs"), {"a", "b", "c"});
    auto form = tabsForm();
    form->Preprocess();
    form->setProperty("FormActivated", true);
    // A limit of 14 lines: 14 are taken and go to ChangedVal, the fifteenth is refused.
    form->setTermsLines(14);
    form->show();
    form->activateWindow();
    form->terms()->setFocus();
    form->setProperty("ChangedVal", QString());
    test::scriptedUi().clear();
    form->terms()->textCursor().insertText(typed(14));
    EXPECT_EQ(form->property("ChangedVal").toString(), lines(14));
    // Set after the 14 lines are in, so a size of 11 afterwards comes from putting the text back.
    hub->setMyRtfAdditionalTermsFontSize(11);
    form->terms()->textCursor().insertText(QStringLiteral("\ny"));
    EXPECT_EQ(form->terms()->Text(), lines(14));
    EXPECT_EQ(prompts().size(), 1) << prompts().join(u'|').toStdString();
    form->terms()->setSelStart(3);
    EXPECT_EQ(form->terms()->SelFontSize(), 11.0);

    // A paste sets the whole box to the remembered size, or 8 without one.
    for (const QVariant& size : {QVariant(), QVariant(0), QVariant(12)}) {
        hub->setMyRtfAdditionalTermsFontSize(size);
        // 22 is the character code of Ctrl+V, the paste.
        qint16 ascii = 22;
        hub->MyRtfAdditionalTermsKeyPress(form.get(), ascii);
        form->terms()->setSelStart(5);
        EXPECT_EQ(form->terms()->SelFontSize(), size.toInt() > 0 ? size.toDouble() : 8.0);
    }
}

TEST_F(TabbedFormsTest, FullTermsBoxRefusesCharactersButNotEditingKeys) {
    auto form = tabsForm();
    form->show();
    form->activateWindow();
    form->terms()->setFocus();
    // Tag holds the capacity in characters, here 5.
    form->terms()->setProperty("Tag", QStringLiteral("5"));
    // One short of the capacity the box still takes a character.
    form->terms()->setText(QStringLiteral("1234"));
    qint16 fits = 'a';
    hub->MyRtfAdditionalTermsKeyPress(form.get(), fits);
    EXPECT_EQ(fits, qint16('a'));
    form->terms()->setText(QStringLiteral("12345"));
    // A full box sets the key to 0, which drops it: the letter, Enter (13) and paste (22).
    // Backspace (8) and copy (3) pass, since they add nothing.
    for (qint16 key : {qint16('a'), qint16(13), qint16(22), qint16(8), qint16(3)}) {
        qint16 ascii = key;
        hub->MyRtfAdditionalTermsKeyPress(form.get(), ascii);
        EXPECT_EQ(ascii, (key == 8 || key == 3) ? key : 0) << key;
    }
    // Esc puts the value at focus back; the sentinel is never written.
    form->terms()->setText(QStringLiteral("edited"));
    // First the sentinel, which has to leave the box at edited, then a real value, which replaces
    // it.
    for (const QString& old : {hub->OldValRandomString(), QStringLiteral("at focus")}) {
        hub->setOldVal(old);
        qint16 code = 27, shift = 0;
        hub->MyRtfAdditionalTermsKeyDown(form.get(), code, shift);
    }
    EXPECT_EQ(form->terms()->Text(), QStringLiteral("at focus"));
}

TEST_F(TabbedFormsTest, QuillonClipboardJoinsLinesAndKeepsParagraphs) {
    // A lone line break becomes a space and a pair is kept as a paragraph. Three in a row count as
    // a pair and a lone one, which gives a, the pair, a space and b.
    const struct {
        const char* selection;
        const char* stored;
    } table[] = {
        {"one\r\ntwo\r\n\r\nthree", "one two\r\n\r\nthree"},
        {"a\r\n\r\n\r\nb", "a\r\n\r\n b"},
    };
    for (const auto& row : table) {
        test::scriptedUi().queueMsgBox(vbYes);
        hub->MyRtfMouseUp(2, QString::fromLatin1(row.selection));
        EXPECT_EQ(hub->QuillonClipBoard(), QString::fromLatin1(row.stored));
    }
    ASSERT_EQ(test::scriptedUi().boxes().size(), 2);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, QStringLiteral("Quillon Clipboard"));
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, QStringLiteral("Copy selected text to Quillon clipboard?"));

    test::scriptedUi().clear();
    // Neither the left button nor an empty selection brings the question. Only the third call
    // asks, and vbNo leaves the stored text of the last row in place.
    hub->CopyToQuillonClipBoard(1, QStringLiteral("left button"));
    hub->CopyToQuillonClipBoard(2, QString());
    test::scriptedUi().queueMsgBox(vbNo);
    hub->CopyToQuillonClipBoard(2, QStringLiteral("declined"));
    EXPECT_EQ(hub->QuillonClipBoard(), QStringLiteral("a\r\n\r\n b"));
    EXPECT_EQ(test::scriptedUi().boxes().size(), 1);
}

}  // namespace
