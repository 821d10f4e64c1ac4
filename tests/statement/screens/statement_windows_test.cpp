// The statement windows' own members, menus and tool bar: the commands
// reach the host only after the focused box accepted its value where they
// ask for it, CALCULATE and PAYEES keep their order, the tool bar's Save
// never writes an untitled statement over a file, and the window closes
// only as the host's unloader allows.
#include "shell/TemplateTestSupport.h"

#include "controls/ZtTextControlBase.h"
#include "platform/controls/VbControls.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ElasticOne.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/screens/StatementForms.h"
#include "statement/screens/frmHud1P2.h"
#include "statement/shell/FormCommands.h"
#include "statement/shell/StatementMenus.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <map>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// A hub that notes the menu commands the statement forms hand it, instead
// of running them, and that can be told how its unloader and its open
// file's name answer.
class MenuHub : public test::RecordingHub {
public:
    QStringList menuCalls;
    bool cancelUnload = false;
    int unloadError = 0;
    bool openFileFails = false;
    int failNew = 0;

    void ClickMenuFile(QObject*) override { note("ClickMenuFile"); }
    void ClickMenuFileNew(QObject*) override {
        note("ClickMenuFileNew");
        if (failNew) raiseVb(failNew, QStringLiteral("The new statement could not be started"));
    }
    void ClickMenuFileOpen(QObject*) override { note("ClickMenuFileOpen"); }
    void ClickMenuFileSave(QObject*) override { note("ClickMenuFileSave"); }
    void ClickMenuFileSaveAs(QObject*) override { note("ClickMenuFileSaveAs"); }
    void ClickMenuFileExit(QObject*) override { note("ClickMenuFileExit"); }
    void ClickMenuFileDevPrint(QWidget*) override { note("ClickMenuFileDevPrint"); }
    void ClickMenuFormat(QObject*) override { note("ClickMenuFormat"); }
    void ClickMenuFormatBold(QObject*) override { note("ClickMenuFormatBold"); }
    void ClickMenuFormatUnderline(QObject*) override { note("ClickMenuFormatUnderline"); }
    void ClickMenuSelectFarBarFront(QObject*) override { note("ClickMenuSelectFarBarFront"); }
    void ClickMenuSelectFarBarBack(QObject*) override { note("ClickMenuSelectFarBarBack"); }
    void ClickMenuSelectFarBarRider(QObject*) override { note("ClickMenuSelectFarBarRider"); }
    void ClickMenuSelectFarResRider(QObject*) override { note("ClickMenuSelectFarResRider"); }
    void ClickMenuToolsStrikeout(QObject*) override { note("ClickMenuToolsStrikeout"); }
    void ClickMenuToolsInsertSymbolDegree() override { note("ClickMenuToolsInsertSymbolDegree"); }
    void ClickMenuToolsInsertSymbolSection() override { note("ClickMenuToolsInsertSymbolSection"); }
    void ClickMenuToolsSetUserPreferences(QObject*) override { note("ClickMenuToolsSetUserPreferences"); }
    void ClickMenuToolsGenerate(QObject*) override { note("ClickMenuToolsGenerate"); }
    void ClickMenuToolsWeb(QObject*) override { note("ClickMenuToolsWeb"); }
    void ClickMenuDevToolsEditBackground(QWidget*) override { note("ClickMenuDevToolsEditBackground"); }
    void ClickMenuDevToolsCancelEditBackground(QWidget*) override { note("ClickMenuDevToolsCancelEditBackground"); }
    void ClickMenuDevToolsCreateFormUntitledFile(QWidget*) override {
        note("ClickMenuDevToolsCreateFormUntitledFile");
    }
    void ClickMenuDevToolsSaveToFactoryDefault(QWidget*) override { note("ClickMenuDevToolsSaveToFactoryDefault"); }
    void ClickMenuHelpContents(QObject*) override { note("ClickMenuHelpContents"); }
    void ClickMenuHelpContact(QWidget*) override { note("ClickMenuHelpContact"); }
    void ClickMenuHelpAbout(QWidget*) override { note("ClickMenuHelpAbout"); }
    void SelectMenu(qint16 MyFormSet, qint16 MyIndex) override {
        note("SelectMenu " + QByteArray::number(MyFormSet) + ' ' + QByteArray::number(MyIndex));
    }
    void SaveBack(QWidget*) override { note("SaveBack"); }
    void Unloader(bool& Cancel, QObject*) override {
        note("Unloader");
        if (unloadError) raiseVb(unloadError, QStringLiteral("The form library answers no more"));
        if (cancelUnload) Cancel = true;
    }
    QString OpenFile() const override {
        if (openFileFails) raiseVb(vberr::ObjectNotSet);
        return test::RecordingHub::OpenFile();
    }

private:
    void note(const QByteArray& what) { menuCalls << QString::fromLatin1(what); }
};

// frmHud1P2 whose right-aligned boxes refuse their values while told to,
// and whose CALCULATE routine only counts its runs.
class RefusingHud1P2 : public frmHud1P2 {
    Q_OBJECT
public:
    bool refuse = false;
    int calculations = 0;
    Q_INVOKABLE void ztTextRight_Validate(int, bool& Cancel) {
        if (refuse) Cancel = true;
    }
    void CalculateRoutine(bool& Cancel) override {
        ++calculations;
        Cancel = true;
    }
};

// frmHud1 whose box of line 101 refuses its value, or answers the
// "Worksheet In Use" question in its validation, while told to; its
// CALCULATE routine only counts its runs (a cancelled worksheet changes
// nothing for the menu).
class AnsweringHud1 : public frmHud1 {
    Q_OBJECT
public:
    bool refuse = false;
    bool answerWorksheet = false;
    int calculations = 0;
    Q_INVOKABLE void ztTextRight_Validate(int Index, bool& Cancel) {
        if (Index != 0) return;
        if (refuse) Cancel = true;
        if (answerWorksheet) setWorksheetAnswered(true);
    }
    void CalculateRoutine(bool& Cancel) override {
        ++calculations;
        Cancel = true;
    }
};

// The menus of a form as "menu: entry entry ...", one line per drop-down in
// menu order (the bar first); elements of arrays carry their index.
QStringList menuTree(const MenuModel& menus) {
    std::map<QString, QStringList> children;
    QStringList order{QStringLiteral("bar")};
    for (MenuEntry* e : menus.entries()) {
        const QString parent = e->parentEntry() ? e->parentEntry()->Name() : QStringLiteral("bar");
        QString name = e->Name();
        if (e->isArrayElement()) name += QLatin1Char('(') + QString::number(e->Index()) + QLatin1Char(')');
        children[parent] << name;
        if (e->menu()) order << e->Name();
    }
    QStringList lines;
    for (const QString& menu : order)
        if (children.count(menu)) lines << menu + QStringLiteral(": ") + children[menu].join(QLatin1Char(' '));
    return lines;
}

// Every form carries the whole tree from the start, in menu order, with the
// page-1 forms' two entries of their own; the design states and the
// captions that differ by page.
TEST(StatementWindowMenus, EveryFormCarriesTheWholeTree) {
    const QString recent = QStringLiteral(
        " mnuRecentFile(0) mnuRecentFile(1) mnuRecentFile(2) mnuRecentFile(3) mnuRecentFile(4) mnuRecentFile(5)");
    for (StatementFormId id : {StatementFormId::Hud1, StatementFormId::Hud1B, StatementFormId::Hud1P2,
                               StatementFormId::Hud1P2B, StatementFormId::Hud1P2C, StatementFormId::Hud1P2D}) {
        std::unique_ptr<StatementForm> f(qobject_cast<StatementForm*>(newStatementForm(id)));
        SCOPED_TRACE(f->objectName().toStdString());
        const bool page1 = id <= StatementFormId::Hud1B;
        const QStringList expected = {
            "bar: mnuFile mnuFormat mnuSelectForm mnuTools mnuDevTools mnuHelp mnuView(0) mnuCalculate mnuPayees "
            "mnuDisbursements",
            "mnuFile: mnuFileNew mnuFileOpen mnuFileSeparator1(0) mnuFileSave mnuFileSaveAs mnuFileSeparator2(0) "
            "mnuFileSelectPrinter mnuFilePrint mnuFileDevPrint mnuFileSeparator3(0) mnuFileExit" + recent,
            "mnuFormat: mnuFormatBold mnuFormatUnderline mnuFormatSubMenu(0)",
            "mnuSelectForm: mnuFarBar mnuFarRes mnuFormSet0 mnuFormSet1 mnuFormSet2 mnuFormSet3 mnuFormSet4 "
            "mnuFormSet5 mnuFormSet6 mnuFormSet7 mnuFormSingle0(0)",
            "mnuFarBar: mnuSelectFarBarFront mnuSelectFarBarBack mnuSelectFarBarRider",
            "mnuFarRes: mnuSelectFarResMain mnuSelectFARResRider",
            "mnuFormSet0: mnuFormSet0Form(0)", "mnuFormSet1: mnuFormSet1Form(0)", "mnuFormSet2: mnuFormSet2Form(0)",
            "mnuFormSet3: mnuFormSet3Form(0)", "mnuFormSet4: mnuFormSet4Form(0)", "mnuFormSet5: mnuFormSet5Form(0)",
            "mnuFormSet6: mnuFormSet6Form(0)", "mnuFormSet7: mnuFormSet7Form(0)",
            QStringLiteral("mnuTools: mnuCalculator mnuToolsStrikeout mnuToolsInsertSymbol mnuToolsSetUserPreferences "
                           "mnuHudOptions mnuSetupDefaults mnuSetupSettlementAgent mnuToolsGenerate mnu1099") +
                (page1 ? QStringLiteral(" mnuSetup1099") : QString()) +
                QStringLiteral(" mnuUpdate mnuToolsWeb mnuToolsSubMenu(0)"),
            "mnuToolsInsertSymbol: mnuToolsInsertSymbolDegree mnuToolsInsertSymbolSection",
            QStringLiteral("mnuDevTools: mnuDevToolsEditBackground mnuDevToolsCancelEditBackground "
                           "mnuCreateFormUntitled mnuSaveFactory") +
                (page1 ? QStringLiteral(" mnuInitializeFormApp") : QString()) +
                QStringLiteral(" mnuLineAndDescription mnuDevToolsSubMenu(0)"),
            "mnuHelp: mnuHelpContents mnuQuickStart mnuHelpHelpfulTips mnuHelpContact mnuHelpSeparator0(0) "
            "mnuHelpAbout",
            "mnuView: mnuViewToolbar",
        };
        EXPECT_EQ(menuTree(*f->menus()), expected);

        MenuModel& m = *f->menus();
        EXPECT_EQ(m.find(QStringLiteral("mnu1099"))->Caption(), page1 ? "Form 1099" : "Print 1099");
        EXPECT_EQ(m.find(QStringLiteral("mnuPayees"))->Caption(), page1 ? "&Payees" : "&PAYEES");
        EXPECT_EQ(m.find(QStringLiteral("mnuCalculate"))->Caption(), "&CALCULATE");
        EXPECT_EQ(m.find(QStringLiteral("mnuToolsInsertSymbolDegree"))->Caption(), "Insert º (degree symbol)");
        EXPECT_FALSE(m.find(QStringLiteral("mnuCalculate"))->Enabled());
        EXPECT_FALSE(m.find(QStringLiteral("mnuPayees"))->Enabled());
        EXPECT_TRUE(m.find(QStringLiteral("mnuDisbursements"))->Enabled());
        EXPECT_TRUE(m.find(QStringLiteral("mnuViewToolbar"))->Checked());
        for (const char* hidden : {"mnuFormSet0", "mnuFormSet7"})
            EXPECT_FALSE(m.find(QString::fromLatin1(hidden))->Visible()) << hidden;
        for (const char* hidden : {"mnuRecentFile", "mnuFormatSubMenu", "mnuToolsSubMenu"})
            EXPECT_FALSE(m.findElement(QString::fromLatin1(hidden), 0)->Visible()) << hidden;
        if (page1) {
            EXPECT_FALSE(m.find(QStringLiteral("mnuSetup1099"))->Visible());
        }

        // The tool bar: the nine buttons in order, four of them in sight.
        QStringList keys, shown;
        for (ToolbarButton* b : f->toolbar()->buttons()) {
            keys << b->Key();
            if (b->Visible()) shown << b->Key();
        }
        EXPECT_EQ(keys, QStringList({"Copy", "Cut", "New", "Open", "Paste", "Print", "Properties", "Save",
                                     "Small Caps"}));
        EXPECT_EQ(shown, QStringList({"New", "Open", "Print", "Save"}));
    }
}

class StatementWindows : public test::TemplateTest {
protected:
    std::unique_ptr<test::RecordingHub> makeHub() override { return std::make_unique<MenuHub>(); }
    void TearDown() override {
        setLinkRoutine({});
        test::TemplateTest::TearDown();
    }
    MenuHub& menuHub() { return static_cast<MenuHub&>(*hub); }

    // frmHud1 on the tab of lines 101 to 105, its box of line 101 focused.
    template <class Form = test::RefusingHud1>
    Form* onLine101() {
        auto* f = new Form();
        Module1().forms[static_cast<size_t>(StatementFormId::Hud1)] = f;
        hub->FormSizer(f, nullptr, true);
        prepared(f, 2);
        showActive(f);
        focusBox(f, vbctl::findControl(f, QStringLiteral("ztTextRight"), QStringLiteral("0")));
        return f;
    }
    // frmHud1P2 on the commission tab, its first right-aligned box focused.
    RefusingHud1P2* onCommission() {
        auto* f = new RefusingHud1P2();
        Module1().forms[static_cast<size_t>(StatementFormId::Hud1P2)] = f;
        hub->FormSizer(f, nullptr, true);
        prepared(f, 6);
        showActive(f);
        for (QWidget* box : vbctl::formControls(f))
            if (box->objectName() == QLatin1String("ztTextRight") && box->isVisibleTo(f)) {
                focusBox(f, box);
                break;
            }
        return f;
    }
    static void focusBox(StatementForm* f, QWidget* box) {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(vbctl::activeControl(f), box);
    }
    // What the form's menu entry hands the host when clicked.
    QStringList click(StatementForm* f, const QString& name, int index = -1) {
        menuHub().menuCalls.clear();
        MenuEntry* e = index < 0 ? f->menus()->find(name) : f->menus()->findElement(name, index);
        RunMenuCommand(f, e);
        return menuHub().menuCalls;
    }
};

// Each command goes to the host only once the focused box accepted its
// value, where its menu asks for that; the others go at once.
TEST_F(StatementWindows, CommandsValidateFirstWhereTheirMenuSays) {
    struct Case {
        const char* entry;
        int index;
        const char* hostCall;
        bool validateOnPage1;
        bool validateOnPage2;
    };
    const Case cases[] = {
        {"mnuFile", -1, "ClickMenuFile", false, false},
        {"mnuFileNew", -1, "ClickMenuFileNew", true, true},
        {"mnuFileOpen", -1, "ClickMenuFileOpen", true, true},
        {"mnuFileSave", -1, "ClickMenuFileSave", true, true},
        {"mnuFileSaveAs", -1, "ClickMenuFileSaveAs", true, true},
        {"mnuFileSeparator2", 0, "SelectMenu 1 0", true, true},
        {"mnuFileExit", -1, "ClickMenuFileExit", true, true},
        {"mnuFormat", -1, "ClickMenuFormat", false, true},
        {"mnuFormatBold", -1, "ClickMenuFormatBold", true, true},
        {"mnuFormatUnderline", -1, "ClickMenuFormatUnderline", true, true},
        {"mnuSelectFarBarBack", -1, "ClickMenuSelectFarBarBack", true, true},
        {"mnuSelectFARResRider", -1, "ClickMenuSelectFarResRider", true, true},
        {"mnuFormSet3Form", 0, "SelectMenu 3 0", true, true},
        {"mnuToolsStrikeout", -1, "ClickMenuToolsStrikeout", true, true},
        {"mnuToolsInsertSymbolSection", -1, "ClickMenuToolsInsertSymbolSection", true, true},
        {"mnuToolsSetUserPreferences", -1, "ClickMenuToolsSetUserPreferences", true, true},
        {"mnuToolsGenerate", -1, "ClickMenuToolsGenerate", true, true},
        {"mnuToolsWeb", -1, "ClickMenuToolsWeb", true, true},
        {"mnuDevToolsEditBackground", -1, "ClickMenuDevToolsEditBackground", false, false},
        {"mnuDevToolsCancelEditBackground", -1, "ClickMenuDevToolsCancelEditBackground", false, false},
        {"mnuCreateFormUntitled", -1, "ClickMenuDevToolsCreateFormUntitledFile", false, false},
        {"mnuSaveFactory", -1, "ClickMenuDevToolsSaveToFactoryDefault", true, true},
        {"mnuHelpContents", -1, "ClickMenuHelpContents", true, true},
        {"mnuHelpContact", -1, "ClickMenuHelpContact", true, true},
        {"mnuHelpSeparator0", 0, "SelectMenu 1 0", true, true},
        {"mnuHelpAbout", -1, "ClickMenuHelpAbout", false, false},
    };
    // Each entry with the box refusing, then accepting.
    const auto checkAll = [&](StatementForm* form, bool& refuse, bool page2) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(page2 ? "page 2: " : "page 1: ") + c.entry);
            const QStringList call{QString::fromLatin1(c.hostCall)};
            refuse = true;
            const bool validates = page2 ? c.validateOnPage2 : c.validateOnPage1;
            EXPECT_EQ(click(form, QString::fromLatin1(c.entry), c.index), validates ? QStringList() : call);
            refuse = false;
            EXPECT_EQ(click(form, QString::fromLatin1(c.entry), c.index), call);
        }
    };
    test::RefusingHud1* page1 = onLine101();
    checkAll(page1, page1->refuse, false);
    page1->hide();
    RefusingHud1P2* page2 = onCommission();
    checkAll(page2, page2->refuse, true);
    // DevPrint: page 2 opens the developer's print, page 1 only ticks it.
    EXPECT_EQ(click(page2, QStringLiteral("mnuFileDevPrint")), QStringList{"ClickMenuFileDevPrint"});
    page2->hide();
    showActive(page1);
    EXPECT_EQ(click(page1, QStringLiteral("mnuFileDevPrint")), QStringList());
    EXPECT_TRUE(page1->menus()->find(QStringLiteral("mnuFileDevPrint"))->Checked());
    // A refusal says nothing of the command's own.
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// CALCULATE clears WorksheetAnswered, validates and runs the form's routine
// once, unless the box refused or its validation answered the worksheet
// question itself.
TEST_F(StatementWindows, CalculateRunsTheRoutineOnceAfterTheBoxAccepted) {
    AnsweringHud1* f = onLine101<AnsweringHud1>();
    struct Case {
        bool refuse;
        bool answer;
        bool answeredBefore;
        int runs;
    };
    const Case cases[] = {
        {true, false, false, 0},
        {false, true, false, 0},
        {false, false, true, 1},  // a flag left from before is cleared first
        {false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refuse << c.answer << c.answeredBefore);
        f->calculations = 0;
        f->refuse = c.refuse;
        f->answerWorksheet = c.answer;
        f->setWorksheetAnswered(c.answeredBefore);
        RunMenuCommand(f, f->menus()->find(QStringLiteral("mnuCalculate")));
        EXPECT_EQ(f->calculations, c.runs);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // A page-2 form runs its own.
    f->hide();
    RefusingHud1P2* p2 = onCommission();
    RunMenuCommand(p2, p2->menus()->find(QStringLiteral("mnuCalculate")));
    EXPECT_EQ(p2->calculations, 1);
}

TEST_F(StatementWindows, PayeesOfALinkedBoxAreRefusedOthersOpen) {
    EnsureHudTotals();
    auto* payees = qobject_cast<clsPayees*>(HudTotals().FilePayees());
    ASSERT_NE(payees, nullptr);
    test::RefusingHud1* f = onLine101();
    // The tips the first activation shows are no payees window.
    modal.shown.clear();
    bool linked = true;
    QObject* asked = nullptr;
    setLinkRoutine([&](QWidget*, QObject* box) {
        asked = box;
        return linked;
    });
    MenuEntry* entry = f->menus()->find(QStringLiteral("mnuPayees"));
    RunMenuCommand(f, entry);
    EXPECT_EQ(asked, vbctl::activeControl(f));
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Selected Entry Cannot Have a Payee");
    EXPECT_EQ(scriptedUi().boxes()[0].style, vbInformation);
    EXPECT_TRUE(modal.shown.isEmpty());

    scriptedUi().clear();
    linked = false;
    f->refuse = true;
    RunMenuCommand(f, entry);
    EXPECT_TRUE(modal.shown.isEmpty());
    f->refuse = false;
    RunMenuCommand(f, entry);
    EXPECT_EQ(modal.shown, QStringList{"dlgPayees"});

    // Totals that hold no payee list: the command ends without a word.
    Module1().HudTotals = std::make_shared<QObject>();
    RunMenuCommand(f, entry);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The tool bar's Save runs Save only for a titled file with changes; an
// untitled file, an unchanged one or a host that cannot tell go to Save As.
TEST_F(StatementWindows, ToolbarSaveSavesOnlyATitledChangedFile) {
    struct Case {
        const char* openFile;
        bool changed;
        bool hostFails;
        const char* command;
    };
    const Case cases[] = {
        {"UNTITLED.HUD", true, false, "ClickMenuFileSaveAs"},
        {"untitled.hud", true, false, "ClickMenuFileSaveAs"},
        {"/deals/a.hud", true, false, "ClickMenuFileSave"},
        {"/deals/a.hud", false, false, "ClickMenuFileSaveAs"},
        {"UNTITLED.HUD", false, false, "ClickMenuFileSaveAs"},
        {"/deals/a.hud", true, true, "ClickMenuFileSaveAs"},
    };
    test::RefusingHud1* f = onLine101();
    ToolbarButton* save = f->toolbar()->button(QStringLiteral("Save"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.openFile << c.changed << c.hostFails);
        hub->setOpenFile(QString::fromLatin1(c.openFile));
        hub->setFileChanged(c.changed);
        menuHub().openFileFails = c.hostFails;
        menuHub().menuCalls.clear();
        // The button's handler (a file without changes has the button
        // disabled).
        ToolbarButtonCommand(f, QStringLiteral("Save"));
        EXPECT_EQ(menuHub().menuCalls, QStringList{QString::fromLatin1(c.command)});
    }
    menuHub().openFileFails = false;
    hub->setOpenFile(QStringLiteral("/deals/a.hud"));
    hub->setFileChanged(true);
    menuHub().menuCalls.clear();
    save->action()->trigger();
    EXPECT_EQ(menuHub().menuCalls, QStringList{"ClickMenuFileSave"});

    // New, Open and Print are the File menu's; the hidden buttons do nothing.
    menuHub().menuCalls.clear();
    f->toolbar()->button(QStringLiteral("New"))->action()->trigger();
    f->toolbar()->button(QStringLiteral("Open"))->action()->trigger();
    f->toolbar()->button(QStringLiteral("Cut"))->action()->trigger();
    EXPECT_EQ(menuHub().menuCalls, QStringList({"ClickMenuFileNew", "ClickMenuFileOpen"}));
    // A refused box keeps the tool bar's commands from the host too.
    f->refuse = true;
    menuHub().menuCalls.clear();
    save->action()->trigger();
    EXPECT_TRUE(menuHub().menuCalls.isEmpty());

    // The Save button follows the host's changed flag.
    hub->setFileChanged(false);
    f->FileChanged();
    EXPECT_FALSE(save->Enabled());
    hub->setFileChanged(true);
    f->FileChanged();
    EXPECT_TRUE(save->Enabled());
}

TEST_F(StatementWindows, ClosingAsksTheUnloaderAfterTheBoxAccepted) {
    test::RefusingHud1* f = onLine101();
    f->refuse = true;
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(menuHub().menuCalls.isEmpty());

    f->refuse = false;
    menuHub().cancelUnload = true;
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(menuHub().menuCalls, QStringList{"Unloader"});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // A library that is gone closes without a word; any other failure is
    // said, and the window closes.
    menuHub().cancelUnload = false;
    menuHub().unloadError = 440;
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    showActive(f);
    menuHub().unloadError = vberr::InvalidProcedureCall;
    EXPECT_TRUE(f->close());
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    const UiCall box = scriptedUi().boxes()[0];
    EXPECT_EQ(box.prompt, "5 The form library answers no more occurred in accessing a form dll. If you experience "
                          "program or data errors, you may need to reinstall this software and the form selected. If "
                          "that does not help, contact technical support.");
    EXPECT_EQ(box.style, vbOKOnly);
    // The library's own title, as its boxes without one of their own have.
    ledra::MsgBox(QStringLiteral("A box of the library"));
    EXPECT_EQ(box.title, scriptedUi().boxes().last().title);

    // A page-2 form counts as not activated once it is closed.
    menuHub().unloadError = 0;
    scriptedUi().clear();
    RefusingHud1P2* p2 = onCommission();
    ASSERT_TRUE(p2->FormActivated());
    EXPECT_TRUE(p2->close());
    EXPECT_FALSE(p2->FormActivated());
}

// Focusing the daily interest of page 2 notes its decimals; any other
// right-aligned box counts 0.
TEST_F(StatementWindows, TheDailyInterestBoxNotesItsDecimals) {
    StatementForm* f = prepared(StatementFormId::Hud1P2C, 8);
    showActive(f);
    QWidget* daily = vbctl::findControl(f, QStringLiteral("ztTextRight"), QStringLiteral("72"));
    QWidget* elsewhere = vbctl::findControl(f, QStringLiteral("ztTextBX"), QStringLiteral("901"));
    const std::pair<const char*, int> cases[] = {{"12.50", 1}, {"12", 0}, {"35.6164", 4}, {"35.6000", 1}};
    for (const auto& [text, places] : cases) {
        SCOPED_TRACE(text);
        focusBox(f, elsewhere);
        vbctl::setValueText(daily, QString::fromLatin1(text));
        focusBox(f, daily);
        EXPECT_EQ(f->PpiDecimalPlaces(), places);
    }
    f->hide();
    // Any other right-aligned box counts none.
    StatementForm* p2 = prepared(StatementFormId::Hud1P2, 6);
    showActive(p2);
    p2->setPpiDecimalPlaces(4);
    focusBox(p2, vbctl::findControl(p2, QStringLiteral("ztTextRight"), QStringLiteral("64")));
    EXPECT_EQ(p2->PpiDecimalPlaces(), 0);
}

// On the design screen (1280 pixels wide) the resizer stands still and every
// box is at its designed place; on a smaller one a box keeps its designed
// place and size relative to the resizer.
TEST_F(StatementWindows, BoxesKeepTheirDesignedPlaceOnEveryScreen) {
    for (const QSize screenSize : {QSize(1280, 1024), QSize(1024, 768)}) {
        SCOPED_TRACE(screenSize.width());
        screenOf(screenSize.width(), screenSize.height());
        auto* f = new frmHud1();
        Module1().forms[static_cast<size_t>(StatementFormId::Hud1)] = f;
        hub->FormSizer(f, nullptr, true);
        prepared(f, 2);
        showActive(f);
        ElasticOne* el = f->elForm();
        const bool designScreen = screenSize.width() == 1280;
        EXPECT_EQ(el->FreezeElastics(), designScreen);
        const QSizeF design = el->designSize();
        const double sx = designScreen ? 1.0 / 15 : el->width() / design.width();
        const double sy = designScreen ? 1.0 / 15 : el->height() / design.height();
        // Lines 101, 105, 401 and 405, on the shown picture.
        for (const char* index : {"0", "4", "12", "16"}) {
            SCOPED_TRACE(index);
            QWidget* box = vbctl::findControl(f, QStringLiteral("ztTextRight"), QString::fromLatin1(index));
            auto* pic = qobject_cast<ElasticOne*>(box->parentWidget());
            ASSERT_NE(pic, nullptr);
            ASSERT_TRUE(box->isVisible());
            const QRectF twips = pic->designRect(box).translated(el->designRect(pic).topLeft());
            const QRect shown(box->mapTo(el, QPoint(0, 0)), box->size());
            EXPECT_NEAR(shown.x(), twips.x() * sx, 1.0);
            EXPECT_NEAR(shown.y(), twips.y() * sy, 1.0);
            EXPECT_NEAR(shown.width(), twips.width() * sx, 1.0);
            EXPECT_NEAR(shown.height(), twips.height() * sy, 1.0);
        }
        // The menu bar and the tool bar stand outside the resizer.
        EXPECT_FALSE(el->isAncestorOf(f->toolbar()));
        EXPECT_FALSE(el->isAncestorOf(f->findChild<QMenuBar*>()));
        // Each screen size makes a window of its own; the first goes before
        // the second is made.
        delete f;
    }
}

TEST_F(StatementWindows, TheRegistryRebuildEndsWithItsFlagClearedEvenWhenNewFails) {
    test::RefusingHud1* f = onLine101();
    menuHub().failNew = vberr::PathFileAccess;
    EXPECT_EQ(click(f, QStringLiteral("mnuInitializeFormApp")), QStringList{"ClickMenuFileNew"});
    EXPECT_FALSE(Module1().LoadZtNameOn);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(QLatin1String("System Error [mnuInitializeFormApp]")));
    // The registry file is written only after a New that worked.
    writeProgFile(QString::fromLatin1(kFieldRegistryFile), "unchanged");
    scriptedUi().clear();
    click(f, QStringLiteral("mnuInitializeFormApp"));
    EXPECT_EQ(readProgFile(QString::fromLatin1(kFieldRegistryFile)), "unchanged");
    menuHub().failNew = 0;
    click(f, QStringLiteral("mnuInitializeFormApp"));
    EXPECT_FALSE(Module1().LoadZtNameOn);
    EXPECT_NE(readProgFile(QString::fromLatin1(kFieldRegistryFile)), "unchanged");
}

TEST_F(StatementWindows, HelpOpensTheGuideAndTheTips) {
    test::RefusingHud1* f = onLine101();
    // No guide ships: its absence is said, not passed over.
    RunMenuCommand(f, f->menus()->find(QStringLiteral("mnuQuickStart")));
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(QLatin1String("Unable to load PDF file. ")));
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.endsWith(QLatin1String(" Error no. 53")));
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Error");
    EXPECT_EQ(scriptedUi().boxes()[0].style, vbExclamation);
    writeProgFile(QStringLiteral("HudQuickStart.pdf"), "%PDF-1.4");
    scriptedUi().clear();
    RunMenuCommand(f, f->menus()->find(QStringLiteral("mnuQuickStart")));
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    EXPECT_EQ(scriptedUi().calls()[0].kind, "openDesktop");
    EXPECT_EQ(scriptedUi().calls()[0].prompt, hub->ProgDir() + QStringLiteral("/HudQuickStart.pdf"));

    // The tips, after the focused box accepted its value.
    modal.shown.clear();
    f->refuse = true;
    RunMenuCommand(f, f->menus()->find(QStringLiteral("mnuHelpHelpfulTips")));
    EXPECT_TRUE(modal.shown.isEmpty());
    f->refuse = false;
    RunMenuCommand(f, f->menus()->find(QStringLiteral("mnuHelpHelpfulTips")));
    EXPECT_EQ(modal.shown, QStringList{"frmTip"});
}

// View > ToolBar shows and hides a page-2 form's tool bar; a page-1 form
// keeps its own.
TEST_F(StatementWindows, TheToolBarEntryTogglesThePageTwoToolBar) {
    test::RefusingHud1* page1 = onLine101();
    MenuEntry* view1 = page1->menus()->find(QStringLiteral("mnuViewToolbar"));
    RunMenuCommand(page1, view1);
    EXPECT_TRUE(view1->Checked());
    EXPECT_TRUE(page1->toolbar()->isVisible());
    page1->hide();

    RefusingHud1P2* page2 = onCommission();
    MenuEntry* view2 = page2->menus()->find(QStringLiteral("mnuViewToolbar"));
    RunMenuCommand(page2, view2);
    EXPECT_FALSE(view2->Checked());
    EXPECT_FALSE(page2->toolbar()->isVisible());
    RunMenuCommand(page2, view2);
    EXPECT_TRUE(view2->Checked());
    EXPECT_TRUE(page2->toolbar()->isVisible());
}

// The hidden Tools > Setup 1099 Info shows the 1099 setup dialog from
// frmHud1 only; frmHud1B carries the entry without its command.
TEST_F(StatementWindows, Setup1099OpensItsDialogFromFrmHud1Only) {
    commandwindows::setWindowMaker(QStringLiteral("frmSetup1099"), [] {
        auto window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("frmSetup1099"));
        return window;
    });
    test::RefusingHud1* hud1 = onLine101();
    modal.shown.clear();
    RunMenuCommand(hud1, hud1->menus()->find(QStringLiteral("mnuSetup1099")));
    EXPECT_EQ(modal.shown, QStringList{"frmSetup1099"});
    hud1->hide();
    StatementForm* hud1b = prepared(StatementFormId::Hud1B, 4);
    RunMenuCommand(hud1b, hud1b->menus()->find(QStringLiteral("mnuSetup1099")));
    EXPECT_EQ(modal.shown, QStringList{"frmSetup1099"});
    commandwindows::setWindowMaker(QStringLiteral("frmSetup1099"), {});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The developer's "LineDescrip": page 1 asks for a field name, page 2 tells
// the focused box's line.
TEST_F(StatementWindows, LineDescripTellsAFieldsRegistryData) {
    test::RefusingHud1* f = onLine101();
    MenuEntry* item = f->menus()->find(QStringLiteral("mnuLineAndDescription"));
    scriptedUi().queueInputBox(QStringLiteral("L104"));
    RunMenuCommand(f, item);
    ASSERT_EQ(scriptedUi().boxes().size(), 2);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Key: L104 PayeeInfo: " + FieldRecord(QStringLiteral("L104"))->PayeeInfo);
    EXPECT_TRUE(scriptedUi().boxes()[1].prompt.startsWith(QLatin1String("104 ")));
    EXPECT_TRUE(scriptedUi().boxes()[1].prompt.endsWith(QLatin1String(" chkLink104")));

    scriptedUi().clear();
    scriptedUi().queueInputBox(QString());
    scriptedUi().queueInputBox(std::nullopt);
    RunMenuCommand(f, item);
    RunMenuCommand(f, item);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    scriptedUi().queueInputBox(QStringLiteral("Nothing Such"));
    RunMenuCommand(f, item);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "No field of the statement is named Nothing Such.");
    f->hide();

    StatementForm* p2 = prepared(StatementFormId::Hud1P2, 7);
    showActive(p2);
    focusBox(p2, vbctl::findControl(p2, QStringLiteral("ztTextBX"), QStringLiteral("803")));
    scriptedUi().clear();
    RunMenuCommand(p2, p2->menus()->find(QStringLiteral("mnuLineAndDescription")));
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "803 Appraisal Fee") << test::shownBoxes();
}

// The developer's button for background texts is the host's, out of sight
// and disabled on the four forms that carry it.
TEST_F(StatementWindows, TheBackgroundTextButtonSavesThroughTheHost) {
    struct Case {
        StatementFormId id;
        bool carries;
    };
    const Case cases[] = {{StatementFormId::Hud1, true},     {StatementFormId::Hud1B, true},
                          {StatementFormId::Hud1P2, false},  {StatementFormId::Hud1P2B, true},
                          {StatementFormId::Hud1P2C, false}, {StatementFormId::Hud1P2D, true}};
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> f(newStatementForm(c.id));
        SCOPED_TRACE(f->objectName().toStdString());
        auto* button = f->findChild<QPushButton*>(QStringLiteral("CmdTempSaveBackgroundText"));
        ASSERT_EQ(button != nullptr, c.carries);
        if (!button) continue;
        EXPECT_FALSE(button->isEnabled());
        button->setEnabled(true);
        menuHub().menuCalls.clear();
        button->click();
        EXPECT_EQ(menuHub().menuCalls, QStringList{"SaveBack"});
    }
}

}  // namespace
}  // namespace brindle::ledra

#include "statement_windows_test.moc"
