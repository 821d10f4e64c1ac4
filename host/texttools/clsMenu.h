#pragma once
// The Edit > Find menu of the windows that edit page texts: shown and
// captioned when the window prepares its menus, enabled only while a
// rich-text box has the focus, and opening the find dialog on that box.
// Each member throws VbError when the window lacks the menus it names.
class QObject;

namespace brindle {

class clsMenu {
public:
    // Makes the window's mnuEdit(0) visible and captions its mnuFind(0)
    // "&Find".
    void PreProcessMenu(QObject* MyForm);
    // Enables every element of the window's mnuFind while its active
    // control is a rich-text box, disables them otherwise.
    void MenuFindVisible(QObject* MyForm);
    // Element 0 opens the find dialog on the window's active control; the
    // other elements do nothing.
    void MenuFindClicked(int MyIndex, QObject* MyForm);
};

}  // namespace brindle
