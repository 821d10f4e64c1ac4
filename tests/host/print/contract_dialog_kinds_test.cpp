// The dialogs the contracts edition opens from its forms and menus (the
// names, the legal-description builder, the clause library, markup and
// initials, the built-in addendum's helpers, preferences and the small
// windows): every box a user can type into says what it takes, so that its
// rule was decided where the window builds it.
#include "PrintFixture.h"

#include "host/print/frmInitials.h"
#include "host/print/frmMarkup.h"
#include "host/shell/FirmDetailsPage.h"
#include "host/shell/frmAbout.h"
#include "host/shell/frmOptions2.h"
#include "host/texttools/dlgNames.h"
#include "host/texttools/frmClauseLib.h"
#include "host/texttools/frmLotwright.h"
#include "host/texttools/frmOle.h"
#include "host/windows/frmBackColor.h"
#include "host/windows/frmFinder.h"
#include "host/windows/frmNewLoanPercent.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "support/KeyboardSweep.h"

#include <QApplication>
#include <functional>
#include <memory>

namespace brindle::contractdialogkinds {

class ContractDialogKinds : public test::PrintMembersTest {};

// A dialog as its window builds it, and the kinds its boxes must say.
struct DialogCase {
    const char* name;
    std::function<QWidget*(FormSubs&)> make;
    // Boxes whose kind is other than text, by name, with the kind.
    std::vector<std::pair<const char*, vbctl::BoxKind>> figures;
};

TEST_F(ContractDialogKinds, EveryBoxOfTheContractsDialogsDeclaresWhatItTakes) {
    const DialogCase dialogs[] = {
        {"names", [](FormSubs& h) -> QWidget* { return new dlgNames(h); }, {}},
        {"legal-description builder", [](FormSubs& h) -> QWidget* { return new frmLotwright(h); }, {}},
        {"clause library", [](FormSubs& h) -> QWidget* { return new frmClauseLib(h); }, {}},
        {"markup", [](FormSubs& h) -> QWidget* { return new frmMarkup(h); }, {}},
        {"initials", [](FormSubs&) -> QWidget* { return new frmInitials; }, {}},
        {"word-processor addendum", [](FormSubs& h) -> QWidget* { return new frmOle(h); }, {}},
        {"find", [](FormSubs&) -> QWidget* { return new frmFinder; }, {}},
        {"colours", [](FormSubs&) -> QWidget* { return new frmBackColor; }, {}},
        {"financing percentage",
         [](FormSubs&) -> QWidget* { return new frmNewLoanPercent; },
         {{"txtOtherPercent", vbctl::BoxKind::Count}}},
        {"preferences", [](FormSubs&) -> QWidget* { return new frmOptions2; }, {{"txtXOPenWidth", vbctl::BoxKind::Count}}},
        {"about", [](FormSubs&) -> QWidget* { return new frmAbout; }, {}},
        {"firm details", [](FormSubs&) -> QWidget* { return new FirmDetailsPage(QStringLiteral("Dialog Kinds")); }, {}},
    };
    for (const DialogCase& d : dialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QWidget> window(d.make(hub));
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::processEvents();
        // Boxes shown only on a page or a step of the window count too.
        const QList<QLineEdit*> lines = window->findChildren<QLineEdit*>();
        const QList<QPlainTextEdit*> areas = window->findChildren<QPlainTextEdit*>();
        QList<QWidget*> boxes;
        for (QLineEdit* e : lines)
            if (!e->isReadOnly()) boxes << e;
        for (QPlainTextEdit* e : areas)
            if (!e->isReadOnly()) boxes << e;
        for (QWidget* box : boxes) {
            const auto kind = vbctl::declaredBoxKind(box);
            const QString name = box->objectName().isEmpty() && box->parent() ? box->parent()->objectName() : box->objectName();
            EXPECT_TRUE(kind.has_value()) << "no kind declared: " << name.toStdString();
            if (!kind) continue;
            vbctl::BoxKind expected = vbctl::BoxKind::Text;
            for (const auto& [figure, figureKind] : d.figures)
                if (name == QLatin1String(figure)) expected = figureKind;
            EXPECT_EQ(vbctl::boxKindName(kind->kind), vbctl::boxKindName(expected)) << name.toStdString();
        }
    }
}

}  // namespace brindle::contractdialogkinds
