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
#include "platform/ui/UiServices.h"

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

// A preference read once per run. A stored value that does not convert is
// told once (a box per keystroke or strike-out would stop the user's work)
// and the default is held from then on.
template <class T, class Convert, class Message>
T readPreference(PrintPreference<T>& pref, T fallback, Convert convert, Message message) {
    if (pref.read) return pref.value;
    try {
        pref.value = convert();
    } catch (const VbError& e) {
        pref.value = fallback;
        pref.read = true;
        MsgBox(message(e), vbExclamation, QStringLiteral("Error"));
        return pref.value;
    }
    pref.read = true;
    return pref.value;
}

QString preferenceTail(const VbError& e) {
    return e.description() + QStringLiteral(" Error Number:  ") + QString::number(e.number()) +
           QStringLiteral(" line: 2");
}
}  // namespace

bool FormSubs::Trimwell() {
    return readPreference(
        m_trimwell, true, [this] { return vb::CBool(option(*this, "Trimwell", "True")); },
        [](const VbError& e) {
            return QStringLiteral("Trimwell error: ") + QString::number(e.number()) + QStringLiteral(" ") +
                   e.description() + QStringLiteral(" Line: 3");
        });
}

qint16 FormSubs::XOStyle() {
    return readPreference(
        m_xoStyle, qint16(0), [this] { return static_cast<qint16>(vb::CInt(option(*this, "XOStyle", "0"))); },
        [](const VbError& e) { return QStringLiteral("XO Style Error: ") + preferenceTail(e); });
}

qint16 FormSubs::XOPenWidth() {
    return readPreference(
        m_xoPenWidth, qint16(50), [this] { return static_cast<qint16>(vb::CInt(option(*this, "XOPenWidth", "50"))); },
        [](const VbError& e) { return QStringLiteral("XOPW Error: ") + preferenceTail(e); });
}

QString FormSubs::UserFontName() {
    if (!m_userFontName.read) {
        m_userFontName.value = option(*this, "UserFontName", "Arial");
        m_userFontName.read = true;
    }
    return m_userFontName.value;
}

}  // namespace brindle
