// The command guard and the validation dispatch: before a command acts, the
// field that has the focus is validated by its form's own handler, and a
// refusal drops the command.
#include "host/fields/FieldAccess.h"
#include "host/hub/FormSubs.h"
#include "platform/core/VbError.h"
#include "platform/controls/AcceptedEntry.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/ui/UiServices.h"

#include <QPointer>

namespace brindle {

namespace {

// Only boxes that hold typed text have a value a form can refuse: text
// boxes of every kind, rich-text boxes, masked edit boxes and combo boxes.
bool isValidatedType(const QObject* control) {
    const QString type = vbctl::controlTypeName(control).toUpper();
    return type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("MASKEDBOX")) ||
           type.contains(QLatin1String("COMBOBOX"));
}

// The text, caret and selection of the box a command validates. A form's
// validation puts the caret at the start, as for a box being left; a
// command leaves the box where it is, so once the validation is over the
// user types on where the typing stopped, after whatever box the command
// shows. A text the validation rewrote (an amount formatted) keeps the
// caret the validation gave it.
class TypingPlace {
public:
    explicit TypingPlace(QObject* box) : m_box(box) {
        try {
            m_text = entry::fieldText(box);
            m_start = entry::selStart(box);
            m_length = entry::selLength(box);
            m_known = true;
        } catch (...) {
            // A box without a caret has none to keep.
        }
    }
    ~TypingPlace() {
        if (!m_known || !m_box) return;
        try {
            if (entry::fieldText(m_box) != m_text) return;
            entry::setSelStart(m_box, m_start);
            entry::setSelLength(m_box, m_length);
        } catch (...) {
            // The box has gone or lost its caret meanwhile: nothing to put back.
        }
    }
    TypingPlace(const TypingPlace&) = delete;
    TypingPlace& operator=(const TypingPlace&) = delete;

private:
    QPointer<QObject> m_box;
    QString m_text;
    int m_start = 0;
    int m_length = 0;
    bool m_known = false;
};

}  // namespace

QVariant FormSubs::Validate(QObject* MyForm, QObject* MyControl) {
    if (!MyForm || !MyControl || !isValidatedType(MyControl)) return true;
    bool cancel = false;
    const QString handler = MyControl->objectName() + QStringLiteral("_Validate");
    const TypingPlace place(MyControl);
    const CallResult r = vbctl::callFieldHandler(MyForm, handler, IndexNo(MyControl), {byRef(cancel)});
    if (r.noSuchMember()) return true;   // a field without a handler never holds up a command
    if (r.failed()) {
        MsgBox(QStringLiteral("System Error [Control Validate]") + vb::Str(r.number) + QLatin1Char(' ') + r.description,
               vbOKOnly);
        return false;
    }
    // Passed, the box's text is the one it holds as accepted.
    if (!cancel) vbctl::acceptEntry(MyControl);
    return !cancel;
}

bool FormSubs::MyCancel(const QVariant& /*MyOldVal*/, QObject* MyForm) {
    try {
        QWidget* form = qobject_cast<QWidget*>(MyForm);
        QWidget* control = vbctl::activeControl(form);
        // The main window carries the menus of the form shown in it, and its
        // close ends the program: a command of its own, without a box of
        // its own in use, acts on the box in use on that form.
        if (!control && form && mainWindowLoaded() && form == frmMainForm() && pubActiveForm() != form) {
            form = pubActiveForm();
            control = vbctl::activeControl(form);
        }
        if (!control) return false;   // nothing to validate: the command goes on
        return !Validate(form, control).toBool();
    } catch (...) {
        // The guard's own failures never hold up a command.
        return false;
    }
}

}  // namespace brindle
