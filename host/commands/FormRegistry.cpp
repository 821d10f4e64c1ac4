// The hub's registry of form windows and form-library entry objects.
//
// A form is asked for by name. Its window comes from MyForms when one is
// registered; otherwise the form inventory names the form's library, whose
// entry object (one per library name, kept in DllObjects) makes the window.
// The program's own windows come from no library: their makers are in the
// window registry (CommandWindows.h). A window unloaded (vbctl::unloadForm)
// is never handed out again, even before its deletion: the form is made
// anew.
// Libraries are Qt plugins of the installation folder (PluginRegistry); a
// library name read from the inventory is only compared with the names the
// plugins declare. Every call on an entry object goes through the by-name
// layer, so a library's failure comes back here as an answer.
#include "host/commands/FormRegistry.h"
#include "host/hub/FormSubs.h"
#include "host/hub/Edition.h"
#include "host/data/Records.h"
#include "host/commands/CommandWindows.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <exception>
#include <functional>

namespace brindle {
namespace {

// The class every form library offers, appended to the library's name.
const QString kEntryClassSuffix = QStringLiteral(".clsAForm");

// While above zero the registry's messages are not shown: the start tries
// forms quietly before it selects one.
int g_quietRequests = 0;
struct QuietRequests {
    QuietRequests() { ++g_quietRequests; }
    ~QuietRequests() { --g_quietRequests; }
    QuietRequests(const QuietRequests&) = delete;
    QuietRequests& operator=(const QuietRequests&) = delete;
};
bool reportsShown() { return g_quietRequests == 0; }

// The program's own window from the window registry, handed over to the
// form registry, which unloads it like any form. VbError 429 when there is
// none, 424 when what the maker gave is no window.
QWidget* ownWindow(commandwindows::NamedWindow made) {
    if (!made) raiseVb(vberr::CantCreateObject);
    QWidget* window = made.widget();
    if (!window) raiseVb(vberr::ObjectRequired);
    made.release();
    return window;
}

// The form's library is missing or failed while the window was obtained;
// number 0 means no error occurred (the inventory names no library).
void reportFormNotInstalled(const QString& formName, const VbFailure& f, int step) {
    if (!reportsShown()) return;
    const QString number = f.number == 0 ? QStringLiteral(" Form not Installed") : QString::number(f.number);
    MsgBox(QStringLiteral("Form [") + formName +
               QStringLiteral("] not included in this package or not properly installed [FFS]; If the form is "
                              "included in the software license, please reinstall this program.") +
               kCrLf + kCrLf + QStringLiteral("Error: ") + number + QLatin1Char(' ') + f.description +
               QStringLiteral(" Line: ") + QString::number(step),
           vbCritical, QStringLiteral("Error: Form not Installed"));
}

void reportFormNotInInventory(const QString& formName) {
    if (!reportsShown()) return;
    MsgBox(QStringLiteral("This form [") + formName +
               QStringLiteral("]  will not print correctly.  It is not included in this package or not properly "
                              "installed; If the form is included in the software license, please reinstall this "
                              "program.") +
               kCrLf + kCrLf,
           vbCritical, QStringLiteral("Error: Form data not found [FFS]"));
}

// "... [FFS/CE<step> ]; Try again ..." and the error line of messages about
// a library that could not be made or found.
QString installFailureTail(const VbFailure& f, int step) {
    const QString number = f.number == 0 ? QStringLiteral(" Form not found") : QString::number(f.number);
    return QStringLiteral("[FFS/CE") + QString::number(step) +
           QStringLiteral(" ]; Try again or try a different file. If that does not work then please reinstall this "
                          "software.") +
           kCrLf + QStringLiteral("Error: ") + f.description + QStringLiteral(" Error Number: ") + number;
}

void reportLibraryNotCreated(const QString& formName, const VbFailure& f) {
    if (!reportsShown()) return;
    MsgBox(QStringLiteral("Error: [CreateDLL ") + formName + QStringLiteral("] file not properly installed ") +
               installFailureTail(f, 0),
           vbExclamation, QStringLiteral("Error"));
}

void reportLibraryNotRegistered(const QString& formName, const VbFailure& f) {
    if (!reportsShown()) return;
    MsgBox(QStringLiteral("Error: [RegisterDLL ") + formName + QStringLiteral("] form not properly installed ") +
               installFailureTail(f, 0),
           vbExclamation, QStringLiteral("Error"));
}

// Makes an entry object; when that fails, reads the installation folder
// again (a library may have been installed or replaced since it was last
// read) and tries once more. nullptr after the message when both fail.
std::shared_ptr<QObject> createEntryWithRetry(FormSubs& hub, const std::function<std::shared_ptr<QObject>()>& create,
                                              const QString& libraryName, const QString& formName) {
    const auto attempt = [&]() {
        std::shared_ptr<QObject> object = create();
        if (!object) raiseVb(vberr::CantCreateObject);
        return object;
    };
    try {
        return attempt();
    } catch (...) {
    }
    hub.RegisterFormsLibrary(libraryName, formName);
    try {
        return attempt();
    } catch (...) {
        reportLibraryNotCreated(formName, currentVbFailure());
    }
    return nullptr;
}

// Holds a released entry object until the event loop deletes the holder.
class ReleasedLibraryObject final : public QObject {
public:
    explicit ReleasedLibraryObject(std::shared_ptr<QObject> object) : m_object(std::move(object)) {}

private:
    std::shared_ptr<QObject> m_object;
};

std::shared_ptr<DataItem> inventoryRecord(const Collection& inForms, const QString& formName) {
    for (const Collection::Entry& e : inForms) {
        std::shared_ptr<DataItem> item = e.item.as<DataItem>();
        if (item && item->DataType.compare(formName, Qt::CaseInsensitive) == 0) return item;
    }
    return nullptr;
}

// Entry objects are shared by library name exactly as the inventory writes it.
std::shared_ptr<clsDllObject> entryOfLibrary(const Collection& dllObjects, const QString& libraryName) {
    for (const Collection::Entry& e : dllObjects) {
        std::shared_ptr<clsDllObject> dll = e.item.as<clsDllObject>();
        if (dll && dll->DllName == libraryName) return dll;
    }
    return nullptr;
}

}  // namespace

PluginRegistry& FormSubs::pluginRegistry() {
    // Only the installation folder supplies libraries. A relative ProgPath is
    // not made absolute against the current folder: the registry refuses it.
    const QString folder = m_progPath.isEmpty() ? QString() : QDir::cleanPath(m_progPath);
    if (!m_pluginRegistry || m_pluginRegistry->programFolder() != folder)
        m_pluginRegistry = std::make_unique<PluginRegistry>(folder);
    return *m_pluginRegistry;
}

void FormSubs::AddToMyForms(const QString& MyFormName, const QString& MyUserFormName, QWidget* MyForm, bool ItIsADLL,
                            const QString& MyModuleVersion) {
    auto data = std::make_shared<FormData>();
    data->Name = MyFormName;
    data->UserFormName = MyUserFormName;
    data->ModuleVersion = MyModuleVersion;
    data->Form = MyForm;
    data->aDLL = ItIsADLL;
    m_myForms->Add(data, MyFormName);
}

std::shared_ptr<QObject> FormSubs::CreateDotDllObject(const QString& MyDataName, const QString& MyClassName,
                                                      const QString& MyFormName) {
    const QString registeredName = MyDataName + MyClassName;
    return createEntryWithRetry(
        *this, [this, &registeredName]() { return pluginRegistry().createObject(registeredName); }, MyDataName,
        MyFormName);
}

void FormSubs::RegisterFormsLibrary(const QString& MyLibraryName, const QString& MyFormName) {
    // Registering a library here means finding it: the installation folder is
    // read again. No program is started and the library name goes into no
    // path; it is only ever compared with the names the libraries declare.
    Q_UNUSED(MyLibraryName);
    try {
        pluginRegistry().rescan();
    } catch (...) {
        reportLibraryNotRegistered(MyFormName, currentVbFailure());
    }
}

void ReleaseLibraryObject(clsDllObject& library) {
    std::shared_ptr<QObject> object = std::move(library.DllObject);
    library.DllObject.reset();
    // Without an event loop to come (a program's last steps) it goes now.
    if (!object || !QCoreApplication::instance()) return;
    (new ReleasedLibraryObject(std::move(object)))->deleteLater();
}

void ReleaseLibraryObjects(Collection& dllObjects) {
    while (!dllObjects.IsEmpty()) {
        if (const auto library = dllObjects.begin()->item.as<clsDllObject>()) ReleaseLibraryObject(*library);
        dllObjects.RemoveFirst();
    }
}

QWidget* FormIfAvailable(FormSubs& hub, const QString& MyFormName) {
    const QuietRequests quiet;
    return hub.FormFromString(MyFormName);
}

QWidget* FormSubs::FormFromString(const QString& MyFormName) {
    // 1. A registered window. One that is gone, or unloaded and waiting for
    //    its deletion, is absent: a library's entry goes and the library is
    //    asked anew below; the program's own window is made again by its
    //    maker in the same entry.
    for (auto it = m_myForms->begin(); it != m_myForms->end(); ++it) {
        const std::shared_ptr<FormData> data = it->item.as<FormData>();
        if (!data || data->Name.compare(MyFormName, Qt::CaseInsensitive) != 0) continue;
        const bool absent = !data->Form || vbctl::isUnloaded(data->Form);
        if (absent && data->aDLL) {
            m_myForms->Erase(it);
            break;
        }
        if (absent) {
            try {
                data->Form = ownWindow(commandwindows::makeWindow(MyFormName));
            } catch (...) {
                reportFormNotInstalled(MyFormName, currentVbFailure(), 1);
                return nullptr;
            }
        }
        m_moduleVersion = data->ModuleVersion;
        return data->Form.data();
    }

    QWidget* result = nullptr;
    bool found = false;
    int step = 2;
    try {
        // 2. The form's inventory record.
        const std::shared_ptr<DataItem> record = inventoryRecord(*m_inForms, MyFormName);
        found = record != nullptr;
        // 3. The program's own forms come from no library: made by their
        //    makers and registered as the program's own. One without a
        //    maker cannot be had.
        step = 3;
        if (record && record->DataName.isEmpty()) {
            commandwindows::NamedWindow made = commandwindows::makeWindow(record->DataType);
            if (!made) {
                reportFormNotInstalled(MyFormName, VbFailure{}, 0);
                return nullptr;
            }
            QWidget* own = ownWindow(std::move(made));
            m_moduleVersion = MainAppVersion();
            QuillonMod::RegisterFormModule(*m_myForms, record->DataType, record->DataIndex, own, false,
                                           m_moduleVersion);
            result = own;
        } else if (record) {
            // 4. The library's entry object, made on the first request for
            //    any of its forms. The statement forms bind the statement
            //    library's entry class by its interface, in any letter case.
            step = 4;
            std::shared_ptr<clsDllObject> dll = entryOfLibrary(*m_dllObjects, record->DataName);
            const bool newEntry = !dll;
            if (newEntry) {
                dll = std::make_shared<clsDllObject>();
                if (PluginRegistry::bindsStatementEntry(MyFormName)) {
                    dll->DllObject = createEntryWithRetry(
                        *this, [this]() { return pluginRegistry().createStatementEntry(); }, record->DataName,
                        MyFormName);
                } else {
                    dll->DllObject = CreateDotDllObject(record->DataName, kEntryClassSuffix, MyFormName);
                }
                // The library reaches the host through MyMod before anything
                // else is asked of it. A missing object fails here (91).
                setRequired(dll->DllObject.get(), u"MyMod", this);
                dll->DllName = record->DataName;
            }
            // 5. The window: the property named after the form followed by
            //    "Object" (the six statement forms follow the same rule).
            step = 5;
            QWidget* window = qobject_cast<QWidget*>(
                objectOf(getRequired(dll->DllObject.get(), record->DataType + QStringLiteral("Object"))));
            // A library that hands out no window has failed to make it.
            // So does one that hands back a window it has not yet let go of.
            if (!window || vbctl::isUnloaded(window)) raiseVb(vberr::ObjectRequired);
            // 6. The library's version; a library without one is "Unidentified".
            step = 6;
            m_moduleVersion = QStringLiteral("Unidentified");
            const CallResult version = getOptional(dll->DllObject.get(), u"ModuleVersion");
            if (version.done()) m_moduleVersion = version.value.toString();
            // 7. Registered under the inventory's spelling of the name.
            step = 7;
            AddToMyForms(record->DataType, record->DataIndex, window, true, m_moduleVersion);
            result = window;
            // 8.
            step = 8;
            if (newEntry) m_dllObjects->Add(dll);
        }
    } catch (...) {
        reportFormNotInstalled(MyFormName, currentVbFailure(), step);
        return nullptr;
    }

    // A quiet request leaves the reported names and the switch alone.
    if (!reportsShown()) return result;

    // 9. A name the inventory does not hold is reported once until the next
    //    print send (every time in developer mode), whatever the switch says:
    //    a printout must never lack a form without notice.
    if (!found) {
        const QString folded = MyFormName.toCaseFolded();
        if (!IsExe() || !m_reportedMissingForms.contains(folded)) {
            m_reportedMissingForms.insert(folded);
            reportFormNotInInventory(MyFormName);
        }
    }
    m_suppressErrorMessages = true;
    return result;
}

}  // namespace brindle
