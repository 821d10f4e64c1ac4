// The commands the statement library runs itself, with recording makers
// for the windows later parts of the statement provide and a fixed list of
// printers.
#include "StatementTestSupport.h"
#include "statement/fields/FixtureForms.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/Edition.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayeeAddress.h"
#include "statement/calc/clsPayees.h"
#include "statement/dialogs/Calculator.h"
#include "statement/entry/LibraryWindows.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/print/StatementPrinter.h"
#include "statement/shell/StatementCommands.h"

#include <QComboBox>
#include <QFile>
#include <map>

namespace brindle::test {

// A window of a later part of the statement: it notes what is set on it
// and called, in order.
class RecordingWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool UsingUntitledFile READ UsingUntitledFile WRITE setUsingUntitledFile)
    Q_PROPERTY(bool SetupSettlementAgent READ SetupSettlementAgent WRITE setSetupSettlementAgent)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QObject* HudForm READ HudForm WRITE setHudForm)
    Q_PROPERTY(QObject* Vp READ Vp)

public:
    // The log is kept by reference and belongs to the caller, so it must outlive the window; that
    // is how its notes can still be read after a command has released the window. The answer is
    // what Choose will return.
    RecordingWindow(const QString& name, QStringList& log, QString answer = {})
        : m_log(log), m_answer(std::move(answer)) {
        setObjectName(name);
        // The document is a child of the window and is destroyed with it.
        m_vp = new PrintDocument(this);
    }
    bool UsingUntitledFile() const { return false; }
    // The value is only logged, and the getter goes on answering false. Tests read the log to
    // learn what a command set and in which order.
    void setUsingUntitledFile(bool v) { m_log << QStringLiteral("UsingUntitledFile=") + (v ? "True" : "False"); }
    bool SetupSettlementAgent() const { return false; }
    void setSetupSettlementAgent(bool v) { m_log << QStringLiteral("SetupSettlementAgent=") + (v ? "True" : "False"); }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& v) {
        setWindowTitle(v);
        m_log << QStringLiteral("Caption=") + v;
    }
    QObject* HudForm() const { return m_hudForm; }
    // An object is logged by its name and a null one as "Nothing", so a test can tell a window
    // that was given no form from one whose form was never set.
    void setHudForm(QObject* v) {
        m_hudForm = v;
        m_log << QStringLiteral("HudForm=") + (v ? v->objectName() : QStringLiteral("Nothing"));
    }
    QObject* Vp() const { return m_vp; }
    PrintDocument* document() const { return m_vp; }

    // Being invokable, it can be called by name through Qt's meta-object system, without the
    // caller knowing this class. The call is logged even when the answer is empty, which the setup
    // commands take as a cancelled choice.
    Q_INVOKABLE QString Choose() {
        m_log << QStringLiteral("Choose");
        return m_answer;
    }

private:
    QStringList& m_log;
    QString m_answer;
    // Guarded because the window does not own the form; it reads as null once the form is
    // destroyed.
    QPointer<QObject> m_hudForm;
    PrintDocument* m_vp;
};

// The statement totals with the file's payee list, as far as the commands
// use them.
class FakeTotals : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* FilePayees READ FilePayees)

public:
    // Owned by this object and handed out by address, so the pointer from FilePayees is good only
    // as long as the totals live.
    ledra::clsPayees payeeList;
    // Counts the refreshes, which lets a test check that a command brought the totals up to date
    // exactly once.
    int refreshed = 0;
    QObject* FilePayees() { return &payeeList; }
    Q_INVOKABLE void RefreshTotals() { ++refreshed; }
};

}  // namespace brindle::test

namespace brindle::ledra {
namespace {

using test::RecordingWindow;
using test::scriptedUi;

// Set-up and tear-down clear the makers for exactly these names. A test that installs a maker
// under another name has to add it here, or the maker stays behind with a pointer to a destroyed
// fixture.
const char* const kWindows[] = {"frmPrintDisplay", "frm1099", "frmDisbursements", "frmCash",
                                "frmSetup", "dlgChooseCurrentFileOrUntitledChanges"};

// Replaces what the commands reach outside themselves: the printers, the modal display, the window
// makers and the totals. All of these are global to the program, so whatever is set up here or in
// a test is taken back in TearDown.
class StatementCommands : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // Other tests of the program may have left the library's own windows installed.
        for (const char* name : kWindows) commandwindows::setWindowMaker(QString::fromLatin1(name), {});
        printdoc::setPrinterCatalog(&catalog);
        // Showing a window modally only notes its name and returns at once, so a command runs to
        // its end without anyone closing a window.
        commandwindows::setModalShower([this](QObject* w) { shown << w->objectName(); });
        // The fixture and the module share the same totals, so a test can read the refresh count
        // even after the module's pointer is reset.
        totals = std::make_shared<test::FakeTotals>();
        Module1().HudTotals = totals;
        // Deleting a section that does not exist raises an error. That is the normal state on a
        // first run, so it is swallowed.
        try {
            PerUserSettings::instance().DeleteSection(hub->MyAppTitle(), QStringLiteral("PrintingPreferences"));
        } catch (const VbError&) {
            // Nothing saved yet.
        }
    }
    void TearDown() override {
        for (const char* name : kWindows) commandwindows::setWindowMaker(QString::fromLatin1(name), {});
        // The shower captures the fixture and the catalog is one of its members, so both must be
        // withdrawn before the fixture is destroyed.
        commandwindows::setModalShower({});
        printdoc::setPrinterCatalog(nullptr);
        setCalculatorFolders({});
        SetStartUpFactory(nullptr);
        // The form was built on the hub, so it is destroyed before the base class takes its own
        // set-up down.
        form.reset();
        StatementTest::TearDown();
    }

    // Installs a recording maker; the windows made note into `log`.
    void install(const char* name, const QString& answer = {}) {
        const QString n = QString::fromLatin1(name);
        // The name and the answer are copied into the maker, since it runs later, when the command
        // asks for the window. Installing again under the same name replaces the earlier maker.
        commandwindows::setWindowMaker(n, [this, n, answer]() -> std::unique_ptr<QObject> {
            auto w = std::make_unique<RecordingWindow>(n, log, answer);
            // Only a guarded pointer is kept, while the window itself goes to the command. Once
            // the command releases it, the entry reads as null, and that is how tests check the
            // release.
            made << w.get();
            return w;
        });
    }
    void saveDevice(const QString& device) {
        SaveSetting(hub->MyAppTitle(), QStringLiteral("PrintingPreferences"), QStringLiteral("DefaultDevicePF"),
                    device);
    }
    QString savedDevice() {
        return GetSetting(hub->MyAppTitle(), QStringLiteral("PrintingPreferences"), QStringLiteral("DefaultDevicePF"),
                          QStringLiteral("<none>"));
    }
    // Gives an empty string when no box was shown, so a missing message fails the comparison
    // instead of reading the last element of an empty list.
    QString lastPrompt() { return scriptedUi().boxes().isEmpty() ? QString() : scriptedUi().boxes().last().prompt; }
    QString lastTitle() { return scriptedUi().boxes().isEmpty() ? QString() : scriptedUi().boxes().last().title; }

    // Two printers are installed and Alpha is the default. A test that needs a printer missing
    // from the system uses a name outside this list.
    printdoc::FixedPrinterCatalog catalog{{QStringLiteral("Alpha"), QStringLiteral("Beta")}, QStringLiteral("Alpha")};
    QStringList shown;
    QStringList log;
    QList<QPointer<RecordingWindow>> made;
    std::shared_ptr<test::FakeTotals> totals;
    std::unique_ptr<test::FixtureForm> form;
};

TEST_F(StatementCommands, TheSavedPrinterGoesToAPrintDocument) {
    PrintDocument doc;
    // With no saved device the document stays on the catalog's default, Alpha. The later steps
    // build on each other: the document is on Beta when the unknown Gamma is tried, so staying on
    // Beta shows that it does not fall back to the default.
    SetPrinter(&doc);   // nothing saved: the document's own printer
    EXPECT_EQ(doc.Device(), QStringLiteral("Alpha"));
    saveDevice(QStringLiteral("Beta"));
    SetPrinter(&doc);
    EXPECT_EQ(doc.Device(), QStringLiteral("Beta"));
    SetPrinter(&doc);   // already its printer
    EXPECT_EQ(doc.Device(), QStringLiteral("Beta"));
    // A printer no longer installed leaves the document where it was, quietly.
    saveDevice(QStringLiteral("Gamma"));
    SetPrinter(&doc);
    EXPECT_EQ(doc.Device(), QStringLiteral("Beta"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementCommands, SelectPrinterSavesOnlyANewChoice) {
    // The first part of a queued answer says whether the dialog was confirmed. Here Beta was
    // picked but the dialog cancelled, so nothing may be saved.
    scriptedUi().queuePrint({false, QStringLiteral("Beta")});
    SelectPrinter();
    EXPECT_EQ(savedDevice(), QStringLiteral("<none>"));
    scriptedUi().queuePrint({true, QStringLiteral("Beta")});
    SelectPrinter();
    EXPECT_EQ(savedDevice(), QStringLiteral("Beta"));
    // The dialog opens on the saved printer, which the background form's
    // document took when it loaded.
    scriptedUi().queuePrint({true, QStringLiteral("Beta")});
    SelectPrinter();
    // This is the printer the dialog was asked to open on, not the one chosen in it.
    EXPECT_EQ(scriptedUi().calls().last().printRequest.printerName, QStringLiteral("Beta"));
    EXPECT_EQ(savedDevice(), QStringLiteral("Beta"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementCommands, PrintingShowsThePrintWindowOnTheSavedPrinter) {
    saveDevice(QStringLiteral("Beta"));
    install("frmPrintDisplay");
    PrintStatement();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmPrintDisplay")});
    // The totals are refreshed once for the print, so the statement is printed from current
    // figures.
    EXPECT_EQ(totals->refreshed, 1);
    // Each print has a new window, released after it closed.
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.first().isNull());

    // Without the statement's totals the command reports its step.
    Module1().HudTotals.reset();
    PrintStatement();
    EXPECT_EQ(lastPrompt(), QStringLiteral("System Error [CMFP]. Object variable or With block variable not set "
                                           "Error Number:  91 Line: 3"));
    EXPECT_EQ(scriptedUi().boxes().last().style, vbCritical);

    install("frm1099");
    shown.clear();
    // The totals are still missing at this point, which shows that the 1099 command does not need
    // them.
    Print1099();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frm1099")});
}

TEST_F(StatementCommands, WindowsNotInstalledYetReportTheirCommand) {
    // The mode and the menu index are set so that AdjustCash passes its own checks and gets as far
    // as creating the window. No maker is installed for it, which gives error 429.
    Module1().Hud1AMode = true;
    Module1().CashMenuIndex = 1;
    AdjustCash(1, nullptr);
    EXPECT_EQ(lastPrompt(),
              QStringLiteral("System Error [AdjustCash]. ActiveX component can't create object Error Number: 429"));
    EXPECT_EQ(lastTitle(), QStringLiteral("Error"));
    EXPECT_EQ(scriptedUi().boxes().last().style, vbExclamation);
    ShowDisbursements(nullptr);
    EXPECT_TRUE(lastPrompt().startsWith(QLatin1String("System Error [ShowDisbursements]. ")));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(StatementCommands, TheCashEntryAnswersOnlyItsOwnIndexAndOnlyInAHud1A) {
    // The cash adjustment window itself, on the statement's own totals.
    RegisterLibraryWindows();
    // The real window works on real totals, so the fixture's simple ones are replaced for this
    // test.
    Module1().HudTotals = std::make_shared<clsHud>();
    Module1().CashMenuIndex = 1;
    Module1().Hud1AMode = false;
    // Index 0 is not the cash entry's, and the command returns without a word although the mode is
    // wrong too. The index is therefore checked before the mode, and other entries never cause the
    // HUD-1A message.
    AdjustCash(0, nullptr);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    AdjustCash(1, nullptr);
    EXPECT_EQ(lastPrompt(), QStringLiteral("This function only applies to HUD-1A transactions. Click OK to return to "
                                           "the prior screen"));
    EXPECT_EQ(lastTitle(), QStringLiteral("Function not applicable"));
    EXPECT_EQ(scriptedUi().boxes().last().style, vbInformation);
    EXPECT_TRUE(shown.isEmpty());
    Module1().Hud1AMode = true;
    AdjustCash(1, nullptr);
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmCash")});
    // The one box is still the message from the HUD-1 attempt; the successful call added none.
    EXPECT_EQ(scriptedUi().boxes().size(), 1);
}

TEST_F(StatementCommands, TheToolsMenuOffersForm1099OnlyInAHud1) {
    form = std::make_unique<test::FixtureForm>(QStringLiteral("frmHud1P2"), new clsControlsSpecial, hub.get());
    // The mode goes there and back, so the entry must be switched on as well as off each time the
    // menu opens, not only disabled once.
    for (const bool hud1a : {true, false, true}) {
        Module1().Hud1AMode = hud1a;
        ToolsMenuClick(form.get());
        EXPECT_EQ(form->menus->find(QStringLiteral("mnu1099"))->Enabled(), !hud1a);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << lastPrompt().toStdString();
}

TEST_F(StatementCommands, PaidOutsideClosingKeys) {
    QComboBox poc;
    poc.addItems({QStringLiteral("Buyer"), QStringLiteral("Seller"), QStringLiteral("Lender")});
    struct Case {
        bool hud1a;
        qint16 key;
        const char* before;
        const char* after;
    };
    // In a HUD-1 the letters b, s and l choose their party in either case, a space empties the box
    // and other keys change nothing. In a HUD-1A the letter s is refused: with Buyer showing, it
    // stays Buyer, while L still gives Lender.
    const Case cases[] = {
        {false, 'b', "", "Buyer"},      {false, 'S', "Buyer", "Seller"}, {false, 'l', "Seller", "Lender"},
        {false, ' ', "Lender", ""},     {false, 'x', "Buyer", "Buyer"},  {true, 's', "Buyer", "Buyer"},
        {true, 'L', "Buyer", "Lender"}, {true, '7', "Lender", "Lender"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, char(c.key)));
        Module1().Hud1AMode = c.hud1a;
        vbctl::setText(&poc, QString::fromLatin1(c.before));
        qint16 key = c.key;
        // The key is passed by reference and comes back as 0 in every case, matched or not. That
        // keeps the combo box from acting on the character itself.
        PocComboKeyPress(&poc, key);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(poc.currentText(), QString::fromLatin1(c.after));
    }
    // Delete empties the box and is used up, while the Down key comes back unchanged so that the
    // combo box can still move through its list.
    qint16 code = vbkeys::vbKeyDelete;
    PocComboKeyDown(&poc, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(poc.currentText(), QString());
    code = vbkeys::vbKeyDown;
    PocComboKeyDown(&poc, code);
    EXPECT_EQ(code, vbkeys::vbKeyDown);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementCommands, APartysAddressGoesIntoItsPayee) {
    QWidget page;
    page.setObjectName(QStringLiteral("frmHud1"));
    QList<QWidget*> boxes;
    // The fifteen boxes form three groups of five: 9 to 13 for the borrower, 14 to 18 for the
    // seller and 19 to 23 for the lender. Each box's text carries its own index, so an address
    // line shows which box it was read from.
    for (int index = 9; index <= 23; ++index) {
        QWidget* b = zttext::createControl(QString::fromLatin1(zttext::ztTextName), &page, QStringLiteral("ztText"));
        b->setProperty("Index", index);
        vbctl::setText(b, QStringLiteral("line ") + QString::number(index));
        boxes << b;
    }
    // The borrower's payee has an address with all seven parts; the
    // seller's none yet; the lender has no payee.
    Module1().FieldRegistry = std::make_shared<Collection>();
    for (const char* name : {"Borrower1 Name", "Seller1 Name", "Lender Name", "FilePayees", "ZtControlPayees"}) {
        auto record = std::make_shared<clsField>();
        record->Key = QString::fromLatin1(name);
        record->Form = QStringLiteral("frmHud1B");
        record->ControlName = QStringLiteral("ztTextRight");
        // The count is read before the record is added, so the five records get indexes 50 to 54,
        // clear of the address boxes 9 to 23.
        record->Index = QString::number(Module1().FieldRegistry->Count() + 50);
        Module1().FieldRegistry->Add(record, record->Key);
    }
    Module1().HudTotals = std::make_shared<clsHud>();
    // The list belongs to the totals, so this pointer must not be used after the totals are reset
    // near the end of the test.
    clsPayees* payees = HudTotals().FilePayees();
    clsPayeeAddress old;
    old.setAddress1(QStringLiteral("old 1"));
    old.setAddress3(QStringLiteral("Suite 5"));
    old.setCity(QStringLiteral("old city"));
    old.setState(QStringLiteral("FL"));
    old.setZip(QStringLiteral("33101"));
    old.setMemo(QStringLiteral("call first"));
    QString key;
    // The payees are added under the prefix F and are then tied to their parties by the keys F0
    // and F1, in the order they were added.
    payees->Add(QStringLiteral("Ann Doe"), PayeeAddressText(old), QStringLiteral("F"), key);
    payees->Add(QStringLiteral("Bob Roe"), QString(), QStringLiteral("F"), key);
    payees->SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F0"), QStringLiteral("Borrower1 Name"));
    payees->SaveZtControlPayeesToPubActiveFormControl(QStringLiteral("F1"), QStringLiteral("Seller1 Name"));

    // One box is passed for the whole control array. The function reaches the party's other boxes
    // from it, whichever index has changed.
    const QVariant array = QVariant::fromValue<QObject*>(boxes.first());
    // The result says whether the box is one of a party's address lines. The first and last boxes
    // of the borrower's group are not, so 9 and 13 give false and cause no update.
    EXPECT_FALSE(UpdatePartyPayeeAddress(array, 9));
    EXPECT_FALSE(UpdatePartyPayeeAddress(array, 13));
    EXPECT_TRUE(UpdatePartyPayeeAddress(array, 11));
    EXPECT_TRUE(UpdatePartyPayeeAddress(array, 17));
    // The lender's box is still recognised as an address line although there is no payee to
    // update, and the payee count checked below stays at two.
    EXPECT_TRUE(UpdatePartyPayeeAddress(array, 21));
    // Each party keeps its payee and name; the lender gets none.
    EXPECT_EQ(payees->PayeeName(QStringLiteral("Borrower1 Name")), "Ann Doe");
    EXPECT_EQ(payees->PayeeName(QStringLiteral("Seller1 Name")), "Bob Roe");
    EXPECT_EQ(payees->PayeeName(QStringLiteral("Lender Name")), "");
    EXPECT_EQ(payees->Count(), 2);
    const std::shared_ptr<clsPayeeAddress> a = payees->AddressLines(QStringLiteral("Ann Doe"));
    ASSERT_NE(a, nullptr);
    // Only box 11 was reported as changed, yet all three lines are read again: 10, 11 and 12
    // become the two address lines and the city. The parts without a box of their own keep their
    // old values.
    EXPECT_EQ(a->Address1(), QStringLiteral("line 10"));
    EXPECT_EQ(a->Address2(), QStringLiteral("line 11"));
    EXPECT_EQ(a->City(), QStringLiteral("line 12"));
    EXPECT_EQ(a->Address3(), QStringLiteral("Suite 5"));
    EXPECT_EQ(a->State(), QStringLiteral("FL"));
    EXPECT_EQ(a->Zip(), QStringLiteral("33101"));
    EXPECT_EQ(a->Memo(), QStringLiteral("call first"));
    const std::shared_ptr<clsPayeeAddress> s = payees->AddressLines(QStringLiteral("Bob Roe"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Address1(), QStringLiteral("line 15"));
    EXPECT_EQ(s->City(), QStringLiteral("line 17"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // A failure is reported, and the box still skips its own payee steps.
    Module1().HudTotals.reset();
    // Box 15 still gives true after the failure, because the result depends on the index and not
    // on whether the update worked.
    EXPECT_TRUE(UpdatePartyPayeeAddress(array, 15));
    EXPECT_TRUE(lastPrompt().startsWith(QLatin1String("Error Processing Address")));
    EXPECT_TRUE(lastPrompt().endsWith(QLatin1String(" Line 3")));
    // The name is compared with letter case, so the same field in lower case is not recognised.
    EXPECT_TRUE(PartyAddressFieldNames(QStringLiteral("Lender Address3")));
    EXPECT_FALSE(PartyAddressFieldNames(QStringLiteral("lender address3")));
}

TEST_F(StatementCommands, TheCalculatorStartsOnlyFromAKnownFolder) {
    QTemporaryDir working;
    QTemporaryDir system;
    // Writes a small script and adds the owner's execute permission, so the file passes for a real
    // program when the folders are searched.
    auto plant = [](const QString& folder, const char* name) {
        QFile f(folder + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    // A calculator is placed in the current directory, and the folder list includes "." and an
    // empty name, both of which could lead there. Neither may count as a known folder, so nothing
    // is started.
    plant(working.path(), "gnome-calculator");
    const QString before = QDir::currentPath();
    QDir::setCurrent(working.path());
    setCalculatorFolders({system.path(), QStringLiteral("."), QString()});
    RunCalculator();
    // The current directory is restored before the temporary folder is removed at the end of the
    // test.
    QDir::setCurrent(before);
    for (const UiCall& c : scriptedUi().calls()) EXPECT_NE(c.kind, QStringLiteral("startProgram"));
    // No calculator installed: the box says so, and how to get one, in words.
    EXPECT_EQ(lastPrompt(), QStringLiteral("No calculator program is installed on this computer. Install one (GNOME "
                                           "Calculator, for example: sudo apt install gnome-calculator), then choose "
                                           "Calculator again."));
    EXPECT_EQ(scriptedUi().boxes().last().title, QStringLiteral("Error"));
    EXPECT_EQ(scriptedUi().boxes().last().style, vbInformation);

    // The first calculator of the list found in the system's folders.
    scriptedUi().clear();
    // Both programs are present and xcalc was placed first, yet kcalc is started: the choice
    // follows the command's own order of names.
    plant(system.path(), "xcalc");
    plant(system.path(), "kcalc");
    RunCalculator();
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    EXPECT_EQ(scriptedUi().calls().first().kind, QStringLiteral("startProgram"));
    EXPECT_EQ(scriptedUi().calls().first().prompt, system.path() + QStringLiteral("/kcalc"));
}

TEST_F(StatementCommands, SetupCommandsChooseTheirFileAndTheSettlementAgentNeedsANewFile) {
    install("frmSetup");
    QWidget active;
    active.setObjectName(QStringLiteral("frmHud1"));
    hub->setPubActiveForm(&active);

    // An empty answer means the choice was cancelled, so the setup window must not appear.
    install("dlgChooseCurrentFileOrUntitledChanges", QString());
    SetupStampsTaxes();
    EXPECT_TRUE(shown.isEmpty());
    install("dlgChooseCurrentFileOrUntitledChanges", QStringLiteral("Current"));
    SetupStampsTaxes();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSetup")});
    // The first Choose is from the cancelled attempt, which set nothing. In the second, the file
    // choice and the form are set before the caption.
    EXPECT_EQ(log, (QStringList{QStringLiteral("Choose"), QStringLiteral("Choose"),
                                QStringLiteral("UsingUntitledFile=False"), QStringLiteral("HudForm=frmHud1"),
                                QStringLiteral("Caption=Setup Stamps/Taxes (1202-1205) for Current File Only")}));

    // A named file, and the untitled file once changed, are refused.
    log.clear();
    shown.clear();
    hub->setOpenFile(folder.path() + QStringLiteral("/Smith.hud"));
    SetupSettlementAgent();
    hub->setOpenFile(QStringLiteral("UNTITLED.hud"));
    ASSERT_TRUE(hub->UsingUnitledFile());
    // The untitled file is accepted only while it is unchanged, so the flag alone turns this
    // second attempt into a refusal with its own message.
    hub->setFileChanged(true);
    SetupSettlementAgent();
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(scriptedUi().boxes().size(), 2);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(
        QStringLiteral("The settlement agent's information for new files is set up from a new, untitled file")));
    EXPECT_TRUE(scriptedUi().boxes()[1].prompt.startsWith(QStringLiteral("This new, untitled file has changes.")));
    for (const UiCall& box : scriptedUi().boxes()) {
        EXPECT_EQ(box.title, QStringLiteral("Start a New File First"));
        EXPECT_EQ(box.style, vbExclamation);
    }
    hub->setFileChanged(false);
    SetupSettlementAgent();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSetup")});
    // There is no Choose in the log: this command works for new files only, so it sets the
    // untitled file itself without asking.
    EXPECT_EQ(log, (QStringList{QStringLiteral("UsingUntitledFile=True"), QStringLiteral("SetupSettlementAgent=True"),
                                QStringLiteral("Caption=Setup Default Settlement Agent Information for New Files"),
                                QStringLiteral("HudForm=frmHud1")}));
    // The form is a local widget, so the hub must drop it before the test ends.
    hub->setPubActiveForm(nullptr);
}

TEST_F(StatementCommands, DisbursementsWorkForTheirForm) {
    install("frmDisbursements");
    QWidget statement;
    statement.setObjectName(QStringLiteral("frmHud1B"));
    ShowDisbursements(&statement);
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmDisbursements")});
    // The form passed to the command is the only thing set on the window; no form has been made
    // active in the hub here.
    EXPECT_EQ(log, (QStringList{QStringLiteral("HudForm=frmHud1B")}));
    EXPECT_EQ(totals->refreshed, 1);
    for (const QPointer<RecordingWindow>& w : made) EXPECT_TRUE(w.isNull());
}

TEST_F(StatementCommands, CheckForUpdateRunsTheManualCheckOrReportsWhyNot) {
    // No start-up object can be made yet, so the command reports error 429 in the same way as a
    // window without a maker.
    CheckForUpdate();
    EXPECT_EQ(lastPrompt(),
              QStringLiteral("System Error [CheckForUpdate]. ActiveX component can't create object Error Number: 429"));
    scriptedUi().clear();
    int checks = 0;
    // The factory counts through a reference to a local variable. Tear-down removes it, so no
    // later test can call it after the variable is gone.
    SetStartUpFactory([&checks] { return std::make_unique<test::ManualCheckCounter>(checks); });
    CheckForUpdate();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle::ledra

#include "statement_commands_test.moc"
