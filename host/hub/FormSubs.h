#pragma once
// The hub of the program. One instance, MyFormSubs(), is created at start
// before any window and lives until the program ends. Every window, module
// and form library reaches the program-wide state through it: our own code
// through the C++ members, form libraries through HostContract or by name
// (every member a library may call is a Q_PROPERTY or Q_INVOKABLE spelled
// as the libraries spell it; the by-name layer matches without regard to
// case, so "pubactiveform" finds pubActiveForm).
#include "host/hub/HostContract.h"
#include "host/data/RecordFile.h"
#include "host/markup/RunState.h"
#include "platform/core/Collection.h"
#include "platform/core/Currency.h"
#include "platform/dispatch/PluginRegistry.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace brindle {

class CommonDialogObject;
namespace entry {
struct FitQuestion;
}

// A print preference of the hub: the value it answers with and whether the
// setting has been read this run.
template <class T>
struct PrintPreference {
    T value{};
    bool read = false;
};

class FormSubs : public QObject, public HostContract, public RecordReadContext {
    Q_OBJECT
    Q_INTERFACES(brindle::HostContract)

    // State properties.
    Q_PROPERTY(QString OldVal READ OldVal WRITE setOldVal)
    Q_PROPERTY(bool TipStart READ TipStart WRITE setTipStart)
    Q_PROPERTY(bool MyBackDoor READ MyBackDoor WRITE setMyBackDoor)
    Q_PROPERTY(QWidget* pubActiveForm READ pubActiveForm WRITE setPubActiveForm)
    Q_PROPERTY(QString LoadedPage READ LoadedPage WRITE setLoadedPage)
    Q_PROPERTY(QString ProgDir READ ProgDir WRITE setProgDir)
    Q_PROPERTY(bool BrokerForms READ BrokerForms WRITE setBrokerForms)
    Q_PROPERTY(bool SuppressErrorMessages READ SuppressErrorMessages WRITE setSuppressErrorMessages)
    Q_PROPERTY(QString OldValRandomString READ OldValRandomString CONSTANT)
    Q_PROPERTY(QObject* CommonDialogObject READ CommonDialogObject)

    // Public variables.
    Q_PROPERTY(QString MyAppTitle READ MyAppTitle WRITE setMyAppTitle)
    Q_PROPERTY(QString ProgPath READ ProgPath WRITE setProgPath)
    Q_PROPERTY(QString InstallSourceDir READ InstallSourceDir WRITE setInstallSourceDir)
    Q_PROPERTY(QString NetworkUserDir READ NetworkUserDir WRITE setNetworkUserDir)
    Q_PROPERTY(bool PeerToPeerInstall READ PeerToPeerInstall WRITE setPeerToPeerInstall)
    Q_PROPERTY(QString StartUpFormDefault READ StartUpFormDefault WRITE setStartUpFormDefault)
    Q_PROPERTY(QString ModuleVersion READ ModuleVersion WRITE setModuleVersion)
    Q_PROPERTY(QVariant SelectedTab READ SelectedTab WRITE setSelectedTab)
    Q_PROPERTY(int MyYellow READ MyYellow WRITE setMyYellow)
    Q_PROPERTY(bool ShowFar READ ShowFar WRITE setShowFar)
    Q_PROPERTY(bool ReverseTitle READ ReverseTitle WRITE setReverseTitle)
    Q_PROPERTY(bool BoldIt READ BoldIt WRITE setBoldIt)
    Q_PROPERTY(bool IgnoreFileLocks READ IgnoreFileLocks WRITE setIgnoreFileLocks)
    Q_PROPERTY(bool ForceUnload READ ForceUnload WRITE setForceUnload)
    Q_PROPERTY(bool DoNotInitializeFormApp READ DoNotInitializeFormApp WRITE setDoNotInitializeFormApp)
    Q_PROPERTY(bool OkToUnload READ OkToUnload WRITE setOkToUnload)
    Q_PROPERTY(bool CameFromSelectForm READ CameFromSelectForm WRITE setCameFromSelectForm)
    Q_PROPERTY(bool InkhavenOn READ InkhavenOn WRITE setInkhavenOn)
    Q_PROPERTY(QVariant MyRtfAdditionalTermsFontSize READ MyRtfAdditionalTermsFontSize WRITE setMyRtfAdditionalTermsFontSize)
    Q_PROPERTY(QString QuillonClipBoard READ QuillonClipBoard WRITE setQuillonClipBoard)
    // The scroller layout of tabbed forms (clsPicOptions): off; form
    // libraries may turn it on by name.
    Q_PROPERTY(bool UseScroller READ UseScroller WRITE setUseScroller)
    // Print state shared by the markup interpreter and the print screens.
    Q_PROPERTY(QString MyCourier READ MyCourier WRITE setMyCourier)
    Q_PROPERTY(int iLineNumber READ iLineNumber WRITE setILineNumber)
    Q_PROPERTY(bool StartNum READ StartNum WRITE setStartNum)
    Q_PROPERTY(bool LineNumbering READ LineNumbering WRITE setLineNumbering)
    Q_PROPERTY(bool LineNumberingOn READ LineNumberingOn WRITE setLineNumberingOn)
    Q_PROPERTY(bool ShowUseNow READ ShowUseNow WRITE setShowUseNow)
    Q_PROPERTY(bool OverlayGolbalPF READ OverlayGolbalPF WRITE setOverlayGolbalPF)
    // Start-up form and addendum state set by the record reader.
    Q_PROPERTY(QString StartUpForm READ StartUpForm WRITE setStartUpForm)
    Q_PROPERTY(QString OpenStartUpForm READ OpenStartUpForm WRITE setOpenStartUpForm)
    Q_PROPERTY(QString MyAddendumFile READ MyAddendumFile WRITE setMyAddendumFile)
    Q_PROPERTY(QString MyAddendumOleSaved READ MyAddendumOleSaved WRITE setMyAddendumOleSaved)

    // The program-wide collections, for callers by name.
    Q_PROPERTY(std::shared_ptr<brindle::Collection> DataCol READ DataCol)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> DataColReference READ DataColReference)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> MyForms READ MyForms)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> DllObjects READ DllObjects)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> MenuItemsNonMDI READ MenuItemsNonMDI)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> PreProcessedForms READ PreProcessedForms)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> ChangedForms READ ChangedForms)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> InForms READ InForms)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> AllForms READ AllForms)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> MenuItemsMDI READ MenuItemsMDI)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> MyValueFormsUsed READ MyValueFormsUsed)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> colScreentBackgroundText READ colScreentBackgroundText)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> IndexList READ IndexList)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> NewLines READ NewLines)
    Q_PROPERTY(std::shared_ptr<brindle::Collection> XOLines READ XOLines)

public:
    using CollectionPtr = std::shared_ptr<Collection>;
    // Monotonic milliseconds; PauseProgram measures its wait with it.
    using MonotonicClock = std::function<qint64()>;

    explicit FormSubs(QObject* parent = nullptr);
    ~FormSubs() override;

    // ---- Developer mode -------------------------------------------------
    // True in every normal run; False in developer mode (--developer).
    Q_INVOKABLE bool IsExe() const override { return m_isExe; }
    void setIsExe(bool value) { m_isExe = value; }

    // ---- Formats, text fitting and developer listings ---------------------
    // (FormatMembers.cpp, DeveloperMembers.cpp.) The formats and the text
    // fitting are the rules of host/data/Formats.h and TextFit.h, offered by
    // name to the form libraries; by-reference arguments are written back.
    Q_INVOKABLE QVariant MyNumberFormat(QVariant& Entry, bool& Cancel) override;
    Q_INVOKABLE QVariant MyNumberFormat(QVariant& Entry, bool& Cancel, qint16& NoOfDigits) override;
    Q_INVOKABLE QVariant MyNumberFormat(QVariant& Entry, bool& Cancel, qint16& NoOfDigits,
                                        const QVariant& MaxNumber) override;
    Q_INVOKABLE QVariant MyNumberFormatTest(QVariant& Entry, bool& Cancel);
    Q_INVOKABLE bool ItsANumber(const QVariant& Entry);
    Q_INVOKABLE brindle::Currency TTN(const QVariant& MyText);
    // The same reading as a double.
    Q_INVOKABLE QVariant TTN_Variant(const QVariant& MyText);
    // An empty NumericAmount becomes "0". VbError 13 for a value that is no
    // number.
    Q_INVOKABLE QString FormatCurrency(QVariant& NumericAmount) override;
    Q_INVOKABLE brindle::Currency RoundUp(const QVariant& Number, qint16& Decimals);
    Q_INVOKABLE QString NoTrailingZeros(const QString& MyText);
    // Masked dates: MyDate is a masked date box (its Text is read) or the
    // masked text itself. DateFromMED raises VbError 13 on an invalid date.
    Q_INVOKABLE QString TextDateFromMED(const QVariant& MyDate) override;
    Q_INVOKABLE QString TextDateFromMEDString(QString& MyText) override;
    Q_INVOKABLE QDate DateFromMED(const QVariant& MyDate) override;
    Q_INVOKABLE QString TextDateFromDate(QDate& MyDate) override;
    Q_INVOKABLE QVariant FormatIfNumber(const QVariant& Entry, bool& Cancel, bool& IsNumber);
    Q_INVOKABLE QVariant FormatIfNumberDollarSign(const QVariant& Entry, bool& Cancel);
    Q_INVOKABLE bool IsItZero(QString& MyText);
    // Formats the control's Text and writes it back when it changed.
    Q_INVOKABLE QVariant FormatIfNumber2(QObject* MyControl, bool& Cancel, bool& IsNumber);
    Q_INVOKABLE void TrimLegal(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3);
    Q_INVOKABLE void TrimRiderDescription(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3);
    Q_INVOKABLE void TrimPP(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3);
    Q_INVOKABLE void TrimCondo(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3);
    Q_INVOKABLE qint16 Parse14(const QString& StringToParse, int MaxLineWidth);
    // Developer mode: appends every inventory form name but "FormSet" to the
    // combo box (not cleared first); outside it, does nothing.
    Q_INVOKABLE void ComboInforms(QObject* MyComboBox);
    // Writes into every text box and zt text control of the form its Name.
    Q_INVOKABLE void DisplayControlNames(QObject* MyForm);
    // Whether DataCol holds the header of this form; shown and returned.
    Q_INVOKABLE QVariant TestForI(const QString& MyFormName);
    // Walks the active form's controls; "error " and the number on failure.
    Q_INVOKABLE void ListControls();
    // Does nothing; the print window's "convert prnt files" button calls it.
    Q_INVOKABLE void ConvertPrintFiles() {}

    // ---- State properties -----------------------------------------------
    QString OldVal() const override { return m_oldVal; }
    void setOldVal(const QString& value) override { m_oldVal = value; }
    // The marker OldVal holds while no field value is recorded.
    QString OldValRandomString() const override;
    bool TipStart() const override { return m_tipStart; }
    void setTipStart(bool value) override { m_tipStart = value; }
    bool MyBackDoor() const { return m_myBackDoor; }
    void setMyBackDoor(bool value) { m_myBackDoor = value; }
    QWidget* pubActiveForm() const override { return m_pubActiveForm.data(); }
    void setPubActiveForm(QWidget* form) { m_pubActiveForm = form; }
    QString LoadedPage() const { return m_loadedPage; }
    void setLoadedPage(const QString& value) { m_loadedPage = value; }
    QString ProgDir() const override { return m_progDir; }
    void setProgDir(const QString& value) { m_progDir = value; }
    // Always reads True; a written value is kept but never read back.
    bool BrokerForms() const { return true; }
    void setBrokerForms(bool value) { m_brokerForms = value; }
    // The stored value in a normal run; always False in developer mode, so
    // developers see every message.
    bool SuppressErrorMessages() const { return IsExe() && m_suppressErrorMessages; }
    // Setting it False (each print send does) also forgets which missing
    // form names FormFromString has reported.
    void setSuppressErrorMessages(bool value) {
        m_suppressErrorMessages = value;
        if (!value) m_reportedMissingForms.clear();
    }

    // The common dialog adapter, created on first use; owned by the hub.
    QObject* CommonDialogObject();
    brindle::CommonDialogObject* commonDialog();

    // ---- Public variables -----------------------------------------------
    QString MyAppTitle() const override { return m_myAppTitle; }
    void setMyAppTitle(const QString& value) { m_myAppTitle = value; }
    QString ProgPath() const { return m_progPath; }
    void setProgPath(const QString& value) { m_progPath = value; }
    QString InstallSourceDir() const { return m_installSourceDir; }
    void setInstallSourceDir(const QString& value) { m_installSourceDir = value; }
    QString NetworkUserDir() const { return m_networkUserDir; }
    void setNetworkUserDir(const QString& value) { m_networkUserDir = value; }
    bool PeerToPeerInstall() const { return m_peerToPeerInstall; }
    void setPeerToPeerInstall(bool value) { m_peerToPeerInstall = value; }
    QString StartUpFormDefault() const { return m_startUpFormDefault; }
    void setStartUpFormDefault(const QString& value) { m_startUpFormDefault = value; }
    QString ModuleVersion() const { return m_moduleVersion; }
    void setModuleVersion(const QString& value) { m_moduleVersion = value; }
    QVariant SelectedTab() const override { return m_selectedTab; }
    void setSelectedTab(const QVariant& value) override { m_selectedTab = value; }
    // Background colour of data-entry fields, as a Windows colour number.
    int MyYellow() const override { return m_myYellow; }
    void setMyYellow(int value) { m_myYellow = value; }
    bool ShowFar() const { return m_showFar; }
    void setShowFar(bool value) { m_showFar = value; }
    bool ReverseTitle() const { return m_reverseTitle; }
    void setReverseTitle(bool value) { m_reverseTitle = value; }
    bool BoldIt() const { return m_boldIt; }
    void setBoldIt(bool value) { m_boldIt = value; }
    bool IgnoreFileLocks() const override { return m_ignoreFileLocks; }
    void setIgnoreFileLocks(bool value) override { m_ignoreFileLocks = value; }
    bool ForceUnload() const override { return m_forceUnload; }
    void setForceUnload(bool value) { m_forceUnload = value; }
    bool DoNotInitializeFormApp() const override { return m_doNotInitializeFormApp; }
    void setDoNotInitializeFormApp(bool value) override { m_doNotInitializeFormApp = value; }
    bool OkToUnload() const override { return m_okToUnload; }
    void setOkToUnload(bool value) override { m_okToUnload = value; }
    bool CameFromSelectForm() const { return m_cameFromSelectForm; }
    void setCameFromSelectForm(bool value) { m_cameFromSelectForm = value; }
    // Only ever on in developer mode.
    bool InkhavenOn() const { return !m_isExe && m_inkhavenOn; }
    void setInkhavenOn(bool value) { m_inkhavenOn = value; }
    QVariant MyRtfAdditionalTermsFontSize() const { return m_myRtfAdditionalTermsFontSize; }
    void setMyRtfAdditionalTermsFontSize(const QVariant& value) { m_myRtfAdditionalTermsFontSize = value; }
    QString QuillonClipBoard() const { return m_quillonClipBoard; }
    bool UseScroller() const { return m_useScroller; }
    void setUseScroller(bool value) { m_useScroller = value; }
    void setQuillonClipBoard(const QString& value) { m_quillonClipBoard = value; }
    QString MyCourier() const { return m_myCourier; }
    void setMyCourier(const QString& value) { m_myCourier = value; }
    int iLineNumber() const { return m_markupRun.iLineNumber; }
    void setILineNumber(int value) { m_markupRun.iLineNumber = value; }
    bool StartNum() const { return m_startNum; }
    void setStartNum(bool value) { m_startNum = value; }
    bool LineNumbering() const { return m_lineNumbering; }
    void setLineNumbering(bool value) { m_lineNumbering = value; }
    bool LineNumberingOn() const { return m_lineNumberingOn; }
    void setLineNumberingOn(bool value) { m_lineNumberingOn = value; }
    bool ShowUseNow() const { return m_showUseNow; }
    void setShowUseNow(bool value) { m_showUseNow = value; }
    bool OverlayGolbalPF() const { return m_overlayGolbalPF; }
    void setOverlayGolbalPF(bool value) { m_overlayGolbalPF = value; }

    // ---- Program-wide collections ---------------------------------------
    // All exist from construction. A setter replaces the collection with a
    // new one (ChangedForms and MenuItemsNonMDI are made new that way);
    // nullptr is taken as a new empty collection.
    const CollectionPtr& DataCol() const { return m_dataCol; }
    void setDataCol(CollectionPtr col) { m_dataCol = orNew(std::move(col)); }
    // The same collection object as DataCol, always.
    const CollectionPtr& DataColReference() const { return m_dataCol; }
    const CollectionPtr& MyForms() const { return m_myForms; }
    void setMyForms(CollectionPtr col) { m_myForms = orNew(std::move(col)); }
    const CollectionPtr& DllObjects() const { return m_dllObjects; }
    void setDllObjects(CollectionPtr col) { m_dllObjects = orNew(std::move(col)); }
    const CollectionPtr& MenuItemsNonMDI() const { return m_menuItemsNonMDI; }
    void setMenuItemsNonMDI(CollectionPtr col) { m_menuItemsNonMDI = orNew(std::move(col)); }
    const CollectionPtr& PreProcessedForms() const { return m_preProcessedForms; }
    void setPreProcessedForms(CollectionPtr col) { m_preProcessedForms = orNew(std::move(col)); }
    const CollectionPtr& ChangedForms() const { return m_changedForms; }
    void setChangedForms(CollectionPtr col) { m_changedForms = orNew(std::move(col)); }
    const CollectionPtr& InForms() const { return m_inForms; }
    void setInForms(CollectionPtr col) { m_inForms = orNew(std::move(col)); }
    const CollectionPtr& AllForms() const { return m_allForms; }
    void setAllForms(CollectionPtr col) { m_allForms = orNew(std::move(col)); }
    const CollectionPtr& MenuItemsMDI() const { return m_menuItemsMDI; }
    void setMenuItemsMDI(CollectionPtr col) { m_menuItemsMDI = orNew(std::move(col)); }
    CollectionPtr MyValueFormsUsed() const override { return m_myValueFormsUsed; }
    void setMyValueFormsUsed(CollectionPtr col) { m_myValueFormsUsed = orNew(std::move(col)); }
    const CollectionPtr& colScreentBackgroundText() const { return m_colScreentBackgroundText; }
    void setColScreentBackgroundText(CollectionPtr col) { m_colScreentBackgroundText = orNew(std::move(col)); }
    const CollectionPtr& IndexList() const { return m_indexList; }
    void setIndexList(CollectionPtr col) { m_indexList = orNew(std::move(col)); }
    const CollectionPtr& NewLines() const { return m_newLines; }
    void setNewLines(CollectionPtr col) { m_newLines = orNew(std::move(col)); }
    const CollectionPtr& XOLines() const { return m_xoLines; }
    void setXOLines(CollectionPtr col) { m_xoLines = orNew(std::move(col)); }

    // ---- Small operations ------------------------------------------------
    // The platform's folders in the roles the libraries ask them for.
    Q_INVOKABLE QString GetSystemDir() const override;
    Q_INVOKABLE QString GetWindowsDir() const override;
    // True when the collection holds an item of any kind under the key
    // (letter case ignored); False for a missing collection or key.
    Q_INVOKABLE bool IsItInCol(const std::shared_ptr<brindle::Collection>& MyDataCol, const QString& MyKey) const;
    // Empties PreProcessedForms.
    Q_INVOKABLE void ClearPreProcessedForms();
    // Waits PauseTime seconds while window events go on being processed.
    // The wait sleeps in an event loop until the deadline (no polling);
    // any failure ends it silently.
    Q_INVOKABLE void PauseProgram(qint16 PauseTime);
    // Tests give a fake clock; an empty function restores the steady clock.
    void setPauseClock(MonotonicClock clock);

    // ---- Whole-file text helpers (Windows-1252) ------------------------
    // Paths are looked up without regard to letter case in their folder.
    // The whole file; throws VbError 53 when it is missing.
    Q_INVOKABLE QString FileToStringB_Original(const QString& FileName);
    // The whole file; "" when it is missing, is a folder or cannot be read,
    // after the [FTSB] message unless NoErrorMessage. Never throws.
    Q_INVOKABLE QString FileToStringB(const QString& FileName, bool NoErrorMessage);
    // FileToStringB with the message.
    Q_INVOKABLE QString FileToString(const QString& MyFile) override;
    // Replaces the file with the text and CR LF. The new content goes to a
    // temporary file that is renamed into place, so a failed write leaves
    // the old file whole; a failure or a character Windows-1252 lacks throws VbError.
    Q_INVOKABLE void FileFromString(const QString& sFile, const QString& MyString) override;
    // The path with one "/" at its end.
    Q_INVOKABLE QString DirPath(const QString& MyPath) const;
    // Appends the text and CR LF, creating the file; throws as FileFromString.
    Q_INVOKABLE void AppendToFileFromString(const QString& sFile, const QString& MyString);

    // ---- Form registry (FormRegistry.cpp) ---------------------------------
    // The window of a form by name (letter case ignored): from MyForms, else made by the form's library as the
    // inventory names it, or for the program's own forms by their makers (CommandWindows.h, also after an unload),
    // and registered. nullptr, after the message, when the form cannot be had (FormRegistry.h: without it).
    Q_INVOKABLE QWidget* FormFromString(const QString& MyFormName);
    // Registers a window in MyForms under MyFormName; VbError 457 when the
    // name is registered already.
    Q_INVOKABLE void AddToMyForms(const QString& MyFormName, const QString& MyUserFormName, QWidget* MyForm,
                                  bool ItIsADLL, const QString& MyModuleVersion);
    // A new entry object of the library registered as MyDataName + MyClassName.
    // When the first attempt fails the program folder is read again and one
    // more attempt made; then the message and nullptr.
    Q_INVOKABLE std::shared_ptr<QObject> CreateDotDllObject(const QString& MyDataName, const QString& MyClassName,
                                                            const QString& MyFormName);
    // Reads the program folder's form libraries again, so that a library
    // installed or replaced since is found. Runs no program. A folder that
    // cannot be read is reported (naming the form) and otherwise ignored.
    Q_INVOKABLE void RegisterFormsLibrary(const QString& MyLibraryName, const QString& MyFormName);
    // The form libraries of ProgPath.
    PluginRegistry& pluginRegistry();

    // ---- Record files (HubServices.cpp) -----------------------------------
    // The record reader's file layer (RecordFile.h) on this hub.
    Q_INVOKABLE void AddToCol(const QString& sFile, bool& Cancel, const std::shared_ptr<brindle::Collection>& MyDataCol,
                              bool NoErrorOnDupe = false, bool CameFromInForms = false, bool InformsCust = false);
    Q_INVOKABLE void OpenToCol(const QString& sFile, bool& Cancel, const std::shared_ptr<brindle::Collection>& MyDataCol);
    Q_INVOKABLE void AddFormDataFromTxtToCol(const QString& sFile, bool& Cancel,
                                             const std::shared_ptr<brindle::Collection>& MyDataCol);
    Q_INVOKABLE QString VersionLiteral() const;
    // Delimited.h: the header names of a delimited text (VbError 457 on a
    // duplicate name); whether a collection holds a text under a key.
    Q_INVOKABLE std::shared_ptr<brindle::Collection> FieldNamesCollection(const QString& AsDelimitedString);
    Q_INVOKABLE bool ItemExists(const std::shared_ptr<brindle::Collection>& MyCol, const QString& MyKey);

    QString StartUpForm() const override { return m_startUpForm; }
    void setStartUpForm(const QString& value) { m_startUpForm = value; }
    QString OpenStartUpForm() const { return m_openStartUpForm; }
    void setOpenStartUpForm(const QString& value) { m_openStartUpForm = value; }
    QString MyAddendumFile() const { return m_myAddendumFile; }
    void setMyAddendumFile(const QString& value) { m_myAddendumFile = value; }
    QString MyAddendumOleSaved() const { return m_myAddendumOleSaved; }
    void setMyAddendumOleSaved(const QString& value) { m_myAddendumOleSaved = value; }

    // RecordReadContext.
    void SetOldValToSentinel() override { m_oldVal = OldValRandomString(); }
    void SetMyAddendumOleSaved(const QString& value) override { m_myAddendumOleSaved = value; }
    void SetMyAddendumFile(const QString& value) override { m_myAddendumFile = value; }
    void SetOpenStartUpForm(const QString& formName) override { m_openStartUpForm = formName; }
    QString ActiveFormName() const override;
    RecordReaderState& ReaderState() override { return m_readerState; }
    void CreateActiveFormUntitledFile() override;

    // ---- Edition, folders and inventory (HubServices.cpp) -----------------
    Q_INVOKABLE bool Brindle() const;
    Q_INVOKABLE bool UsingFarOrFarBar() const;
    Q_INVOKABLE QString GetSettingsFolderAllUsers() override;
    // The path of a file in the settings folder; "" when there is none.
    Q_INVOKABLE QString GetSettingsFilePath(const QString& FileName) override;
    // The manual update check; its errors reach the caller.
    Q_INVOKABLE void HudCheckForUpdate() override;
    // Reads the form inventory of this run's edition from ProgDir into
    // InForms and AllForms.
    Q_INVOKABLE void CreateInForms();

    // ---- Form data (FormDataStore.cpp, FormEntries.cpp, DefaultFiles.cpp) --
    // Loading a form's data fields from DataCol, storing them back, changing
    // single entries, dropping library forms, and the per-form default files.
    Q_PROPERTY(QString CommonFieldString READ CommonFieldString CONSTANT)
    Q_PROPERTY(bool FileChanged READ FileChanged WRITE setFileChanged)
    // True for a data field: a control whose value belongs to the transaction.
    Q_INVOKABLE bool SaveType(QObject* MyControl) override;
    QString CommonFieldString() const override { return QStringLiteral("COM"); }
    // A header record "formname" with exactly this form name is in DataCol.
    Q_INVOKABLE bool FormInDataCol(const QString& MyFormName) override;
    // Reads the form's default file into DataCol unless the form is there.
    Q_INVOKABLE void AddToColIfNeeded(QWidget* MyForm) override;
    // Fills the form's data fields from MyDataCol (DataCol when none): own
    // records, then shared common fields, then the default file. Changes
    // nothing in the collection; each failure is reported and the next
    // field follows.
    Q_INVOKABLE void LoadControlsFromCol(QWidget* MyForm,
                                         const std::shared_ptr<brindle::Collection>& MyDataCol = nullptr) override;
    // Stores the form's data fields in DataCol when MyFormChanged. The new
    // records are made in full before DataCol changes: on failure DataCol
    // stays as it was, Formchanged stays True and the answer is False.
    Q_INVOKABLE bool DeSelectForm(QWidget* MyForm, bool MyFormChanged, bool NoCOM = false) override;
    // The open transaction has unsaved changes. Writing False starts a new
    // ChangedForms; every write tells the active form (its FileChanged()).
    bool FileChanged() const override { return m_fileChanged; }
    void setFileChanged(bool value) override;
    Q_INVOKABLE bool ztControlType(QObject* MyControl) override;
    // The control's index in its control array as text; "" outside arrays.
    Q_INVOKABLE QString IndexNo(QObject* MyControl) override;
    // Writes one field value into DataCol and, for the form on screen, into
    // its control without marking anything as changed.
    Q_INVOKABLE void ChangeColEntry(const QString& MyFormName, const QString& MyFormTag, const QString& MyControlName,
                                    const QString& MyIndexNo, const QString& NewValue, bool ForceChangeToCol) override;
    // Removes every item; VbError 91 for no collection.
    Q_INVOKABLE void ClearCol(const std::shared_ptr<brindle::Collection>& MyDataCol) override;
    // Unloads and unregisters every library form but the one on screen.
    Q_INVOKABLE void ClearColExceptStartupForm(const QString& MyStartUpFormType) override;
    // Default files: ProgDir/<form Name>.unt, written atomically.
    Q_INVOKABLE void CreateFormUntitledFile(QWidget* MyForm, const QString& MyPath) override;
    Q_INVOKABLE void CreateFormUntitledFileFromDataCol(QWidget* MyForm) override;
    Q_INVOKABLE void GetValueInFormUntitledFile(QWidget* MyForm,
                                                std::shared_ptr<brindle::Collection>& NewDataCol) override;
    Q_INVOKABLE bool SearchForValueInUntitledCollection(const QString& MyForm, const QString& MyField,
                                                        QString& MyValue) override;
    Q_INVOKABLE void AddHudUntitledToDataCol(const QString& sFile, bool& Cancel) override;

    // ---- Form sizing and screen (FormSizing.cpp) ---------------------------
    // Fitting windows laid out for the 1024 by 768 design screen to this
    // screen, the screen checks, dialog sizes, two system colours, the
    // version text and the main window. Screen facts come from the one
    // screen source (platform/resizer/ScreenFacts.h).
    Q_PROPERTY(qint16 MyMaxDialogHeight READ MyMaxDialogHeight CONSTANT)
    Q_PROPERTY(qint16 MyMaxDialogWidth READ MyMaxDialogWidth CONSTANT)
    Q_PROPERTY(qint16 My800MaxDialogHeight READ My800MaxDialogHeight CONSTANT)
    Q_PROPERTY(qint16 My800MaxDialogWidth READ My800MaxDialogWidth CONSTANT)
    Q_PROPERTY(int MyGrey READ MyGrey CONSTANT)
    Q_PROPERTY(int MyWhite READ MyWhite CONSTANT)
    Q_PROPERTY(QString MainAppVersion READ MainAppVersion WRITE setMainAppVersion)
    Q_PROPERTY(QWidget* fMainForm READ fMainForm WRITE setFMainForm)
    Q_PROPERTY(QWidget* frmMainForm READ frmMainForm)
    // Twips: the tallest and the widest dialog (the 800 values are the same).
    qint16 MyMaxDialogHeight() const { return 6555; }
    qint16 MyMaxDialogWidth() const { return 9330; }
    qint16 My800MaxDialogHeight() const { return 6555; }
    qint16 My800MaxDialogWidth() const { return 9330; }
    // The system colours &H80000003 (inactive caption: disabled and locked
    // boxes) and &H80000005 (window: open boxes), as 32-bit colour values.
    int MyGrey() const override;
    int MyWhite() const override;
    // "Version " and the program's version, as the start stores it.
    QString MainAppVersion() const { return m_mainAppVersion; }
    void setMainAppVersion(const QString& value) { m_mainAppVersion = value; }
    // The window that carries the menus and the status line: the main
    // window or a standalone form; nullptr until the start stores the main
    // window. Reading it while it names the main window loads that window.
    QWidget* fMainForm();
    void setFMainForm(QWidget* form);
    // The main window, loaded on first use (its position is restored then);
    // nullptr when the start has stored none, and after it was unloaded.
    QWidget* frmMainForm();
    // The start stores the main window without loading it: `factory` makes
    // it on first use; fMainForm names it from now on.
    void storeMainWindow(std::function<QWidget*()> factory);
    // The main window exists (has been loaded and not unloaded).
    bool mainWindowLoaded() const { return !m_mainWindow.isNull(); }
    // Fits MyForm, laid out for the design screen, to this screen: unfreezes
    // its first resizer (a form without one is left alone), resizes MyFrame
    // (default the form) from OriginalWidth/OriginalHeight (twips, default
    // the form's size) and, from 1280 pixels wide, enlarges fonts below 9
    // points by 2 unless NoFontResize. A failure while resizing reaches the
    // caller.
    Q_INVOKABLE void FormSizer(QWidget* MyForm, QObject* MyFrame = nullptr, bool NoFontResize = false,
                               const QVariant& OriginalWidth = QVariant(),
                               const QVariant& OriginalHeight = QVariant()) override;
    // The screen width in pixels; True when it is 1024.
    Q_INVOKABLE qint16 GetScreenRes();
    Q_INVOKABLE bool UsingBaseScreenResolution();
    // True when windows laid out for the design screen must be rescaled here.
    Q_INVOKABLE bool ResizeScreen() override;
    // Lays out the children of a resizer control now (its ResizeChildren).
    Q_INVOKABLE void ElasticResizeChildrenEvent(QObject* MyControl);
    // The main window's state (0 normal, 1 minimised, 2 maximised) and, in
    // the normal state only, its top, height, left and width in twips.
    Q_INVOKABLE void Resizer(const QVariant& MyTop, const QVariant& MyHeight, const QVariant& MyLeft,
                             const QVariant& MyWidth, const QVariant& MyWindowState);
    // The main window's top, height, left and width in twips.
    Q_INVOKABLE void Mover(const QVariant& MyTop, const QVariant& MyHeight, const QVariant& MyLeft,
                           const QVariant& MyWidth);
    // The operating-system test of the screen check (Windows 2000 or later);
    // the program's shell puts its own in place at start. Without one the
    // answer is True, that of the systems this program runs on.
    void setIsWin2000OrLaterSource(std::function<bool()> source) { m_isWin2000OrLater = std::move(source); }

    // ---- Command guard and validation dispatch (host/commands/CommandGuard.cpp)
    // Runs the form's "<control>_Validate" handler for the control (text,
    // masked and combo boxes only; an array element's handler gets its index
    // first): True when the command may go on. A missing handler is True;
    // any other failure is False after the "System Error [Control Validate]"
    // message.
    Q_INVOKABLE QVariant Validate(QObject* MyForm, QObject* MyControl) override;
    // Validates MyForm's active control: True when it refused and the caller
    // must drop its command. The guard's own failures (no active control)
    // answer False. MyOldVal is not used.
    Q_INVOKABLE bool MyCancel(const QVariant& MyOldVal, QObject* MyForm) override;

    // ---- Field events: keystrokes, focus, validation, keyboard moves ------
    // (host/fields: KeystrokeFilter, FieldEvents, KeyboardMoves,
    // SpellAsYouType.) The forms forward their fields' events here; every
    // by-reference argument is written back to by-name callers.
    Q_PROPERTY(bool NoGotFocus READ NoGotFocus WRITE setNoGotFocus)
    // While True, MyGotFocus and SelectMe do nothing.
    bool NoGotFocus() const;
    void setNoGotFocus(bool value);
    // The key filter of text ("DollarsOnly": money; "DateOnly", "DaysOnly",
    // "RateOnly": dates, days and rates) fields: capacity, Enter as Tab, the
    // point and the sign of numbers. KeyAscii 0 drops the key.
    Q_INVOKABLE void MyKeypress(QObject* MyTextBox, qint16& KeyAscii, QString& Category, bool& Multi);
    // Every way into the box other than typing (a paste, a drop, an undone
    // step) takes only what typing takes in a box of Category ("dollars",
    // "date", "days", "rate"); any other category leaves the box as it is.
    Q_INVOKABLE void KeepToWhatTypingTakes(QObject* MyTextBox, const QString& Category);
    // True when MyControlText would not fit the field's width or lines.
    Q_INVOKABLE bool TestTextEntrySize(QObject* MyTextBox, QString& MyControlText);
    Q_INVOKABLE void MyGotFocus(QObject* MyTextBox, const QString& Category);
    Q_INVOKABLE void SelectMe(QObject* MyTextBox) override;
    Q_INVOKABLE void MyLostFocus(const QVariant& Category = QVariant());
    Q_INVOKABLE void MyValidate(QObject* MyTextBox, bool& Cancel, const QString& Category);
    Q_INVOKABLE void MyValidateConvertToIntegerIfNumber(QObject* MyControl, bool& Cancel, const QString& Category);
    Q_INVOKABLE void MyValidateMaxNumberMaxDigits(QObject* MyControl, bool& Cancel, qint16 NoOfDigits,
                                                  const QVariant& MaxNumber);
    // The text the field holds: OldVal while OldVal is the one its focus
    // event set, else the field's own (what it held on entry or its rule
    // last passed), kept by the field whatever had the focus meanwhile.
    QString heldText(QObject* MyTextBox) const;
    // An entry the field refused: the field shows again the text it holds.
    void putBackHeldText(QObject* MyTextBox);
    Q_INVOKABLE void MyChangeEvent(QObject* MyForm, bool NoFileAndFormChange = false, bool NoChangeEvent = false) override;
    Q_INVOKABLE void ChangedFormAndFile(QObject* MyForm);
    Q_INVOKABLE void MyOptClickEvent(QObject* MyForm) override;
    Q_INVOKABLE void Checker(qint16 MyIndex, QObject* MyForm);
    Q_INVOKABLE void MyKeyDown(QObject* MyTextBox, qint16& KeyCode, qint16& Shift, bool MultiLine = false);
    Q_INVOKABLE void MyKeyDownMultiLine(QObject* MyTextBox, qint16& KeyCode, qint16& Shift);
    Q_INVOKABLE void MyComboBoxKeyDown(QObject* MyComboBox, qint16& KeyCode);
    Q_INVOKABLE void MyKeyDownTbs(qint16& KeyCode);
    Q_INVOKABLE void MyChkKeypress(qint16& KeyAscii, QObject* MyControl = nullptr) override;
    Q_INVOKABLE void MytbsKeypress(QObject* MyForm, qint16& KeyAscii) override;
    Q_INVOKABLE void MyKeyDownx(QObject* MyTextBox, qint16& KeyCode, qint16& Shift);
    // Spelling as you type (off in the settlement edition), combo boxes and
    // the calendar window.
    Q_INVOKABLE void TypeAsYouGo(QObject* MyTextBox) override;
    Q_INVOKABLE void MyGotFocusCombo(QObject* MyComboBox, const QString& Category);
    Q_INVOKABLE void DatePicker(QObject* MyActiveControl, QObject* MyCommandButton) override;

    // ---- Menus of the active form (host/menus/) ----------------------------
    // Form-set menu clicks, the FAR package's menus on the main window, the
    // application title and the edition codes. The menu builder itself is
    // QuillonMod::ManageMenus (host/menus/MenuBuilder.h).
    // Validates the active field, then switches to the form of item MyIndex
    // of form set MyFormSet; the "could not be loaded" message when there is
    // no form behind it.
    Q_INVOKABLE void SelectMenu(qint16 MyFormSet, qint16 MyIndex) override;
    // The separator at the end of Select Form: does nothing.
    Q_INVOKABLE void ClickMenuFormSingle0(qint16 Index, QWidget* MyForm);
    // Hides the main window's menus of the FAR package (form sets that are
    // neither FAR/BAR nor older forms, items marked "Hide"); UnHideFarMenus
    // shows every menu a pass hid.
    Q_INVOKABLE void HideFarMenus();
    Q_INVOKABLE void UnHideFarMenus();
    // Sets MyAppTitle and the default title of message boxes: MyTitle when
    // given, else the title of the edition and package (the settlement
    // edition also turns ShowFar off).
    Q_INVOKABLE void SetShowFar(const QString& MyTitle);
    // "BRND", "FARC", "FBLY" or the local information's ProgramID.
    Q_INVOKABLE QString ProgramID() override;
    // "HUD" in the settlement edition, "" otherwise.
    Q_INVOKABLE QString MyProgramName() override;

    // ---- Transaction files: identity, save and open, locks, ending ---------
    // (TransactionFileMembers.cpp hands these to the program's command layer,
    // host/commands, through TransactionFileServices.h.)
    Q_PROPERTY(QString OpenFile READ OpenFile WRITE setOpenFile)
    Q_PROPERTY(bool FarBarFar READ FarBarFar WRITE setFarBarFar)
    Q_PROPERTY(QString PendingRecentFile READ PendingRecentFile WRITE setPendingRecentFile)
    Q_PROPERTY(QString UntitledFileUC READ UntitledFileUC)
    Q_PROPERTY(QString OpenFileName READ OpenFileName)
    Q_PROPERTY(QString DataFileExtension READ DataFileExtension)
    // The open transaction: the full path of a saved one, or the bare
    // untitled name (UntitledFileUC) of a new one.
    QString OpenFile() const override { return m_openFile; }
    void setOpenFile(const QString& value) { m_openFile = value; }
    // The contracts edition's package flag; the hub only keeps it.
    bool FarBarFar() const { return m_farBarFar; }
    void setFarBarFar(bool value) { m_farBarFar = value; }
    // The user file opened last, handed to the next form's recent files.
    QString PendingRecentFile() const { return m_pendingRecentFile; }
    void setPendingRecentFile(const QString& value) { m_pendingRecentFile = value; }
    // "UNTITLED.HUD" or "UNTITLED.DAT".
    QString UntitledFileUC() const;
    // The open file's name without its folder; "" when its extension is not
    // accepted; the untitled name as it stands.
    QString OpenFileName() override;
    // "hud" or "qntr".
    QString DataFileExtension() const;
    Q_INVOKABLE bool HasProperExtension(const QString& FileExtension, QString& Choices);
    Q_INVOKABLE bool UsingUnitledFile() const override;
    // fMainForm's caption: the form's Tag (a final "PF" dropped) and the open file.
    Q_INVOKABLE void SetFormCaption(QWidget* MyForm);
    // Stores MyForm if changed and writes DataCol to OpenFile, replacing the
    // file whole; Result True only when the save completed. Reports its own
    // failures; the previous file then stays as it was.
    Q_INVOKABLE void MySaveFromCol(QWidget* MyForm, bool& Result);
    // Reads sFile into DataCol and checks its version record; Cancel True
    // when it could not be read, and then nothing of the open transaction
    // has changed: one box names the file and why.
    Q_INVOKABLE void MyOpener(QString& sFile, bool& Cancel);
    // The same without the box: why the file was not opened, in the user's
    // words, for a caller that tells it with what it does instead.
    void MyOpener(QString& sFile, bool& Cancel, QString& whyNotOpened);
    // Settlement edition: the lock beside a file about to become the open
    // file; False (after the message) when another holds it or it failed.
    Q_INVOKABLE bool CreateLockFile(QString& MyFile);
    // Deletes the open file's lock when it is this program's own.
    Q_INVOKABLE void CloseLockFile();
    // Ends the program at once: windows unloaded, libraries released, no
    // question, nothing saved. Callers return right after it.
    Q_INVOKABLE void EndAll();

    // ---- File commands: new, open, save, save as, exit ---------------------
    // (host/commands/FileCommands*.cpp.) Every command first runs the command
    // guard MyCancel and is dropped silently when the field refuses. New,
    // Open, a recent file and Save act on pubActiveForm, whatever window's
    // menu was used.
    Q_PROPERTY(QString FileActionAnswer READ FileActionAnswer WRITE setFileActionAnswer)
    // "SAVE", "DISCARD" or "CANCEL": the outcome of the last save question;
    // Save As and the Open dialog write "CANCEL" when nothing was done.
    QString FileActionAnswer() const { return m_fileActionAnswer; }
    void setFileActionAnswer(const QString& value) { m_fileActionAnswer = value; }
    // Set once the program's shutdown has begun; never cleared.
    bool ShutdownInProgress() const { return m_shutdownInProgress; }
    // The File menu as it opens: Save is enabled only for a changed
    // transaction that has a name (an untitled one saves through Save As).
    Q_INVOKABLE void ClickMenuFile(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuFileNew(QObject* MyForm = nullptr) override;
    Q_INVOKABLE void ClickMenuFileOpen(QObject* MyForm = nullptr) override;
    // A recent-file entry: opens the path without the Open dialog.
    Q_INVOKABLE void ClickMenuMRU(QString& FileToOpen) override;
    // Saves the open transaction to OpenFile; Result True when saved.
    Q_INVOKABLE void ClickMenuFileSave(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuFileSave(QObject* MyForm, bool& Result) override;
    // The save question before New ("MyNewFile"), Open ("GetFileToOpen")
    // and Exit ("Exitter"; "OkToExit" is written back when the program may
    // end). A save that fails counts as Cancel: the action stops and the
    // transaction stays changed.
    Q_INVOKABLE void SaveDiscardOpen(QObject* MyForm, QString& FunctionToDo, const QString& FileToOpen = QString());
    Q_INVOKABLE void AfterSaveorDiscard(QObject* MyForm, QString& FunctionToDo, bool JustBeenSaved,
                                        const QString& FileToOpen = QString());
    // The Open dialog: a transaction file of this edition, not the untitled
    // one; "" when the user cancelled.
    Q_INVOKABLE QString GetFileNameToOpen();
    // Gives the open transaction a new name and saves it; the outcome is in
    // FileActionAnswer ("CANCEL" when nothing was saved) and OpenFile.
    Q_INVOKABLE void MySaveAs(QObject* MyForm);
    // A data-entry window (or the main window) is closing: the closings the
    // hub causes pass; otherwise the save question, then the program ends,
    // or Cancel True keeps the window.
    Q_INVOKABLE void Unloader(bool& Cancel, QObject* MyForm) override;
    // Ends the program at once, without questions or unloading.
    Q_INVOKABLE void EXITTER();
    // Unloads the main window.
    Q_INVOKABLE void UnloadFrmMain();

    // ---- File, Tools, Format, Select Form and Help commands -----------------
    // (host/commands/MenuCommands*.cpp, ToolsCommands.cpp, HelpCommands.cpp.)
    // MyForm is the window whose menu was used; the commands act on the
    // active form (pubActiveForm) and its active field. Each reports its own
    // failures. Windows of other parts of the program are reached by name
    // (host/commands/CommandWindows.h).
    // File > Print: the active form's print window (its PrinterForm).
    Q_INVOKABLE void ClickMenuFilePrint(QObject* MyForm);
    // Opens a print window (nullptr: the active form's PrinterForm): editor
    // mode off, Preprocess, shown modally; MyPrinterForm is nullptr again on
    // return. Failures go to the caller; the pointer is normal on every way
    // out.
    Q_INVOKABLE void LoadPrintSelectionForm(QObject*& MyPrinterForm);
    // Marks on a print screen what of a data form is in use: each stored
    // record of MyDataType (exact) that counts ("chk" names ticked "1", else
    // "txt" names neither blank nor ".00") hands its control's TabIndex to
    // the form's PrinterForm Underliner. The active form is stored first;
    // any other form is unloaded at the end and MyForm emptied. A failure
    // shows its box and keeps the form; CameFromSelectForm is False after
    // every way out.
    Q_INVOKABLE void ShowUseTabIndex(const QString& MyDataType, QWidget*& MyForm) override;
    // File > Select Printer: a picture-fill form ("PF" at the end of its
    // name) chooses the background window's print device and stores it under
    // "PrintingPreferences"/"DefaultDevicePF"; other forms get the common
    // printer set-up dialog. Failures are ignored.
    Q_INVOKABLE void ClickMenuFileSelectPrinter(QObject* MyForm);
    Q_INVOKABLE void ClickMenuFileSaveAs(QObject* MyForm) override;
    // Unloader with the active form; ends the program at once unless it
    // answers Cancel.
    Q_INVOKABLE void ClickMenuFileExit(QObject* MyForm = nullptr) override;
    // Saves the open transaction as the settings folder's untitled file (the
    // file New starts from); OpenFile is put back whatever happens.
    Q_INVOKABLE void SaveChangesToUntitledFile() override;
    // The Tools menu as it opens: its entries enabled for the active field.
    Q_INVOKABLE void ClickMenuTools(QObject* MyForm) override;
    // Replace the active field's selection with "\u00BA" / "\u00A7".
    Q_INVOKABLE void ClickMenuToolsInsertSymbolDegree() override;
    Q_INVOKABLE void ClickMenuToolsInsertSymbolSection() override;
    Q_INVOKABLE void ClickMenuToolsStrikeout(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuToolsGenerate(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuToolsSetUserPreferences(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuToolsWeb(QObject* MyForm) override;
    // The run-time Tools entries of the contracts edition, by their index
    // (history 0, ClauseLibIndex, PackageIndex, CalculatorsIndex,
    // UpdatesIndex, SpellFieldIndex).
    Q_INVOKABLE void ClickMenuToolsSubMenu(qint16& MyIndex, QObject* MyForm) override;
    // The Format menu as it opens, and its entries: rich-text fields only.
    Q_INVOKABLE void ClickMenuFormat(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuFormatBold(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuFormatUnderline(QObject* MyForm) override;
    // Select Form. Front, Back and Rider of the FAR/BAR contract name no
    // form: after the guard they do nothing.
    Q_INVOKABLE void ClickMenuSelectFarBarFront(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuSelectFarBarBack(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuSelectFarBarRider(QObject* MyForm) override;
    Q_INVOKABLE void ClickMenuSelectFarBarAddendum(QObject* MyForm);
    Q_INVOKABLE void ClickMenuSelectFarResRider(QObject* MyForm) override;
    // Help > Contents: the program's help for the window that has the focus.
    Q_INVOKABLE void ClickMenuHelpContents(QObject* MyForm = nullptr) override;

    // ---- Information windows (InfoWindowMembers.cpp) ---------------------
    // Help > About, Contacting Corvane and Helpful Tips, the tips and release
    // notes offered to form libraries for the start of a run, and the
    // developer's metafile line reader. The windows belong to the program's
    // shell, which puts its handler in place at start; without one these
    // members do nothing. Each window is shown modally and released after.
    Q_INVOKABLE void ClickMenuHelpAbout(QWidget* MyForm = nullptr) override;
    Q_INVOKABLE void ClickMenuHelpContact(QWidget* MyForm = nullptr) override;
    Q_INVOKABLE void ClickMenuHelpHelpfulTips(QWidget* MyForm = nullptr);
    Q_INVOKABLE void ShowFrmTips();
    Q_INVOKABLE void DisplayReleaseInfo();
    // On activation of a data-entry form: the font-size notice when due
    // (contracts edition, a form not ending in "PF", "ShowFontSizeDialog" 1,
    // outside developer mode, large fonts).
    Q_INVOKABLE void MyFormActivate(QWidget* MyForm);
    // The form's Boolean property "DevPrint" / "ListViewWMF", read by name;
    // False when the form lacks it.
    Q_INVOKABLE bool UseDevPrint(QObject* MyForm);
    Q_INVOKABLE bool UseListViewWMF(QObject* MyForm);
    // The shell's handler: called with the member's name ("ClickMenuHelpAbout",
    // "ShowFrmTips", ...) and the form it was called for.
    using InfoWindowHandler = std::function<void(const QString& member, QWidget* form)>;
    static void setInfoWindowHandler(InfoWindowHandler handler);

    // ---- Field states, colours, money fields and data helpers -------------
    // (host/fields: FieldStates.cpp, FieldColours.cpp, PhraseExpansions.cpp,
    // MoneyFields.cpp, FormDataHelpers.cpp.) A control-array argument is a
    // list of controls or one element of the array (its whole array on its
    // form). Colours are 32-bit colour values compared as numbers.
    Q_PROPERTY(int MyGreyLight READ MyGreyLight CONSTANT)
    // &H8000000F, the button face: closed fields of the group scheme.
    int MyGreyLight() const override;
    // Locks MyControl while MyCheckBox.Value equals LockIndex, else opens it.
    Q_INVOKABLE void Disabler(QObject* MyCheckBox, QObject* MyControl, qint16 LockIndex);
    // Opens or closes the ztText and ztCheckBox fields of the enabler's group.
    Q_INVOKABLE void DisablerZT(QObject* MyCheckBox, const QVariant& EnableValue = QVariant());
    // Opens MyControl while any box of the array is ticked; TabStop untouched.
    Q_INVOKABLE void DisablerEither(const QVariant& MyCheckArray, QObject* MyControl);
    Q_INVOKABLE void YellowLockedTextBoxes(QWidget* MyForm) override;
    Q_INVOKABLE void WhiteUnlockedTextBox(QObject* MyControl);
    Q_INVOKABLE void SelectAllPrintCheckBoxesInFrame(QObject* MyCommandButton);
    Q_INVOKABLE void DeSelectAllPrintCheckBoxesInFrame(QObject* MyCommandButton);
    // Developer views of the active form's tab order; every error skipped.
    Q_INVOKABLE void ShowTabIndex();
    Q_INVOKABLE void CreateTabIndexList();
    // Paints the fields of an ordinary data-entry form in the fixed colours.
    Q_INVOKABLE void MyBackColor(QWidget* MyForm);
    // Phrase expansions of deadline and commission fields (trimmed text).
    Q_INVOKABLE void WithinDays(QObject* MyTextBox);
    Q_INVOKABLE void OrBefore(QObject* MyTextBox);
    Q_INVOKABLE void CloseDateExpansion(QObject* MyTextBox, QString& StartPhrase);
    Q_INVOKABLE void CommissionExpansion(QObject* MyTextBox);
    // The exact total of a column of amount fields into MyTotalBox.
    Q_INVOKABLE void CalculateItem(const QVariant& MyItemBoxes, QObject* MyTotalBox, bool IgnoreText);
    Q_INVOKABLE void BlackRed(QObject* MyObject);
    // Pad / unpad a field without leaving the file or the form marked changed.
    Q_INVOKABLE void MinimumSpace(QObject* MyControl, qint16 MinimumLength);
    Q_INVOKABLE void MinimumSpaceGotFocus(QObject* MyControl);
    Q_INVOKABLE void FormatBalanceDue(QObject* MyControl);
    // Balance due = price - loan - other - deposit - additional deposit.
    Q_INVOKABLE void BalanceCash(QWidget* MyForm, QObject* MyBalanceDueControl = nullptr,
                                 QObject* MySalesPrice = nullptr, QObject* MyLoanAmount = nullptr,
                                 QObject* MyOtherAmount = nullptr, QObject* MyDeposit = nullptr,
                                 QObject* MyAdditionalDeposit = nullptr, const QVariant& SellerFinancing = QVariant(),
                                 const QVariant& MortgageAssumption = QVariant());
    // The amount-in-words companion of a dollars field; True refuses the amount.
    Q_INVOKABLE bool WordsFromNumbersCancel(QObject* MyActiveControl, QObject* DollarsControl, QObject* WordsControl);
    Q_INVOKABLE QString GetOsVersion();
    // The inventory's user name of a form (exact name); "" when none.
    Q_INVOKABLE QString GetUserFormName(const QString& MyFormName);
    // Empties PreProcessedForms.
    Q_INVOKABLE void FormChangedEvent() override;

    // ---- Field values for printing and the print object (host/hub/) ------
    // The stored value of a control of a form (HostContract.h).
    Q_INVOKABLE QString MyValueAfterPreProcess(const QString& ThisField, const QString& MyDataType) override;
    Q_INVOKABLE QString MyValueAfterPreProcess(const QString& ThisField, const QString& MyDataType,
                                               bool& SearchUntitled, bool NoNotFoundMessage = false) override;
    Q_INVOKABLE QString MyValue(const QString& ThisField, const QString& MyDataType, QObject* MyPrinterForm) override;
    void PreProcessMod(QObject* MyPrintForm, QWidget*& MyForm) override;
    // By name: the form is passed by value (the caller's reference is only
    // emptied through the typed member).
    Q_INVOKABLE void PreProcessMod(QObject* MyPrintForm, QObject* MyForm);
    Q_INVOKABLE QString GetValue() override;
    // The one print object of the run, made on first use and owned by the hub.
    Q_PROPERTY(QObject* PrintSubs READ printSubsObject)
    brindle::clsPrint* PrintSubs() override;
    QObject* printSubsObject();
    // The financing-percentage dialog for the two boxes (the active form's
    // boxes when not given).
    Q_INVOKABLE void ShowLoanPercent(QObject* txtSalesPrice = nullptr, QObject* txtLoanAmount = nullptr);
    // Mirrors an edit into a second field that still held the old value.
    Q_INVOKABLE void TransferIfSameValue(QObject* MyActiveControl, QObject* MyTransferControl);

    // ---- Print markup, page texts and printer set-up (host/print/) --------
    // The interpreter (host/markup/Interpreter.h): prints the page text
    // of MyForm's RichTextBox1 on the print job's control. MyCheckBox, the
    // page name, loses every ".txt"; "" means no calibration. Reports its own
    // failures ([GTP]) and returns normally.
    Q_INVOKABLE void GetToPrint(QObject* MyForm, QString& MyCheckBox);
    // Every run of "_" outside a command becomes "^undl^" + run + "^"; Vp and
    // UnderLineSpace are not used. A caret without its third: "Field End
    // Error" once, the text from there unchanged.
    Q_INVOKABLE void Underliner(QString& MyText, QObject* Vp, int UnderLineSpace) override;
    // MyRichTextBox's text without its commands goes into MyTextBox and is
    // printed on vsP as one document. Failures reach the caller.
    Q_INVOKABLE void striphats(QObject* vsP, QObject* MyTextBox, QObject* MyRichTextBox);
    // Values of markup commands kept for the run; tests start afresh.
    markup::RunState& markupRunState() { return m_markupRun; }
    void resetMarkupRunState() { m_markupRun = {}; }

    // Page files (host/print/PageTextMembers.cpp): one record, the text
    // scrambled (SaveRtfToBin) or as it is (SaveUnScrambled). MyRtf is any
    // object with a Text; MyFileName a full path. Each reports its own
    // failure and answers False; a failed save leaves the old file whole, a
    // failed load leaves the box's text. A text that would not come back
    // whole (a character Windows-1252 lacks, the scrambling's own letters)
    // is refused.
    Q_INVOKABLE bool SaveRtfToBin(QObject* MyRtf, const QString& MyFileName);
    Q_INVOKABLE bool SaveUnScrambled(QObject* MyRtf, const QString& MyFileName);
    // The first record's text, restored (the rest of the file is ignored).
    Q_INVOKABLE bool LoadRtfFromBin(QObject* MyRtf, const QString& MyFileName);
    Q_INVOKABLE bool LoadRtfFromCombinedBin(QObject* MyRtf, const QString& MyFileName);
    // The first record's text as stored; failures reach the caller.
    Q_INVOKABLE void LoadUnscrambled(QObject* MyRtf, const QString& MyFileName);
    // The first record's text as stored; "" after the message on failure.
    Q_INVOKABLE QString LoadScrambled(const QString& MyFileName);
    // The combined page-text file MakeAPrintFile splits: opened whole, read
    // record by record from the start, closed (OpenCombinedPrintFile reports
    // its own failure).
    Q_INVOKABLE bool OpenCombinedPrintFile(const QString& MyFileName);
    Q_INVOKABLE void CloseCombinedPrintFile();
    // The next record of the open combined file as the one record of
    // MyFileName, unchanged, marker 45.68.
    Q_INVOKABLE void MakeAPrintFile(const QString& MyFileName);
    // Does nothing (a developer button calls it).
    Q_INVOKABLE void SavePrintFilesToOneBin() {}

    // Printer set-up (host/print/PrinterSetupMembers.cpp).
    // Resets MyForm's vsPrinter1 before and after a page.
    Q_INVOKABLE void PrinterInitialSettings(QObject* MyForm);
    // Chooses MyCourier once per run from Printer's fonts.
    Q_INVOKABLE void LoadPrintForm();
    // "MM/dd/yyyy hh:mm:ss" of ProgDir/<PageName>.txt (found without regard
    // to letter case); "" after the "Error FMD" warning when it is missing.
    Q_INVOKABLE QString PageFileDate(const QString& PageName);
    // FontSize points in twips, halves to even; VbError 13 for no number,
    // 6 beyond 16 bits.
    Q_INVOKABLE qint16 LineHeight(const QVariant& FontSize) override;
    // True unless the form's name ends in "PF" (or there is no form).
    Q_INVOKABLE bool IsPicFillForm(QObject* MyForm);
    // The background window's print control ("prt").
    Q_INVOKABLE QObject* vsPrinterBackground();

    // Paragraph fields and printed lines (host/print/ParagraphMembers.cpp).
    // Prints a paragraph field's text at its place on MyPrt, or (Printing
    // False) measures whether it fits its lines, TooLong the answer. MyPrt's
    // settings are put back on every path; a failure also sets TooLong.
    Q_INVOKABLE void FormatParagraph(QObject* MyControl, QObject* MyPrt, bool& Printing,
                                     brindle::Currency& MyLineHeightTwips, brindle::Currency& MarginLeft,
                                     brindle::Currency& MarginRight, bool& TooLong, qint16& KeyAscii, bool& TestOnly,
                                     const QString& MyControlText = QString());
    // Records the line the print job's control is on in NewLines (and in
    // developer mode in XOLines); nothing while StartNum.
    Q_INVOKABLE void GenNewLines();
    // The value of a text field as the markup command "tf" prints it.
    Q_INVOKABLE QString TextFieldPrintValue(const QString& FieldName, const QString& Value);

    // Strike-out line store and line positions (host/print/LineRecordMembers.cpp).
    // XOLines := the lines of ProgDir/<form>.lns (none when there is no file).
    Q_INVOKABLE void GetXOLines(const QString& MyFormName);
    // The XOLines of that page above 5 points, in order; never null.
    Q_INVOKABLE std::shared_ptr<brindle::Collection> XOPageLines(const QVariant& PageNumber);
    // The printed line nearest to Y: of NewLines for PageNumber 0 or less,
    // else of that page of XOLines. Y when there are no lines or on failure,
    // 0 above every line.
    Q_INVOKABLE int GetClosestLine(int Y, qint16 PageNumber = 0);
    Q_INVOKABLE int GetClosestLine(int Y, qint16 PageNumber, brindle::Currency& PrintFontSize,
                                   bool UseStrikeoutPos = false);
    Q_INVOKABLE int GetClosestLine_OLD(int Y, qint16 PageNumber) { return 0; }
    // Baselines on a print control: the print job's unless one is given.
    Q_INVOKABLE void MyBaseLine();
    Q_INVOKABLE double CurrentYValue(QObject* Vp = nullptr) override;
    Q_INVOKABLE void SetCursorBaseline(QObject* Vp, float x, float Y);

    // ---- Title block and logos of printed forms (host/picfill/LogoMembers.cpp)
    // The title block of MyForm's lblFormTitleBlock at Vp's position: up to
    // three lines of its Caption, white on black bars unless its Tag is
    // "Dont Reverse Title" ("DontPrint": none; a leading number moves it
    // down). No label: nothing. Failures are reported here.
    Q_INVOKABLE void PrintFormTitleBlock(QObject* Vp, QObject* MyForm);
    // The user's logo of ProgDir ("usrblogo.bmp" before "userlogo.bmp"); a
    // missing file draws nothing. MyForm and Line1Width are not used.
    Q_INVOKABLE void UserLogo(QObject* Vp, QObject* MyForm, qint16& Line1Width) override;
    // "FormSetLogo.bmp" of ProgDir at the top right, sized by MyInputForm's
    // LogoSizeAdjustPercent ("60%"), none for a CustomForm.
    Q_INVOKABLE void FormSetLogo(QObject* Vp, QObject* MyForm, qint16& Line1Width, QObject* MyInputForm) override;
    // The background window's maker's logo, 576 x 504 twips from (X, Y);
    // failures are ignored.
    Q_INVOKABLE void DrawLogoImage(QObject* Vp, QObject* MyForm, double X, double Y);
    // A print position in whole twips (halves to even), 5 higher first with
    // large fonts while OverlayGolbalPF is set.
    Q_INVOKABLE std::int32_t OverlayYAdjust(const QVariant& Y);

    // ---- Printability (host/picfill/PrintableMembers.cpp) ------------------
    // Whether MyControl prints on page MyIndex of the page containers named
    // MyContainer: not txtXOs, a field set DontPrint, a hidden plain check
    // box, an empty value ("", ".00", "$.00", untrimmed), linPageEndEL or a
    // name or Tag holding "NoPrint", a control not directly on that page,
    // nor element 0 of ztInsertText or of a set of lines. Anything that
    // cannot be read answers False without a message.
    Q_INVOKABLE bool Printable(QString& MyContainer, qint16& MyIndex, QObject* MyControl) override;

    // ---- Picture-fill pages (host/picfill/RenderMembers.cpp) ---------------
    // Prints MyInputForm's pages El1(0..) on MyPrt: each page's picture over
    // the whole sheet (the title block and logos under it on page 1), then
    // every printable control at its place, drawn by its kind or by the
    // form's <Name>Printer hook. A form with GetToPrintForm prints one markup
    // page instead. Overlay and OverlayGolbalPF are set False. NoStartDoc:
    // the form goes on a new page of the caller's open document; NoEndDoc:
    // the document is left open. A hook that hands back another printer
    // leaves it in MyPrt. A failure is reported ([PCPF]), the document the
    // renderer started is discarded (the caller's stays) and the answer is
    // False; True when the form printed.
    Q_INVOKABLE bool PrintControlsPicFill(QObject* MyInputForm, QObject*& MyPrt, QVariant& Overlay, bool& NoStartDoc,
                                          bool& NoEndDoc) override;
    Q_INVOKABLE bool PrintControlsPicFill(QObject* MyInputForm, QObject*& MyPrt, QVariant& Overlay);
    Q_INVOKABLE bool PrintControlsPicFill(QObject* MyInputForm, QObject*& MyPrt);
    // An inserted text attached to a strike-out point, boxed and shaded
    // white beside the point (attach X/Y in container units; W and H the
    // sheet's printable size). MyText is trimmed. Failures are reported here
    // ("Error DTB, Line ").
    Q_INVOKABLE void DrawTextBoxControl(QObject* MyPrt, QString& MyText, double AttachX, double AttachY,
                                        bool XAttached, bool YAttached, bool Before, const QString& Orientation,
                                        double W, double H, QObject* MyContainer, QObject* MyControl);
    // A 130-twip check box with its shadow at (X, Y), crossed when Ticked.
    // Failures are reported here ("Error DCB, Line ").
    Q_INVOKABLE void DrawCheckBoxControl(QObject* MyPrt, double X, double Y, bool Ticked);
    // The markup page of MyInputForm: its txtGetToPrint text printed by the
    // interpreter on the Prt of its PrinterForm (loaded, not shown), which
    // stands in for the print job's vsP meanwhile; vsP is put back on every
    // exit. Failures reach the caller.
    Q_INVOKABLE void GetToPrintPF(QObject* MyInputForm) override;
    // The page settings a markup page of a picture-fill form expects;
    // failures are reported here ([PrinterIntialSettingsGtpPF]).
    Q_INVOKABLE void PrinterInitialSettingsGtpPF(QObject* MyPrt) override;
    // The customer-firm variant for single-page forms: its own document (or
    // with Overlay the form's saved "<form>.vpd" drawn over), the user's
    // logos at the top right, the page picture, then text and combo boxes
    // and ticked check boxes as crosses. Failures reach the caller, after
    // the document or overlay it began is ended.
    Q_INVOKABLE void PrintControlsPicFillMarburyICRandFWT(QObject* MyInputForm, QObject*& MyPrt,
                                                          const QVariant& Overlay = false) override;
    // Whether a control of such a form prints: on the container named
    // MyContainer (any case) and either tagged "Print" or visible; False on
    // any failure.
    Q_INVOKABLE bool PrintableMB(const QVariant& MyContainer, const QVariant& MyControl) override;
    // "userlogo.bmp" (and "userlogox2.bmp" left of it) at the top right,
    // through MyForm's imgUserLogo; nothing without ShowFar. Failures are
    // reported here ([UL]).
    Q_INVOKABLE void UserLogoMBKS(QObject* Vp, QObject* MyForm) override;

    // ---- Windows lent to form libraries (host/picfill/WindowMembers.cpp) ---
    // The picture-fill preview window "frmPrintPicFill", the markup dialog
    // "frmMarkup" and the print-selection dialog "frmSelectPrintPF": the
    // living instance, made on first use through the registry of windows
    // made by name. A window that unloads (its Close) is made afresh on the
    // next use. VbError 429 when none can be made.
    Q_INVOKABLE QWidget* PicFillPrinter() override;
    Q_INVOKABLE QWidget* MarkupDialog() override;
    Q_INVOKABLE QWidget* FormSelectPrintPF() override;
    // Shows the print-selection dialog (its transaction-history view when
    // True) and makes the form chosen in it ("SelectForm") the active form.
    // The dialog is dropped on every path, so the next use starts fresh.
    // Failures are reported here ("Error SelectPrintPF").
    Q_INVOKABLE void SelectPrintPF(bool UseTransactionHistory) override;

    // ---- Field text fitting (host/picfill/FitMembers.cpp) ------------------
    // The size MyControl's text prints in within the capacity MyTag (inches
    // "2.5i" or lines "3p"; no other rule, and no width of 0, is fitted):
    // the form's UserFontSize, else up to three whole sizes below it while
    // Trimwell, the form (NoTrimwell) and the text (no line break, no Enter
    // typed) allow shrinking, never 6 or less. TooLong when no size tried
    // fits. The form's txtFontSize shows the outcome unless PrintTime or a
    // given MyControlText. Failures are reported here ("UTW Error"); the
    // answer is then the size as far as it was chosen.
    Q_INVOKABLE QVariant VpFontSize(QObject* MyControl, const QString& ExtraText, const QString& MyTag, bool& TooLong,
                                    bool PrintTime, const QString& MyControlText = QString()) override;
    // The same on the field's own text; the box follows PrintTime alone.
    Q_INVOKABLE QVariant VpFontSizeOLD(QObject* MyControl, const QString& ExtraText, const QString& MyTag,
                                       bool& TooLong, bool PrintTime) override;
    // The printed line height of a size in twips as text ("276" for 12),
    // followed by "twip" unless AmountOnly.
    Q_INVOKABLE QString VpLineHeightTwips(const brindle::Currency& MyFontSize, bool AmountOnly = false) override;
    Q_INVOKABLE QString VpLineHeightTwipsOLD(qint16 /*MyFontSize*/) override { return {}; }

    // ---- Background form and preferences (host/hub/BackgroundMembers.cpp)
    // Print preferences: each reads its "Options" setting on the first get
    // of the run (Trimwell default True, XOStyle 0, XOPenWidth 50,
    // UserFontName "Arial") and then answers from memory. Writing one changes
    // the held value only: it stores no setting (the preferences dialog does
    // that itself), and a value written before the first get gives way to
    // the setting. A stored value that does not convert is told once in a
    // box, and the default is held.
    Q_PROPERTY(bool Trimwell READ Trimwell WRITE setTrimwell)
    Q_PROPERTY(qint16 XOStyle READ XOStyle WRITE setXOStyle)
    Q_PROPERTY(qint16 XOPenWidth READ XOPenWidth WRITE setXOPenWidth)
    Q_PROPERTY(QString UserFontName READ UserFontName WRITE setUserFontName)
    bool Trimwell() override;
    void setTrimwell(bool value) override { m_trimwell.value = value; }
    qint16 XOStyle() override;
    void setXOStyle(qint16 value) override { m_xoStyle.value = value; }
    qint16 XOPenWidth() override;
    void setXOPenWidth(qint16 value) override { m_xoPenWidth.value = value; }
    QString UserFontName() override;
    void setUserFontName(const QString& value) override { m_userFontName.value = value; }
    // True whatever the control.
    Q_INVOKABLE bool UserFontBold(QObject* MyControl = nullptr) override { return true; }
    Q_INVOKABLE bool UserFontItalic(QObject* MyControl = nullptr) override { return true; }

    // ---- Splash window (SplashMembers.cpp) ----------------------------------
    // The edition's splash window, made (not shown) on first use through the
    // program's shell (SplashServices.h); VbError 429 when none is installed.
    Q_INVOKABLE QWidget* SplashScreen();
    // Unloads the splash window and drops it, once per run; later calls do
    // nothing. The form switch calls it once the first form is up.
    Q_INVOKABLE void EndSplashScreen();

    // ---- Form switching (host/forms/FormSwitch.cpp) ------------------------
    // Makes MyNewForm (a form window, or a form name) the active form:
    // stores and hides or unloads OldForm (set to nothing when unloaded),
    // prepares menus and caption, runs the form's members by name and shows
    // it. A name ending in ".pdf" opens that document of the program folder
    // instead. Failures are reported here; the contracts edition then falls
    // back on StartUpFormDefault (written into MyNewForm), otherwise the
    // program ends after offering to save a changed transaction.
    Q_INVOKABLE void SelectForm(QVariant& OldForm, QVariant& MyNewForm, const QVariant& MyCaption = QVariant()) override;
    // The same for C++ callers holding the old form as a window pointer.
    void SelectForm(QWidget*& OldForm, const QString& MyNewForm);

    // ---- PDF commands and transaction file names (host/commands/PdfCommands.cpp)
    // The preview menus of the print screens: MyForm is the print window,
    // vsP its print document (its preview must be visible), PicFill True
    // for a picture-fill print window. Each reports its own failures.
    Q_INVOKABLE void mnuCreatePdf(QWidget* MyForm, QObject* vsP, bool PicFill);
    Q_INVOKABLE void mnuViewPdf(QWidget* MyForm);
    Q_INVOKABLE void mnuViewPdfAll(QWidget* MyForm);
    // Writes vsP's document to QuillonFormPdFileName(FormDescription).
    Q_INVOKABLE void CreateQuillonFormPdf(QObject* vsP, const QString& FormDescription);
    // Lets the user choose PDFs of the transaction's folder and opens each.
    Q_INVOKABLE void ViewPdfFiles(QWidget* MyForm, bool ViewAll);
    // One full path, or the folder followed by the chosen names, separated
    // by NUL characters; "" on cancel. Only names ending in ".pdf".
    Q_INVOKABLE QString GetPdfFileNamesToOpen(const QString& MyPath, bool ViewAll);
    // Names derived from OpenFile (host/commands/TransactionNames.h).
    Q_INVOKABLE QString OpenFilePath();
    Q_INVOKABLE QString FilePathNameWithoutExtension(const QString& MyFile);
    Q_INVOKABLE QString FileNameFromOpenFilePathName();
    Q_INVOKABLE QString QuillonFormPdFileName(const QString& FormDescription);
    Q_INVOKABLE QString PdFileName();
    // The user's desktop folder and the user files folder.
    Q_INVOKABLE QString DeskTop();
    Q_INVOKABLE QString FilesDirFunction();
    // Where a file dialog starts: the folder of the open transaction when it
    // is a saved one whose folder exists, else the user files folder; never
    // the process's working folder.
    QString FileDialogFolder();

    // ---- Developer tools and builder bridges ---------------------------------
    // (host/commands: DevToolsCommands.cpp, StrikeOutLines.cpp; host/forms:
    // BuilderBridges.cpp.)
    // The developer commands return at once outside developer mode; in it
    // each first validates the active field and stops silently on a refusal.
    // Developer outputs go to ProgDir. Print windows and builder dialogs are
    // reached by name (host/commands/CommandWindows.h).
    // The print window in editor mode: frmPrintFarRes for a form whose name
    // ends "PF", else the active form's PrinterForm; the "CBD" message when
    // there is none.
    Q_INVOKABLE void ClickMenuFileDevPrint(QWidget* MyForm) override;
    // Turns MyBackDoor on for the rest of the run and opens the background boxes.
    Q_INVOKABLE void ClickMenuDevToolsEditBackground(QWidget* MyForm = nullptr) override;
    // Locks the background boxes again; MyBackDoor stays on.
    Q_INVOKABLE void ClickMenuDevToolsCancelEditBackground(QWidget* MyForm = nullptr) override;
    // The active form's ProgDir/<form>.unt from its present values.
    Q_INVOKABLE void ClickMenuDevToolsCreateFormUntitledFile(QWidget* MyForm = nullptr) override;
    // Copies <form>.unt over <form>.sys, replaced whole; "Restore Error" when
    // the .unt file is missing.
    Q_INVOKABLE void ClickMenuDevToolsSaveToFactoryDefault(QWidget* MyForm = nullptr) override;
    // The page-text workbench of the FAR/BAR-5 pages (frmPrint), modal, the
    // print object pointed at it first.
    Q_INVOKABLE void ClickMenuDevToolsWorkbench(QWidget* MyForm = nullptr);
    // The run-time developer items: only "GenXO Lines" acts, never in the
    // settlement edition.
    Q_INVOKABLE void ClickMenuDevToolsSubMenu(qint16& MyIndex, QWidget* MyForm = nullptr);
    // Colours each ^command^argument^ code of the box red, blue, red, ...;
    // with PrintIt the box's text then goes to the default printer.
    Q_INVOKABLE void MarkDevPrintCodes(QObject* MyRtf, bool PrintIt);
    // Reads the active picture-fill form's page pictures (<form><n>.svg in
    // ProgDir) and writes its strike-out lines to ProgDir/<form>.lns; no
    // file is written unless every page was read.
    Q_INVOKABLE void GenLNSfile();
    // Keeps nothing.
    Q_INVOKABLE void CreateStrike();
    // Writes XOLines to MyPath, one "CurrentY¤PageNumber¤FontSize" line per
    // entry, replacing the file whole; then, and only then, the file's other
    // spellings go (an old "X.LNS" beside "X.lns"). False after a failure,
    // which is shown; every file is then left as it was.
    Q_INVOKABLE bool SaveXoLines(const QString& MyPath);
    // A builder dialog's own entries, kept in the data-entry form's box
    // "txt" + the dialog's name without its first three letters.
    Q_INVOKABLE void SaveControlsToPubActiveForm(QWidget* MyForm, QWidget* SaveToForm);
    Q_INVOKABLE void GetControlsFromPubActiveForm(QWidget* MyForm, QWidget* SaveToForm);
    // The legal-description builder for a form's legal box.
    Q_INVOKABLE void Lotwright(QObject* MyTxtLegal, const QString& txtCOMCountyText);
    // The names dialog for two person boxes and their combined name.
    Q_INVOKABLE void NameBuilder(QObject* Person1, QObject* Person2, QObject* FullName, const QString& NameType);

    // ---- Tabbed forms ------------------------------------------------------
    // (host/forms: TabbedForms*.cpp, FormLoad*.cpp; host/fields:
    // RichTextFields.cpp.)
    // A tabbed form carries the tab strip tbsOptions (tabs from 1), the panel
    // array picOptions and the background boxes rtfForm (both from 0).
    // Positions are twips of the control model (host/forms/TabbedFormsGeometry.h).
    // Background texts: ProgDir/<form name without "frm">.bgr, cached in
    // colScreentBackgroundText ("FormName"+form -> "FormAdded", form+i -> text)
    // for at most eight forms.
    Q_INVOKABLE void OpenFormBackgroundFile(QWidget* MyForm);
    Q_INVOKABLE void SaveBack(QWidget* MyForm) override;
    Q_INVOKABLE void SaveBackToSeparateBins(QWidget* MyForm);
    // Developer: open / close the active form's background boxes for editing.
    Q_INVOKABLE void EditBackground();
    Q_INVOKABLE void EditBackGroundCancel();
    // Lays out strip, panels, scroll bar and boxes; fills the boxes from the
    // cache. Throws on failure (MyFormLoad reports it).
    void TabbedFormLayout(QWidget* MyForm);
    Q_INVOKABLE void TabOptions(QWidget* MyForm);
    Q_INVOKABLE void Slider(QWidget* MyForm);
    Q_INVOKABLE void KeySlider(QWidget* MyForm, qint16 MyKeyCode);
    Q_INVOKABLE void SlideTabOptions(QWidget* MyForm);
    Q_INVOKABLE void ScrollTbs(qint16& MyKeyCode, QWidget* MyForm);
    Q_INVOKABLE void FrontBack(QWidget* MyForm);
    // Ctrl+Tab / Ctrl+Shift+Tab; KeyCode and Shift are never changed.
    Q_INVOKABLE QVariant FormKeyDown(QWidget* MyForm, qint16& KeyCode, qint16& Shift) override;
    // Load steps of a tabbed and of a picture-fill form.
    Q_INVOKABLE void MyFormLoad(QWidget* MyForm, bool& PrintTime);
    Q_INVOKABLE void MyFormLoadPicFill(QWidget* MyForm, bool& PrintTime);
    // Left := (screen width - form width) / 2.
    Q_INVOKABLE void CenterScreen(QWidget* MyForm);
    // Rich-text fields: the additional-terms box and the background boxes.
    Q_INVOKABLE void AddlTermChangeEvent(QWidget* MyForm);
    Q_INVOKABLE void MyRtfAdditionalTermsChange(QWidget* MyForm, QObject* MyControl, qint16 Lines);
    Q_INVOKABLE void MyRtfAdditionalTermsKeyPress(QWidget* MyForm, qint16& KeyAscii);
    Q_INVOKABLE void MyRtfAdditionalTermsKeyDown(QWidget* MyForm, qint16& KeyCode, qint16& Shift);
    Q_INVOKABLE void MyRtfFormKeyDown(QWidget* MyForm, qint16 KeyCode, qint16 Shift);
    Q_INVOKABLE void MyRtfFormKeyPress() {}
    Q_INVOKABLE void MyRtfMouseUp(qint16 MyButton, const QString& MyRtfSelText);
    Q_INVOKABLE void CopyToQuillonClipBoard(qint16 MyButton, const QString& MyRtfSelText);
    Q_INVOKABLE void RtfSelBold(QWidget* MainForm, QWidget* MyForm);
    Q_INVOKABLE void RtfSelUnd(QWidget* MainForm, QWidget* MyForm);

private:
    QVariant fitFieldText(QObject* MyControl, const QString& ExtraText, const QString& MyTag, bool& TooLong,
                          bool PrintTime, const QString& MyControlText, bool older);
    // Whether a field's text overflows its width or paragraph capacity, for
    // the key filter, the change handler and TestTextEntrySize: VpFontSize
    // for a field of a form that answers UserFontSize and offers its
    // vsPrinter, the built-in measurement for any other field (a fitting
    // service a test installs comes first).
    bool fieldTooLong(const entry::FitQuestion& question);
    static CollectionPtr orNew(CollectionPtr col) { return col ? col : std::make_shared<Collection>(); }

    bool m_isExe = true;
    // Form data: the open transaction has unsaved changes.
    bool m_fileChanged = false;
    QString m_oldVal;
    bool m_tipStart = true;
    bool m_myBackDoor = false;
    QPointer<QWidget> m_pubActiveForm;
    QString m_loadedPage;
    QString m_progDir;
    bool m_brokerForms = false;
    bool m_suppressErrorMessages = false;
    brindle::CommonDialogObject* m_commonDialog = nullptr;

    QString m_myAppTitle;
    QString m_progPath;
    QString m_installSourceDir;
    QString m_networkUserDir;
    bool m_peerToPeerInstall = false;
    QString m_startUpFormDefault;
    QString m_moduleVersion;
    QVariant m_selectedTab;
    int m_myYellow = 0;
    bool m_showFar = false;
    bool m_reverseTitle = false;
    bool m_boldIt = false;
    bool m_ignoreFileLocks = false;
    bool m_forceUnload = false;
    bool m_doNotInitializeFormApp = false;
    bool m_okToUnload = false;
    bool m_cameFromSelectForm = false;
    bool m_inkhavenOn = false;
    QVariant m_myRtfAdditionalTermsFontSize;
    QString m_quillonClipBoard;
    bool m_useScroller = false;
    QString m_myCourier;
    bool m_startNum = false;
    bool m_lineNumbering = false;
    bool m_lineNumberingOn = false;
    bool m_showUseNow = false;

    CollectionPtr m_dataCol;
    CollectionPtr m_myForms;
    CollectionPtr m_dllObjects;
    CollectionPtr m_menuItemsNonMDI;
    CollectionPtr m_preProcessedForms;
    CollectionPtr m_changedForms;
    CollectionPtr m_inForms;
    CollectionPtr m_allForms;
    CollectionPtr m_menuItemsMDI;
    CollectionPtr m_myValueFormsUsed;
    CollectionPtr m_colScreentBackgroundText;
    CollectionPtr m_indexList;
    CollectionPtr m_newLines;
    CollectionPtr m_xoLines;
    brindle::clsPrint* m_printSubs = nullptr;   // a child of the hub
    // Print markup: values of commands kept for the run; LoadPrintForm has
    // chosen the fixed-pitch font; the combined page-text file MakeAPrintFile
    // reads ("file #1") while it is open.
    markup::RunState m_markupRun;
    bool m_printFormLoaded = false;
    QByteArray m_combinedPrintFile;
    qsizetype m_combinedPrintFileAt = -1;

    MonotonicClock m_pauseClock;

    // Form registry.
    std::unique_ptr<PluginRegistry> m_pluginRegistry;
    // Missing form names reported since SuppressErrorMessages was last set
    // False (case-folded).
    QSet<QString> m_reportedMissingForms;
    // Record reader and start-up state.
    RecordReaderState m_readerState;
    QString m_startUpForm;
    QString m_openStartUpForm;
    QString m_myAddendumFile;
    QString m_myAddendumOleSaved;
    // Background form and preferences: read from the settings on first use.
    PrintPreference<bool> m_trimwell;
    bool m_overlayGolbalPF = false;
    PrintPreference<qint16> m_xoStyle;
    PrintPreference<qint16> m_xoPenWidth;
    PrintPreference<QString> m_userFontName;
    // Form sizing and screen.
    QString m_mainAppVersion;
    std::function<QWidget*()> m_mainWindowFactory;
    QPointer<QWidget> m_mainWindow;
    bool m_mainWindowMade = false;          // made once per stored main window
    bool m_fMainFormIsMainWindow = false;   // fMainForm names the main window
    QPointer<QWidget> m_fMainForm;          // else the standalone form it names
    std::function<bool()> m_isWin2000OrLater;
    // Transaction files.
    QString m_openFile;
    bool m_farBarFar = false;
    // The windows lent to form libraries while they live.
    QPointer<QWidget> m_picFillPrinter;
    QPointer<QWidget> m_markupDialog;
    QPointer<QWidget> m_formSelectPrintPF;
    QString m_pendingRecentFile;
    // Tabbed forms: the panel the slide last brought into view, the forms
    // in the background-text cache, the re-entry guard of the terms box.
    qint16 m_shownPanelIndex = 0;
    int m_backgroundFormsCached = 0;
    bool m_backgroundCacheMade = false;
    bool m_rtfChangeGuard = false;
    // File commands.
    QString m_fileActionAnswer;
    bool m_shutdownInProgress = false;
};

// Creates the one hub of the process (once; later calls return it). The
// start of the program calls it before any window exists.
FormSubs& createMyFormSubs();
// The one hub of the process; created on first use if the start has not.
FormSubs& MyFormSubs();

}  // namespace brindle
