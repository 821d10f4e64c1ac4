#pragma once
// Child forms of the main window: a form that declares itself a child
// (MDIChild) is shown inside the main window's document area.
class QWidget;

namespace brindle::mdi {

// The form is shown inside the main window, or declares itself its child.
bool isMdiChild(const QWidget* form);

// Places `form` in the document area of `mainWindow` (once; a form already
// there stays where it is) and shows the main window when it is hidden.
// Does nothing without a main window or when it has no document area.
void placeInMainWindow(QWidget* mainWindow, QWidget* form);

}  // namespace brindle::mdi
