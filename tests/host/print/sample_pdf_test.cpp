// Printing without a printer: the PDF written where Create PDF puts it, and
// the folders a fresh home gets for it.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// Print where no printer is installed, from File > Print on the FAR/BAR-5
// contract with values typed: the pages ticked go, once whatever the
// copies, into the PDF named and placed as Create PDF names and places a
// contract print screen's (beside the transaction; the untitled one's in
// the user files folder), and the box says where. Nothing goes to a
// printer.
TEST_F(SamplePrintFromTheMenus, Fb5PrintWithoutAPrinterWritesThePdfWhereCreatePdfPutsItAndSaysWhere) {
    offerFarBarWindows();
    ResetKeptFolders();
    QTemporaryDir deals;
    const struct {
        const char* label;
        QString openFile;
        QString pdf;
    } cases[] = {
        {"saved", deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC),
         deals.filePath(QStringLiteral("Harbor«Far-Bar-5 Contract-Riders».pdf"))},
        {"untitled", hub->UntitledFileUC(),
         test::testHome() + QStringLiteral("/Documents/Corvane/UNTITLED«Far-Bar-5 Contract-Riders».pdf")},
    };
    QWidget* form = selectFarBarSample(QStringLiteral("Sample FAR/BAR-5 Contract"), QStringLiteral("frmSampleFarBar5"));
    ASSERT_NE(form, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        hub->setOpenFile(c.openFile);
        for (const auto& [field, typed] : {std::pair{"txtBuyer", "Carol Buyer"}, std::pair{"txtSeller", "Dan Seller"}}) {
            auto* box = qobject_cast<QLineEdit*>(vbctl::findControl(form, QLatin1String(field)));
            ASSERT_NE(box, nullptr) << field;
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QLatin1String(typed));
        }
        test::scriptedUi().clear();
        printdoc::FixedPrinterCatalog none({}, QString());
        printdoc::setPrinterCatalog(&none);
        QStringList shown;
        commandwindows::setModalShower([&shown](QObject* window) {
            shown << window->objectName();
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            for (const char* page : {"chkFront", "chkAsIs"}) widget->findChild<QCheckBox*>(QLatin1String(page))->setChecked(true);
            vbctl::setValueText(vbctl::findControl(widget, QStringLiteral("cmbNumberOfCopies")), QStringLiteral("3"));
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        printdoc::setPrinterCatalog(&printers.catalog);
        EXPECT_EQ(shown, QStringList{"frmPrintFarBar"});
        EXPECT_EQ(boxesShown(), QStringList{"Pdf File Created: The Pdf file has been created. Click on the "
                                            "<Create/View Pdf Files> menu for more options.\r\n\r\n" + c.pdf});
        EXPECT_TRUE(printers.output.documents.empty());
        ASSERT_TRUE(QFile::exists(c.pdf));
        const std::vector<test::PdfPageInfo> pages = test::pdfPages(c.pdf);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].height, 1008);  // the legal contract, then the letter rider
        EXPECT_EQ(pages[1].height, 792);
        // In drawing order: a value stands lower on its line than the words
        // before it, and pdftotext's own line grouping splits them apart.
        const QString front = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"),
                                                                           QStringLiteral("1"), QStringLiteral("-l"),
                                                                           QStringLiteral("1"), c.pdf, QStringLiteral("-")})
                                  .simplified();
        EXPECT_TRUE(front.contains(QLatin1String("PAGE-MYFRONT"))) << front.toStdString();
        EXPECT_TRUE(front.contains(QLatin1String("Carol Buyer"))) << front.toStdString();
        EXPECT_TRUE(front.contains(QLatin1String("Dan Seller"))) << front.toStdString();
        EXPECT_TRUE(test::pdfPageText(c.pdf, 2).contains(QLatin1String("PAGE-ASIS")));
    }
}

// Every other print window's Print, and a preview's Print, where no
// printer is installed: the PDF its Create PDF makes, the box saying
// where, nothing on a printer. A printer installed again prints on it.
TEST_F(SamplePrintFromTheMenus, EveryPrintWindowsPrintWithoutAPrinterWritesItsPdfAndSaysWhere) {
    offerFarBarWindows();
    offerThePictureFillSample();
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    const auto click = [](const char* button) {
        return [button](QWidget* window) { window->findChild<QPushButton*>(QLatin1String(button))->click(); };
    };
    const auto previewThenPrint = [](QWidget* window) {
        window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        auto* preview = window->findChild<PrintPreview*>();
        ASSERT_NE(preview, nullptr);
        QCoreApplication::processEvents();  // the preview takes the new pages
        preview->refresh();
        ASSERT_TRUE(preview->printAction()->isEnabled());
        preview->printAction()->trigger();
    };
    const struct {
        const char* caption;
        const char* form;
        const char* window;
        std::vector<const char*> pages;
        std::function<void(QWidget*)> print;
        const char* close;
        QString pdf;
        const char* text;
    } cases[] = {
        {"Sample Contract", "frmSampleContract", "frmSamplePrint", {}, click("cmdPrint"), "cmdCancel",
         QStringLiteral("Harbor«Sample Contract Print».pdf"), "SAMPLE PAGE"},
        {"Sample Riders", "frmGroupC", "frmPrintFarBarFar", {"chkFront"}, click("cmdPrint"), "cmdCancel",
         QStringLiteral("Harbor«Far-Bar Contract-Riders».pdf"), "SAMPLE PAGE"},
        {"Sample Riders", "frmGroupC", "frmPrintFarBarFar", {"chkFront"}, previewThenPrint, "cmdCancel",
         QStringLiteral("Harbor«Far-Bar Contract-Riders».pdf"), "SAMPLE PAGE"},
        {"Sample FAR Residential Riders", "frmFarResRider", "frmPrintFarRes", {"chkFront"}, click("cmdPrint"),
         "cmdCancel", QStringLiteral("Harbor«Far Residential Contract-Riders».pdf"), "SAMPLE PAGE"},
        {"Sample FAR Residential Riders", "frmFarResRider", "frmPrintFarRes", {"chkFront"}, previewThenPrint,
         "cmdCancel", QStringLiteral("Harbor«Far Residential Contract-Riders».pdf"), "SAMPLE PAGE"},
        {"Sample Picture-Fill Form", "frmSamplePF", "frmPrintPicFill", {}, click("OKButton"), "CancelButton",
         QStringLiteral("Harbor.pdf"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.pdf.toStdString());
        formswitch::showMainWindowAlone(*hub);
        entryCaptioned(QLatin1String(c.caption))->action()->trigger();
        ASSERT_EQ(hub->pubActiveForm()->objectName(), QLatin1String(c.form));
        const QString pdf = deals.filePath(c.pdf);
        QFile::remove(pdf);
        test::scriptedUi().clear();
        printdoc::FixedPrinterCatalog none({}, QString());
        printdoc::setPrinterCatalog(&none);
        QStringList shown;
        commandwindows::setModalShower([&](QObject* window) {
            shown << window->objectName();
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            for (const char* page : c.pages) widget->findChild<QCheckBox*>(QLatin1String(page))->setChecked(true);
            c.print(widget);
            widget->findChild<QPushButton*>(QLatin1String(c.close))->click();
        });
        MenuModel::of(hub->fMainForm())->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        printdoc::setPrinterCatalog(&printers.catalog);
        EXPECT_EQ(shown, QStringList{QLatin1String(c.window)});
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << boxesShown().join('\n').toStdString();
        EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Pdf File Created");
        EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.endsWith(QStringLiteral("\r\n\r\n") + pdf))
            << boxesShown().join('\n').toStdString();
        EXPECT_TRUE(printers.output.documents.empty());
        ASSERT_TRUE(QFile::exists(pdf));
        if (c.text) EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QLatin1String(c.text))) << test::pdfPageText(pdf, 1).toStdString();
    }
}

// A new user's first PDF: a fresh home without a documents or desktop
// folder, the untitled transaction, the picture-fill sample's Create PDF
// from Preview into "My Documents" and then to the desktop. Each folder is
// made where the desktop would have it; nothing goes into the installation.
TEST_F(SamplePrintFromTheMenus, AFreshHomesFirstPdfsGoToTheDocumentsAndDesktopFoldersMadeForThem) {
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    ResetKeptFolders();
    const QString home = test::testHome();
    ASSERT_FALSE(QFileInfo::exists(home + QStringLiteral("/Documents")));
    ASSERT_FALSE(QFileInfo::exists(home + QStringLiteral("/Desktop")));
    hub->setOpenFile(hub->UntitledFileUC());
    hub->setMyAppTitle(QStringLiteral("Sample PicFill Fresh Home"));

    formswitch::showMainWindowAlone(*hub);
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    const std::pair<const char*, QString> choices[] = {
        {"0", home + QStringLiteral("/Documents/Corvane/UNTITLED.pdf")},
        {"1", home + QStringLiteral("/Desktop/UNTITLED.pdf")},
    };
    for (const auto& [choice, pdf] : choices) {
        SCOPED_TRACE(choice);
        PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", QLatin1String(choice));
        test::scriptedUi().clear();
        test::scriptedUi().queueOpenFile({false, {}, 1});   // the list of PDFs that follows
        commandwindows::setModalShower([](QObject* window) {
            qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
            qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(boxesShown(), QStringList{"Pdf File Created: The Pdf file has been created.\r\n\r\n" + pdf});
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(test::pdfPages(pdf).size(), 3u);
    }
    EXPECT_FALSE(QFileInfo::exists(hub->ProgPath() + QStringLiteral("/user")));
}

}  // namespace
}  // namespace brindle
