#pragma once
// A picture-fill form printed while another form is active: it draws its
// own controls, so it must be loaded unseen and filled from the transaction
// (its strike-out marks ready to print) before it prints what was entered,
// and unloaded again afterwards without its exit questions. The print
// selection's job and the transaction history's Go To Print Screen print
// such forms through it.
#include <QPointer>
#include <QString>

class QWidget;

namespace brindle {

class FormSubs;

class UnseenPrintForm {
public:
    explicit UnseenPrintForm(FormSubs& hub) : m_hub(hub) {}
    // Unloads the form loaded here; a failure of its members is passed over.
    ~UnseenPrintForm();
    UnseenPrintForm(const UnseenPrintForm&) = delete;
    UnseenPrintForm& operator=(const UnseenPrintForm&) = delete;

    // The window of `formName` ready to print: the active form itself when
    // it is that form; any other after the active form's unsaved edits are
    // stored (the other form reads the fields they share), loaded unseen and
    // filled for printing. nullptr when the active form refused to store its
    // edits or the form cannot be had (each has told the user). A failing
    // member of the form throws; what was loaded is still unloaded.
    QWidget* load(const QString& formName);

    // The form loaded here goes (the active form never does). Throws when
    // its NoResize cannot be set back, after it has gone.
    void unload();

private:
    FormSubs& m_hub;
    QPointer<QWidget> m_loaded;
};

}  // namespace brindle
