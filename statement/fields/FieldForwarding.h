#pragma once
// How a statement form hands the events of its boxes to its field-event
// handler (ztControls, made anew at every preparation, so every event goes
// to the form's handler of the moment):
//  - the ztText and ztTextRight boxes raise KeyDown, KeyPress and Change
//    themselves; a masked date box raises Change, which marks the form and
//    the transaction once the form is activated (the host's MyOptClickEvent);
//  - focus and validation come from the field router by handler name
//    ("ztTextRight_GotFocus" with the index), and so do a date box's keys:
//    the form answers them through its FieldEvent resolver, which calls
//    fieldEvent below for the handlers the form has no member of its own
//    for. A box array without its own Validate member falls to the handler's
//    Validate; date boxes (and any other control) then answer "no such
//    member", which the router and the commands take as accepted.
// Each event is passed the box that raised it; the calendar button of the
// date boxes is the form's cmdGetDate(0). No failure leaves a forwarder: one
// the handler does not report itself is reported here.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class QWidget;

namespace brindle::ledra {

class FieldEventHandler;

class FieldForwarding {
public:
    using CurrentHandler = std::function<FieldEventHandler*()>;

    FieldForwarding(QWidget* form, CurrentHandler handler);

    // Connects the events the box raises itself to the form's handler.
    void forward(QWidget* box);

    // The router's event of a box, by handler name and index; False when the
    // form has no such handler (the router's "no such member").
    bool fieldEvent(const QString& handlerName, const QVariant& index, QVariantList& args);

    // The form's ActiveControl: the box whose Validate or LostFocus the
    // router is raising while it does (the focus has moved on by then), else
    // the control that holds the focus.
    QWidget* activeControl() const;

private:
    QPointer<QWidget> m_form;
    CurrentHandler m_handler;
};

}  // namespace brindle::ledra
