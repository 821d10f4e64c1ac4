#include "statement/screens/StatementForms.h"

#include "statement/fields/LibraryHooks.h"
#include "statement/screens/frmHud1.h"
#include "statement/screens/frmHud1B.h"
#include "statement/screens/frmHud1P2.h"
#include "statement/screens/frmHud1P2B.h"
#include "statement/screens/frmHud1P2C.h"
#include "statement/screens/frmHud1P2D.h"

namespace brindle::ledra {

QWidget* newStatementForm(StatementFormId which) {
    switch (which) {
    case StatementFormId::Hud1: return new frmHud1();
    case StatementFormId::Hud1B: return new frmHud1B();
    case StatementFormId::Hud1P2: return new frmHud1P2();
    case StatementFormId::Hud1P2B: return new frmHud1P2B();
    case StatementFormId::Hud1P2C: return new frmHud1P2C();
    case StatementFormId::Hud1P2D: return new frmHud1P2D();
    }
    return nullptr;
}

namespace {

// The field framework makes the forms it needs through this.
const bool g_formMakerInstalled = (libraryhooks::setStatementFormMaker(&newStatementForm), true);

}  // namespace

}  // namespace brindle::ledra
