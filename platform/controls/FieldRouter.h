#pragma once
// Field events of data-entry forms: the validate-with-cancel mechanism every
// form shares.
//
// A form keeps its field handlers as members callable by name, named after
// the control and the event: "txtAmount_GotFocus()", "txtAmount_Validate(bool&
// Cancel)", "txtAmount_LostFocus()", "txtAmount_KeyDown(qint16& KeyCode,
// qint16 Shift)", "txtAmount_KeyPress(qint16& KeyAscii)"; an element of a
// control array gets its index first: "txtLine_Validate(int Index, bool&
// Cancel)". A form with many fields may instead answer through one resolver,
//     Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index,
//                                 QVariantList& Args);
// returning False for a handler it does not have (Args holds the event's
// arguments after the index; by-reference ones are read back from it).
//
// The router watches the focus of the whole application. When the focus
// moves between two controls of one form (Tab, a queued Tab, a click,
// setFocus), it first runs the old control's Validate handler; when that
// sets Cancel the focus goes back to the old control and neither LostFocus
// nor the new control's GotFocus is raised. Otherwise LostFocus of the old
// control runs, then GotFocus of the new one. The focus leaving a form for
// a menu, a message box, a dialog or another window, and coming back to the
// same control, raises nothing. While a handler runs, focus changes (a
// message box it shows, a setFocus it makes) start no second validation;
// only a modal window the handler opened (a worksheet asked for from a
// box's validation) has its own fields' events raised as it is used.
//
// A control whose property "CausesValidation" is False (a window's Cancel
// button, as VB's) takes the focus without the old control's Validate and
// without its LostFocus: the router still holds the old control, so its
// Validate runs at the next move to a control that validates, and coming
// back to it raises nothing.
#include "platform/dispatch/CallByName.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace brindle::vbctl {

// Calls the form's handler named `handler` ("txtAmount_Validate") with the
// event's arguments, the control's index first when `index` is not empty.
// Falls back on the form's FieldEvent resolver when the form has no member
// of that name. By-reference arguments are written back as CallByName does.
// The answer is that of the call: done, no such member (438), or failed.
CallResult callFieldHandler(QObject* form, const QString& handler, const QString& index, const CallArgs& args);

// Runs the control's Validate handler on its form: True when the handler set
// Cancel. A missing handler is no refusal. Any other failure is handed back
// in `failure` (when given) and counts as a refusal.
bool runValidateHandler(QWidget* form, QWidget* control, CallResult* failure = nullptr);

class FieldRouter : public QObject {
    Q_OBJECT
public:
    // The one router of the application, created and installed on first use.
    static FieldRouter& instance();

    // Moves the focus to the next (or previous) control of the form's tab
    // order, skipping controls whose TabStop is False, once the current
    // handler has returned. The move goes through validation like any other.
    // VB's SendKeys "{tab}" and "+{tab}".
    void queueTab(QWidget* form, bool forward = true);
    // The move itself, now.
    void tabNow(QWidget* form, bool forward = true);
    // The control the tab order gives after (before) `from`; nullptr when the
    // form has no control that takes the focus by Tab.
    static QWidget* nextInTabOrder(QWidget* form, QWidget* from, bool forward);

    // True while a field handler the router started is running.
    bool busy() const { return m_depth > 0; }

    // The control whose Validate or LostFocus handler the router is running
    // on `form`, while it runs; nullptr otherwise. Qt has moved the focus on
    // by then, so a form answers this control as its ActiveControl.
    QWidget* eventControl(const QWidget* form) const;

    // True when the last move the router ran was one towards `target` that
    // the old control's validation refused (the focus went back), no key
    // pressed since. A
    // control the user clicked asks this rather than where the focus is:
    // after a modal box the window manager gives the focus back later.
    bool refusedMoveTo(const QWidget* target) const { return target && m_refusedTarget == target; }

    // The beep of a refused key, through the UI services.
    static void beep();

    // Forgets the remembered control of every form (tests start afresh).
    void reset();
    // Forgets the control remembered for `form`: the next control to take
    // the focus there is entered afresh, with none left to validate.
    void forget(QWidget* form);

private:
    class Handling;

    FieldRouter();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enter(QWidget* form, QWidget* control);
    void move(QWidget* form, QWidget* from, QWidget* to);
    // True while a handler of the form runs.
    bool handling(const QWidget* form) const;

    int m_depth = 0;
    QList<QPointer<QWidget>> m_handled;   // the forms whose handlers run, innermost last
    bool m_restoring = false;
    bool m_inKey = false;
    QPointer<QWidget> m_eventForm;
    QPointer<QWidget> m_eventControl;
    QPointer<QWidget> m_refusedTarget;
};

}  // namespace brindle::vbctl
