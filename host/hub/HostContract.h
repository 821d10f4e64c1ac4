#pragma once
// The hub's side of the contract with the form libraries: the members a
// library calls back through the `MyMod` it was handed. The hub (`FormSubs`)
// implements it; a library that holds `MyMod` as a QObject* reaches it with
// qobject_cast<brindle::HostContract*>(myMod). Members are added here as the
// subsystems that own them come into being; every member keeps the name the
// libraries already use when they call it by name.
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

class QObject;
class QWidget;

namespace brindle {

class Collection;
class Currency;
class clsPrint;

class HostContract {
public:
    virtual ~HostContract() = default;

    // Shared state.
    virtual QString ProgDir() const = 0;
    virtual QWidget* pubActiveForm() const = 0;
    virtual QString OldVal() const = 0;
    virtual void setOldVal(const QString& value) = 0;
    virtual QString OldValRandomString() const = 0;
    virtual bool TipStart() const = 0;
    virtual void setTipStart(bool value) = 0;
    // False while the program runs in developer mode.
    virtual bool IsExe() const = 0;

    // Public variables the libraries read or write.
    virtual QString MyAppTitle() const = 0;
    virtual int MyYellow() const = 0;
    // The colour of open boxes (the system window colour).
    virtual int MyWhite() const = 0;
    // The system colour of an inactive window's caption: text left out of a
    // sum is painted in it.
    virtual int MyGrey() const = 0;
    virtual std::shared_ptr<Collection> MyValueFormsUsed() const = 0;
    virtual bool ForceUnload() const = 0;
    virtual bool DoNotInitializeFormApp() const = 0;
    virtual void setDoNotInitializeFormApp(bool value) = 0;
    virtual QVariant SelectedTab() const = 0;
    virtual void setSelectedTab(const QVariant& value) = 0;
    virtual bool OkToUnload() const = 0;
    virtual void setOkToUnload(bool value) = 0;
    virtual bool IgnoreFileLocks() const = 0;
    virtual void setIgnoreFileLocks(bool value) = 0;

    // Folders of the platform, as the libraries ask for them.
    virtual QString GetSystemDir() const = 0;
    virtual QString GetWindowsDir() const = 0;

    // Whole-file text (Windows-1252). FileToString never throws: a missing or
    // unreadable file gives "" after a message. FileFromString writes the text
    // and CR LF, replacing the file whole; throws VbError (5: a foreign character).
    virtual QString FileToString(const QString& MyFile) = 0;
    virtual void FileFromString(const QString& sFile, const QString& MyString) = 0;

    // Settings folder and update check. GetSettingsFilePath gives "" when
    // there is no settings folder; HudCheckForUpdate throws VbError.
    virtual QString GetSettingsFolderAllUsers() = 0;
    virtual QString GetSettingsFilePath(const QString& FileName) = 0;
    virtual void HudCheckForUpdate() = 0;

    // Form data: loading a form from DataCol, storing it back, changing and
    // clearing entries, and the per-form default files (".unt").
    virtual bool SaveType(QObject* MyControl) = 0;
    virtual QString CommonFieldString() const = 0;
    virtual bool FormInDataCol(const QString& MyFormName) = 0;
    virtual void AddToColIfNeeded(QWidget* MyForm) = 0;
    virtual void LoadControlsFromCol(QWidget* MyForm, const std::shared_ptr<Collection>& MyDataCol = nullptr) = 0;
    // True when the form is stored (or had nothing to store); False after a
    // failure, with DataCol unchanged and the form still marked changed.
    virtual bool DeSelectForm(QWidget* MyForm, bool MyFormChanged, bool NoCOM = false) = 0;
    virtual bool FileChanged() const = 0;
    virtual void setFileChanged(bool value) = 0;
    virtual bool ztControlType(QObject* MyControl) = 0;
    virtual QString IndexNo(QObject* MyControl) = 0;
    virtual void ChangeColEntry(const QString& MyFormName, const QString& MyFormTag, const QString& MyControlName,
                                const QString& MyIndexNo, const QString& NewValue, bool ForceChangeToCol) = 0;
    virtual void ClearCol(const std::shared_ptr<Collection>& MyDataCol) = 0;
    virtual void ClearColExceptStartupForm(const QString& MyStartUpFormType) = 0;
    virtual void CreateFormUntitledFile(QWidget* MyForm, const QString& MyPath) = 0;
    virtual void CreateFormUntitledFileFromDataCol(QWidget* MyForm) = 0;
    virtual void GetValueInFormUntitledFile(QWidget* MyForm, std::shared_ptr<Collection>& NewDataCol) = 0;
    virtual bool SearchForValueInUntitledCollection(const QString& MyForm, const QString& MyField,
                                                    QString& MyValue) = 0;
    virtual void AddHudUntitledToDataCol(const QString& sFile, bool& Cancel) = 0;
    // The stored text of a control (name and index joined) of a form, found
    // also through the forms used and the fields the forms share; "" for
    // ".00" or nothing stored. SearchUntitled becomes False when a value was
    // found; passed True, a missing value shows no message.
    virtual QString MyValueAfterPreProcess(const QString& ThisField, const QString& MyDataType) = 0;
    virtual QString MyValueAfterPreProcess(const QString& ThisField, const QString& MyDataType, bool& SearchUntitled,
                                           bool NoNotFoundMessage = false) = 0;
    // A field's value for printing: the active form and the field's form are
    // stored first (once until forms change), then looked up.
    virtual QString MyValue(const QString& ThisField, const QString& MyDataType, QObject* MyPrinterForm) = 0;
    // Stores a form's entries for printing, loading (and unloading again) a
    // form that is neither the print window nor the active form; MyForm is
    // emptied when it was loaded here.
    virtual void PreProcessMod(QObject* MyPrintForm, QWidget*& MyForm) = 0;
    // Rebuilds the list of forms in use; returns "".
    virtual QString GetValue() = 0;
    // A form's entries changed: the host forgets which forms it has stored.
    virtual void FormChangedEvent() = 0;
    // Starts a new, untitled transaction from the calling form.
    virtual void ClickMenuFileNew(QObject* MyForm = nullptr) = 0;
    // True while the open transaction is the untitled one.
    virtual bool UsingUnitledFile() const = 0;
    // Saves the open transaction as the untitled template of new files and
    // tells the user the outcome in its own message (success, failure or
    // error); the open file's name is put back whatever happens.
    virtual void SaveChangesToUntitledFile() = 0;
    // The Tools menu of a form as it opens: the host's own entries enabled
    // for the active field; and a click on a run-time Tools entry (it
    // validates the active field first).
    virtual void ClickMenuTools(QObject* MyForm) = 0;
    virtual void ClickMenuToolsSubMenu(qint16& MyIndex, QObject* MyForm) = 0;

    // The commands of a form's own menu bar and tool bar; each takes the
    // form it was chosen on. The File, Format and Tools openings refresh
    // their menus' entries; the others validate the active field first,
    // where the command asks for it, and report their own failures.
    virtual void ClickMenuFile(QObject* MyForm) = 0;
    virtual void ClickMenuFileOpen(QObject* MyForm = nullptr) = 0;
    virtual void ClickMenuFileSave(QObject* MyForm) = 0;
    // The same; Result True when the file was written.
    virtual void ClickMenuFileSave(QObject* MyForm, bool& Result) = 0;
    virtual void ClickMenuFileSaveAs(QObject* MyForm) = 0;
    virtual void ClickMenuFileExit(QObject* MyForm = nullptr) = 0;
    virtual void ClickMenuFileDevPrint(QWidget* MyForm) = 0;
    virtual void ClickMenuFormat(QObject* MyForm) = 0;
    virtual void ClickMenuFormatBold(QObject* MyForm) = 0;
    virtual void ClickMenuFormatUnderline(QObject* MyForm) = 0;
    virtual void ClickMenuSelectFarBarFront(QObject* MyForm) = 0;
    virtual void ClickMenuSelectFarBarBack(QObject* MyForm) = 0;
    virtual void ClickMenuSelectFarBarRider(QObject* MyForm) = 0;
    virtual void ClickMenuSelectFarResRider(QObject* MyForm) = 0;
    virtual void ClickMenuToolsStrikeout(QObject* MyForm) = 0;
    virtual void ClickMenuToolsInsertSymbolDegree() = 0;
    virtual void ClickMenuToolsInsertSymbolSection() = 0;
    virtual void ClickMenuToolsSetUserPreferences(QObject* MyForm) = 0;
    virtual void ClickMenuToolsGenerate(QObject* MyForm) = 0;
    virtual void ClickMenuToolsWeb(QObject* MyForm) = 0;
    virtual void ClickMenuDevToolsEditBackground(QWidget* MyForm = nullptr) = 0;
    virtual void ClickMenuDevToolsCancelEditBackground(QWidget* MyForm = nullptr) = 0;
    virtual void ClickMenuDevToolsCreateFormUntitledFile(QWidget* MyForm = nullptr) = 0;
    virtual void ClickMenuDevToolsSaveToFactoryDefault(QWidget* MyForm = nullptr) = 0;
    virtual void ClickMenuHelpContents(QObject* MyForm = nullptr) = 0;
    virtual void ClickMenuHelpContact(QWidget* MyForm = nullptr) = 0;
    virtual void ClickMenuHelpAbout(QWidget* MyForm = nullptr) = 0;
    // The developer's save of a form's edited background texts.
    virtual void SaveBack(QWidget* MyForm) = 0;
    // The path of the open transaction file ("UNTITLED." and the data
    // extension for the untitled one).
    virtual QString OpenFile() const = 0;
    // The open file's name without its folder; "" when its extension is not
    // accepted; the untitled name as it stands.
    virtual QString OpenFileName() = 0;
    // The closing of a data-entry window: the save question; Cancel is set
    // when the window must stay.
    virtual void Unloader(bool& Cancel, QObject* MyForm) = 0;

    // Formats of amounts and masked dates (host/data/Formats.h has the rules).
    virtual QVariant MyNumberFormat(QVariant& Entry, bool& Cancel) = 0;
    virtual QVariant MyNumberFormat(QVariant& Entry, bool& Cancel, qint16& NoOfDigits) = 0;
    virtual QVariant MyNumberFormat(QVariant& Entry, bool& Cancel, qint16& NoOfDigits, const QVariant& MaxNumber) = 0;
    virtual QString FormatCurrency(QVariant& NumericAmount) = 0;
    virtual QDate DateFromMED(const QVariant& MyDate) = 0;
    virtual QString TextDateFromMED(const QVariant& MyDate) = 0;
    virtual QString TextDateFromMEDString(QString& MyText) = 0;
    virtual QString TextDateFromDate(QDate& MyDate) = 0;

    // Field events the libraries' forms forward (host/fields). MyCancel
    // answers True when the active field of MyForm refused its value and a
    // command must be dropped.
    virtual bool MyCancel(const QVariant& MyOldVal, QObject* MyForm) = 0;
    // Runs MyForm's "<control>_Validate" handler for the control: False when
    // it refused the value (or failed, after the "[Control Validate]"
    // message); True for a control of no validated kind or without a handler.
    virtual QVariant Validate(QObject* MyForm, QObject* MyControl) = 0;
    virtual void MyChangeEvent(QObject* MyForm, bool NoFileAndFormChange = false, bool NoChangeEvent = false) = 0;
    virtual void MyOptClickEvent(QObject* MyForm) = 0;
    virtual void SelectMe(QObject* MyTextBox) = 0;
    virtual void MyChkKeypress(qint16& KeyAscii, QObject* MyControl = nullptr) = 0;
    virtual void MytbsKeypress(QObject* MyForm, qint16& KeyAscii) = 0;
    // Ctrl+Tab and Ctrl+Shift+Tab select the next and previous tab of the
    // form's tab strip; other keys pass. KeyCode and Shift stay as given.
    virtual QVariant FormKeyDown(QWidget* MyForm, qint16& KeyCode, qint16& Shift) = 0;
    virtual void TypeAsYouGo(QObject* MyTextBox) = 0;
    virtual void DatePicker(QObject* MyActiveControl, QObject* MyCommandButton) = 0;

    // Menus of the active form: a click on form item MyIndex of form set
    // MyFormSet of a form's own menu bar; the edition codes ("BRND", "FARC",
    // "FBLY" or the installation's own; "HUD" or "").
    virtual void SelectMenu(qint16 MyFormSet, qint16 MyIndex) = 0;
    virtual QString ProgramID() = 0;
    virtual QString MyProgramName() = 0;

    // Field colours (the statement library prepares its forms with them):
    // MyGreyLight is &H8000000F; YellowLockedTextBoxes paints the text fields
    // of a form by their Locked state.
    virtual int MyGreyLight() const = 0;
    virtual void YellowLockedTextBoxes(QWidget* MyForm) = 0;

    // Form sizing: fits a form laid out for the design screen to this one
    // (FormSubs.h has the rule); ResizeScreen is True when such forms must
    // be rescaled here.
    virtual void FormSizer(QWidget* MyForm, QObject* MyFrame = nullptr, bool NoFontResize = false,
                           const QVariant& OriginalWidth = QVariant(), const QVariant& OriginalHeight = QVariant()) = 0;
    virtual bool ResizeScreen() = 0;

    // A recent-file entry of a form's File menu: validates the active field,
    // offers to save a changed transaction and opens the file.
    virtual void ClickMenuMRU(QString& FileToOpen) = 0;

    // Form switching: makes MyNewForm (a window or a form name) the active
    // form; OldForm (a window or nothing) is set to nothing when it was
    // unloaded. Failures are reported by the hub.
    virtual void SelectForm(QVariant& OldForm, QVariant& MyNewForm, const QVariant& MyCaption = QVariant()) = 0;

    // Marks on the data form's print screen the parts of the form in use
    // (FormSubs.h has the rule); MyForm is emptied when it was unloaded.
    virtual void ShowUseTabIndex(const QString& MyDataType, QWidget*& MyForm) = 0;

    // The print object of the run, made on first use.
    virtual clsPrint* PrintSubs() = 0;
    // Printing helpers: the height in twips of a line of FontSize points
    // (halves to even; VbError 13 for no number, 6 beyond 16 bits); the
    // baseline of the current line of a print control (the print job's when
    // none is given); the underline rewrite of a page text.
    virtual qint16 LineHeight(const QVariant& FontSize) = 0;
    virtual double CurrentYValue(QObject* Vp = nullptr) = 0;
    virtual void Underliner(QString& MyText, QObject* Vp, int UnderLineSpace) = 0;
    // The user's and the form set's logo on a print control (no value).
    virtual void UserLogo(QObject* Vp, QObject* MyForm, qint16& Line1Width) = 0;
    virtual void FormSetLogo(QObject* Vp, QObject* MyForm, qint16& Line1Width, QObject* MyInputForm) = 0;

    // Picture-fill printing: whether a control prints on a page of the page
    // containers; the size a field's text prints in within its capacity
    // (TooLong when none fits) and the printed line height of a size.
    virtual bool Printable(QString& MyContainer, qint16& MyIndex, QObject* MyControl) = 0;
    virtual QVariant VpFontSize(QObject* MyControl, const QString& ExtraText, const QString& MyTag, bool& TooLong,
                                bool PrintTime, const QString& MyControlText = QString()) = 0;
    virtual QVariant VpFontSizeOLD(QObject* MyControl, const QString& ExtraText, const QString& MyTag,
                                   bool& TooLong, bool PrintTime) = 0;
    virtual QString VpLineHeightTwips(const Currency& MyFontSize, bool AmountOnly = false) = 0;
    virtual QString VpLineHeightTwipsOLD(qint16 MyFontSize) = 0;
    // Picture-fill pages (FormSubs.h has the rules): the renderer, its
    // markup page and printer settings, and the customer-firm variant with
    // its printability and logo.
    virtual bool PrintControlsPicFill(QObject* MyInputForm, QObject*& MyPrt, QVariant& Overlay, bool& NoStartDoc,
                                      bool& NoEndDoc) = 0;
    virtual void GetToPrintPF(QObject* MyInputForm) = 0;
    virtual void PrinterInitialSettingsGtpPF(QObject* MyPrt) = 0;
    virtual void PrintControlsPicFillMarburyICRandFWT(QObject* MyInputForm, QObject*& MyPrt,
                                                      const QVariant& Overlay = false) = 0;
    virtual bool PrintableMB(const QVariant& MyContainer, const QVariant& MyControl) = 0;
    virtual void UserLogoMBKS(QObject* Vp, QObject* MyForm) = 0;
    // The windows lent to form libraries and the print-selection dialog's
    // run (FormSubs.h has the rules).
    virtual QWidget* PicFillPrinter() = 0;
    virtual QWidget* MarkupDialog() = 0;
    virtual QWidget* FormSelectPrintPF() = 0;
    virtual void SelectPrintPF(bool UseTransactionHistory) = 0;
    // The user's print preferences, read once a run.
    virtual bool Trimwell() = 0;
    virtual void setTrimwell(bool value) = 0;
    virtual qint16 XOStyle() = 0;
    virtual void setXOStyle(qint16 value) = 0;
    virtual qint16 XOPenWidth() = 0;
    virtual void setXOPenWidth(qint16 value) = 0;
    virtual QString UserFontName() = 0;
    virtual void setUserFontName(const QString& value) = 0;
    virtual bool UserFontBold(QObject* MyControl = nullptr) = 0;
    virtual bool UserFontItalic(QObject* MyControl = nullptr) = 0;
};

}  // namespace brindle

#define BRINDLE_HOSTCONTRACT_IID "org.corvane.brindle.HostContract/1"
Q_DECLARE_INTERFACE(brindle::HostContract, BRINDLE_HOSTCONTRACT_IID)
