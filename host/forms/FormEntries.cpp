// Changing single entries of DataCol, emptying collections, and dropping the
// forms of the form libraries between transactions.
#include "host/data/FormDataNames.h"
#include "host/hub/FormSubs.h"
#include "host/commands/FormRegistry.h"
#include "host/data/RecordKeys.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QStringBuilder>
#include <array>
#include <vector>

namespace brindle {

using formdata::isCommonName;
using formdata::plainName;

namespace {


// The six statement forms and the member of the statement library's entry
// object that releases each.
struct StatementRelease {
    const char* form;
    const char* member;
};
constexpr std::array<StatementRelease, 6> kStatementForms = {{
    {"FRMHUD1", "DestroyHud1"},
    {"FRMHUD1B", "DestroyHud1B"},
    {"FRMHUD1P2", "DestroyHud1P2"},
    {"FRMHUD1P2B", "DestroyHud1P2B"},
    {"FRMHUD1P2C", "DestroyHud1P2C"},
    {"FRMHUD1P2D", "DestroyHud1P2D"},
}};

const char* releaseMemberOf(const QString& formNameUpper) {
    for (const StatementRelease& s : kStatementForms) {
        if (formNameUpper == QLatin1String(s.form)) return s.member;
    }
    return nullptr;
}

// The first DllObjects entry whose DllName in capitals is "HUD".
Collection::iterator statementLibraryEntry(Collection& dllObjects) {
    for (auto it = dllObjects.begin(); it != dllObjects.end(); ++it) {
        const auto o = it->item.as<clsDllObject>();
        if (o && o->DllName.toUpper() == QLatin1String("HUD")) return it;
    }
    return dllObjects.end();
}

// Raises the form's NoChangeEvent flag for the life of the guard and puts
// the remembered value back however the write ends, so that a failed write
// cannot leave the form deaf to the user's edits.
class NoChangeEventGuard {
public:
    explicit NoChangeEventGuard(QWidget* form) {
        m_events = objectOf(getRequired(form, u"ztControls"));
        if (!m_events) raiseVb(vberr::ObjectRequired);
        m_old = getRequired(m_events, u"NoChangeEvent");
        letRequired(m_events, u"NoChangeEvent", true);
    }
    ~NoChangeEventGuard() {
        try {
            letRequired(m_events, u"NoChangeEvent", m_old);
        } catch (...) {
        }
    }
    NoChangeEventGuard(const NoChangeEventGuard&) = delete;
    NoChangeEventGuard& operator=(const NoChangeEventGuard&) = delete;

private:
    QObject* m_events = nullptr;
    QVariant m_old;
};

}  // namespace

void FormSubs::ChangeColEntry(const QString& MyFormName, const QString& MyFormTag, const QString& MyControlName,
                              const QString& MyIndexNo, const QString& NewValue, bool ForceChangeToCol) {
    int step = 1;
    try {
        QWidget* active = pubActiveForm();
        const bool onScreen = active && MyFormName.toUpper() == vbctl::formName(active).toUpper();
        Q_UNUSED(ForceChangeToCol);

        // The collection takes the value whether or not the form is on
        // screen: a control written with its change events off is never
        // marked changed, so no later store would bring the value here.
        Collection& col = *DataCol();
        const QString key = MyFormName % MyControlName % MyIndexNo;
        step = 11;
        const CollItem* stored = col.Find(key);
        if (auto existing = stored ? stored->as<DataItem>() : nullptr) {
            existing->DataValue = NewValue;
        } else {
            step = 12;
            if (!FormInDataCol(MyFormName)) {
                auto header = std::make_shared<DataItem>();
                header->DataType = QStringLiteral("formname");
                header->DataName = MyFormTag;
                header->DataIndex = brindle::VersionLiteral();
                header->DataValue = MyFormName;
                col.Add(header, EntryKey(*header));
            }
            step = 13;
            auto record = std::make_shared<DataItem>();
            record->DataType = MyFormName;
            record->DataName = MyControlName;
            record->DataIndex = MyIndexNo;
            record->DataValue = NewValue;
            col.Add(record, key);
            if (isCommonName(MyControlName)) {
                // Every other form's copy of the field goes, under its plain
                // or its common name: the new record holds the value for all.
                step = 14;
                const QString plain = plainName(MyControlName);
                for (auto it = col.begin(); it != col.end();) {
                    const auto d = it->item.as<DataItem>();
                    const bool copy = d && d->DataType != MyFormName && d->DataIndex == MyIndexNo &&
                                      plainName(d->DataName) == plain;
                    it = copy ? col.Erase(it) : std::next(it);
                }
            } else {
                // A plain field whose common copies exist elsewhere lives in
                // those copies only, as after a store.
                step = 15;
                bool taken = false;
                for (const Collection::Entry& e : col) {
                    const auto d = e.item.as<DataItem>();
                    if (d && d->DataType != MyFormName && isCommonName(d->DataName) && d->DataIndex == MyIndexNo &&
                        plainName(d->DataName) == MyControlName) {
                        d->DataValue = NewValue;
                        taken = true;
                    }
                }
                if (taken) col.Remove(key);
            }
        }

        if (!onScreen) return;
        step = 21;
        QWidget* form = FormFromString(MyFormName);
        if (!form) raiseVb(vberr::ObjectRequired);
        QWidget* control = vbctl::findControl(form, MyControlName, MyIndexNo);
        step = 22;
        NoChangeEventGuard quiet(active);
        step = 23;
        const QString type = vbctl::controlTypeName(control).toUpper();
        if (type == QLatin1String("CHECKBOX"))
            vbctl::setCheckValue(control, vb::CInt(vb::Val(NewValue)));
        else if (type == QLatin1String("OPTIONBUTTON"))
            // An option button has no text: it takes its value as a load
            // gives it ("True" or "False").
            vbctl::setValueText(control, NewValue);
        else
            vbctl::setText(control, NewValue);
        step = 24;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("System Error [Entry To Change Not Updated]: ") % kCrLf % kCrLf % e.description() %
                   QStringLiteral(" Error Number:  ") % QString::number(e.number()) % QStringLiteral(" line: ") %
                   QString::number(step),
               vbCritical, QStringLiteral("Error"));
    }
}

void FormSubs::ClearCol(const std::shared_ptr<Collection>& MyDataCol) {
    if (!MyDataCol) raiseVb(91);
    MyDataCol->Clear();
}

void FormSubs::ClearColExceptStartupForm(const QString& MyStartUpFormType) {
    Q_UNUSED(MyStartUpFormType);
    int step = 1;
    try {
        const QString activeUpper = pubActiveForm() ? vbctl::formName(pubActiveForm()).toUpper() : QString();
        // Each entry is visited once, whatever the unloading does to MyForms.
        std::vector<std::shared_ptr<FormData>> entries;
        for (const Collection::Entry& e : *MyForms()) {
            if (auto fd = e.item.as<FormData>()) entries.push_back(fd);
        }
        for (const std::shared_ptr<FormData>& entry : entries) {
            const QString nameUpper = entry->Name.toUpper();
            if (!entry->aDLL || nameUpper == activeUpper) continue;
            step = 11;
            setOkToUnload(true);
            step = 12;
            vbctl::unloadForm(entry->Form);
            entry->Form = nullptr;
            step = 13;
            if (const char* member = releaseMemberOf(nameUpper)) {
                auto hud = statementLibraryEntry(*DllObjects());
                if (hud != DllObjects()->end()) {
                    const auto lib = hud->item.as<clsDllObject>();
                    if (lib->DllObject) callRequired(lib->DllObject.get(), QString::fromLatin1(member));
                }
            }
            step = 14;
            setOkToUnload(false);
            step = 15;
            for (auto it = MyForms()->begin(); it != MyForms()->end(); ++it) {
                if (it->item.as<FormData>() == entry) {
                    MyForms()->Erase(it);
                    break;
                }
            }
        }

        // The statement library goes when none of its forms is left.
        step = 2;
        for (const Collection::Entry& e : *MyForms()) {
            const auto fd = e.item.as<FormData>();
            if (fd && releaseMemberOf(fd->Name.toUpper())) return;
        }
        auto hud = statementLibraryEntry(*DllObjects());
        if (hud != DllObjects()->end()) {
            if (const auto lib = hud->item.as<clsDllObject>()) ReleaseLibraryObject(*lib);
            DllObjects()->Erase(hud);
        }
    } catch (const VbError& e) {
        // A failed unload must not leave every later unload request taken
        // for something other than what it is.
        setOkToUnload(false);
        MsgBox(QStringLiteral("There was a system error [CCESF] opening a file. Try again or try a different file. "
                              "If that does not work then please reinstall this software.") %
                   kCrLf % errorTail(e, step),
               vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle
