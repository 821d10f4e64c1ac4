// Every editable box of the statement's setup, payees, 1099 and QuickBooks
// windows and of the program's preferences, paths and About windows says
// what it takes: each declares its kind where the window builds it, and
// the figure boxes the kind their figures are.
#include "ProgramTestSupport.h"
#include "payees/QbLinkSupport.h"

#include "host/commands/CommandWindows.h"
#include "host/shell/frmAbout.h"
#include "host/shell/frmOptions2.h"
#include "host/shell/frmPaths.h"
#include "platform/controls/BoxKind.h"
#include "platform/dispatch/CallByName.h"
#include "platform/grid/FlexGridView.h"
#include "statement/payees/dlgPayees.h"
#include "statement/payees/frmQB.h"
#include "statement/payees/frmRollback.h"
#include "statement/print/frm1099.h"
#include "statement/print/frmSetup1099.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace brindle::ledra {
namespace {

class DeclaredKinds : public StatementUse {
protected:
    static QWidget* field(const char* name) {
        QWidget* form = nullptr;
        return FieldControl(QString::fromLatin1(name), form);
    }
    // The editable boxes of `window` that declare no kind, by name.
    static QStringList undeclared(QWidget* window) {
        QStringList out;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            bool editable = false;
            if (auto* line = qobject_cast<QLineEdit*>(w))
                editable = !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
                           !qobject_cast<QComboBox*>(w->parentWidget());
            else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                     qobject_cast<QAbstractSpinBox*>(w))
                editable = true;
            else if (auto* list = qobject_cast<QComboBox*>(w))
                editable = list->isEditable();
            if (editable && !vbctl::declaredBoxKind(w))
                out << w->objectName() + QLatin1Char('/') + (w->parentWidget() ? w->parentWidget()->objectName() : QString());
        }
        return out;
    }
    // Tools > Setup Stamps/Taxes for the current file, or the settlement
    // agent's defaults for new files.
    static std::unique_ptr<QWidget> setupWindow(bool agent) {
        commandwindows::NamedWindow made = commandwindows::makeWindow(QStringLiteral("frmSetup"));
        QObject* window = made.get();
        letRequired(window, u"UsingUntitledFile", agent);
        if (agent) letRequired(window, u"SetupSettlementAgent", true);
        letRequired(window, u"Caption",
                    agent ? QStringLiteral("Setup Default Settlement Agent Information for New Files")
                          : QStringLiteral("Setup Stamps/Taxes (1202-1205) for Current File Only"));
        setRequired(window, u"HudForm", MyFormSubs().pubActiveForm());
        return std::unique_ptr<QWidget>(qobject_cast<QWidget*>(made.release()));
    }
    test::QbTransferSheet qbSheet;
};

TEST_F(DeclaredKinds, EveryEditableBoxOfTheseWindowsDeclaresWhatItTakes) {
    ASSERT_NO_FATAL_FAILURE(startUntitled());
    ASSERT_NE(onLines100(), nullptr);
    const auto setup = [](bool agent) { return [=] { return setupWindow(agent); }; };
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    } windows[] = {
        {"frm1099", [] { return std::make_unique<frm1099>(); }},
        {"frmSetup1099", [] { return std::make_unique<frmSetup1099>(); }},
        {"frmSetup (stamps)", setup(false)},
        {"frmSetup (settlement agent)", setup(true)},
        {"dlgPayees",
         [this] {
             select(QStringLiteral("frmHud1P2C"));
             return std::make_unique<dlgPayees>(field("ztPayTo1101"));
         }},
        {"frmQB",
         [this] {
             return std::make_unique<frmQB>(qbSheet, QStringLiteral("Corvane Brindle"), QStringLiteral("smith.hud"));
         }},
        {"frmRollback",
         [this] {
             auto* transfer = new frmQB(qbSheet, QStringLiteral("Corvane Brindle"), QStringLiteral("smith.hud"));
             auto posting = std::make_unique<QbRollbackPosting>();
             auto window = std::make_unique<frmRollback>(*transfer, std::move(posting), QbRollback::ReviewMode);
             transfer->setParent(window.get(), transfer->windowFlags());
             return window;
         }},
        {"frmOptions2", [] { return std::make_unique<frmOptions2>(); }},
        {"frmAbout", [] { return std::make_unique<frmAbout>(); }},
        {"frmPaths", [] { return std::make_unique<frmPaths>(); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QWidget> window = w.make();
        ASSERT_NE(window, nullptr);
        callOptional(window.get(), u"Preprocess");
        EXPECT_EQ(undeclared(window.get()), QStringList());
    }
}

// The figure boxes declare the kind of their figures.
TEST_F(DeclaredKinds, TheFigureBoxesDeclareTheKindOfTheirFigures) {
    ASSERT_NO_FATAL_FAILURE(startUntitled());
    ASSERT_NE(onLines100(), nullptr);
    frm1099 form1099;
    EXPECT_EQ(vbctl::declaredBoxKind(form1099.ztReTaxes)->kind, vbctl::BoxKind::Amount);

    const std::unique_ptr<QWidget> stampsWindow = setupWindow(false);
    QWidget* stamps = stampsWindow.get();
    ASSERT_NE(stamps, nullptr);
    callOptional(stamps, u"Preprocess");
    const struct {
        const char* box;
        vbctl::BoxKind kind;
    } setupBoxes[] = {{"ztDeedRate", vbctl::BoxKind::Rate},          {"ztMortgageUnit", vbctl::BoxKind::Rate},
                      {"ztTierDeed", vbctl::BoxKind::Amount},        {"ztDeedMaximum", vbctl::BoxKind::Amount},
                      {"ztMortgageMinimum", vbctl::BoxKind::Amount}, {"ztPayee", vbctl::BoxKind::Text},
                      {"ztDescription", vbctl::BoxKind::Text}};
    for (const auto& b : setupBoxes) {
        SCOPED_TRACE(b.box);
        // The box of that name on each stamps line.
        const QList<QWidget*> boxes = stamps->findChildren<QWidget*>(QString::fromLatin1(b.box));
        ASSERT_FALSE(boxes.isEmpty());
        QWidget* box = boxes.front();
        ASSERT_TRUE(vbctl::declaredBoxKind(box));
        EXPECT_EQ(vbctl::declaredBoxKind(box)->kind, b.kind);
    }

    // The QuickBooks tab of the preferences: the port and the minutes are
    // whole numbers within what their validators keep.
    frmOptions2 options;
    for (const auto& [name, least, most] : {std::tuple{"txtPort", 1, 65535}, std::tuple{"txtRunEveryMinutes", 0, 100000}}) {
        SCOPED_TRACE(name);
        auto* box = options.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        const std::optional<vbctl::DeclaredKind> kind = vbctl::declaredBoxKind(box);
        ASSERT_TRUE(kind);
        EXPECT_EQ(kind->kind, vbctl::BoxKind::Count);
        EXPECT_EQ(kind->least, least);
        EXPECT_EQ(kind->most, most);
    }
}

}  // namespace
}  // namespace brindle::ledra
