#pragma once
// The field-event handler of a statement form, held in the form's public
// `ztControls`: a new one each time the form is prepared. The host reads
// and writes its members by name (ChangeColEntry raises NoChangeEvent
// around a write into the active form). The rules are FieldEventHandler's;
// this handler also sets the form's CALCULATE and Payees menus, keeps
// Enter and the arrows in multi-line boxes, toggles the sign of an amount
// with "-" typed before it, and raises NoChangeEvent around its own writes.
#include "statement/fields/FieldEventHandler.h"

namespace brindle::ledra {

class clsControlsSpecial : public FieldEventHandler {
    Q_OBJECT
    // One shot: the next GotFocus keeps OldVal. The CALCULATE command sets
    // it after its worksheet closes.
    Q_PROPERTY(bool NoGotFocus READ NoGotFocus WRITE setNoGotFocus)

public:
    explicit clsControlsSpecial(QObject* parent = nullptr);

    bool NoGotFocus() const { return noGotFocus(); }
    void setNoGotFocus(bool value) { setNoGotFocusFlag(value); }

    // Formats an amount box the user changed (MaxNumber: the first amount
    // refused; 1,000,000,000 when not given); Cancel keeps the focus there.
    Q_INVOKABLE void Validate(QObject* MyTextBox, bool& Cancel);
    Q_INVOKABLE void Validate(QObject* MyTextBox, bool& Cancel, const QVariant& MaxNumber);
};

}  // namespace brindle::ledra
