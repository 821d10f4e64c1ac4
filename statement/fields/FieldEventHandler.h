#pragma once
// The field-event handler behind every statement box: the statement forms'
// `clsControlsSpecial` and the dialogs' `clsControls` are this one engine
// with two policies (FieldEventPolicy), so the rules live once.
//
// A form forwards the events of its boxes (focus, keys, change, validation)
// and of its masked date boxes to the members below, called by name, with
// the box that raised the event. The handler filters keys by the box's kind
// and capacity (KeyRules.h), moves to the next or previous box on Enter and
// the arrows, restores the value the box had on focus with Esc, marks the
// form and the transaction changed, writes the box's help into the status
// line and, on the statement forms, enables CALCULATE and Payees for the
// box. Amounts are formatted and zero amounts selected by the host, reached
// through MySubs.
//
// Text that is pasted or dropped into a box of the form (Ctrl+V, Shift+
// Insert, the context menu, the middle button, drag and drop) goes through
// the same rules as typing; the handler sets that up for its form when the
// form is given to it.
//
// Every member reports its own failure in a message box ("[Gf]", "[KeyPress]"
// and the like); GotFocusDateBox, MedDateKeyPress, MedDateKeyDown and
// TransferIfSameValue leave theirs to the calling form.
#include "platform/core/Collection.h"
#include "statement/fields/KeyRules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class QWidget;

namespace brindle {
class HostContract;
}

namespace brindle::ledra {

// What tells the statement forms' handler and the dialogs' apart.
struct FieldEventPolicy {
    keyrules::Handler keys = keyrules::Handler::Statement;
    // GotFocus sets CALCULATE and Payees; LostFocus and a date box's
    // LostFocus clear them and the status line.
    bool formMenus = false;
    // NoGotFocus: the next GotFocus keeps OldVal.
    bool oneShotFocus = false;
    // A box named with "MULTI" keeps Enter and the arrow keys.
    bool multiLineKeepsLineKeys = false;
    // NoChangeEvent is raised while ChangeEvent and Validate run, so that
    // their own writes raise no change handling.
    bool guardsOwnChanges = false;
    // GotFocus gives a box without a ToolTipText its ToolTips.
    bool copiesToolTips = false;
    // A status line that cannot be written is no failure (frm1099 has none).
    bool statusMayBeMissing = false;
    // A date box's focus shows its help in the status line.
    bool dateBoxStatus = false;
    // GotFocus ends silently when the box has no field properties.
    bool silentWithoutFieldProperties = false;
    // The ChangeEvent failure message names the box.
    bool namesBoxInChangeFailure = false;
    QString capacityMessage;
    QString gotFocusTag;
};

FieldEventPolicy statementFormPolicy();
FieldEventPolicy dialogPolicy();

class FieldEventHandler : public QObject {
    Q_OBJECT
    // While True, changes mark neither the form nor the file.
    Q_PROPERTY(bool NoFileOrFormChanged READ NoFileOrFormChanged WRITE setNoFileOrFormChanged)
    // A dialog's boxes by field name; left unset on the statement forms.
    Q_PROPERTY(std::shared_ptr<brindle::Collection> colZtControls READ colZtControls WRITE setColZtControls)
    // The focused box's value when it got the focus or was last validated.
    Q_PROPERTY(QVariant OldVal READ OldVal WRITE setOldVal)
    // While True, changes are ignored.
    Q_PROPERTY(bool NoChangeEvent READ NoChangeEvent WRITE setNoChangeEvent)
    Q_PROPERTY(QObject* MySubs READ MySubs WRITE setMySubs)
    Q_PROPERTY(QObject* PrinterForm READ PrinterForm WRITE setPrinterForm)
    Q_PROPERTY(QObject* MyForm READ MyForm WRITE setMyForm)
    // The status line: the one set, else the form's elStatus.
    Q_PROPERTY(QObject* StatusBar READ StatusBar WRITE setStatusBar)

public:
    ~FieldEventHandler() override;

    const FieldEventPolicy& policy() const { return m_policy; }

    bool NoFileOrFormChanged() const { return m_noFileOrFormChanged; }
    void setNoFileOrFormChanged(bool value) { m_noFileOrFormChanged = value; }
    std::shared_ptr<Collection> colZtControls() const { return m_colZtControls; }
    void setColZtControls(std::shared_ptr<Collection> value) { m_colZtControls = std::move(value); }
    QVariant OldVal() const { return m_oldVal; }
    // The value held for the box that has it (code that writes a box's
    // accepted value, as a worksheet does, writes it for that box).
    void setOldVal(const QVariant& value) { m_oldVal = value; }
    // The box whose value OldVal holds: the held value belongs to that box
    // alone, so a box entered anew never takes another box's.
    QObject* heldBox() const { return m_heldBox; }
    // The box is entered: its text now is its held value.
    void holdValueOf(QObject* box);
    // The program wrote the box (a calculation, a worksheet's OK, a setup
    // window): when it is the box whose value is held, or the form's focused
    // box, what was written is its held value, so that leaving the box finds
    // no typed change in it and Esc or a cancelled question puts back what
    // the program wrote, not what the box showed before.
    void programWrote(QObject* box);
    // An entry the box refused: the box shows again the value held for it
    // (what it had before the edit), written without change handling. A box
    // whose value is not held keeps what it shows.
    void putBackHeldValue(QObject* box);
    bool NoChangeEvent() const { return m_noChangeEvent; }
    void setNoChangeEvent(bool value) { m_noChangeEvent = value; }
    QObject* MySubs() const { return m_mySubs; }
    void setMySubs(QObject* value) { m_mySubs = value; }
    QObject* PrinterForm() const { return m_printerForm; }
    void setPrinterForm(QObject* value) { m_printerForm = value; }
    QObject* MyForm() const { return m_myForm; }
    // Stores the form; its pasted and dropped text goes through this
    // handler's rules from now on.
    void setMyForm(QObject* value);
    QObject* StatusBar() const;
    void setStatusBar(QObject* value) { m_statusBar = value; }

    // ---- Events ---------------------------------------------------------------
    Q_INVOKABLE void LostFocus(QObject* MyControl);
    Q_INVOKABLE void KeyPress(QObject* MyTextBox, qint16& KeyAscii);
    Q_INVOKABLE void MedDateKeyPress(QObject* MyActiveControl, qint16& KeyAscii);
    Q_INVOKABLE void MedDateLostFocus(QObject* MyDateBox);
    Q_INVOKABLE void MedDateKeyDown(QObject* MyActiveControl, qint16& KeyCode);
    Q_INVOKABLE void KeyDown(QObject* MyTextBox, qint16& KeyCode);
    Q_INVOKABLE void KeyDown(QObject* MyTextBox, qint16& KeyCode, qint16 Shift);
    // MyControl is not used: the rules apply to the form's active control.
    Q_INVOKABLE void ChangeEvent(QObject* MyControl);
    Q_INVOKABLE void GotFocus(QObject* MyTextBox);
    // MyDateBox is the calendar button shown under the date box.
    Q_INVOKABLE void GotFocusDateBox(QObject* MyForm, QObject* MyDateBox);
    // The other box takes the active box's text when it still held the
    // active box's old value.
    Q_INVOKABLE void TransferIfSameValue(QObject* MyActiveControl, QObject* MyTransferControl);

    // ---- For the insertion paths and the tests --------------------------------
    // What of `text`, put at the box's selection, the box takes.
    keyrules::InsertResult vetInsertion(QObject* box, const QString& text, int start, int replaced) const;
    // Puts `text` over the box's selection as far as the rules let it in;
    // beeps when they refused any of it.
    void pasteText(QObject* box, const QString& text);

protected:
    FieldEventHandler(const FieldEventPolicy& policy, QObject* parent);

    // The form was given: a dialog's handler collects its boxes here.
    virtual void formSet() {}
    // Validation of a box; `maxNumber` invalid: the host's own default.
    void validate(QObject* box, bool& cancel, const QVariant& maxNumber);

    bool noGotFocus() const { return m_noGotFocus; }
    void setNoGotFocusFlag(bool value) { m_noGotFocus = value; }

private:
    HostContract& hub() const;
    QWidget* formOfBox(QObject* box) const;
    keyrules::BoxKind kindOf(QObject* box) const;
    // Says why a paste or drop was refused, as typing says it.
    void sayInsertionRefused(QObject* box, const keyrules::InsertResult& r) const;
    // Writes the status line; a dialog without one is passed over.
    void writeStatus(const QString& text) const;
    void setFormMenus(QWidget* form, bool calculate, bool payees) const;

    FieldEventPolicy m_policy;
    bool m_noGotFocus = false;
    bool m_noFileOrFormChanged = false;
    std::shared_ptr<Collection> m_colZtControls;
    QVariant m_oldVal;
    QPointer<QObject> m_heldBox;
    bool m_noChangeEvent = false;
    QPointer<QObject> m_mySubs;
    QPointer<QObject> m_printerForm;
    QPointer<QObject> m_myForm;
    QPointer<QObject> m_statusBar;
};

}  // namespace brindle::ledra
