// The sample riders printed through the FAR/BAR print windows, and the
// numbers their pages carry.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// The program's FAR/BAR-6 window as the sample riders' print window: Select
// Form > Far/Bar Sample Forms > Sample Riders, a rider filled in, File >
// Print, the window's Print.
TEST_F(SamplePrintFromTheMenus, SampleRidersPrintThroughTheFarBar6Window) {
    offerFarBarWindows();
    QWidget* form = selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC"));
    ASSERT_NE(form, nullptr);
    // Typed: the form counts as changed, not yet stored.
    QWidget* repairs = vbctl::findControl(form, QStringLiteral("txtAppraisalRepairs"));
    repairs->setFocus();
    QTest::keyClicks(repairs, QStringLiteral("750.00"));
    ASSERT_FALSE(hub->FormInDataCol(QStringLiteral("frmGroupC")));
    ASSERT_TRUE(getRequired(form, u"FormActivated").toBool());
    ASSERT_TRUE(getRequired(form, u"Formchanged").toBool());

    QStringList shown;
    bool vaFhaBold = false, leadBold = true;
    QString riderPage3;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        widget->show();
        vaFhaBold = widget->findChild<QCheckBox*>(QStringLiteral("chkVaFha"))->font().bold();
        leadBold = widget->findChild<QCheckBox*>(QStringLiteral("chkLead"))->font().bold();
        riderPage3 = widget->findChild<QLineEdit*>(QStringLiteral("txtPnRider3"))->text();
        for (const char* page : {"chkVaFha", "chkFront", "chkBuyerSale"})
            widget->findChild<QCheckBox*>(QLatin1String(page))->setChecked(true);
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();

    EXPECT_EQ(shown, QStringList{"frmPrintFarBarFar"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(vaFhaBold);
    EXPECT_FALSE(leadBold);
    EXPECT_EQ(riderPage3, "1");
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 3u);
    const QStringList markers = {"PAGE-MYFRONTF", "PAGE-CHKVAFHA", "PAGE-CHKBUYERSALE"};
    for (int i = 0; i < 3; ++i) {
        const QString text = textsOn(printed.pages[static_cast<std::size_t>(i)]).join(' ');
        EXPECT_TRUE(text.contains(markers[i])) << text.toStdString();
        EXPECT_EQ(printed.pages[static_cast<std::size_t>(i)].paperSize, 1);
    }
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("750.00")));
    // As PDF (left in the build's test-output/ for a look): the markers in
    // the window's order, the rider's value on its page.
    const QString pdf = test::testOutputDir() + QStringLiteral("/farbar6-sample-riders.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    const qsizetype front = text.indexOf(markers[0]), vaFha = text.indexOf(markers[1]), sale = text.indexOf(markers[2]);
    EXPECT_TRUE(front >= 0 && front < vaFha && vaFha < sale) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Repairs up to $: 750.00"))) << text.toStdString();
    // Closed, the window stays registered for the next File > Print.
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmPrintFarBarFar"))->objectName(), "frmPrintFarBarFar");
}

// The prior FAR residential riders print through the program's prior-FAR
// window: Select Form > Far/Bar Sample Forms > Sample FAR Residential
// Riders, a VA field typed, File > Print: the VA rider bold, the ticked
// pages in the window's order with the rider page numbered, then a preview
// written as PDF beside the transaction.
TEST_F(SamplePrintFromTheMenus, SampleFarResRidersPrintThroughThePriorFarWindow) {
    offerFarBarWindows();
    QWidget* form =
        selectFarBarSample(QStringLiteral("Sample FAR Residential Riders"), QStringLiteral("frmFarResRider"));
    ASSERT_NE(form, nullptr);
    QWidget* fee = vbctl::findControl(form, QStringLiteral("txtVaFundingFee"));
    fee->setFocus();
    QTest::keyClicks(fee, QStringLiteral("1,250.00"));
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Smith.dat")));

    QStringList shown;
    bool vaBold = false, floodBold = true;
    QString pdfText;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        widget->show();
        vaBold = widget->findChild<QCheckBox*>(QStringLiteral("chkFarVA"))->font().bold();
        floodBold = widget->findChild<QCheckBox*>(QStringLiteral("chkFarFlood"))->font().bold();
        widget->findChild<QLineEdit*>(QStringLiteral("txtAddendumNo"))->setText(QStringLiteral("4"));
        for (const char* page : {"chkFarVA", "chkFront", "chkFara5Page4"})
            widget->findChild<QCheckBox*>(QLatin1String(page))->setChecked(true);
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        MenuModel::of(widget)->entry(QStringLiteral("mnuCreatePdf"))->action()->trigger();
        const QString pdf = deals.filePath(QStringLiteral("Smith\u00abFar Residential Contract-Riders\u00bb.pdf"));
        if (QFile::exists(pdf)) pdfText = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();

    EXPECT_EQ(shown, QStringList{"frmPrintFarRes"});
    const QStringList boxes = boxesShown();
    // The only box: the PDF's own word that it was made.
    EXPECT_EQ(boxes, QStringList{"Pdf File Created: The Pdf file has been created. Click on the <Create/View Pdf Files> "
                                 "menu for more options.\r\n\r\n" +
                                 deals.filePath(QStringLiteral("Smith\u00abFar Residential Contract-Riders\u00bb.pdf"))});
    EXPECT_TRUE(vaBold);
    EXPECT_FALSE(floodBold);
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 3u);
    const QStringList markers = {"PAGE-PRTFARRM", "PAGE-CHKFARA5PAGE4", "PAGE-CHKFARVA"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(textsOn(printed.pages[static_cast<std::size_t>(i)]).join(' ').contains(markers[i])) << i;
    // The rider page reads the numbers stored before it printed.
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').simplified().contains(QLatin1String("Rider page 1 of addendum 4")))
        << textsOn(printed.pages[1]).join(' ').toStdString();
    // The preview as PDF: the same pages in the same order.
    const qsizetype front = pdfText.indexOf(markers[0]), rider = pdfText.indexOf(markers[1]),
                    va = pdfText.indexOf(markers[2]);
    EXPECT_TRUE(front >= 0 && front < rider && rider < va) << pdfText.toStdString();
    test::writeBytes(test::testOutputDir() + QStringLiteral("/farres-sample-riders.pdf"),
                     printdoc::renderPdf(printed));
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmPrintFarRes"))->objectName(), "frmPrintFarRes");
}

// The prior FAR riders' combined rider page numbered on either paper: Sample
// FAR Residential Riders, File > Print, Letter or Legal, Addendum No. 7,
// "Page 1 (Condo)" ticked, Print.
TEST_F(SamplePrintFromTheMenus, TheRiderPageCarriesItsNumbersOnLetterAndLegalPaper) {
    offerFarBarWindows();
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample FAR Residential Riders"), QStringLiteral("frmFarResRider")),
              nullptr);
    for (const int legal : {0, 1}) {
        SCOPED_TRACE(legal ? "legal" : "letter");
        commandwindows::setModalShower([legal](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            qobject_cast<QRadioButton*>(vbctl::findControl(widget, QStringLiteral("optPaperSize"), QString::number(legal)))
                ->click();
            widget->findChild<QLineEdit*>(QStringLiteral("txtAddendumNo"))->setText(QStringLiteral("7"));
            widget->findChild<QCheckBox*>(QStringLiteral("chkFara5Page1"))->setChecked(true);
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        const std::size_t before = printers.output.documents.size();
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        ASSERT_EQ(printers.output.documents.size(), before + 1);
        const printdoc::DocumentData& printed = printers.output.documents.back();
        ASSERT_EQ(printed.pages.size(), 1u);
        const QString pdf = test::testOutputDir() + QStringLiteral("/farres-rider-page-%1.pdf").arg(legal ? "legal" : "letter");
        test::writeBytes(pdf, printdoc::renderPdf(printed));
        const QString text = test::pdfPageText(pdf, 1);
        EXPECT_TRUE(text.contains(QLatin1String("Rider page 1 of addendum 7"))) << text.toStdString();
        test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                   pdf, pdf.chopped(4)});
    }
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

}  // namespace
}  // namespace brindle
