// The hub's members for the information windows. The windows live in the
// program's shell; the hub hands each call to the handler the shell puts in
// place at start.
#include "host/hub/FormSubs.h"
#include "host/hub/HubHooks.h"
#include "platform/dispatch/CallByName.h"

namespace brindle {
namespace {
FormSubs::InfoWindowHandler& handler() {
    static FormSubs::InfoWindowHandler h;
    return h;
}

void hand(const QString& member, QWidget* form) {
    if (handler()) handler()(member, form);
}

bool formOptionOn(QObject* form, QStringView name) {
    if (!form) return false;
    try {
        const CallResult r = getByName(form, name);
        return r.done() && r.value.toBool();
    } catch (...) {
        return false;
    }
}
}  // namespace

void FormSubs::setInfoWindowHandler(InfoWindowHandler h) { handler() = std::move(h); }

// Help commands, like every command, do nothing while the field being
// edited refuses its value.
void FormSubs::ClickMenuHelpAbout(QWidget* MyForm) {
    if (MyCancel(OldVal(), pubActiveForm())) return;
    hand(QStringLiteral("ClickMenuHelpAbout"), MyForm);
}
void FormSubs::ClickMenuHelpContact(QWidget* MyForm) {
    if (MyCancel(OldVal(), pubActiveForm())) return;
    hand(QStringLiteral("ClickMenuHelpContact"), MyForm);
}
void FormSubs::ClickMenuHelpHelpfulTips(QWidget* MyForm) {
    if (MyCancel(OldVal(), pubActiveForm())) return;
    hand(QStringLiteral("ClickMenuHelpHelpfulTips"), MyForm);
}
void FormSubs::ShowFrmTips() { hand(QStringLiteral("ShowFrmTips"), nullptr); }
void FormSubs::DisplayReleaseInfo() { hand(QStringLiteral("DisplayReleaseInfo"), nullptr); }
void FormSubs::MyFormActivate(QWidget* MyForm) {
    // The form's own activation; the font-size notice is the program's.
    hubhooks::activateForm(*this, MyForm, [](QWidget* f) { hand(QStringLiteral("MyFormActivate"), f); });
}

bool FormSubs::UseDevPrint(QObject* MyForm) { return formOptionOn(MyForm, u"DevPrint"); }
bool FormSubs::UseListViewWMF(QObject* MyForm) { return formOptionOn(MyForm, u"ListViewWMF"); }

}  // namespace brindle
