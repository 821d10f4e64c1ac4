#pragma once
// The field-event handler of the statement library's dialogs and
// worksheets: the statement forms' rules (FieldEventHandler) without the
// menus, the one-shot focus switch, the multi-line exception and the sign
// toggle; it never raises NoChangeEvent itself. Giving it its dialog
// (MyForm) collects the dialog's boxes by field name in colZtControls,
// where ZtControlObject finds them: an unnamed box is named "ztTextNothing"
// and its place among all the dialog's controls (from 1); a field name met
// a second time stops the collection with a message, so the boxes after it
// cannot be reached by name.
#include "statement/fields/FieldEventHandler.h"

namespace brindle::ledra {

class clsControls : public FieldEventHandler {
    Q_OBJECT

public:
    explicit clsControls(QObject* parent = nullptr);

    // Formats an amount box the user changed with the host's own limits;
    // Cancel keeps the focus there.
    Q_INVOKABLE void Validate(QObject* MyTextBox, bool& Cancel);

protected:
    void formSet() override;
};

}  // namespace brindle::ledra
