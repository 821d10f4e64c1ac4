/*
 * Runs the developer menu commands against real widgets and fake print windows, and judges them by
 * what they leave behind: log entries, message boxes, files in the program folder and text
 * colours. Most of the tests are tables of cases sharing one hub, so each iteration clears the log
 * or the message boxes it is about to check. Windows, printers and catalogs are handed over as
 * pointers to locals, which makes it matter when they are registered and withdrawn.
 */
#include "DevToolsFixtures.h"

#include "host/hub/Edition.h"
#include "host/commands/CommandWindows.h"
#include "host/menus/clsMenuItem.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "platform/printdoc/PrinterOutput.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTextBlock>
#include <QTextEdit>

using namespace brindle;
using namespace brindle::test;

namespace {

using CommandsTest = DevToolsTest;

// Every developer command, called by name as the menus call it.
void runEveryCommand(FormSubs& hub, QWidget* menuForm, QTextEdit* box) {
    // Sends the index currently configured for line generation, so that a command that does
    // nothing was stopped by its guard and not by a number that failed to match.
    const qint16 genXO = MenuIndexes().GenXOIndex;
    for (const char* member : {"ClickMenuFileDevPrint", "ClickMenuDevToolsEditBackground",
                               "ClickMenuDevToolsCancelEditBackground", "ClickMenuDevToolsCreateFormUntitledFile",
                               "ClickMenuDevToolsSaveToFactoryDefault"})
        callByName(&hub, QString::fromLatin1(member), {menuForm});
    callByName(&hub, u"ClickMenuDevToolsSubMenu", {int(genXO), menuForm});
    // A null box leaves the marking out.
    if (box) callByName(&hub, u"MarkDevPrintCodes", {box, true});
}

// Sets the menu index for one scope and puts the old one back even when an ASSERT leaves the test
// early.
struct GenXOIndexSet {
    explicit GenXOIndexSet(qint16 v) : old(MenuIndexes().GenXOIndex) { MenuIndexes().GenXOIndex = v; }
    ~GenXOIndexSet() { MenuIndexes().GenXOIndex = old; }
    qint16 old;
};

// Everything a command could act on is present: both print windows, an untitled file and a text
// with a print code. Silence therefore shows that the guard held, not that there was nothing to
// do.
TEST_F(CommandsTest, ARefusingFieldOrUserModeLeavesEverythingAlone) {
    struct Case {
        const char* what;
        bool developer;
        bool refuse;
    };
    const Case cases[] = {{"field refuses", true, true}, {"not developer mode", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scriptedUi().clear();
        devLog().clear();
        GenXOIndexSet genXO(2);
        hub.setIsExe(!c.developer);
        DataForm form("frmDealPF");
        new QWidget(&form);   // no El1: line generation would fail loudly
        FakePrintWindow own("frmPrintOwn"), farRes("frmPrintFarRes");
        form.printer = &own;
        commandwindows::setLivingWindow("frmPrintFarRes", &farRes);
        form.refuse = c.refuse;
        form.focusField();
        hub.setPubActiveForm(&form);
        // Any command that rewrote, copied or removed this file would change the folder listing or
        // the content checked below.
        writeFile(progFile("frmDealPF.unt"), "sentinel");
        QTextEdit box;
        box.setPlainText("^a^1^");

        // The print-code marking is no menu command: only the mode stops it.
        runEveryCommand(hub, &form, c.developer ? nullptr : &box);

        EXPECT_TRUE(devLog().isEmpty()) << devLog().join(", ").toStdString();
        EXPECT_TRUE(scriptedUi().calls().isEmpty());
        EXPECT_FALSE(hub.MyBackDoor());
        EXPECT_EQ(progFiles(), QStringList{"frmDealPF.unt"});
        EXPECT_EQ(readFile(progFile("frmDealPF.unt")), "sentinel");
        // Marking sets a foreground brush on the code, so a first fragment without one was not
        // marked.
        EXPECT_FALSE(box.document()->firstBlock().begin().fragment().charFormat().hasProperty(
            QTextFormat::ForegroundBrush));
        form.refuse = false;
    }
}

// The form's name, the menu it is called from and MDIChild decide the outcome. frmDealPF on its
// own menu uses frmPrintFarRes, while frmDealpf or a call from frmMain uses the form's own print
// window. An MDI child gets Show(0), other forms Show(1).
TEST_F(CommandsTest, DevPrintOpensThePrintWindowInEditorMode) {
    struct Case {
        const char* what;
        const char* menuForm;   // "" : the active form's own menu
        const char* activeForm;
        bool mdiChild;
        bool ownPrinter;
        bool farResRegistered;
        QStringList log;
        QString box;   // the start of the one message, or "" for none
    };
    // The cases append 91, Visual Basic's number for an object variable that is not set, which is
    // how a missing print window shows up.
    const QString cbd =
        "Unfortunately, your system is not properly set up for printing with this application. Error type: CBD. "
        "Error No. ";
    const Case cases[] = {
        {"picture-fill form: the developer print window", "", "frmDealPF", false, true, true,
         {"frmPrintFarRes.PicFill=True", "frmPrintFarRes.EditorMode=True", "frmPrintFarRes.Preprocess",
          "frmPrintFarRes.Show(1)", "frmPrintFarRes.PicFill=False"},
         ""},
        {"picture-fill form in the main window: not held", "", "frmDealPF", true, true, true,
         {"frmPrintFarRes.PicFill=True", "frmPrintFarRes.EditorMode=True", "frmPrintFarRes.Preprocess",
          "frmPrintFarRes.Show(0)", "frmPrintFarRes.PicFill=False"},
         ""},
        {"\"pf\" is no picture-fill form", "", "frmDealpf", false, true, true,
         {"frmPrintOwn.EditorMode=True", "frmPrintOwn.Preprocess", "frmPrintOwn.Show(1)"}, ""},
        {"from the main window: the active form's print window", "frmMain", "frmDealPF", true, true, true,
         {"frmPrintOwn.EditorMode=True", "frmPrintOwn.Preprocess", "frmPrintOwn.Show(0)"}, ""},
        {"a form without a print window", "", "frmDeal", false, false, true, {}, cbd + "91 "},
        {"no developer print window", "", "frmDealPF", false, true, false, {}, cbd + "91 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scriptedUi().clear();
        devLog().clear();
        DataForm form(c.activeForm);
        // DataForm declares no such property, so this creates a dynamic one on the widget.
        form.setProperty("MDIChild", c.mdiChild);
        FakePrintWindow own("frmPrintOwn"), farRes("frmPrintFarRes");
        if (c.ownPrinter) form.printer = &own;
        if (c.farResRegistered) commandwindows::setLivingWindow("frmPrintFarRes", &farRes);
        PlainForm mainWindow("frmMain");
        hub.setPubActiveForm(&form);
        // The cast gives both branches a common pointer type; PlainForm and DataForm are related
        // only through QWidget.
        hub.ClickMenuFileDevPrint(*c.menuForm ? static_cast<QWidget*>(&mainWindow) : &form);

        // Order counts: PicFill and EditorMode must be set before Preprocess, and PicFill is
        // cleared only after Show.
        EXPECT_EQ(devLog(), c.log);
        EXPECT_FALSE(farRes.PicFill());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is gone";
        const auto boxes = scriptedUi().boxes();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].prompt.startsWith(c.box)) << boxes[0].prompt.toStdString();
            EXPECT_TRUE(boxes[0].prompt.endsWith(" Line: 2"));
            EXPECT_EQ(boxes[0].title, "Error");
            EXPECT_EQ(boxes[0].style, vbCritical);
        }
        // farRes ends with this iteration, and the last case needs to find no developer print
        // window registered.
        commandwindows::setLivingWindow("frmPrintFarRes", nullptr);
    }
}

// The file names differ from the form's name in letter case. The copy must land in the existing
// FRMDEALPF.sys and not create a second file beside it.
TEST_F(CommandsTest, FactoryDefaultCopiesTheUntitledFile) {
    DataForm form("frmDealPF");
    hub.setPubActiveForm(&form);
    // The literal is split after the \xa4 escapes because a hex escape takes in every hex digit
    // that follows, such as the "Dea" of "Deal".
    const QByteArray untitled = "formname\xa4" "Deal\xa4" "v\xa4" "frmDealPF\xa4\r\n";
    writeFile(progFile("frmdealpf.UNT"), untitled);
    writeFile(progFile("FRMDEALPF.sys"), "old factory copy");
    hub.ClickMenuDevToolsSaveToFactoryDefault(&form);
    EXPECT_EQ(progFiles(), (QStringList{"FRMDEALPF.sys", "frmdealpf.UNT"}));
    EXPECT_EQ(readFile(progFile("FRMDEALPF.sys")), untitled);
    auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Factory Default File");
    EXPECT_EQ(boxes[0].prompt,
              "The Untitled file (for the current active form only) has been saved to the factory default.");

    // A form without an untitled file gets an exclamation message, and the files of the other form
    // stay as they are.
    scriptedUi().clear();
    DataForm other("frmOtherPF");
    hub.setPubActiveForm(&other);
    hub.ClickMenuDevToolsSaveToFactoryDefault(&other);
    EXPECT_EQ(progFiles(), (QStringList{"FRMDEALPF.sys", "frmdealpf.UNT"}));
    boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Restore Error");
    EXPECT_EQ(boxes[0].style, vbExclamation);
}

// SetUp starts with the flag off, so the first check shows that the edit command turns it on. The
// cancel command leaves it on, and it is TearDown that clears it.
TEST_F(CommandsTest, BackgroundEditModeOutlivesCancel) {
    DataForm form("frmDealPF");
    hub.setPubActiveForm(&form);
    callByName(&hub, u"ClickMenuDevToolsEditBackground", {&form});
    EXPECT_TRUE(hub.MyBackDoor());
    callByName(&hub, u"ClickMenuDevToolsCancelEditBackground", {&form});
    EXPECT_TRUE(hub.MyBackDoor());
}

// With the index set to 3, item 3 generates, item 2 does nothing, and item 3 does nothing in the
// settlement edition. Generation on a form without pages fails with one message, and that message
// is the sign that it was started.
TEST_F(CommandsTest, OnlyTheGenXOItemActsAndNeverInTheSettlementEdition) {
    struct Case {
        const char* what;
        bool settlement;
        qint16 index;
        bool generates;
    };
    const Case cases[] = {
        {"GenXO Lines", false, 3, true},
        {"another item", false, 2, false},
        {"settlement edition", true, 3, false},
    };
    GenXOIndexSet genXO(3);
    DataForm form("frmDealPF");   // without pages: generation reports at once
    hub.setPubActiveForm(&form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scriptedUi().clear();
        // TearDown puts the edition back, so the loop need not.
        SettlementEdition = c.settlement;
        // As the menus call it: by name, the index as a plain number.
        EXPECT_TRUE(callByName(&hub, u"ClickMenuDevToolsSubMenu", {int(c.index), &form}).done());
        const auto boxes = scriptedUi().boxes();
        EXPECT_EQ(boxes.size(), c.generates ? 1 : 0);
        // EXPECT does not stop the test, so the list is checked again before its first entry is
        // read.
        if (c.generates && !boxes.isEmpty()) {
            EXPECT_TRUE(boxes[0].prompt.startsWith("Error [GenLNSFile]: Found = False ."));
        }
    }
}

// Prints into a PDF file, on a fixed printer list.
class PdfPrinter : public printdoc::PrinterOutput {
public:
    // Notes the device before writing, so a test can check which printer was chosen. The path must
    // be set before anything prints.
    void printDocument(const printdoc::DocumentData& document, const printdoc::PrintJob& job) override {
        devices << job.device;
        printdoc::writePdfFile(document, path);
    }
    QString path;
    QStringList devices;
};

TEST_F(CommandsTest, PrintCodesAlternateRedAndBlueAndPrint) {
    QTextEdit box;
    box.setPlainText("Due ^b^1^ on ^d^2^ and ^e^3^.");
    const QString text = box.toPlainText();
    // Gives the colour of the character at a position, or an invalid QColor where no foreground
    // was set, which is how unmarked text is recognised.
    const auto colourAt = [&box](qsizetype pos) {
        QTextCursor c(box.document());
        c.setPosition(static_cast<int>(pos) + 1);   // the format of the character before
        return c.charFormat().hasProperty(QTextFormat::ForegroundBrush) ? c.charFormat().foreground().color()
                                                                        : QColor();
    };

    printdoc::FixedPrinterCatalog catalog({"Office Laser"}, "Office Laser");
    PdfPrinter printer;
    printer.path = progFile("codes.pdf");
    // Both are globals pointing at locals of this test, so they are reset straight after the call.
    printdoc::setPrinterCatalog(&catalog);
    printdoc::setPrinterOutput(&printer);
    hub.MarkDevPrintCodes(&box, true);
    printdoc::setPrinterOutput(nullptr);
    printdoc::setPrinterCatalog(nullptr);

    const QColor red(255, 0, 0), blue(0, 0, 255);
    EXPECT_FALSE(colourAt(text.indexOf("Due")).isValid());
    // Covers the whole code with its carets: "^b" is at 4 and "1^" at 7, so positions 4 to 8 must
    // be red. The blank at 9, where " on" begins, must have no colour.
    for (qsizetype i = text.indexOf("^b"); i <= text.indexOf("1^") + 1; ++i) EXPECT_EQ(colourAt(i), red) << i;
    EXPECT_FALSE(colourAt(text.indexOf(" on")).isValid());
    EXPECT_EQ(colourAt(text.indexOf("^d")), blue);
    EXPECT_EQ(colourAt(text.indexOf("2^") + 1), blue);
    // The third code is red again, which shows that the colours alternate and do not just change
    // once.
    EXPECT_EQ(colourAt(text.indexOf("^e")), red);
    EXPECT_FALSE(colourAt(text.indexOf(".")).isValid());

    EXPECT_EQ(printer.devices, QStringList{"Office Laser"});
    QProcess pdftotext;
    // Needs the pdftotext tool on the path; the "-" sends the text to standard output. Finding the
    // sentence there shows that the codes are printed along with the text.
    pdftotext.start("pdftotext", {printer.path, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains("Due ^b^1^ on ^d^2^ and ^e^3^."));

    // Single carets that do not enclose a code must not be coloured, so no fragment of the
    // paragraph may carry a foreground brush.
    QTextEdit plain;
    plain.setPlainText("No codes here, only a caret ^ or two ^.");
    hub.MarkDevPrintCodes(&plain, false);
    for (auto it = plain.document()->firstBlock().begin(); !it.atEnd(); ++it)
        EXPECT_FALSE(it.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush));
}

}  // namespace
