#pragma once
// Makes the statement forms by their id.
#include "statement/fields/Module1.h"

class QWidget;

namespace brindle::ledra {

// A new, not yet shown instance of the statement form; the caller owns it.
QWidget* newStatementForm(StatementFormId which);

}  // namespace brindle::ledra
