/*
 * Settles which of the two editions runs and derives from it the file extensions, the untitled
 * names and the values of the update check. DecideEdition must come before DecideMarburyEdition
 * and the extension functions, because they read the flag it sets. The flags and the extension
 * texts are program-wide variables, and EditionExtensions rewrites the texts at every call, also
 * when reached through the untitled names or edition::Brindle. For an update check,
 * HudCheckForUpdate gets an object from the installed factory or else from the plugin registry,
 * SetUpUpdateCheck fills its public texts, and the library-backed object hands them on just before
 * the library runs.
 */
#include "host/hub/Edition.h"

#include "host/data/Inventory.h"
#include "host/data/Records.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "platform/core/Collection.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/PluginRegistry.h"
#include "platform/settings/PerUserSettings.h"
#include "startup/StartUpApi.h"

#include <QCoreApplication>
#include <QDate>
#include <QSysInfo>
#include <QWidget>
#include <algorithm>

namespace brindle {

bool SettlementEdition = true;
bool MarburyEdition = false;
QString TransactionExtension;
QString TransactionExtensionUC;
QString DataExtension;
QString DataExtensionUC;

namespace {

// Empty means that no path was set, and ProgramFilePath then answers with the running program's
// own.
QString g_programFilePath;

// Being a local static, the factory is built at its first use, so SetStartUpFactory also works
// from another source file's static initialisation.
StartUpFactory& startUpFactory() {
    static StartUpFactory factory;
    return factory;
}

// Gives -1 when the path has no separator. FileNameFromPath counts on that: -1 + 1 starts the name
// at position 0.
int lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

}  // namespace

// ---------------------------------------------------------------------------
EditionArguments ParseEditionArguments(const QStringList& arguments) {
    EditionArguments result;
    for (const QString& argument : arguments) {
        // The match is exact, letter case included. Every occurrence of the switch is dropped, so
        // a repeated one does not reach the later argument handling.
        if (argument == QLatin1String(ContractsEditionSwitch))
            result.contractsEdition = true;
        else
            result.arguments.append(argument);
    }
    return result;
}

QStringList DecideEdition(const QStringList& arguments) {
    EditionArguments parsed = ParseEditionArguments(arguments);
    // Assigned in both cases, so a call without the switch turns the settlement edition on again.
    SettlementEdition = !parsed.contractsEdition;
    return parsed.arguments;
}

bool DecideMarburyEdition() {
    // The edition flag is tested first, so the settlement edition never asks for the local
    // information here.
    MarburyEdition = !SettlementEdition &&
                     MyLocalInfo()->ProgramID().trimmed().compare(QLatin1String("MARBURY"), Qt::CaseInsensitive) == 0;
    return MarburyEdition;
}

QString ProgramFilePath() {
    return g_programFilePath.isEmpty() ? QCoreApplication::applicationFilePath() : g_programFilePath;
}

void SetProgramFilePath(const QString& path) { g_programFilePath = path; }

// ---------------------------------------------------------------------------
namespace Publics {

QString EditionExtensions() {
    // Only the file name counts, up to its first dot: "C:\hud\app.exe" gives "app" and does not
    // match, while "MyHud.exe" gives "MyHud" and does.
    const QString programName = FileNameFromPath(ProgramFilePath(), true);
    // The file name can decide this even with SettlementEdition off, so the answer "HUD" does not
    // prove that the flag is on. Each branch sets all four texts, which keeps them from mixing two
    // editions.
    if (SettlementEdition || programName.contains(QLatin1String("hud"), Qt::CaseInsensitive)) {
        TransactionExtension = QStringLiteral("hud");
        TransactionExtensionUC = QStringLiteral("HUD");
        DataExtension = QStringLiteral("hud");
        DataExtensionUC = QStringLiteral("HUD");
        return QStringLiteral("HUD");
    }
    TransactionExtension = ContractsExtension().toLower();
    TransactionExtensionUC = ContractsExtension().toUpper();
    DataExtension = QStringLiteral("dat");
    DataExtensionUC = QStringLiteral("DAT");
    return {};
}

QString ContractsExtension() { return QStringLiteral("qntr"); }

QString FileNameFromPath(const QString& path, bool withoutExtension) {
    QString name = path.mid(lastSeparator(path) + 1);
    if (withoutExtension) {
        // The cut is at the first dot, unlike FileExtension, which looks for the last: "a.b.dat"
        // becomes "a" here, while its extension is "dat".
        const int dot = name.indexOf(QLatin1Char('.'));
        if (dot >= 0) name.truncate(dot);
    }
    return name;
}

QString FileExtension(const QString& path) {
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last separator belongs to a folder: in "/a.b/file" the dot is at 2 and the
    // separator at 4, so there is no extension.
    if (dot < 0 || dot < lastSeparator(path)) return {};
    return path.mid(dot + 1);
}

QString FarCopyrightNoticeTemplate() {
    return QStringLiteral(
        "The FAR and FAR/BAR contract forms, their riders and addenda, copyright [current year] by their "
        "publisher. All rights reserved. The forms are licensed for use with this program only: do not copy, "
        "alter or distribute them except as the publisher's licence allows.");
}

QString FarCopyrightNotice() {
    // The year is filled in at each call, so a run that lasts past New Year shows the new one.
    QString notice = FarCopyrightNoticeTemplate();
    notice.replace(QLatin1String("[current year]"), QString::number(QDate::currentDate().year()));
    return notice;
}

}  // namespace Publics

// ---------------------------------------------------------------------------
namespace QuillonMod {

// The extension texts are set here too, so the names are whole even before
// the start has asked for the edition's extensions.
QString UntitledFileName() {
    Publics::EditionExtensions();
    return QStringLiteral("UNTITLED.") + DataExtensionUC;
}

QString UntitledFileNameLower() {
    Publics::EditionExtensions();
    return QStringLiteral("untitled.") + DataExtension;
}

QString UntitledTemplateName() { return QStringLiteral("untitled.sys"); }

QString ComputerName() { return QSysInfo::machineHostName(); }

void RegisterFormModule(Collection& MyForms, const QString& Name, const QString& UserFormName, QWidget* Form,
                        bool ItIsADLL, const QString& ModuleVersion) {
    auto data = std::make_shared<FormData>();
    data->Name = Name;
    data->UserFormName = UserFormName;
    data->ModuleVersion = ModuleVersion;
    data->Form = Form;
    data->aDLL = ItIsADLL;
    MyForms.Add(data);
}

void SetUpUpdateCheck(StartUpObject& StartUp, const QString& myAppTitle, bool showFar) {
    // 1. The library keeps its settings under the program's application name.
    StartUp.AppTitle = myAppTitle;
    // 2. The program's own file, found through its own path whatever the
    //    current folder is.
    StartUp.AppExeName = Publics::FileNameFromPath(ProgramFilePath(), true);
    // 3. The version file's name.
    QString versionFile = MyLocalInfo()->VersionFileName();
    if (versionFile.isEmpty()) {
        if (SettlementEdition)
            versionFile = QStringLiteral("BrindleCurVer.html");
        else if (showFar)
            versionFile = QStringLiteral("ZurEdiDozI.vuda");
        else
            versionFile = QStringLiteral("CurVerFarBar.html");
    }
    // 4./5. The edition's site.
    if (SettlementEdition) {
        const QString site = QLatin1String(sites::SettlementSite);
        StartUp.UpdatesPageURL = site + QStringLiteral("/updates.htm");
        // The path is looked up under "Hud Info" here and under "App Info" in the contracts
        // edition, so each edition reads its own entry. The default is an empty text.
        StartUp.ExistingSystemPath = GetSetting(QStringLiteral("Corvane"), QStringLiteral("Hud Info"),
                                                QStringLiteral("Exe Path"), QString());
        StartUp.CurrentVersionFileUrlPath = site + QStringLiteral("/vovurev/");
        StartUp.CurrentVersionFileName = QStringLiteral("BrindleCurVer.html");
    } else {
        const QString site = QLatin1String(sites::MakerSite);
        StartUp.UpdatesPageURL = site + QStringLiteral("/download.htm");
        StartUp.ExistingSystemPath = GetSetting(QStringLiteral("Corvane"), QStringLiteral("App Info"),
                                                QStringLiteral("Exe Path"), QString());
        StartUp.CurrentVersionFileUrlPath = site + QStringLiteral("/vovurev/");
        // The name settled in step 3: the one from the local information if it has any, else the
        // one showFar selects.
        StartUp.CurrentVersionFileName = versionFile;
    }
}

}  // namespace QuillonMod

// ---------------------------------------------------------------------------
StartUpObject::~StartUpObject() = default;

// An empty factory brings back the library's object, since CreateStartUpObject tests the factory
// before calling it.
void SetStartUpFactory(StartUpFactory factory) { startUpFactory() = std::move(factory); }

namespace {

// The start-up library's object behind the host's interface: the texts the
// host filled in are handed to the library right before each call.
class LibraryStartUp final : public StartUpObject {
public:
    LibraryStartUp(std::shared_ptr<QObject> object, StartUpApi* api) : m_object(std::move(object)), m_api(api) {}

    void SubMainStart(const QString& MyExe, const QString& MyExeCommandLine, const QString& MyMainAppPath,
                      bool& EndMainApp, const QString& MyCurrentVersion) override {
        // The texts must go over before the call, because the library sees only what its setters
        // received. EndMainApp is passed on by reference, so what the library writes there reaches
        // the caller.
        handOver();
        m_api->SubMainStart(MyExe, MyExeCommandLine, MyMainAppPath, EndMainApp, MyCurrentVersion);
    }
    QString MyCommandLine() const override { return m_api->MyCommandLine(); }
    void CheckForUpdateManually() override {
        handOver();
        m_api->CheckForUpdateManually();
    }

private:
    // Copies every public text, those left empty included, so a change made between two calls
    // still arrives. A text added to StartUpObject needs its own line here, or the library never
    // gets it.
    void handOver() {
        m_api->setAppTitle(AppTitle);
        m_api->setAppExeName(AppExeName);
        m_api->setAssociationExtension(AssociationExtension);
        m_api->setIcoName(IcoName);
        m_api->setMyIconPath(MyIconPath);
        m_api->setExistingSystemPath(ExistingSystemPath);
        m_api->setUpdatesPageURL(UpdatesPageURL);
        m_api->setCurrentVersionFileUrlPath(CurrentVersionFileUrlPath);
        m_api->setCurrentVersionFileName(CurrentVersionFileName);
    }

    // Keeps the plugin object alive for as long as m_api is used.
    std::shared_ptr<QObject> m_object;
    // The same object seen through its interface; not owned, so it must not be deleted here.
    StartUpApi* m_api;
};

// The real object: "BrindleStartup.clsStartUp" from the plugins of the
// installation folder. VbError 429 when it cannot be had.
std::unique_ptr<StartUpObject> createLibraryStartUp() {
    std::shared_ptr<QObject> object;
    try {
        object = MyFormSubs().pluginRegistry().createObject(QLatin1String(kStartUpRegisteredName));
    } catch (const VbError&) {
        // Whatever VbError the registry raised, the caller sees the one number 429.
        raiseVb(vberr::CantCreateObject);
    }
    auto* api = qobject_cast<StartUpApi*>(object.get());
    // Reached for a null object as well as for one that does not offer the StartUpApi interface,
    // as qobject_cast gives null for both.
    if (!api) raiseVb(vberr::CantCreateObject);
    // The interface pointer was taken before the move, and moving the shared pointer leaves the
    // object where it is, so it stays valid.
    return std::make_unique<LibraryStartUp>(std::move(object), api);
}

}  // namespace

std::unique_ptr<StartUpObject> CreateStartUpObject() {
    std::unique_ptr<StartUpObject> object;
    if (startUpFactory())
        object = startUpFactory()();
    else
        object = createLibraryStartUp();
    // An installed factory may return null. Raising here lets callers use the result without a
    // test.
    if (!object) raiseVb(vberr::CantCreateObject);
    return object;
}

// ---------------------------------------------------------------------------
namespace edition {

bool Brindle() { return Publics::EditionExtensions() == QLatin1String("HUD"); }

// The title is tested first, so the extension texts are refreshed through Brindle only when the
// title is empty.
bool UsingFarOrFarBar() { return MyLocalInfo()->AppTitle().isEmpty() && !Brindle(); }

QString GetSettingsFolderAllUsers() { return modSettings::SettingsFolder(); }

void HudCheckForUpdate(const QString& myAppTitle, bool showFar) {
    std::unique_ptr<StartUpObject> startUp = CreateStartUpObject();
    QuillonMod::SetUpUpdateCheck(*startUp, myAppTitle, showFar);
    startUp->CheckForUpdateManually();
}

}  // namespace edition

}  // namespace brindle
