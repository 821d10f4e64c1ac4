// The hub's side of the background window: the window itself (loaded on
// first use), its common dialog, and the strike-out and font-reduction
// options the preferences dialog sets.
#include "host/hub/FormSubs.h"
#include "host/hub/BackgroundForm.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/spell/VSSpell.h"
#include "platform/ui/CommonDialogObject.h"

#include <QPointer>

namespace brindle {

namespace backgroundform {
namespace {
Loader& loader() {
    static Loader l;
    return l;
}
}  // namespace

void setLoader(Loader l) { loader() = std::move(l); }

QWidget* form() { return loader() ? loader()() : nullptr; }

VSSpell& spell() { return VSSpell::background(); }

}  // namespace backgroundform

brindle::CommonDialogObject* FormSubs::commonDialog() {
    // The background window owns the program's common dialog; without that
    // window the hub keeps one of its own.
    if (QWidget* f = backgroundform::form()) {
        if (auto* dlg = f->findChild<brindle::CommonDialogObject*>(QStringLiteral("CommonDialog1"))) return dlg;
    }
    if (!m_commonDialog) m_commonDialog = new brindle::CommonDialogObject(this);
    return m_commonDialog;
}

QObject* FormSubs::CommonDialogObject() { return commonDialog(); }

namespace {
QString option(const FormSubs& hub, const char* key, const char* def) {
    return GetSetting(hub.MyAppTitle(), QStringLiteral("Options"), QString::fromLatin1(key), QString::fromLatin1(def));
}
}  // namespace

// A stored value that does not convert reads as the default.
bool FormSubs::Trimwell() {
    if (!m_trimwell) {
        try {
            m_trimwell = vb::CBool(option(*this, "Trimwell", "True"));
        } catch (const VbError&) {
            m_trimwell = true;
        }
    }
    return *m_trimwell;
}

qint16 FormSubs::XOStyle() {
    if (!m_xoStyle) {
        try {
            m_xoStyle = static_cast<qint16>(vb::CInt(option(*this, "XOStyle", "0")));
        } catch (const VbError&) {
            m_xoStyle = 0;
        }
    }
    return *m_xoStyle;
}

qint16 FormSubs::XOPenWidth() {
    if (!m_xoPenWidth) {
        try {
            m_xoPenWidth = static_cast<qint16>(vb::CInt(option(*this, "XOPenWidth", "50")));
        } catch (const VbError&) {
            m_xoPenWidth = 50;
        }
    }
    return *m_xoPenWidth;
}

}  // namespace brindle
