// The built-in multi-page addendum and the word processor's addendum: made,
// kept through the form sets, and printed page by page.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// Tools > Generate or Edit Addendum on the sample contract of a saved
// transaction: the program's addendum dialog, Generate Now, the document
// beside the transaction, named in the box that follows, and remembered in
// it.
TEST_F(SamplePrintFromTheMenus, ToolsGeneratesTheWordProcessorAddendumOfTheSampleContract) {
    for (const char* name : {"addend.rtf", "frmOle.unt"})
        ASSERT_TRUE(QFile::copy(test::buildOutDir() + QStringLiteral("/system/") + QLatin1String(name),
                                hub->ProgDir() + u'/' + QLatin1String(name)));
    hub->setMyAppTitle(QStringLiteral("Sample Addendum"));
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    // An entry, changing the transaction as a form's field reports it.
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBuyer")), QStringLiteral("Carol Buyer"));
    hub->ChangedFormAndFile(form);
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Smith.") + TransactionExtension);
    hub->setOpenFile(file);
    MenuModel* menus = MenuModel::of(main);
    emit menus->entry(QStringLiteral("mnuFile"))->menu()->aboutToShow();
    menus->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    ASSERT_TRUE(QFile::exists(file)) << boxesShown().join('\n').toStdString();
    test::scriptedUi().clear();

    emit menus->entry(QStringLiteral("mnuTools"))->menu()->aboutToShow();
    MenuEntry* generate = menus->entry(QStringLiteral("mnuToolsGenerate"));
    ASSERT_NE(generate, nullptr);
    EXPECT_EQ(generate->Caption(), "&Generate or Edit Addendum");
    ASSERT_TRUE(generate->Enabled());
    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        // Not opened in the word processor here.
        test::scriptedUi().queueMsgBox(vbCancel);
        window->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    generate->action()->trigger();

    EXPECT_EQ(shown, QStringList{"frmOle"});
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Addendum information . . .");
    const QString addendum = deals.filePath(QStringLiteral("Smith.doc"));
    // The box says where the document went, as a PDF made says where it is.
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(
        QStringLiteral("The addendum file has been created: ") + addendum + QStringLiteral("\r\n\r\n")))
        << test::scriptedUi().boxes()[0].prompt.toStdString();
    EXPECT_TRUE(files::readAll(addendum).startsWith("{\\rtf1"));
    EXPECT_EQ(hub->MyAddendumFile(), addendum);
    EXPECT_TRUE(files::readAll(file).contains(QByteArray("filedata\xa4MRtf\xa4\xa4") + addendum.toUtf8() + "\xa4"));
}

// Pages ticked for the riders stay with the riders: Sample Riders, File >
// Print with the main contract, condo and post-occupancy pages ticked;
// then the built-in addendum's own File > Print, whose window lists only
// the addendum. Its preview and its print hold the addendum alone, and the
// riders' window still has their pages ticked afterwards.
TEST_F(SamplePrintFromTheMenus, TheAddendumsPrintWindowPrintsOnlyThePagesItLists) {
    offerFarBarWindows();
    offerTheAddendum();
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC")), nullptr);
    ASSERT_EQ(printTicked(main, {"chkFront", "chkCondo", "chkPostOccup"}), QStringList{"frmPrintFarBarFar"});
    ASSERT_EQ(printers.output.documents.size(), 1u);
    ASSERT_GE(printers.output.documents[0].pages.size(), 3u);

    entryCaptioned(QStringLiteral("Built-In User Multi-Page Addendum"))->action()->trigger();
    QWidget* addendum = hub->pubActiveForm();
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));
    QStringList listed;
    int previewed = 0;
    commandwindows::setModalShower([&](QObject* window) {
        auto* widget = qobject_cast<QWidget*>(window);
        widget->show();
        for (QCheckBox* box : widget->findChildren<QCheckBox*>())
            if (box->isVisibleTo(widget)) listed << box->objectName();
        widget->findChild<QCheckBox*>(QStringLiteral("chkFarBarAddendum"))->setChecked(true);
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        previewed = qobject_cast<PrintDocument*>(widget->findChild<PrintDocument*>())->PageCount();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(addendum)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"chkFarBarAddendum", "chkFarBarAddendumLegal"}));
    EXPECT_EQ(previewed, 1);
    ASSERT_EQ(printers.output.documents.size(), 2u);
    const printdoc::DocumentData& printed = printers.output.documents[1];
    ASSERT_EQ(printed.pages.size(), 1u);
    const QString pdf = test::testOutputDir() + QStringLiteral("/addendum-after-riders.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QLatin1String("ADDENDUM TO CONTRACT"))) << text.toStdString();
    for (const char* marker : {"PAGE-MYFRONTF", "PAGE-CHKCONDO", "PAGE-CHKPOSTOCCUP"})
        EXPECT_FALSE(text.contains(QLatin1String(marker))) << marker;
    test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                                               test::testOutputDir() + QStringLiteral("/addendum-after-riders")});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The riders' pages are still theirs.
    itemOf(addendum, QStringLiteral("Sample Riders"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupC");
    bool condo = false;
    commandwindows::setModalShower([&condo](QObject* window) {
        auto* widget = qobject_cast<QWidget*>(window);
        condo = widget->findChild<QCheckBox*>(QStringLiteral("chkCondo"))->isChecked();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_TRUE(condo);
}

// Select Form's "Built-In User Multi-Page Addendum" over a library form,
// a common field typed, the library form selected from the addendum's own
// menu and the addendum again: a new window of it, with the value.
TEST_F(SamplePrintFromTheMenus, TheAddendumComesAndGoesThroughTheFormSetsWithItsValues) {
    offerFarBarWindows();
    offerTheAddendum();
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC")), nullptr);
    MenuEntry* item = entryCaptioned(QStringLiteral("Built-In User Multi-Page Addendum"));
    ASSERT_NE(item, nullptr);
    item->action()->trigger();
    QPointer<QWidget> addendum = hub->pubActiveForm();
    ASSERT_TRUE(addendum);
    ASSERT_EQ(addendum->objectName(), "frmFarBarAddendum");
    EXPECT_TRUE(addendum->isVisible());
    EXPECT_EQ(hub->fMainForm(), addendum.data());
    // Its own menu bar, built with the form sets.
    ASSERT_NE(itemOf(addendum, QStringLiteral("Sample Riders")), nullptr);
    QWidget* buyers = vbctl::findControl(addendum, QStringLiteral("txtCOMBuyerName"));
    buyers->setFocus();
    vbctl::setValueText(buyers, QStringLiteral("Ann Buyer"));

    itemOf(addendum, QStringLiteral("Sample Riders"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupC");
    // Asked for again at once, the addendum is made anew.
    entryCaptioned(QStringLiteral("Built-In User Multi-Page Addendum"))->action()->trigger();
    QWidget* again = hub->pubActiveForm();
    ASSERT_EQ(again->objectName(), "frmFarBarAddendum");
    EXPECT_NE(again, addendum.data());
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(again, QStringLiteral("txtCOMBuyerName"))), "Ann Buyer");
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(addendum);
    delete again;
}

// The addendum's terms with page breaks at one and a half lines, File >
// Print on the addendum's own menu, the Letter-Size box of the FAR/BAR
// window: a page per part, no marker printed, the addendum footers.
TEST_F(SamplePrintFromTheMenus, TheAddendumPrintsAPagePerBreakWithItsFooters) {
    offerFarBarWindows();
    offerTheAddendum();
    hub->ClickMenuSelectFarBarAddendum(nullptr);
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmFarBarAddendum"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtCOMSellerName")), QStringLiteral("Sam Seller"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtCOMBuyer1")), QStringLiteral("Ann Buyer"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtCOMBuyer2")), QStringLiteral("Bo Buyer"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("optLineSpacing"), QStringLiteral("1")),
                        QStringLiteral("True"));
    QWidget* terms = vbctl::findControl(form, QStringLiteral("rtfAdditionalTerms"));
    terms->setFocus();
    QApplication::processEvents();
    letRequired(terms, u"Text", QStringLiteral("first part<<pb>>second part<<PB>>third line one\r\nthird line two"));

    const QStringList shown = printTicked(form, {"chkFarBarAddendum"});
    EXPECT_EQ(shown, QStringList{"frmPrintFarBarFar"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 3u);
    const char* parts[] = {"first part", "second part", "third line one"};
    for (int i = 0; i < 3; ++i) {
        const QString text = textsOn(printed.pages[static_cast<std::size_t>(i)]).join(' ');
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QLatin1String(parts[i])));
        EXPECT_TRUE(text.contains(QStringLiteral("Addendum Page %1").arg(i + 1)));
        EXPECT_FALSE(text.contains(QLatin1String("<<")));
        EXPECT_EQ(printed.pages[static_cast<std::size_t>(i)].paperSize, 1);
    }
    // The terms at one and a half lines, the signature rows after them at
    // the normal pitch (level 0: no reduction).
    const auto topOf = [&](const char* text) {
        for (const auto& item : printed.pages[2].items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text.contains(QLatin1String(text)))
                return r->pos.y();
        return -1.0;
    };
    const double terms15 = topOf("third line two") - topOf("third line one");
    const double normal = topOf("Bo Buyer") - topOf("Ann Buyer");
    ASSERT_GT(normal, 0);
    EXPECT_NEAR(terms15 / normal, 1.5, 0.02) << terms15 << " " << normal;

    // As PDF, left in the build's test-output/ with a picture of its first
    // page for a look.
    const QString pdf = test::testOutputDir() + QStringLiteral("/built-in-addendum.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(text.contains(QStringLiteral("Addendum Page %1").arg(i))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("PB"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("ADDENDUM TO CONTRACT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Sam Seller"))) << text.toStdString();
    test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                                               test::testOutputDir() + QStringLiteral("/built-in-addendum")});
}

// The addendum printed after five rider pages of the FAR/BAR window: the
// sample pages keep their side margins, the addendum's pages are footed from
// "Addendum Page 1", and its first page starts at its top margin as the
// second does.
TEST_F(SamplePrintFromTheMenus, AnAddendumAfterRiderPagesNumbersItsOwnPagesFromItsTopMargin) {
    offerFarBarWindows();
    offerTheAddendum();
    hub->ClickMenuSelectFarBarAddendum(nullptr);
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmFarBarAddendum"));
    QWidget* terms = vbctl::findControl(form, QStringLiteral("rtfAdditionalTerms"));
    terms->setFocus();
    QApplication::processEvents();
    letRequired(terms, u"Text", QStringLiteral("first part<<PB>>second part"));
    // The riders' window lists the rider pages and the addendum alike.
    itemOf(form, QStringLiteral("Sample Riders"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupC");

    const QStringList shown = printTicked(
        main, {"chkAsIs", "chkLead", "chkFirpta", "chkCccl", "chkRightToInspect", "chkFarBarAddendum"});
    EXPECT_EQ(shown, QStringList{"frmPrintFarBarFar"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 7u);
    const auto runs = [&](std::size_t page) {
        std::vector<const printdoc::TextRun*> out;
        for (const auto& item : printed.pages[page].items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item)) out.push_back(r);
        return out;
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(runs(i).empty());
        EXPECT_TRUE(runs(i).front()->text.startsWith(QLatin1String("SAMPLE PAGE")));
        for (const printdoc::TextRun* r : runs(i)) EXPECT_GE(r->pos.x(), 1080 - 0.5) << r->text.toStdString();
        EXPECT_FALSE(textsOn(printed.pages[i]).join(' ').contains(QLatin1String("Addendum Page")));
    }
    for (std::size_t i = 5; i < 7; ++i) {
        const QString text = textsOn(printed.pages[i]).join(' ');
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("Addendum Page %1").arg(i - 4)));
        EXPECT_FALSE(text.contains(QStringLiteral("Addendum Page %1").arg(i + 1)));
    }
    // Both addendum pages begin half an inch down.
    EXPECT_NEAR(runs(5).front()->pos.y(), 720, 0.5);
    EXPECT_NEAR(runs(6).front()->pos.y(), 720, 0.5);

    // As PDF, with pictures of its pages for a look.
    const QString pdf = test::testOutputDir() + QStringLiteral("/riders-then-addendum.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QLatin1String("Addendum Page 1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Addendum Page 6"))) << text.toStdString();
    test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), pdf,
                                               test::testOutputDir() + QStringLiteral("/riders-then-addendum")});
}

// Printed from another form: the print side loads the addendum unseen for
// its values, which come from the transaction.
TEST_F(SamplePrintFromTheMenus, TheAddendumPrintsFromAnotherFormWithItsStoredTerms) {
    offerFarBarWindows();
    offerTheAddendum();
    for (const auto& [field, index, value] : {std::tuple{"txtAdditionalTerms", "", "Stored terms<<PB>>more"},
                                               std::tuple{"optLineSpacing", "0", "True"},
                                               std::tuple{"txtCOMSeller1", "", "Sue Seller"}}) {
        auto item = std::make_shared<DataItem>();
        item->DataType = QStringLiteral("frmFarBarAddendum");
        item->DataName = QString::fromLatin1(field);
        item->DataIndex = QString::fromLatin1(index);
        item->DataValue = QString::fromLatin1(value);
        hub->DataCol()->Add(item, EntryKey(*item));
    }
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC")), nullptr);
    printTicked(main, {"chkFarBarAddendumLegal"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 2u);
    EXPECT_EQ(printed.pages[0].paperSize, 5);
    EXPECT_TRUE(textsOn(printed.pages[0]).join(' ').contains(QLatin1String("Stored terms")));
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("Sue Seller")));
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmGroupC");
}

// Keys typed as soon as the built-in addendum opens go into its first field,
// the sellers' names; what was typed there makes File > Exit ask to save.
TEST_F(SamplePrintFromTheMenus, TheAddendumStartsInItsFirstFieldSoThatExitAsksForWhatWasTyped) {
    offerFarBarWindows();
    offerTheAddendum();
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
    hub->setOpenFile(file);
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    QPointer<QWidget> addendum = chooseTheAddendum();
    ASSERT_NE(addendum, nullptr);

    // The keys go to the window, as a user's do, wherever its focus is.
    typeKeys(addendum, QStringLiteral("Jane Seller"));
    QApplication::processEvents();
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(addendum, QStringLiteral("txtCOMSellerName"))), "Jane Seller")
        << (addendum->focusWidget() ? addendum->focusWidget()->objectName().toStdString() : "nothing focused");

    test::scriptedUi().queueMsgBox(vbCancel);
    clickMenuItem(addendum, QStringLiteral("mnuFileExit"));
    const QStringList boxes = boxesShown();
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QLatin1String("Save changes to ") + file)) << boxes[0].toStdString();
    EXPECT_EQ(ends, 0);
    setEndProgramHandler({});
}

}  // namespace
}  // namespace brindle
