// The interpreter's members on the hub: a page printed through the hub's
// print object with calibration in the per-user settings, the underline
// rewrite and the command stripping.
#include "PrintFixture.h"

#include "host/print/clsPrint.h"
#include "host/markup/Calibration.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "platform/settings/PerUserSettings.h"

#include <QFile>
#include <QImage>

namespace brindle {
namespace {

using test::CalibratingWindowDouble;
using test::TextBoxDouble;

// Each test drives the hub's print members against a real PrintDocument and reads back what landed
// in it. SetUp must run the base fixture first, then attach the catalog and document to the hub;
// afterwards a test fills the window's rich text, calls a member by name or directly, and checks
// page items, spacing, stored settings and prompts.
class MarkupMembers : public test::PrintMembersTest {
protected:
    // The one printer is also the default, and its name holds backslashes, a slash and a colon so
    // that the settings key built from it has to carry all three.
    MarkupMembers() : catalog({QStringLiteral("\\\\PRINTSRV\\Acme PDF: 2/3")}, QStringLiteral("\\\\PRINTSRV\\Acme PDF: 2/3")) {}
    void SetUp() override {
        PrintMembersTest::SetUp();
        // The catalog is handed over as a raw pointer to a fixture member, so TearDown has to
        // reset it before that member is destroyed.
        printdoc::setPrinterCatalog(&catalog);
        hub.setMyAppTitle(QStringLiteral("Markup Members"));
        hub.PrintSubs()->setvsP(&doc);
        // The file has to exist because its date goes into the calibration key. Its content is not
        // what gets printed; that comes from the window's rich text.
        QFile page(path("MyBackF.txt"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("x");
    }
    void TearDown() override {
        printdoc::setPrinterCatalog(nullptr);
        // Settings outlive the test object, so a level left here would change the next run's
        // starting point. DeleteSection throws when the section is absent, as in tests that never
        // calibrate.
        try {
            PerUserSettings::instance().DeleteSection(hub.MyAppTitle(), markup::calibrationSection());
        } catch (const VbError&) {
            // Nothing was stored.
        }
    }
    // One print job of one page that runs onto a second sheet.
    double printJob() {
        doc.StartDoc();
        // Resetting to 100 before each job makes the level readable from the result: level 8
        // leaves 100 - 8 = 92.
        doc.setLineSpacing(100);
        hub.PrintSubs()->setNumberOfPages(0);
        window.rich.text = QStringLiteral("page");
        for (int i = 0; i < 150; ++i) window.rich.text += QStringLiteral("\r\nline");
        QString name = QStringLiteral("myBackF.txt");
        // The name goes in by reference and comes back without its extension, which is the form
        // the calibration key uses.
        CallResult r = callByName(&hub, u"GetToPrint", {&window, byRef(name)});
        EXPECT_TRUE(r.done());
        EXPECT_EQ(name, "myBackF");
        return spacingUsed();
    }
    double spacingUsed() const { return doc.LineSpacing().toDouble(); }

    printdoc::FixedPrinterCatalog catalog;
    PrintDocument doc;
    CalibratingWindowDouble window;
};

TEST_F(MarkupMembers, APdfPrintersPageIsCalibratedAndItsKeyKeepsSlashesAndColons) {
    EXPECT_DOUBLE_EQ(printJob(), 92);   // MYBACKF on a PDF printer: level 8
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].contains(QLatin1String("The present calibration setting is: 8")));
    const QString key = markup::pageKey(QStringLiteral("myBackF"), catalog.defaultPrinterName(),
                                        hub.PageFileDate(QStringLiteral("myBackF")));
    EXPECT_TRUE(key.contains(u'\\') && key.contains(u'/') && key.contains(u':'));
    // The stored level is one above the level just applied: 8 gave 92 and left 9, so the second
    // job gives 91 and leaves 10.
    EXPECT_EQ(GetSetting(hub.MyAppTitle(), markup::calibrationSection(), key), "9");

    // The next job reads the stored level back.
    test::scriptedUi().clear();
    EXPECT_DOUBLE_EQ(printJob(), 91);
    EXPECT_EQ(GetSetting(hub.MyAppTitle(), markup::calibrationSection(), key), "10");
}

TEST_F(MarkupMembers, TheUnderlineRewriteByNameWarnsOnceForABrokenCommand) {
    // Underscore runs in plain text are wrapped whole, while the one inside the closed ^tf^
    // command must survive because it is part of a field name.
    QString text = QStringLiteral("Sign here ____ ^tf^frmA..txt_B^ __");
    ASSERT_TRUE(callByName(&hub, u"Underliner", {byRef(text), static_cast<QObject*>(nullptr), 10}).done());
    EXPECT_EQ(text, "Sign here ^undl^____^ ^tf^frmA..txt_B^ ^undl^__^");
    EXPECT_TRUE(prompts().isEmpty());

    // The ^tf^ command has no closing hat, so the run before it is rewritten and everything from
    // it onward stays unchanged, with a single warning.
    QString broken = QStringLiteral("__ ^tf^frmA __");
    qobject_cast<HostContract*>(&hub)->Underliner(broken, nullptr, 10);
    EXPECT_EQ(broken, "^undl^__^ ^tf^frmA __");
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Field End Error");
    EXPECT_EQ(test::scriptedUi().boxes()[0].style, vbExclamation);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Error");
}

TEST_F(MarkupMembers, StrippedTextGoesIntoTheBoxAndPrintsAsOneDocument) {
    TextBoxDouble plain, rich;
    plain.text = QStringLiteral("old");
    // A command goes together with its argument: ^b^arg^ vanishes entirely, while a^b^c closes up
    // to "ac".
    rich.text = QStringLiteral("first ^b^arg^second a^b^c");
    PrintDocument proof;
    hub.striphats(&proof, &plain, &rich);
    EXPECT_EQ(plain.text, "first second ac");
    ASSERT_EQ(proof.PageCount(), 1);
    EXPECT_EQ(test::runsOn(proof, 0), QStringList{"first second ac"});
    // striphats opened the document itself, so it must also end it.
    EXPECT_FALSE(proof.isOpen());
}


TEST_F(MarkupMembers, LogosPicturesAndFilesComeFromTheHubAndTheProgramFolder) {
    hub.setShowFar(true);
    QImage logo(96, 36, QImage::Format_RGB32);
    logo.fill(Qt::darkGray);
    ASSERT_TRUE(logo.save(path("userlogo.bmp"), "BMP"));
    // The page picture ships as the SVG twin of the name the page asks for.
    QFile picture(path("FRMFIX0W.svg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48"><rect width="96" height="48"/></svg>)");
    // Closing flushes the bytes to disk before the print job reads the file.
    picture.close();
    QFile notes(path("Notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // The hats in the included file must reach the page literally, showing that its text is not
    // interpreted as commands.
    notes.write("as it is ^b^s^");
    notes.close();
    // The box is a named child of the window, and its text reappears in upper case at the start of
    // the picture's file name, FRMFIX0W.
    TextBoxDouble formBox(&window);
    formBox.setObjectName(QStringLiteral("cmbInforms"));
    formBox.text = QStringLiteral("frmFix");

    doc.StartDoc();
    window.rich.text = QStringLiteral("^UsrbLogo^^^DrawPicture^^^RTFfile^notes.txt^^fi^missing^");
    QString name;
    ASSERT_TRUE(callByName(&hub, u"GetToPrint", {&window, byRef(name)}).done());
    std::vector<printdoc::PictureItem> pictures;
    QStringList texts;
    for (const auto& item : doc.document().pages[0].items) {
        if (const auto* p = std::get_if<printdoc::PictureItem>(&item)) pictures.push_back(*p);
        if (const auto* r = std::get_if<printdoc::TextRun>(&item)) texts << r->text;
    }
    // This stops the test before the indexing below if a picture is absent. Items keep page order,
    // so the logo comes first.
    ASSERT_EQ(pictures.size(), 2u);
    // The logo's right edge ends 10 units short of the page width: 2170 - 2160.
    EXPECT_EQ(pictures[0].rect, QRectF(doc.PageWidth() - 2170, 200, 2160, 806));
    EXPECT_EQ(pictures[1].format, "svg");
    // The width is 8.15 * 1440 = 11736 and the height half that, 5868, keeping the SVG's 96 by 48
    // proportion.
    EXPECT_EQ(pictures[1].rect, QRectF(0, 0, 8.15 * 1440, 8.15 * 720));
    EXPECT_TRUE(texts.join("").contains("as it is ^b^s^"));
    // A missing included file: the hub's own warning, once.
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].contains("File Not Found")) << prompts()[0].toStdString();
}

}  // namespace
}  // namespace brindle
