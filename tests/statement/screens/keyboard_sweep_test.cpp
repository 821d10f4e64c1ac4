// Every window of the statement edition types as a user types: the windows
// come from the program itself (every command of every menu of the
// statement forms, every tool bar button, CALCULATE and Payees on every
// box that offers them, and the buttons of each window that opens), and in
// each, every box the user can type into takes a character by key events,
// then Tab, Shift+Tab and Escape; the window then closes as a user closes
// it. No box may say that something went wrong, no typed character may be
// lost, a window that changed nothing may not mark the transaction
// changed, and every box a user can type into declares its kind (each box
// that does not is named by its window and box).
#include "ClosingSteps.h"
#include "support/KeyboardSweep.h"
#include "support/PreviewSweep.h"

#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/calc/clsProrate.h"
#include "statement/dialogs/Calculator.h"
#include "statement/payees/dlgPayees.h"


namespace brindle::ledra {
namespace {

class KeyboardSweepTest : public ClosingUse {
protected:
    void SetUp() override {
        ClosingUse::SetUp();
        test::installStampRates(hub->ProgDir());
        // The program folder as the build installs it (its help pages), a
        // desktop calculator to start, and the one hub the program's
        // windows reach by name titled as this one.
        const QDir help(test::buildOutDir() + QStringLiteral("/system/help"));
        QDir().mkpath(hub->ProgDir() + QStringLiteral("/help"));
        for (const QString& page : help.entryList(QDir::Files))
            QFile::copy(help.filePath(page), hub->ProgDir() + QStringLiteral("/help/") + page);
        QFile calculator(files.filePath(QStringLiteral("xcalc")));
        ASSERT_TRUE(calculator.open(QIODevice::WriteOnly));
        calculator.write("#!/bin/sh\n");
        calculator.close();
        calculator.setPermissions(calculator.permissions() | QFileDevice::ExeOwner);
        setCalculatorFolders({files.path()});
        globalTitle = MyFormSubs().MyAppTitle();
        globalProgDir = MyFormSubs().ProgDir();
        MyFormSubs().setMyAppTitle(hub->MyAppTitle());
        MyFormSubs().setProgDir(hub->ProgDir());
        windows = std::make_unique<test::WindowSweep>(findings, [this] { return hub && hub->FileChanged(); });
        previews = std::make_unique<test::PreviewSweep>(*windows, findings);
        // Every window opens on an unchanged transaction: what the typing
        // before changed is saved by the program's own Save.
        windows->setSave([this] { saveAsAUser(); });
        // File > Save As chosen by keys from a box takes the sweep's file,
        // as a user names it in the dialog.
        windows->setAnswers([this](MenuEntry* entry) {
            if (entry->Name() == QLatin1String("mnuFileSaveAs"))
                test::scriptedUi().queueSaveFile({true, files.filePath(QStringLiteral("Sweep.hud")), 1});
        });
        findings.expected = expectedBoxes();
        // Every box a user can type into declares what it takes.
        findings.kindsRequired = true;
        // The states a window has only after a user's step in it.
        windows->setWindowSteps([this](QWidget* window, const QString& name) {
            if (window->windowTitle() == QLatin1String("Choose One")) ++m_choices;
            if (auto* payees = qobject_cast<dlgPayees*>(window)) addPayeeThenCancel(payees, name);
            for (PrintPreview* preview : window->findChildren<PrintPreview*>())
                if (preview->isVisibleTo(window)) previews->use(window, preview, name);
        });
    }
    void TearDown() override {
        setCalculatorFolders({});
        MyFormSubs().setMyAppTitle(globalTitle);
        MyFormSubs().setProgDir(globalProgDir);
        previews.reset();
        windows.reset();
        ClosingUse::TearDown();
    }

    // Each tab of the statement, its boxes typed into; on each box that
    // offers them, CALCULATE and Payees.
    void sweepStatementPages(const QString& layout) {
        auto* first = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
        ASSERT_NE(first, nullptr);
        const int tabs = first->tabStrip()->count();
        for (int tab = 1; tab <= tabs; ++tab) {
            StatementForm* form = clickTab(tab);
            ASSERT_NE(form, nullptr);
            const QString name =
                form->objectName() + QLatin1Char(' ') + layout + QStringLiteral(" tab ") + QString::number(tab);
            windows->setPath(name);
            windows->checkKeysAfterSwitch(form->findChild<QMenuBar*>(), form, name + QStringLiteral(" (its tab clicked)"));
            // Every command from one box of each kind the tab has, but
            // those that put another transaction in place of this one;
            // from the tab's first box, each chosen by keys after another
            // menu was left by Escape.
            windows->useFromEachKindOfBox(form, form->menus(),
                                          {QStringLiteral("mnuFileExit"), QStringLiteral("mnuFileNew"),
                                           QStringLiteral("mnuFileOpen"), QStringLiteral("mnuRecentFile")},
                                          name, form->findChild<QMenuBar*>());
            if (active() != form) form = clickTab(tab);
            // The buttons that come only with the keyboard in a box (a
            // date's Calendar) are those beyond the ones on show now.
            const QSet<QAbstractButton*> standing = test::WindowSweep::buttonsOnShow(form);
            windows->keys().typeIntoBoxes(form, name, true, [this, form, name, standing](QWidget* box) {
                if (active() != form) return;
                const QString where = name + QStringLiteral(": ") + test::KeyboardSweep::boxName(box);
                windows->pressButtonsShownBy(form, box, standing, where);
                if (active() != form || !box->isVisible()) return;
                windows->useOnBox(box, form->menus(), kOnTheBox, where);
            });
        }
        // Each tab again, reached by Ctrl+Tab where the keyboard is.
        clickTab(1);
        for (int tab = 2; tab <= tabs; ++tab) {
            QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : active();
            const int before = test::KeyboardSweep::callCount();
            QTest::keyClick(at, Qt::Key_Tab, Qt::ControlModifier);
            QApplication::processEvents();
            const QString name = layout + QStringLiteral(" tab ") + QString::number(tab) + QStringLiteral(" (by Ctrl+Tab)");
            windows->keys().checkBoxes(before, name);
            StatementForm* form = active();
            ASSERT_NE(form, nullptr);
            windows->checkKeysAfterSwitch(form->findChild<QMenuBar*>(), form, form->objectName() + QLatin1Char(' ') + name);
        }
    }

    // Every command of the menus and tool bar of each statement form; with
    // `only`, just the commands of the menus it takes, each chosen by keys
    // from the form's first box after another menu was left by Escape (the
    // customer's commands are chosen so on each tab).
    void useEveryFormsCommands(const std::function<bool(MenuEntry*)>& only = {}) {
        const QSet<QString> endsTheProgram = {QStringLiteral("mnuFileExit")};
        for (const char* name : {"frmHud1", "frmHud1B", "frmHud1P2", "frmHud1P2B", "frmHud1P2C", "frmHud1P2D"}) {
            const QString formName = QLatin1String(name);
            // The form in front again after a command that put another there.
            const auto inFront = [this, formName]() -> StatementForm* {
                if (!active() || active()->objectName() != formName) select(formName);
                return active() && active()->objectName() == formName ? active() : nullptr;
            };
            ASSERT_NE(inFront(), nullptr) << name;
            QSet<QString> skipped = endsTheProgram;
            if (only) {
                skipped.clear();
                for (MenuEntry* e : inFront()->menus()->entries())
                    if (!only(e)) skipped << e->Name() + QString::number(e->Index());
            }
            test::WindowSweep::ByKeysFrom fromBox;
            if (only) {
                fromBox.bar = [&]() -> QMenuBar* { return inFront() ? inFront()->findChild<QMenuBar*>() : nullptr; };
                fromBox.box = [&]() -> QWidget* {
                    const QList<QWidget*> boxes = inFront() ? test::KeyboardSweep::editableBoxes(inFront()) : QList<QWidget*>();
                    return boxes.isEmpty() ? nullptr : boxes.first();
                };
            }
            windows->useMenus([&] { return inFront() ? inFront()->menus() : nullptr; }, formName, skipped, bool(only), fromBox);
            if (inFront() && !only) windows->useToolbar(inFront()->toolbar(), formName);
        }
    }

    // The program's own Save, as the user opens File and clicks Save.
    void saveAsAUser() {
        const QString path = files.filePath(QStringLiteral("Sweep.hud"));
        if (hub->OpenFile() != path) test::scriptedUi().queueSaveFile({true, path, 1});
        StatementForm* form = active();
        MenuEntry* save = form ? form->menus()->find(QStringLiteral("mnuFileSave")) : nullptr;
        if (save && test::WindowSweep::reachable(save)) save->action()->trigger();
    }
    // Every payee of the file's and the master list, with its address.
    static QStringList payeeLists() {
        QStringList out;
        for (clsPayees* list : {HudTotals().FilePayees(), HudTotals().MasterPayees()})
            for (const PayeePtr& p : list->payees()) out << p->Key() + QLatin1Char('=') + p->PayeeName() + p->Address();
        return out;
    }
    // "Add New Payee" clicked in the payees window unlocks the boxes of the
    // payee: each takes typing by keys; the edit's "Cancel" then stores
    // nothing (the file's and the master list as before, no setting).
    void addPayeeThenCancel(dlgPayees* window, const QString& name) {
        if (!window->cmdAddNew->isEnabled()) return;
        const QStringList listsBefore = payeeLists();
        const QMap<QString, QByteArray> storedBefore = test::KeyboardSweep::storedSettings();
        const QString added = name + QStringLiteral(" after \"Add New Payee\"");
        int before = test::KeyboardSweep::callCount();
        QTest::mouseClick(window->cmdAddNew, Qt::LeftButton);
        QApplication::processEvents();
        windows->keys().checkBoxes(before, added);
        if (!window->isVisible()) return;
        ++m_payeesAdded;
        QList<QWidget*> boxes = {window->ztPayeeName};
        for (QWidget* box : window->ztPayeeAddress)
            if (box->isVisibleTo(window)) boxes << box;
        for (QWidget* box : boxes) {
            const QString why = test::KeyboardSweep::whyNotABox(box, window);
            if (!why.isEmpty())
                findings.faults << added + QStringLiteral(": ") + test::KeyboardSweep::boxName(box) +
                                       QStringLiteral(": takes no typing (%1)").arg(why);
        }
        windows->keys().typeIntoBoxes(window, added, false);
        if (!window->isVisible()) return;
        before = test::KeyboardSweep::callCount();
        QTest::mouseClick(window->cmdCancelEdit, Qt::LeftButton);
        QApplication::processEvents();
        const QString cancelled = added + QStringLiteral(", its \"Cancel\"");
        windows->keys().checkBoxes(before, cancelled);
        if (payeeLists() != listsBefore) findings.faults << cancelled + QStringLiteral(": a payee was stored");
        if (test::KeyboardSweep::storedSettings() != storedBefore) findings.faults << cancelled + QStringLiteral(": settings were stored");
        for (QWidget* box : boxes)
            if (window->isVisible() && test::KeyboardSweep::whyNotABox(box, window).isEmpty())
                findings.faults << cancelled + QStringLiteral(": ") + test::KeyboardSweep::boxName(box) +
                                       QStringLiteral(": still takes typing");
    }

    // A second name typed over the payee a pay-to box names: as the box
    // is left, the choice between adding that name as a payee and changing
    // the payee comes; its "Add" and "Change" answer it and so are passed
    // over, and Escape alone and Cancel alone are tried on it. The typing
    // marks the transaction changed, as any typing does: the step is the
    // Tab that leaves the box, without the Save before it. The box is then
    // emptied, so that the tabs are swept as on a new file.
    void sweepPayeeChoice(const QString& layout) {
        const QString field = QStringLiteral("ztPayTo1101");
        const QString first = QStringLiteral("Harbor Title"), second = QStringLiteral("Gulf Abstract");
        ZtTextControlBase* box = goTo(field);
        ASSERT_NE(box, nullptr);
        // Typed over what the box holds, as a user clicks into it and types.
        const auto typeOver = [box](const QString& text, bool leave) {
            QApplication::setActiveWindow(box->window());
            focus(box);
            box->setSelStart(0);
            box->setSelLength(static_cast<int>(box->Text().size()));
            if (text.isEmpty())
                QTest::keyClick(box->txtTextBox(), Qt::Key_Delete);
            else
                QTest::keyClicks(box->txtTextBox(), text);
            if (leave) QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
            QApplication::processEvents();
        };
        typeOver(first, true);
        ASSERT_EQ(box->Text(), first);
        ASSERT_EQ(HudTotals().FilePayees()->PayeeName(field), first);
        saveAsAUser();
        typeOver(second, false);
        windows->passOver(QStringLiteral("Choose One"), {QStringLiteral("Add"), QStringLiteral("Change")});
        windows->setSave({});
        const int before = m_choices;
        const QString step = active()->objectName() + QLatin1Char(' ') + layout +
                             QStringLiteral(": ztPayTo(1101) \"%1\" typed over \"%2\", Tab").arg(second, first);
        windows->run(step, [box, second, typeOver] {
            // Opened again to close by Cancel alone: the name typed again.
            if (box->Text() == second) {
                QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
                QApplication::processEvents();
            } else {
                typeOver(second, true);
            }
        });
        windows->setSave([this] { saveAsAUser(); });
        EXPECT_EQ(m_choices, before + 1);
        // Neither answer was given: the box and the payee as they were.
        EXPECT_EQ(box->Text(), first);
        EXPECT_EQ(HudTotals().FilePayees()->PayeeName(field), first);
        typeOver(QString(), true);
        EXPECT_EQ(HudTotals().FilePayees()->PayeeName(field), QString());
        saveAsAUser();
    }

    // The commands whose state or window depends on the box the keyboard
    // is in.
    inline static const QStringList kOnTheBox = {QStringLiteral("mnuCalculate"), QStringLiteral("mnuPayees"),
                                                 QStringLiteral("mnuToolsInsertSymbolDegree"),
                                                 QStringLiteral("mnuToolsInsertSymbolSection")};
    // The boxes the program shows on purpose at a step, and why, each by
    // its step, its box where it has one, and its whole title or prompt.
    static QList<test::ExpectedBox> expectedBoxes() {
        const auto box = [](const char* step, const char* text, const char* reason, QStringList boxes = {}) {
            return test::ExpectedBox{QString::fromUtf8(step), QString::fromUtf8(text), QString::fromUtf8(reason), boxes};
        };
        const auto lines = [](std::initializer_list<std::pair<int, int>> boxes) {
            QStringList out;
            for (const auto& [index, line] : boxes) out << QStringLiteral("ztTextRight(%1) \"L%2\"").arg(index).arg(line);
            return out;
        };
        // Lines linked to the other side of the statement: no payee, no basis.
        const QStringList linked = lines({{3, 104}, {4, 105}, {8, 109}, {9, 110}, {10, 111}, {11, 112}, {31, 205},
                                          {34, 206}, {36, 207}, {38, 208}, {40, 209}, {46, 213}, {49, 214}, {52, 215},
                                          {54, 216}, {56, 217}, {58, 218}, {60, 219}});
        const QStringList basis = lines({{31, 205}, {34, 206}, {36, 207}, {38, 208}, {40, 209}});
        // Lines 801 and 802 once their percent (typed first, as it stands
        // first on the line) gives the line its fee.
        const QStringList split = {QStringLiteral("ztPOC(801)"), QStringLiteral("ztPOC(802)"),
                                   QStringLiteral("ztTextBX(801) \"Loan Origination Fee BX\""),
                                   QStringLiteral("ztTextSX(801) \"Loan Origination Fee SX\""),
                                   QStringLiteral("ztTextBX(802) \"Loan Discount Fee BX\""),
                                   QStringLiteral("ztTextSX(802) \"Loan Discount Fee SX\""),
                                   QStringLiteral("ztTextBX(1201) \"B1201\""), QStringLiteral("ztTextBX(1202) \"B1202\""),
                                   QStringLiteral("ztTextBX(1203) \"B1203\""), QStringLiteral("ztTextSX(1201) \"S1201\""),
                                   QStringLiteral("ztTextSX(1202) \"S1202\""), QStringLiteral("ztTextSX(1203) \"S1203\"")};
        // The reserves once their months (a count: the sweep's figures, never
        // its letters) and monthly amount give the line its sum.
        QStringList reserves;
        for (int line = 1001; line <= 1008; ++line)
            for (const char* column : {"B", "S"})
                reserves << QStringLiteral("ztText%1X(%2) \"%1%2\"").arg(QLatin1String(column)).arg(line);
        const QStringList proceeds = {QStringLiteral("ztTextRight(0) \"Loan Proceeds\"")};
        return {
            box("Payees", "Selected Entry Cannot Have a Payee", "a line linked to the other side is no disbursement", linked),
            box("CALCULATE", "Instrument Basis for Transfer/Stamp Tax Calculation",
                "a line linked to the other side takes no basis", basis),
            box("CALCULATE", "Disbursement Date Required", "a payoff is computed to the disbursement date"),
            box("HUD-1A Cash From Borrower", "Function not applicable", "the HUD-1 layout has no such cash"),
            box("typing \"5\"", "No Loan Amount Enter in Settlement Statement", "net proceeds need a loan amount first", proceeds),
            box("typing \"1\"", "No Loan Amount Enter in Settlement Statement", "net proceeds need a loan amount first", proceeds),
            box("typing \"k\"", "No Loan Amount Enter in Settlement Statement", "net proceeds need a loan amount first", proceeds),
            box("Setup Settlement Agent", "Start a New File First",
                "the agent's defaults are set on an untitled, unchanged file only"),
            box("its button \"Save as Default for New Files\"", "Untitled File",
                "says the untitled file now holds the agent's defaults"),
            box("Tab", "Out of Balance", "a typed amount leaves its line's split unbalanced", split),
            box("Tab", "Line is Out of Balance", "a typed amount differs from the reserve's months times its monthly amount",
                reserves),
            box("Tab", "Retained Commission", "the amount typed is more than the deposit leaves: told, and not kept",
                {QStringLiteral("ztCommissionRetained(0) \"Commission1 Retained\""),
                 QStringLiteral("ztCommissionRetained(1) \"Commission2 Retained\"")}),
            box("Tab", "Worksheet In Use", "a figure its worksheet's OK calculated is typed over: asked first",
                {QStringLiteral("ztTextRight(72) \"Daily Interest\"")}),
            box("(the Save before it)", "Worksheet In Use",
                "a figure its worksheet's OK calculated is typed over, then saved: asked first",
                {QStringLiteral("ztTextRight(72) \"Daily Interest\"")}),
            box("Space", "Calculation Warning", "asked before it recalculates",
                {QStringLiteral("optThrough(0)"), QStringLiteral("optThrough(1)")}),
            box("Space", "Hud-1A", "a file with entries stays HUD-1", {QStringLiteral("chkRefi")}),
            box("button \"Regenerate\"", "Delete Changes?", "asked before the changes are thrown away"),
            box("button \"QuickBooks Pro\"", "Save File Required", "posting needs the file saved"),
            box("button \"View Last QuickBooks Posting\"",
                "There are no transactions stored in your HUD file that can be removed from QuickBooks.",
                "nothing was posted from this statement"),
            box("button \"Write the .qwc File...\"", "QuickBooks Web Connector",
                "the Web Connector's settings as typed (\"k\") name no certificate or user"),
        };
    }
    // Found, reported and left to their owners; each stays a finding until
    // its entry goes.
    static QList<test::KnownFault> knownFaults(const QString& layout) {
        Q_UNUSED(layout);
        return {};
    }

    // The new statement as the program starts it, its first form in front.
    void start() {
        hub->setMyYellow(46202879);
        startUntitled();
        ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
        EnsureHudTotals();
        // A master list of payees, so that the payees window's two lists
        // are both there to choose from by keys.
        QString key;
        for (const char* name : {"Bayline Surveyors", "County Recorder"})
            HudTotals().MasterPayees()->Add(QString::fromLatin1(name), QString(), QStringLiteral("M"), key);
        ASSERT_TRUE(HudTotals().MasterPayees()->SavePayeeListToPubActiveFormControl(QStringLiteral("M")));
        AttachProrations(active());
        active()->window()->show();
        QApplication::setActiveWindow(active()->window());
        QApplication::processEvents();
    }
    // The menus and tool bar of each form first, on the new file as the
    // program opens it (the settlement agent's setup wants one unchanged);
    // then the dates the worksheets need, as a closer enters them first,
    // so that the windows they open are reached; a payee's second name;
    // then each tab.
    void sweepLayout(const QString& layout) {
        findings.known = knownFaults(layout);
        useEveryFormsCommands();
        typeSettlementDate("05152026");
        typeGeneralDate("medProrateDate", "05152026");
        typeGeneralDate("medDisburseDate", "05152026");
        sweepPayeeChoice(layout);
        sweepStatementPages(layout);
        windows->report();
        EXPECT_GT(m_payeesAdded, 0);
        EXPECT_GT(previews->used(), 0);
        EXPECT_GT(previews->turns(), 0);
        EXPECT_TRUE(test::newFaults(findings).isEmpty()) << test::newFaults(findings).join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir files;
    QString globalTitle, globalProgDir;
    int m_payeesAdded = 0;   // payees windows where Add New Payee was tried
    int m_choices = 0;       // payee choices shown
    test::SweepFindings findings;
    std::unique_ptr<test::WindowSweep> windows;
    std::unique_ptr<test::PreviewSweep> previews;
};

// Each layout in a test program of its own (a second start of the
// statement library in one process is no start a user makes), so that the
// two run side by side.
class KeyboardSweepHud1 : public KeyboardSweepTest {};
class KeyboardSweepHud1A : public KeyboardSweepTest {};

TEST_F(KeyboardSweepHud1, EveryBoxOfEveryStatementWindowTakesTypingByKeys) {
    ASSERT_NO_FATAL_FAILURE(start());
    sweepLayout(QStringLiteral("HUD-1"));
}

// The developer's program (started with its developer switch): the Dev
// tools menu, and the windows that show more there (the print display's
// and Form 1099's Refresh, the setup's web button), on each statement
// form. The rest the customer's passes sweep.
class KeyboardSweepDeveloper : public KeyboardSweepTest {};

TEST_F(KeyboardSweepDeveloper, EveryDeveloperWindowOfTheStatementTakesTypingByKeys) {
    hub->setIsExe(false);
    ASSERT_NO_FATAL_FAILURE(start());
    // Left out: DevPrint, which on a page-1 form only ticks itself and on
    // a page-2 form says in an Error box that the form has no print window
    // (no statement form has one).
    const auto developers = [](MenuEntry* e) {
        for (MenuEntry* up = e->parentEntry(); up; up = up->parentEntry())
            if (up->Name() == QLatin1String("mnuDevTools") || up->Name() == QLatin1String("mnuFormat")) return true;
        static const QStringList showMore = {QStringLiteral("mnuFilePrint"), QStringLiteral("mnu1099"),
                                             QStringLiteral("mnuSetupDefaults"), QStringLiteral("mnuSetupSettlementAgent")};
        return showMore.contains(e->Name());
    };
    const auto box = [](const char* step, const char* text, const char* reason) {
        return test::ExpectedBox{QString::fromUtf8(step), QString::fromUtf8(text), QString::fromUtf8(reason)};
    };
    findings.expected << box("menu Save to Factory Default", "Factory Default File", "says the copy is made")
                      << box("menu LineDescrip", "Enter ztName", "asks for the field to describe")
                      << box("menu LineDescrip", "Hud Forms", "describes the line of the box the keyboard is in");
    useEveryFormsCommands(developers);
    windows->report();
    EXPECT_TRUE(test::newFaults(findings).isEmpty()) << test::newFaults(findings).join(QLatin1Char('\n')).toStdString();
}

// The refinance layout, as the user turns it on in a new file, with what
// it alone offers (the HUD-1A cash entry).
TEST_F(KeyboardSweepHud1A, EveryBoxOfEveryStatementWindowTakesTypingByKeys) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(toHud1A());
    sweepLayout(QStringLiteral("HUD-1A"));
}

}  // namespace
}  // namespace brindle::ledra
