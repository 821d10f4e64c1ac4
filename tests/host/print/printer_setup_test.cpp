// Printer set-up around markup pages: the reset of a print window's
// control, the fixed-pitch font, the page file's date, line heights, the
// name test and the background window's control.
#include "PrintFixture.h"

#include "host/commands/CommandWindows.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/Printer.h"

#include <QDateTime>
#include <QFile>
#include <QWidget>

namespace brindle {
namespace {

// A print window with its control.
class ControlWindow : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* vsPrinter1 READ control)
public:
    // Hands out the address of a member, so the document lives exactly as long as its window and
    // the caller must not delete it.
    QObject* control() { return &doc; }
    PrintDocument doc;
};

// The only thing that sets this apart from a plain widget is the prt property, so that is how the
// hub has to find the document.
class BackgroundWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* prt READ prt)
public:
    QObject* prt() { return &doc; }
    PrintDocument doc;
};

class PrinterSetup : public test::PrintMembersTest {
protected:
    void TearDown() override {
        // The font list is set for the whole process. An empty optional takes the test's list
        // away, so that the next test does not choose from it.
        Printer::setProcessFontList(std::nullopt);
        // The source set in the last test captures a local window by reference. Left in place, it
        // would point at a destroyed window once the test body ends.
        commandwindows::setBackgroundWindowSource({});
    }
};

TEST_F(PrinterSetup, TheResetSetsTheControlAndInThePackageModeAlignsAndKeepsMargins) {
    // Each mode starts with a new window, so nothing the plain reset did can pass for the work of
    // the package reset.
    for (const bool package : {false, true}) {
        ControlWindow window;
        PrintDocument& d = window.doc;
        // The starting margins, indents, font size and line spacing all differ from what is
        // expected below, so a setting the reset skips shows up as a failure.
        d.setMarginTop(500);
        d.setMarginBottom(500);
        d.setMarginLeft(500);
        d.setMarginRight(500);
        d.setIndentLeft(300);
        d.setIndentRight(300);
        d.setFontSize(12);
        d.setLineSpacing(150);
        d.setTextAlign(2);
        hub.setFarBarFar(package);
        hub.PrinterInitialSettings(&window);
        // Package mode brings the top and bottom margins from 500 to 100, plain mode to 0. The
        // side margins go to 0 in both.
        EXPECT_EQ(d.MarginTop().toDouble(), package ? 100 : 0);
        EXPECT_EQ(d.MarginBottom().toDouble(), package ? 100 : 0);
        EXPECT_EQ(d.MarginLeft().toDouble(), 0);
        EXPECT_EQ(d.MarginRight().toDouble(), 0);
        EXPECT_EQ(d.IndentLeft().toDouble(), 0);
        EXPECT_EQ(d.IndentRight().toDouble(), 0);
        EXPECT_DOUBLE_EQ(d.FontSize().toDouble(), 7.12);
        EXPECT_EQ(d.CurrentX().toDouble(), 0);
        EXPECT_EQ(d.LineSpacing().toDouble(), 100);
        // The 2 set above survives the plain reset; only package mode replaces it, with 10.
        EXPECT_EQ(d.TextAlign().toInt(), package ? 10 : 2);
    }
    // Both resets must have been silent, so that the one prompt counted below can only come from
    // the bare object.
    EXPECT_TRUE(prompts().isEmpty());

    // A plain QObject has no vsPrinter1 property. The reset reports that in a prompt and returns,
    // without an exception reaching the caller.
    QObject bare;
    hub.PrinterInitialSettings(&bare);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith(QLatin1String(
        "Your system is not properly set up to print from this application [PrinterIntialSettings]. \r\nError : ")));
    EXPECT_TRUE(prompts()[0].endsWith(QLatin1String(" Line: 1")));
}

TEST_F(PrinterSetup, TheFixedPitchFontIsTheFirstCourierThePrinterOffers) {
    struct Case {
        QStringList fonts;
        const char* chosen;
    };
    // Plain "Courier" is passed over even when listed first, and so are the bold and italic faces.
    // Case does not matter, and the word may stand later in the name, as in "Letter Courier". With
    // no match the answer is "Courier".
    const Case cases[] = {
        {{"Arial", "Courier", "courier new"}, "courier new"},
        {{"Courier (W1)", "Courier"}, "Courier (W1)"},
        {{"Courier Bold", "Courier Italic", "Letter Courier"}, "Letter Courier"},
        {{"Arial", "Times New Roman"}, "Courier"},
    };
    for (const Case& c : cases) {
        // The choice sticks to the object, so each case needs a new one.
        FormSubs fresh;
        Printer::setProcessFontList(c.fonts);
        fresh.LoadPrintForm();
        EXPECT_EQ(fresh.MyCourier(), c.chosen);
        // Once chosen, the choice stays for the run.
        Printer::setProcessFontList(QStringList{"Courier New"});
        // The second load offers a name that differs from every expected one, if only in its
        // capitals for the first case, so a fresh choice would be noticed.
        fresh.LoadPrintForm();
        EXPECT_EQ(fresh.MyCourier(), c.chosen);
    }
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(PrinterSetup, LineHeightsInTwipsByName) {
    struct Case {
        QVariant size;
        int twips;
    };
    // Half a twip goes to the even neighbour.
    const Case cases[] = {{8, 160},  {7, 140},   {7.12, 142}, {12.5, 250}, {10, 200}, {QStringLiteral("9"), 180},
                          {0.125, 2}};
    // A point is 20 twips: 7.12 gives 142.4 and so 142, while 0.125 gives 2.5 and goes down to the
    // even 2. A size held as text is converted first.
    for (const Case& c : cases) {
        // The name is spelt with a small l here and a capital below; the call by name must find
        // the method either way.
        const CallResult r = callByName(&hub, u"lineHeight", {c.size});
        ASSERT_TRUE(r.done()) << c.size.toString().toStdString();
        EXPECT_EQ(r.value.toInt(), c.twips) << c.size.toString().toStdString();
    }
    // 2000 points would be 40000 twips, beyond a 16-bit Integer's 32767, so the call ends in
    // Basic's error 6, Overflow. Text that is no number gives 13, Type mismatch.
    EXPECT_EQ(callByName(&hub, u"LineHeight", {2000}).number, 6);
    EXPECT_EQ(callByName(&hub, u"LineHeight", {QStringLiteral("big")}).number, 13);
    auto* contract = qobject_cast<HostContract*>(&hub);
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(contract->LineHeight(8), 160);
}

TEST_F(PrinterSetup, PageFileDateIsTheFilesTimeInAFixedForm) {
    QFile f(path("MyFront.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    // The byte has to be written out before the time is set; if it were still buffered, closing
    // the file would write it and move the time again.
    f.flush();
    f.setFileTime(QDateTime(QDate(2024, 1, 2), QTime(15, 4, 5)), QFileDevice::FileModificationTime);
    f.close();
    // The name is given without extension and in other capitals than the file's. January 2 at
    // 15:04 shows that the month comes first and the hours run to 24.
    EXPECT_EQ(hub.PageFileDate(QStringLiteral("myfront")), "01/02/2024 15:04:05");
    EXPECT_TRUE(prompts().isEmpty());

    // A missing file gives an empty date and one box, whose path keeps the name as asked for with
    // ".txt" added.
    EXPECT_EQ(hub.PageFileDate(QStringLiteral("MyBack")), QString());
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    const UiCall box = test::scriptedUi().boxes()[0];
    EXPECT_EQ(box.prompt, "File not found Line: 2 " + path("MyBack.txt"));
    EXPECT_EQ(box.title, "Error FMD");
    EXPECT_EQ(box.style, vbExclamation);
}

TEST_F(PrinterSetup, PictureFillNameTestAndTheBackgroundControl) {
    // Both are bare widgets, so the object name alone can decide the answer; null is simply no
    // such form.
    QWidget hud, pf;
    hud.setObjectName(QStringLiteral("frmHud1"));
    pf.setObjectName(QStringLiteral("frmSamplePF"));
    EXPECT_TRUE(hub.IsPicFillForm(&hud));
    EXPECT_FALSE(hub.IsPicFillForm(&pf));
    EXPECT_FALSE(hub.IsPicFillForm(nullptr));

    BackgroundWindow background;
    commandwindows::setBackgroundWindowSource([&background] { return &background; });
    EXPECT_EQ(hub.vsPrinterBackground(), &background.doc);
    // Reading the property by name must lead to the same document as the direct call.
    EXPECT_EQ(objectOf(getRequired(&hub, u"vsPrinterBackground")), &background.doc);
}

}  // namespace
}  // namespace brindle

#include "printer_setup_test.moc"
