// Every window of the statement edition types as a user types: the windows
// come from the program itself (every command of every menu of the
// statement forms, every tool bar button, CALCULATE and Payees on every
// box that offers them, and the buttons of each window that opens), and in
// each, every box the user can type into takes a character by key events,
// then Tab, Shift+Tab and Escape; the window then closes as a user closes
// it. No box may say that something went wrong, no typed character may be
// lost, and a window that changed nothing may not mark the transaction
// changed.
#include "ClosingSteps.h"
#include "support/KeyboardSweep.h"

#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"


namespace brindle::ledra {
namespace {

class KeyboardSweepTest : public ClosingUse {
protected:
    void SetUp() override {
        ClosingUse::SetUp();
        test::installStampRates(hub->ProgDir());
        windows = std::make_unique<test::WindowSweep>(findings, [this] { return hub && hub->FileChanged(); });
    }
    void TearDown() override {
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
            windows->keys().typeIntoBoxes(form, name, true, [this, form, name](QWidget* box) {
                for (const char* menu : {"mnuCalculate", "mnuPayees"}) {
                    if (active() != form) return;
                    MenuEntry* entry = form->menus()->find(QLatin1String(menu));
                    if (!entry || !entry->isClickable() || !entry->action()->isEnabled()) continue;
                    windows->run(name + QStringLiteral(": ") + box->objectName() + QLatin1Char('(') +
                                     vbctl::indexText(box) + QStringLiteral(") ") + entry->Caption().remove(u'&'),
                                 [entry] { entry->action()->trigger(); });
                }
            });
        }
    }

    // Every command of the menus and tool bar of each statement form.
    void useEveryFormsCommands() {
        const QSet<QString> endsTheProgram = {QStringLiteral("mnuFileExit")};
        for (const char* name : {"frmHud1", "frmHud1B", "frmHud1P2", "frmHud1P2B", "frmHud1P2C", "frmHud1P2D"}) {
            const QString formName = QLatin1String(name);
            // The form in front again after a command that put another there.
            const auto inFront = [this, formName]() -> StatementForm* {
                if (!active() || active()->objectName() != formName) select(formName);
                return active() && active()->objectName() == formName ? active() : nullptr;
            };
            ASSERT_NE(inFront(), nullptr) << name;
            windows->useMenus([&] { return inFront() ? inFront()->menus() : nullptr; }, formName, endsTheProgram);
            if (inFront()) windows->useToolbar(inFront()->toolbar(), formName);
        }
    }

    test::SweepFindings findings;
    std::unique_ptr<test::WindowSweep> windows;
};

TEST_F(KeyboardSweepTest, EveryBoxOfEveryStatementWindowTakesTypingByKeys) {
    hub->setMyYellow(46202879);
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    EnsureHudTotals();
    AttachProrations(active());
    active()->window()->show();
    QApplication::setActiveWindow(active()->window());
    QApplication::processEvents();
    // The menus and tool bar of each form first, on the new file as the
    // program opens it (the settlement agent's setup wants one unchanged).
    useEveryFormsCommands();
    sweepStatementPages(QStringLiteral("HUD-1"));
    // The refinance layout, as the user turns it on in a new file (File >
    // New, the changes not saved), with what it alone offers (the HUD-1A
    // cash entry).
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    test::scriptedUi().queueMsgBox(vbNo);
    windows->run(QStringLiteral("File > New"), [this] { trigger(active()->menus()->find(QStringLiteral("mnuFileNew"))); });
    ASSERT_FALSE(hub->FileChanged()) << test::shownBoxes();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    toHud1A();
    useEveryFormsCommands();
    sweepStatementPages(QStringLiteral("HUD-1A"));
    windows->report();
    EXPECT_TRUE(findings.faults.isEmpty()) << findings.faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace brindle::ledra
