#pragma once
// The edition of this run and what follows from it: the extensions and names
// of transaction and untitled files, the hub's edition answers, the values
// handed to the start-up library for the update check; and the small shared
// helpers of the same modules (file-name helpers, the contract-forms notice,
// the computer name, registering the program's own windows).
//
// One program serves two editions. The settlement-statement edition runs by
// default; the contracts edition is the same program with SettlementEdition
// off, chosen by the start switch "--contracts-edition".
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace brindle {

class Collection;

// ---- Program-wide values -------------------------------------------------

// The settlement-statement edition runs. Decided once at start (DecideEdition)
// before anything reads it.
extern bool SettlementEdition;
// The contracts-edition build made for the firm Marbury; decided once after
// the form inventory is read (DecideMarburyEdition), off everywhere else.
extern bool MarburyEdition;

// Extensions, set by every call of Publics::EditionExtensions ("" before the first).
extern QString TransactionExtension;     // "hud" / "qntr"
extern QString TransactionExtensionUC;   // "HUD" / "QNTR"
extern QString DataExtension;            // "hud" / "dat"
extern QString DataExtensionUC;          // "HUD" / "DAT"

// ---- The edition at start -----------------------------------------------

// The documented start switch of the contracts edition.
inline constexpr char ContractsEditionSwitch[] = "--contracts-edition";

struct EditionArguments {
    bool contractsEdition = false;
    QStringList arguments;   // the arguments without the edition switch, in order
};
// Finds the edition switch among the program's arguments (as given, the
// program's own name included) and takes it out of them.
EditionArguments ParseEditionArguments(const QStringList& arguments);
// Sets SettlementEdition from the arguments; gives them back without the switch.
QStringList DecideEdition(const QStringList& arguments);

// Decides MarburyEdition: on only in the contracts edition when the local
// information's ProgramID is "MARBURY" (any letter case, blanks ignored).
bool DecideMarburyEdition();

// The program file's path: the running program's own path
// (QCoreApplication::applicationFilePath), unless set otherwise.
QString ProgramFilePath();
// Sets the path the edition rules look at ("" goes back to the real one).
void SetProgramFilePath(const QString& path);

// ---- Publics -------------------------------------------------------------
namespace Publics {
// Sets the four extension texts and answers "HUD" in the settlement edition
// (also when the program file's name contains "hud" in any letter case), ""
// in the contracts edition.
QString EditionExtensions();
// "qntr".
QString ContractsExtension();
// The name after the last "/" or "\" (stored paths may be Windows paths);
// withoutExtension cuts it before its first ".". Never raises.
QString FileNameFromPath(const QString& path, bool withoutExtension = false);
// The text after the last "." when that dot lies in the file name; "" for no
// dot, a dot only in a folder name, or a final dot. Never raises.
QString FileExtension(const QString& path);
// The notice of the contract forms' publisher with the current year.
QString FarCopyrightNotice();
// The notice as written, holding "[current year]" once.
QString FarCopyrightNoticeTemplate();
}  // namespace Publics

// ---- QuillonMod ----------------------------------------------------------
class StartUpObject;

namespace QuillonMod {
// "UNTITLED." + the data extension in capitals ("UNTITLED.HUD" / "UNTITLED.DAT").
QString UntitledFileName();
// "untitled." + the data extension ("untitled.hud" / "untitled.dat").
QString UntitledFileNameLower();
// "untitled.sys", the shipped template in the program data folder.
QString UntitledTemplateName();
// The host name; "" when the system gives none.
QString ComputerName();
// Appends one of the program's own windows to MyForms, without a key: walks
// comparing Name find it, a look-up by key does not.
void RegisterFormModule(Collection& MyForms, const QString& Name, const QString& UserFormName, QWidget* Form,
                        bool ItIsADLL, const QString& ModuleVersion);
// Fills the start-up library object for this edition's update check.
// Leaves AssociationExtension, IcoName and MyIconPath alone.
void SetUpUpdateCheck(StartUpObject& StartUp, const QString& myAppTitle, bool showFar);
}  // namespace QuillonMod

// ---- The start-up library ------------------------------------------------

// The maker's two web sites, https only. Every address of the update check
// is built from these.
namespace sites {
inline constexpr char SettlementSite[] = "https://brindle.corvane.com";
inline constexpr char MakerSite[] = "https://www.corvane.com";
}  // namespace sites

// What the host uses of the start-up library's object (clsStartUp). The host
// fills the public texts before a call.
class StartUpObject {
public:
    virtual ~StartUpObject();

    QString AppTitle;
    QString AppExeName;
    QString AssociationExtension;
    QString IcoName;
    QString MyIconPath;
    QString ExistingSystemPath;
    QString UpdatesPageURL;
    QString CurrentVersionFileUrlPath;
    QString CurrentVersionFileName;

    virtual void SubMainStart(const QString& MyExe, const QString& MyExeCommandLine, const QString& MyMainAppPath,
                              bool& EndMainApp, const QString& MyCurrentVersion) = 0;
    virtual QString MyCommandLine() const = 0;
    virtual void CheckForUpdateManually() = 0;
};

using StartUpFactory = std::function<std::unique_ptr<StartUpObject>()>;
// The one place the host gets the start-up library's object from. Until the
// library is installed here the factory fails with VbError 429.
void SetStartUpFactory(StartUpFactory factory);
std::unique_ptr<StartUpObject> CreateStartUpObject();

// ---- The hub's edition answers ---------------------------------------------
namespace edition {
// True when Publics::EditionExtensions answers "HUD".
bool Brindle();
// True only in the contracts edition when the local information names no title.
bool UsingFarOrFarBar();
// The settings folder (modSettings::SettingsFolder).
QString GetSettingsFolderAllUsers();
// The manual update check: a start-up object from the factory, filled by
// SetUpUpdateCheck, CheckForUpdateManually, released. Errors reach the caller.
void HudCheckForUpdate(const QString& myAppTitle, bool showFar);
}  // namespace edition

}  // namespace brindle
