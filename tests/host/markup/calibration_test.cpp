// Printer calibration of markup pages: the level a page gets on a printer,
// the check at the end of the page, the recalibration and its messages.
#include "MarkupDoubles.h"

#include "host/markup/Calibration.h"
#include "host/markup/CommandTable.h"
#include "host/markup/Interpreter.h"
#include "host/markup/MarkupPage.h"
#include "host/markup/SimpleMarkupHost.h"
#include "platform/printdoc/PrinterCatalog.h"

#include <gtest/gtest.h>

namespace brindle::markup {
namespace {

using test::CalibratingWindowDouble;

const QString kPdf = QStringLiteral("Acme PDF Printer");
const QString kDate = QStringLiteral("01/02/2024 03:04:05");

// Prints single pages with one command, "n", plugged in, then looks at three things: the line
// spacing the page ran with, the level left in the host's settings, and the boxes the host
// recorded. A page overflows when the document holds more sheets than the host has counted.
class MarkupCalibration : public ::testing::Test {
protected:
    // The second argument is the default printer. TextRunningOverIsAnOverflow sets no device and
    // finds its level stored under Laser.
    MarkupCalibration()
        : catalog({kPdf, QStringLiteral("Office eFax"), QStringLiteral("Office eFax PDF"),
                   QStringLiteral("Acrobat Distiller"), QStringLiteral("Laser")},
                  QStringLiteral("Laser")) {}
    void SetUp() override {
        printdoc::setPrinterCatalog(&catalog);
        doc.StartDoc();
        host.setPrintControl(&doc);
        // The page's file date is part of the key of a stored level. It has to be the same kDate
        // that stored() and the tests pass to pageKey, or they would look under another key.
        for (const char* page : {"myBackF", "chkFront", "chkBack"}) host.setPageFileDate(QString::fromUtf8(page), kDate);
        // A store that an earlier recalibration has kept.
        host.saveSetting(calibrationSection(), QStringLiteral("MainAppVersion"), QStringLiteral("29011"));
    }
    // The catalog is a member of the fixture but is reached through a global pointer, which must
    // be cleared before the fixture is destroyed.
    void TearDown() override { printdoc::setPrinterCatalog(nullptr); }

    // Prints a page on the device; with `runOver` the page starts a sheet
    // that nothing counts.
    void print(const QString& device, QString pageName, bool runOver = false) {
        doc.setDevice(device);
        window.rich.text = QStringLiteral("Some text.^n^^");
        // The command is plugged in only while this object lives, so it must exist before
        // printPage is called. It reads the spacing from inside the page, where the level has
        // already been taken off.
        ScopedCommand n(QStringLiteral("n"), [runOver, this](MarkupPage& p) {
            spacing = p.state.baseLineSpacing;
            // NewPage straight on the document adds a sheet without raising the host's count. That
            // difference is what the check at the end of the page sees; startCountedSheet would
            // hide it.
            if (runOver) p.document.NewPage();
        });
        printPage(host, &window, pageName);
    }
    QString stored(const QString& page, const QString& device) {
        // The default text tells a level that was not stored from any stored one.
        return host.getSetting(calibrationSection(), pageKey(page, device, kDate), QStringLiteral("<none>"));
    }

    printdoc::FixedPrinterCatalog catalog;
    SimpleMarkupHost host;
    PrintDocument doc;
    CalibratingWindowDouble window;
    double spacing = 0;
};

TEST_F(MarkupCalibration, DefaultLevelsByPrinterAndPage) {
    struct Case {
        const char* device;
        const char* page;
        int level;
    };
    // The rows show which rule wins. An eFax printer gets 1 even with PDF in its name, legal-size
    // pages get 13 or 14 ahead of the plain front and back values 9 and 8, and another page on a
    // PDF printer falls back to 7. A printer of neither kind gets 0.
    const Case cases[] = {{"Office eFax", "chkFront", 1},       {"Office eFax PDF", "chkFront", 1},
                          {"Acme PDF", "chkFrontFLegal1", 13}, {"Acme PDF", "chkBackFLegal1", 14},
                          {"Acme PDF", "chkFront2", 9},        {"Acme PDF", "chkBack2", 8},
                          {"Acme PDF", "MyBackF", 8},          {"Acme PDF", "chkRider", 7},
                          {"Laser", "chkFront", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(defaultLevel(QString::fromUtf8(c.device), QString::fromUtf8(c.page)), c.level) << c.device << c.page;
}

TEST_F(MarkupCalibration, ALevelComesOffTheLineSpacing) {
    print(kPdf, QStringLiteral("myBackF"));
    // Nothing is stored for this page, so the default for a back page on a PDF printer applies:
    // 100 - 8 = 92.
    EXPECT_DOUBLE_EQ(spacing, 92);
    EXPECT_DOUBLE_EQ(doc.LineSpacing().toDouble(), 92);
    EXPECT_TRUE(host.boxes().isEmpty());

    // The level comes off the document's own spacing and stays off after the page, so each further
    // print in a test has to start from 100 again.
    doc.setLineSpacing(100);
    // A stored level goes before the default of 8. 2.5 is rounded to 2, not 3, which gives 100 - 2
    // = 98.
    host.saveSetting(calibrationSection(), pageKey(QStringLiteral("myBackF"), kPdf, kDate), QStringLiteral("2.5"));
    print(kPdf, QStringLiteral("myBackF"));
    EXPECT_DOUBLE_EQ(spacing, 98);   // halves to even

    // An empty page name: level 0 whatever the printer.
    doc.setLineSpacing(100);
    print(kPdf, QString());
    EXPECT_DOUBLE_EQ(spacing, 100);
}

TEST_F(MarkupCalibration, AnOverflowRaisesTheLevelForTheNextJobAndSaysSo) {
    host.saveSetting(calibrationSection(), pageKey(QStringLiteral("chkFront"), QStringLiteral("Laser"), kDate), QStringLiteral("5"));
    print(QStringLiteral("Laser"), QStringLiteral("chkFront"), true);
    // The level stored for the next job is the one just used plus one: 5 + 1 = 6.
    EXPECT_EQ(stored(QStringLiteral("chkFront"), QStringLiteral("Laser")), "6");
    // The store was already recent enough, so its version is left as it was and not overwritten.
    EXPECT_EQ(host.getSetting(calibrationSection(), QStringLiteral("MainAppVersion"), {}), "29011");
    // The sheet that ran over has been taken into the host's count. In developer mode, tested
    // below, the count stays at 1.
    EXPECT_EQ(host.numberOfPages(), 2);
    ASSERT_EQ(host.boxes().size(), 1);
    // The message quotes the level this page was printed with, 5, and not the 6 just stored.
    EXPECT_EQ(host.boxes()[0].prompt,
              "This program has been automatically recalibrated for this print job, because your current print job did "
              "not format properly. There was a problem with the following page: chkFront.\r\n\r\nPlease reprint this "
              "print job until you no longer receive this message.\r\n\r\nOnce the form prints correctly, the new "
              "calibration will be saved for future print jobs.\r\n\r\nThe present calibration setting is: 5\r\n\r\n");
    EXPECT_EQ(host.boxes()[0].style, 0);
    EXPECT_EQ(host.boxes()[0].title, "");

    // At 6 the advice follows.
    host.clearBoxes();
    doc.StartDoc();
    // A new job starts both counts afresh, the document's sheets and the host's pages. Leaving one
    // of them would make the comparison at the end of the page wrong.
    host.setNumberOfPages(0);
    print(QStringLiteral("Laser"), QStringLiteral("chkFront"), true);
    EXPECT_EQ(stored(QStringLiteral("chkFront"), QStringLiteral("Laser")), "7");
    ASSERT_EQ(host.boxes().size(), 1);
    EXPECT_TRUE(host.boxes()[0].prompt.endsWith(
        QLatin1String("The present calibration setting is: 6\r\n\r\nIf the calibration level is 6 or greater and your "
                      "print quality is not acceptable, do one if the following: (1) reduce the number of blank lines "
                      "at top of page via Tools|Set User Preferences|Other; or (2) contact Corvane technical support.")));
}

TEST_F(MarkupCalibration, TextRunningOverIsAnOverflow) {
    window.rich.text = QString();
    // 120 lines do not fit on one sheet, so the document breaks the page by itself with no command
    // involved. No level is stored for Laser beforehand, so the result is 0 + 1.
    for (int i = 0; i < 120; ++i) window.rich.text += QStringLiteral("A line of the page.\r\n");
    QString name = QStringLiteral("chkBack");
    printPage(host, &window, name);
    EXPECT_GT(doc.PageCount(), 1);
    EXPECT_EQ(stored(QStringLiteral("chkBack"), QStringLiteral("Laser")), "1");
}

TEST_F(MarkupCalibration, SheetsStartedOnPurposeAreNoOverflow) {
    // startCountedSheet raises the host's count together with the document's. Both stand at 2 at
    // the end of the page, so there is no overflow, unlike with the bare NewPage in print().
    ScopedCommand np(QStringLiteral("np"), [](MarkupPage& p) { startCountedSheet(p); });
    window.rich.text = QStringLiteral("front^np^^back");
    QString name = QStringLiteral("chkFront");
    printPage(host, &window, name);
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_TRUE(host.boxes().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("chkFront"), QStringLiteral("Laser")), "<none>");
}

TEST_F(MarkupCalibration, NoCheckWithoutANameOrWithCalibrationOff) {
    // Both halves overflow, so the check would report each of them if it ran. First the page has
    // no name to store a level under, then the window switches calibration off through
    // PrinterCalibration.
    print(QStringLiteral("Laser"), QString(), true);
    window.calibration = false;
    doc.StartDoc();
    host.setNumberOfPages(0);
    print(QStringLiteral("Laser"), QStringLiteral("chkFront"), true);
    EXPECT_TRUE(host.boxes().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("chkFront"), QStringLiteral("Laser")), "<none>");
}

TEST_F(MarkupCalibration, DeveloperModeTellsAndStoresNothing) {
    host.setExe(false);
    print(QStringLiteral("Laser"), QStringLiteral("chkFront"), true);
    ASSERT_EQ(host.boxes().size(), 1);
    // Outside developer mode the message opens with the recalibration sentence. Here it starts
    // directly with the page, since no level is changed.
    EXPECT_TRUE(host.boxes()[0].prompt.startsWith(QLatin1String("There was a problem with the following page: chkFront.")));
    EXPECT_EQ(stored(QStringLiteral("chkFront"), QStringLiteral("Laser")), "<none>");
    EXPECT_EQ(host.numberOfPages(), 1);
}

TEST_F(MarkupCalibration, AtTheCapNothingIsStoredAndThePageIsReportedAsNotFitting) {
    const QString key = pageKey(QStringLiteral("chkFront"), QStringLiteral("Laser"), kDate);
    host.saveSetting(calibrationSection(), key, QStringLiteral("35"));
    print(QStringLiteral("Laser"), QStringLiteral("chkFront"), true);
    // The stored 35 is cut to LevelCap before it is used, and the message below gives the present
    // setting as 20. The spacing is therefore 80 and not 65.
    EXPECT_DOUBLE_EQ(spacing, 100 - LevelCap);
    // The stored text stays at 35. It is neither raised nor rewritten to the cap.
    EXPECT_EQ(host.getSetting(calibrationSection(), key, {}), "35");
    EXPECT_EQ(host.numberOfPages(), 2);
    ASSERT_EQ(host.boxes().size(), 1);
    const QString m = host.boxes()[0].prompt;
    EXPECT_TRUE(m.startsWith(QLatin1String("This page cannot be fitted by recalibration: chkFront.\r\n\r\nPlease reprint")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String("The present calibration setting is: 20\r\n\r\nIf the calibration level is 6")));
}

TEST_F(MarkupCalibration, UnreadableStoredValuesCountAsMissing) {
    // A level past 16 bits: the default; a version that is no number: the
    // store goes.
    const QString key = pageKey(QStringLiteral("myBackF"), kPdf, kDate);
    // 99999 does not fit in 16 bits, so it counts as no level at all and the default 8 applies. It
    // is not cut to the cap, which would give 80.
    host.saveSetting(calibrationSection(), key, QStringLiteral("99999"));
    print(kPdf, QStringLiteral("myBackF"));
    EXPECT_DOUBLE_EQ(spacing, 92);
    EXPECT_TRUE(host.boxes().isEmpty());

    host.saveSetting(calibrationSection(), QStringLiteral("MainAppVersion"), QStringLiteral("three"));
    host.saveSetting(calibrationSection(), key, QStringLiteral("3"));
    doc.setLineSpacing(100);
    print(kPdf, QStringLiteral("myBackF"));
    // Had the stored 3 survived, the spacing would be 97. 92 shows that the store was emptied
    // before the level was looked up.
    EXPECT_DOUBLE_EQ(spacing, 92);
    EXPECT_EQ(host.getSetting(calibrationSection(), key, QStringLiteral("<gone>")), "<gone>");
}

TEST_F(MarkupCalibration, AStoreOfAnOlderVersionGoesAndTheVersionWrittenKeepsIt) {
    const QString key = pageKey(QStringLiteral("chkFront"), QStringLiteral("Laser"), kDate);
    // The version is compared as a number, and 343 lies just below the 344 that the check further
    // down asks for. The 4 saved next to it must not be used.
    host.saveSetting(calibrationSection(), QStringLiteral("MainAppVersion"), QStringLiteral("343"));
    host.saveSetting(calibrationSection(), key, QStringLiteral("4"));
    print(QStringLiteral("Laser"), QStringLiteral("chkFront"), true);
    // The old level went before the page; the overflow stored 0 + 1.
    EXPECT_EQ(host.getSetting(calibrationSection(), key, {}), "1");
    const QString version = host.getSetting(calibrationSection(), QStringLiteral("MainAppVersion"), {});
    // The three parts are joined without separators, so 1, 2 and 3 would give 123.
    EXPECT_EQ(version, QStringLiteral("%1%2%3").arg(BRINDLE_VERSION_MAJOR).arg(BRINDLE_VERSION_MINOR).arg(BRINDLE_VERSION_PATCH));
    // If the version written were below 344, the next job would take the store for an outdated one
    // again and drop the level just saved, and recalibration would never settle.
    EXPECT_GE(version.toInt(), 344);

    // The next job keeps what was stored.
    host.clearBoxes();
    doc.StartDoc();
    host.setNumberOfPages(0);
    print(QStringLiteral("Laser"), QStringLiteral("chkFront"));
    // The first job ran at level 0 and left the spacing at 100, so 99 means that the stored 1 was
    // read and taken off.
    EXPECT_DOUBLE_EQ(spacing, 99);
}

TEST_F(MarkupCalibration, DistillerIsWarnedAboutBeforeThePagePrints) {
    // Stays at -1 if the warning is not shown, so that the position check at the end cannot pass
    // by accident.
    double yAtWarning = -1;
    // Notes where the document stands at the moment the warning is shown, then passes the call on
    // so that boxes() still records it. A local class cannot use the variables of the function
    // around it, hence the two pointers.
    struct WatchingHost : SimpleMarkupHost {
        PrintDocument* doc = nullptr;
        double* y = nullptr;
        int msgBox(const QString& prompt, int style, const QString& title) override {
            if (title == QLatin1String("Printing Problem")) *y = doc->CurrentY().toDouble();
            return SimpleMarkupHost::msgBox(prompt, style, title);
        }
    } watching;
    watching.doc = &doc;
    watching.y = &yAtWarning;
    // The fixture prepared its own host, not this one, so the print control and the page date have
    // to be given again.
    watching.setPrintControl(&doc);
    watching.setPageFileDate(QStringLiteral("chkFront"), kDate);
    doc.setDevice(QStringLiteral("Acrobat Distiller"));
    window.rich.text = QStringLiteral("text");
    QString name = QStringLiteral("chkFront");
    printPage(watching, &window, name);
    ASSERT_EQ(watching.boxes().size(), 1);
    EXPECT_EQ(watching.boxes()[0].prompt,
              "You are trying to print using Acrobat Distiller\r\n\r\nTo create a PDF file, instead select Adobe "
              "PDFWriter as your printer for best results.");
    EXPECT_EQ(watching.boxes()[0].style, 48);
    // Nothing of the page, the page-top line included, was printed yet.
    EXPECT_DOUBLE_EQ(yAtWarning, doc.MarginTop().toDouble());
}

}  // namespace
}  // namespace brindle::markup
