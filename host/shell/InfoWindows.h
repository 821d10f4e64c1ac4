#pragma once
// Puts the information windows behind the hub's members (Help > About,
// Contacting Corvane, Helpful Tips, the start-of-run tips and release
// notes). Done once when the program's core library is loaded.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace brindle {

// Shows a window modally; tests put a runner in place that records the
// window instead. An empty function goes back to exec().
using ModalRunner = std::function<void(QDialog&)>;
void SetModalRunner(ModalRunner runner);
void RunModal(QDialog& dialog);

// The hub's handler: shows the window the member stands for.
void ShowInfoWindow(const QString& member, QWidget* form);

}  // namespace brindle
