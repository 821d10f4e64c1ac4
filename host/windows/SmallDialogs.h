#pragma once
// How the small editing dialogs of the hub (frmBackColor, frmFinder,
// frmNewLoanPercent) are shown modally. The program runs each dialog's own
// event loop; tests install a runner that drives the dialog and returns, so
// nothing modal ever waits for a person.
#include <QDialog>
#include <functional>

namespace brindle::smalldialogs {

using ModalRunner = std::function<void(QDialog&)>;
// An empty runner restores the normal modal loop.
void setModalRunner(ModalRunner runner);
void runModal(QDialog& dialog);

}  // namespace brindle::smalldialogs
