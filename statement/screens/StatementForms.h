#pragma once
// Makes the statement forms by their id.
#include "statement/fields/Module1.h"

#include <array>

class QWidget;

namespace brindle::ledra {

// A new, not yet shown instance of the statement form; the caller owns it.
QWidget* newStatementForm(StatementFormId which);

// The order in which the forms' fields are registered (and the developer
// start-up loads them): page 2 first, frmHud1 last.
inline constexpr std::array<StatementFormId, 6> kRegistrationOrder = {
    StatementFormId::Hud1P2,  StatementFormId::Hud1P2B, StatementFormId::Hud1P2C,
    StatementFormId::Hud1P2D, StatementFormId::Hud1B,   StatementFormId::Hud1};

}  // namespace brindle::ledra
