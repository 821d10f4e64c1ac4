#pragma once
// What the statement's worksheets share (the proration and payoff
// worksheets; the per-diem, recording and stamps worksheets through
// CalculationWorksheet): amount boxes whose typing marks nothing changed,
// and the field router's events answered through one resolver: focus and
// keys go to the dialog's field-event handler, a box's validation to the
// worksheet's own check. Those with date boxes (`dated`) also have the
// hidden "Calendar" button cmdGetDate(0) beside the focused date box and
// the menu "&Calculator".
#include "platform/core/Currency.h"
#include "statement/dialogs/StatementDialog.h"

#include <QHash>

#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

class QPushButton;

namespace brindle {
class MaskEdBox;
}

namespace brindle::ledra {

class FieldForwarding;

class WorksheetDialog : public StatementDialog {
    Q_OBJECT
    // The date box the calendar fills, and whether the mouse is down on the
    // Calendar button (kept by the field-event handler).
    Q_PROPERTY(QObject* TextBoxGetsDate READ TextBoxGetsDate WRITE setTextBoxGetsDate)
    Q_PROPERTY(bool cmdGetDateMouseDown READ cmdGetDateMouseDown WRITE setcmdGetDateMouseDown)

public:
    ~WorksheetDialog() override;

    QObject* TextBoxGetsDate() const { return m_textBoxGetsDate; }
    void setTextBoxGetsDate(QObject* box) { m_textBoxGetsDate = box; }
    bool cmdGetDateMouseDown() const { return m_mouseDown; }
    void setcmdGetDateMouseDown(bool value) { m_mouseDown = value; }

    // The field router's events of the boxes ("medAsOfDate_Validate").
    Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args);

    QPushButton* cmdGetDate = nullptr;

    // The first step of every worksheet's OK, however it was pressed (a
    // click, or Enter on the default button with the focus still in a
    // box): the box in focus is checked as leaving it would check it. True
    // when it refused the entry; the worksheet then stays open with the
    // focus in the box.
    bool activeEntryRefused();

protected:
    // A worksheet with date boxes (`dated`) gets the calendar button and the
    // menu "&Calculator".
    WorksheetDialog(const QString& name, const QString& caption, const QSizeF& designTwips, bool dated,
                    QWidget* parent);

    MaskEdBox* dateBox(const char* name, const QRectF& twips);
    // An amount box (ztTextRight) of the field name and BoxStyle, its keys
    // and changes handed to the field-event handler with nothing marked
    // changed; `changed` runs after each change.
    QWidget* amountBox(const char* name, const QString& ztName, int boxStyle, const QRectF& twips,
                       std::function<void()> changed = {}, ElasticOne* in = nullptr);

    // A box's validation runs only when its text differs from the one it had
    // at focus time; Cancel keeps the focus there.
    // A date box is completed and checked (AcceptTypedDate), an amount box
    // formatted by the field-event handler; an accepted entry runs
    // entriesChanged.
    virtual void validateDate(MaskEdBox* box, bool& Cancel);
    virtual void validateAmount(QWidget* box, bool& Cancel);
    // The worksheet's result follows its entries.
    virtual void entriesChanged() {}
    // What the worksheet's entries as they stand would work: the amounts OK
    // writes into the statement (field name -> amount) and the worksheet's
    // own results (by their box names). A number box left with a text that
    // would work one of them, or a total they feed, past what an amount box
    // takes is refused as a typed amount is: its text put back, nothing
    // written. None by default; VbError for a figure beyond what the
    // statement can hold at all.
    virtual QHash<QString, Currency> figuresWorked() const { return {}; }

    // The activation, once, when the worksheet is first shown.
    virtual void activated() {}
    void showEvent(QShowEvent* event) override;

private:
    void calendarClicked();
    // The check of figuresWorked as `box` (a number or a date box) is left:
    // true when it refused, the box then holding its text again and the
    // result shown from it.
    bool workedFigureRefused(QWidget* box);

    std::unique_ptr<FieldForwarding> m_forwarding;
    QPointer<QObject> m_textBoxGetsDate;
    bool m_mouseDown = false;
    bool m_activatedOnce = false;
};

// The check of a date typed into a statement date box: three or four digits
// completed with this year, then normalised or refused with the date
// message (Cancel set, the text kept). True when the box now holds an
// accepted date (or nothing).
bool AcceptTypedDate(MaskEdBox* box, bool& Cancel);

// The calendar button's click: the host's date picker for the date box the
// button serves (`target`, taken and cleared), the focus back in the box.
// A failure of the picker is reported; `target` is cleared in any case.
void PickDateFor(QPointer<QObject>& target, QObject* calendarButton);

}  // namespace brindle::ledra
