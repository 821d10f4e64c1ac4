#pragma once
// The desktop calculator the statement forms' and worksheets' "&Calculator"
// menu entries start.
#include <QStringList>

namespace brindle::ledra {

// Tools > Calculator: the first desktop calculator installed in the
// system's program folders (never one found through the search path).
void RunCalculator();
// The folders RunCalculator looks in; an empty list restores the system's
// (the host's GetSystemDir and /usr/local/bin).
void setCalculatorFolders(const QStringList& folders);

}  // namespace brindle::ledra
