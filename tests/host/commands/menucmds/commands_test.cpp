// The File, Tools, Select Form and Help commands that open windows or
// dialogs: what they show, what they store, and how they fail.
#include "MenuCmdFixtures.h"
#include "host/commands/CommandWindows.h"

#include "host/hub/Edition.h"
#include "host/hub/ProgramWindows.h"
#include "host/shell/InfoWindows.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/CommonDialogObject.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <optional>

using namespace brindle;
using namespace brindle::menucmdtest;

namespace {

// The background window's print engine: its printer dialog goes through the
// UI services and answers with a device.
class EngineStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Device MEMBER device)
public:
    // Starts from the current device and takes the answer's printer only when accepted, so a
    // cancel returns false and leaves the device alone. Kind 2 asks for the full dialog; any other
    // number asks for set-up only.
    Q_INVOKABLE QVariant PrintDialog(const QVariant& kind) {
        PrintDialogRequest request;
        request.printerName = device;
        request.setupOnly = kind.toInt() != 2;
        const PrintDialogAnswer answer = ui().printDialog(request);
        if (answer.accepted) device = answer.printerName;
        return answer.accepted;
    }
    QString device = QStringLiteral("Front Desk");
};

// The engine is held by value, so the pointer Prt gives out is good only as long as this window
// lives.
class BackgroundStandIn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* Prt READ Prt)
public:
    BackgroundStandIn() { setObjectName(QStringLiteral("frmBackgroundForm")); }
    QObject* Prt() { return &engine; }
    EngineStandIn engine;
};

// A failed ASSERT leaves only this helper, not the test that called it; the file is closed when f
// goes out of scope.
void writeFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
}

class Commands : public CommandTest {
protected:
    // Leaves the txt field focused with the one text its validation refuses. The events are
    // cleared last, so whatever a test finds afterwards was recorded by the command it ran.
    void refuseField() {
        form.txt->setText(QStringLiteral("bad"));
        form.focus(form.txt);
        events().clear();
    }
    QString storedDevice() {
        return GetSetting(hub.MyAppTitle(), QStringLiteral("PrintingPreferences"), QStringLiteral("DefaultDevicePF"),
                          QStringLiteral("<none>"));
    }
};

TEST_F(Commands, GenerateAsksAboutTheUntitledFileFirstThenChangesThenOpensTheWindow) {
    // The maker records its own call, so making the window and showing it appear as two separate
    // events.
    commandwindows::setWindowMaker(QStringLiteral("frmOle"), [] {
        events() << QStringLiteral("frmOle made");
        return std::make_unique<StandInWindow>(QStringLiteral("frmOle"));
    });
    // The untitled transaction: the box, even though the field would refuse.
    refuseField();
    // The field still holds "bad", so the absence of txt_Validate below proves that the file name
    // is looked at before the field is validated.
    hub.setOpenFile(hub.UntitledFileUC());
    hub.ClickMenuToolsGenerate(&form);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Addendum Help"));
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("The Untitled file cannot have a custom addendum.\r\n"));
    EXPECT_FALSE(events().contains("txt_Validate"));

    // A named file the field refuses: nothing.
    hub.setOpenFile(QStringLiteral("/deals/Smith.qntr"));
    test::scriptedUi().clear();
    hub.ClickMenuToolsGenerate(&form);
    EXPECT_TRUE(boxes().isEmpty());
    // One validation and nothing after it: the refusal stops the command silently, before the
    // maker is called.
    EXPECT_EQ(events(), QStringList{"txt_Validate"});

    // Unsaved changes: the box and no window.
    form.txt->setText(QStringLiteral("good"));
    // The field now passes, so the box that follows can only come from the changed flag.
    hub.setFileChanged(true);
    events().clear();
    hub.ClickMenuToolsGenerate(&form);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("File Changed"));
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("You must first save your file before using this feature\r\n"));
    EXPECT_FALSE(events().contains("frmOle made"));

    // Saved: the window, modally.
    hub.setFileChanged(false);
    test::scriptedUi().clear();
    events().clear();
    hub.ClickMenuToolsGenerate(&form);
    EXPECT_TRUE(boxes().isEmpty());
    // The whole list is compared, which fixes the order: validate, make the window, show it
    // modally.
    EXPECT_EQ(events(), (QStringList{"txt_Validate", "frmOle made", "frmOle.Show(1)"}));

    // Without the window: the failure box.
    commandwindows::setWindowMaker(QStringLiteral("frmOle"), {});
    // The field and the changed flag still let the command through, so it gets as far as asking
    // for a window that has no maker. The boxes were cleared before the successful run, which is
    // why exactly one is expected.
    hub.ClickMenuToolsGenerate(&form);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("A error occured in attempting to generate an addendum.\r\n"));
    EXPECT_EQ(boxes()[0].style, vbExclamation);
}

TEST_F(Commands, StrikeoutPreparesTheFormsEditorAndShowsIt) {
    StandInWindow editor(QStringLiteral("frmXOEditor"));
    form.strikeOut = &editor;
    hub.ClickMenuToolsStrikeout(&form);
    // Preprocess has to come before the modal show, as the editor must be prepared by the time the
    // user sees it. No field has been given the focus in this test yet, and no txt_Validate is
    // expected.
    EXPECT_EQ(events(), (QStringList{"frmXOEditor.Preprocess", "frmXOEditor.Show(1)"}));

    // With no editor the command fails with error 91, the Visual Basic number for an object
    // variable that is not set. Only the start and the end of the message are compared; the
    // error's description between them is left open.
    form.strikeOut = nullptr;
    hub.ClickMenuToolsStrikeout(&form);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.startsWith(QStringLiteral(
        "Error using strikout. Please reinstall this software. If that does not help then call technical "
        "support\r\nError: ")));
    EXPECT_TRUE(boxes()[0].prompt.endsWith(QStringLiteral(" Error Number: 91")));
    EXPECT_EQ(boxes()[0].style, vbCritical);

    // A refused field drops the command before the editor is asked for.
    form.strikeOut = &editor;
    refuseField();
    hub.ClickMenuToolsStrikeout(&form);
    EXPECT_EQ(events(), QStringList{"txt_Validate"});
}

// The form's name decides the path: "frmXPF" goes to the background window's engine and its device
// is stored, while "frmXpf" and "frmX" use the hub's own dialog and store nothing. The ending is
// therefore matched with its case.
TEST_F(Commands, SelectPrinterOfAPictureFillFormStoresTheEnginesDevice) {
    BackgroundStandIn background;
    commandwindows::setBackgroundWindowSource([&background]() -> QWidget* { return &background; });
    // Declared after the background window, so it is destroyed first and the source is removed
    // while the window it points to still exists. Being a destructor, it also runs when an ASSERT
    // leaves the test early.
    struct Restore {
        ~Restore() { commandwindows::setBackgroundWindowSource({}); }
    } restore;
    struct Case {
        const char* formName;
        std::optional<QString> chosen;   // nullopt: cancelled
        QString stored;
        int commonDialogs;
    };
    // The order of the first two rows matters. Row one sets the engine from "Front Desk" to
    // "Office Laser"; row two cancels without a reset, so the engine still holds "Office Laser",
    // and that is what gets stored.
    const Case cases[] = {
        {"frmXPF", QStringLiteral("Office Laser"), QStringLiteral("Office Laser"), 0},
        {"frmXPF", std::nullopt, QStringLiteral("Office Laser"), 0},   // cancel: the unchanged device
        {"frmXpf", QStringLiteral("Plotter"), QStringLiteral("<none>"), 1},
        {"frmX", std::nullopt, QStringLiteral("<none>"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formName);
        // Each row starts without a stored device, so a value found later was written by that
        // row's command. A VbError from the delete is ignored and the row goes on.
        try {
            PerUserSettings::instance().DeleteSection(hub.MyAppTitle(), QStringLiteral("PrintingPreferences"));
        } catch (const VbError&) {
        }
        // Reset only for an accepted engine row; resetting on the cancelled one would make it
        // store "Front Desk" instead of the expected "Office Laser".
        if (QLatin1String(c.formName) == QLatin1String("frmXPF") && c.chosen) background.engine.device = "Front Desk";
        test::scriptedUi().clear();
        test::scriptedUi().queuePrint({c.chosen.has_value(), c.chosen.value_or(QString()), 1, 0, 0});
        QWidget clicked;
        clicked.setObjectName(QString::fromLatin1(c.formName));
        hub.ClickMenuFileSelectPrinter(&clicked);
        const auto calls = test::scriptedUi().calls();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].kind, QStringLiteral("print"));
        EXPECT_TRUE(calls[0].printRequest.setupOnly);
        if (QLatin1String(c.formName) == QLatin1String("frmXPF")) {
            EXPECT_EQ(storedDevice(), c.stored);
        } else {
            EXPECT_EQ(storedDevice(), QStringLiteral("<none>"));
        }
        EXPECT_TRUE(boxes().isEmpty());
    }
    // The hub's one dialog object still holds the title of the last file
    // dialog: the printer set-up keeps its own.
    hub.commonDialog()->setDialogTitle(QStringLiteral("Save As"));
    // Cleared so that calls()[0] below is the request made by this click and not the last row's.
    test::scriptedUi().clear();
    test::scriptedUi().queuePrint({false, QString(), 1, 0, 0});
    QWidget clicked;
    clicked.setObjectName(QStringLiteral("frmX"));
    hub.ClickMenuFileSelectPrinter(&clicked);
    ASSERT_EQ(test::scriptedUi().calls().size(), 1);
    EXPECT_EQ(test::scriptedUi().calls()[0].printRequest.title, QString());
}

TEST_F(Commands, PrintShowsTheFormsPrintWindowOrThePrintingBox) {
    StandInWindow printWindow(QStringLiteral("frmPrintFarBarFar"));
    form.printerForm = &printWindow;
    hub.ClickMenuFilePrint(&form);
    EXPECT_FALSE(printWindow.editorMode);
    EXPECT_EQ(events(), (QStringList{"frmPrintFarBarFar.Preprocess", "frmPrintFarBarFar.Show(1)"}));
    EXPECT_TRUE(boxes().isEmpty());

    // A null print window makes the command fail, and the error's description is appended to the
    // fixed text of the box.
    form.printerForm = nullptr;
    hub.ClickMenuFilePrint(&form);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt,
              QStringLiteral("A printing error occurred. Please check to see that your system is properly set up to "
                             "print. If that cannot solve the problem, try reinstalling this software: Object "
                             "variable or With block variable not set"));
    EXPECT_EQ(boxes()[0].style, vbCritical);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Error"));
    // overrideCursor() is null only when no override is in force, so a busy cursor left behind
    // after the failed print would show up here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Commands, PreferencesOpenAfterTheGuardOrReportTheirAbsence) {
    QStringList opened;
    // The opener is handed the clicked form as the parent; it refers to the local list, so it has
    // to be removed before the test ends.
    programwindows::setUserPreferencesOpener([&](QWidget* parent) { opened << parent->objectName(); });
    hub.ClickMenuToolsSetUserPreferences(&form);
    EXPECT_EQ(opened, QStringList{"frmCmd"});
    refuseField();
    hub.ClickMenuToolsSetUserPreferences(&form);
    // Still the one opening from before: the refused field kept the second click from reaching the
    // opener.
    EXPECT_EQ(opened.size(), 1);

    programwindows::setUserPreferencesOpener({});
    // The field must pass again, or the command would stop at the guard and never come to the
    // missing opener.
    form.txt->setText(QStringLiteral("good"));
    hub.ClickMenuToolsSetUserPreferences(&form);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Restore Error"));
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("An error occurred while accessing user preferences."));
}

TEST_F(Commands, WebSiteOpensTheMakersAddress) {
    hub.ClickMenuToolsWeb(&form);
    const auto calls = test::scriptedUi().calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, QStringLiteral("openDesktop"));
    // The address opened is the site constant with a slash added, so the constant itself is
    // expected to have none at its end.
    EXPECT_EQ(calls[0].prompt, QLatin1String(sites::MakerSite) + QLatin1Char('/'));
}

TEST_F(Commands, SelectFormCommandsSwitchAfterTheGuard) {
    hub.ClickMenuSelectFarResRider(&form);
    hub.ClickMenuSelectFarBarAddendum(&form);
    // Front, Back and Rider of the FAR/BAR contract name no form.
    hub.ClickMenuSelectFarBarFront(&form);
    hub.ClickMenuSelectFarBarBack(&form);
    hub.ClickMenuSelectFarBarRider(&form);
    // Only two switches are recorded for five commands, each with an empty caption as its last
    // argument.
    EXPECT_EQ(events(), (QStringList{"SelectForm(frmCmd,frmFarResRider,)", "SelectForm(frmCmd,frmFarBarAddendum,)"}));
    EXPECT_TRUE(boxes().isEmpty());

    refuseField();
    hub.ClickMenuSelectFarResRider(&form);
    hub.ClickMenuSelectFarBarAddendum(&form);
    // Each command validates once and records no switch, so the guard is asked anew for every
    // command.
    EXPECT_EQ(events(), (QStringList{"txt_Validate", "txt_Validate"}));
}

TEST_F(Commands, HelpfulTipsByEditionAndContactAfterTheGuard) {
    QStringList shown;
    // Replaces the running of modal dialogs, which would otherwise wait for a user; the class name
    // is enough to tell which dialog was asked for.
    SetModalRunner([&](QDialog& d) { shown << QString::fromLatin1(d.metaObject()->className()); });
    QTemporaryDir program;
    writeFile(program.filePath(QStringLiteral("HudQuickStart.PDF")));
    const QString progDir = hub.ProgDir();
    hub.setProgDir(program.path());
    // The edition flag and the program folder outlive this test, so both are kept here and put
    // back at the end; the temporary folder is deleted when the test returns.
    const bool edition = SettlementEdition;

    SettlementEdition = true;
    hub.ClickMenuHelpHelpfulTips(&form);
    SettlementEdition = false;
    hub.ClickMenuHelpHelpfulTips(&form);
    hub.ClickMenuHelpContact(&form);
    const auto calls = test::scriptedUi().calls();
    // Three commands but one desktop call: the settlement edition opens the PDF from the program
    // folder, while the other edition's tips and the contact command show dialogs.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, QStringLiteral("openDesktop"));
    EXPECT_EQ(calls[0].prompt, program.filePath(QStringLiteral("HudQuickStart.PDF")));
    EXPECT_EQ(shown, (QStringList{"brindle::frmTip", "brindle::frmContact"}));

    refuseField();
    hub.ClickMenuHelpContact(&form);
    hub.ClickMenuHelpHelpfulTips(&form);
    // Still the two dialogs from before, so neither command got past the refused field.
    EXPECT_EQ(shown.size(), 2);
    SettlementEdition = edition;
    hub.setProgDir(progDir);
    SetModalRunner({});
}

TEST_F(Commands, HelpContentsOpensTheHelpWithoutTheGuard) {
    refuseField();
    QList<QWidget*> focused;
    commandwindows::setHelpOpener([&](QWidget* w) { focused << w; });
    hub.ClickMenuHelpContents(&form);
    // The opener receives the field that has the focus, not the form. The field holds refused
    // text, yet no txt_Validate is recorded, so help stays within reach while a field cannot be
    // left.
    EXPECT_EQ(focused, QList<QWidget*>{form.txt});
    EXPECT_TRUE(events().isEmpty());
}

TEST_F(Commands, ExitEndsOnlyWhenTheExitSequenceDoesNotCancel) {
    int ends = 0;
    // Counts the calls instead of ending the program, which would take the test run down with it.
    commandwindows::setProgramEnder([&](FormSubs&) { ++ends; });
    // The user cancels the save question: the program runs on with its file.
    hub.setFileChanged(true);
    // The answer must be queued before the click, because the save question is asked while the
    // exit command runs.
    test::scriptedUi().queueMsgBox(vbCancel);
    hub.ClickMenuFileExit(&form);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(hub.OpenFile(), QStringLiteral("/deals/Smith.hud"));
    EXPECT_TRUE(hub.FileChanged());
    commandwindows::setProgramEnder({});
}

}  // namespace

#include "commands_test.moc"
