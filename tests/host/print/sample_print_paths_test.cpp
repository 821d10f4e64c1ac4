// The sample contract printed the way a user prints it: the contracts
// edition's main window, Select Form > Far/Bar Sample Forms > Sample
// Contract, File > Print, and the print window's Print button; and what was
// entered on every form printed by every print path.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

TEST_F(SamplePrintFromTheMenus, SelectFormThenFilePrintPrintsTheSamplePages) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    // The shipped default file is the one the form itself makes.
    QTemporaryDir made;
    hub->CreateFormUntitledFile(form, made.path());
    EXPECT_EQ(files::readAll(made.filePath(QStringLiteral("frmSampleContract.unt"))),
              files::readAll(QStringLiteral(SAMPLE_FORMS_DIR "/frmSampleContract.unt")));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBuyer")), QStringLiteral("Carol Buyer"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtSeller")), QStringLiteral("Sam Seller"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtLegal")), QStringLiteral("Lot 7, Block B, Palm Shores"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtPrice")), QStringLiteral("315,000.00"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtAssessment")), QStringLiteral("450.00"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBalanceDue")), QStringLiteral("1,250.00"));
    // The terms run on to a sheet of their own.
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtAddlTerms")),
                        QStringLiteral("Seller pays the transfer fee.<<pb>>Buyer pays the survey."));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("chkMandatory")), QStringLiteral("1"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("chkNoApproval")), QStringLiteral("1"));
    // The transaction's shared form holds the personal property and the
    // legal description; printing loads it, has it fill itself and stores it.
    for (const auto& [field, value] :
         {std::pair{"txtPersonalProperty",
                    "Pool table, patio furniture, two ceiling fans, the storage shed behind the garage and the "
                    "dock's boat lift with its remote control"},
          std::pair{"txtLegalLine1", "Lot 7, Block B, Palm Shores, Unit 2"},
          std::pair{"txtLegalLine2", "Plat Book 12, Page 34"},
          std::pair{"txtLegalLine3", "Collier County, Florida"}}) {
        auto item = std::make_shared<DataItem>();
        item->DataType = QStringLiteral("frmGroupA");
        item->DataName = QString::fromLatin1(field);
        item->DataValue = QString::fromLatin1(value);
        hub->DataCol()->Add(item, EntryKey(*item));
    }
    hub->setMyAppTitle(QStringLiteral("Sample Print"));
    // The firm's details, entered as a user does: Tools > Set User
    // Preferences, the "Firm details" tab, a box each, then Close.
    commandwindows::setModalShower([](QObject* window) {
        auto* dialog = qobject_cast<QWidget*>(window);
        dialog->show();
        auto* tabs = dialog->findChild<QTabBar*>(QStringLiteral("tbsOptions"));
        tabs->setCurrentIndex(tabs->count() - 1);
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), "Firm details");
        // All six: the rider page prints each of them.
        for (const auto& [name, text] : {std::pair{"txtFirmName", "Palm Realty Group"},
                                         std::pair{"txtBrokerName", "Palm Realty"},
                                         std::pair{"txtAssociationName", "Gulf Board"},
                                         std::pair{"txtAddress1", "1 Main Street, Naples"},
                                         std::pair{"txtAddress2", "Suite 200"},
                                         std::pair{"txtAddress3", "Naples, FL 34102"}}) {
            auto* box = dialog->findChild<QLineEdit*>(QLatin1String(name));
            box->setFocus();
            QTest::keyClicks(box, QLatin1String(text));
        }
        dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    // The dialog works with the program's hub, as in the program, where it
    // is the only one: it is given this run's title.
    const QString programTitle = MyFormSubs().MyAppTitle();
    MyFormSubs().setMyAppTitle(hub->MyAppTitle());
    MenuModel::of(main)->entry(QStringLiteral("mnuToolsSetUserPreferences"))->action()->trigger();
    MyFormSubs().setMyAppTitle(programTitle);
    commandwindows::setModalShower({});

    // The print window is shown modally; here its Print button is clicked.
    QStringList shown;
    commandwindows::setModalShower([&shown](QObject* window) {
        shown << window->objectName();
        auto* numberLines = qobject_cast<QWidget*>(window)->findChild<QAbstractButton*>(QStringLiteral("chkNumberLines"));
        EXPECT_FALSE(numberLines->isChecked());
        numberLines->click();
        callRequired(window, u"cmdPrint_Click");
    });
    MenuEntry* print = MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"));
    ASSERT_NE(print, nullptr);
    print->action()->trigger();

    EXPECT_EQ(shown, QStringList{"frmSamplePrint"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    EXPECT_EQ(printers.output.jobs[0].device, "Office Laser");
    // One sheet a page: the dense front page fits legal paper, the back page
    // and the rider are letter pages; the rider's terms break onto a fourth.
    ASSERT_EQ(printed.pages.size(), 4u);
    EXPECT_EQ(printed.pages[0].paperSize, 5);
    EXPECT_EQ(printed.pages[1].paperSize, 1);
    EXPECT_EQ(printed.pages[2].paperSize, 1);
    EXPECT_EQ(printed.pages[3].paperSize, 1);
    for (int i = 0; i < 3; ++i) {
        const QStringList texts = textsOn(printed.pages[static_cast<std::size_t>(i)]);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), kSampleLine);
    }
    // The pages as drawn, item by item: the front page, and the back page
    // and the rider with their line numbers, logos, bars, rules and included
    // texts. After a deliberate change of a sample page or of the layout,
    // review the difference and update the fixtures (BRINDLE_UPDATE_GOLDEN).
    // (The included text carries the year it is printed in.)
    const QString year = QString::number(QDate::currentDate().year());
    const std::pair<int, const char*> golden[] = {{0, "sample-front"}, {1, "sample-back"}, {2, "sample-rider"}};
    for (const auto& [index, name] : golden) {
        test::expectGoldenDump(test::fixturesDir() + QStringLiteral("/print/%1.dump").arg(QLatin1String(name)),
                               printdoc::dumpPage(printed.pages[static_cast<std::size_t>(index)], index + 1)
                                   .replace(QStringLiteral("copyright ") + year, QStringLiteral("copyright <year>")));
    }
    const QString front = textsOn(printed.pages[0]).join('\n');
    EXPECT_TRUE(front.contains(QLatin1String("SAMPLE RESIDENTIAL SALE AGREEMENT")));
    // Justified lines print word by word.
    EXPECT_TRUE(textsOn(printed.pages[0]).join(' ').contains(QLatin1String("16. EFFECTIVE DATE:")));
    // The signature lines are the sample contract's own command, handed over.
    EXPECT_TRUE(front.contains(QLatin1String("______________________________   Carol Buyer   Date: __________")));
    EXPECT_TRUE(front.contains(QLatin1String("______________________________   Sam Seller   Date: __________")));
    // A short legal description prints on a line of its own, in the
    // fixed-pitch font, and the page text goes on behind it.
    const printdoc::TextRun* legal = nullptr;
    const printdoc::TextRun* legalCaption = nullptr;
    const printdoc::TextRun* afterLegal = nullptr;
    for (const auto& item : printed.pages[0].items) {
        const auto* r = std::get_if<printdoc::TextRun>(&item);
        if (!r) continue;
        if (legal && !afterLegal) afterLegal = r;
        if (r->text == QLatin1String("Lot 7, Block B, Palm Shores")) legal = r;
        // (The caption's line is justified: its last word may print alone.)
        if (r->text.contains(QLatin1String("description:"))) legalCaption = r;
    }
    ASSERT_TRUE(legal && legalCaption && afterLegal);
    EXPECT_EQ(legal->pos.x(), 1080);
    EXPECT_GT(legal->pos.y(), legalCaption->pos.y());
    EXPECT_EQ(legal->font.requested, "Courier New");
    EXPECT_TRUE(afterLegal->text.startsWith(QLatin1String("(d) Personal property")));
    EXPECT_GT(afterLegal->pos.y(), legal->pos.y());
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("A. EVIDENCE OF TITLE:")));
    const QStringList rider = textsOn(printed.pages[2]);
    EXPECT_TRUE(rider.join('\n').contains(QLatin1String("SAMPLE RIDER: HOMEOWNERS' ASSOCIATION")));
    // The transaction's values on their blanks: the price right-aligned in
    // its width, the rider's amounts, terms, firm and check marks.
    EXPECT_TRUE(front.contains(QLatin1String("315,000.00")));
    EXPECT_TRUE(rider.contains(QLatin1String("    450.00")));
    EXPECT_TRUE(rider.contains(QLatin1String("1,250.00")));
    EXPECT_TRUE(rider.join('\n').contains(QLatin1String("Seller pays the transfer fee.")));
    EXPECT_FALSE(rider.join('\n').contains(QLatin1String("Buyer pays the survey.")));
    const QStringList continued = textsOn(printed.pages[3]);
    ASSERT_FALSE(continued.isEmpty());
    EXPECT_EQ(continued.first(), "Buyer pays the survey.");
    // The firm as entered in the preferences.
    EXPECT_TRUE(continued.contains(QLatin1String("Palm Realty / Gulf Board")));
    EXPECT_TRUE(continued.contains(QLatin1String("1 Main Street, Naples")));
    for (const char* detail : {"Palm Realty Group", "Suite 200", "Naples, FL 34102"})
        EXPECT_TRUE(continued.join('\n').contains(QLatin1String(detail))) << detail;
    EXPECT_TRUE(rider.contains(QLatin1String("x")));
    // The personal property broken after the last blank within 78 characters.
    // (The line is justified: it prints word by word.)
    EXPECT_TRUE(rider.join(' ').contains(QLatin1String("Pool table, patio furniture, two ceiling fans, the storage shed behind the")));
    EXPECT_TRUE(rider.contains(QLatin1String("garage and the dock's boat lift with its remote control")));
    for (const char* line : {"Lot 7, Block B, Palm Shores, Unit 2", "Plat Book 12, Page 34", "Collier County, Florida"})
        EXPECT_TRUE(rider.contains(QLatin1String(line))) << line;
    // The shared form was made for the values and is gone again.
    EXPECT_TRUE(hub->PreProcessedForms()->Contains(QStringLiteral("frmGroupA")));
    EXPECT_NE(hub->pubActiveForm(), nullptr);
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmSampleContract");
    int boxes3 = 0, struck = 0;
    bool captionStruck = false;
    for (const auto& item : printed.pages[2].items) {
        if (std::holds_alternative<printdoc::RectItem>(item)) ++boxes3;
        if (const auto* l = std::get_if<printdoc::LineItem>(&item); l && l->pen.width == 25) ++struck;
        if (const auto* r = std::get_if<printdoc::TextRun>(&item);
            r && r->text == QLatin1String("The association must approve Buyer."))
            captionStruck = r->font.strikeout;
    }
    // Three check boxes ("x", "x2", "xold"), a title bar and a drawn box;
    // three strike-out lines and the bar of an initials circle.
    EXPECT_EQ(boxes3, 5);
    EXPECT_EQ(struck, 4);
    EXPECT_TRUE(captionStruck);
    // The lines are numbered on the back page from 1 and on the rider on
    // from there; the included text and the file printed as it holds it.
    const auto numbersOn = [&](int index) {
        QStringList out;
        for (const auto& item : printed.pages[static_cast<std::size_t>(index)].items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->font.size == 7) out << r->text;
        return out;
    };
    const QStringList backNumbers = numbersOn(1);
    ASSERT_FALSE(backNumbers.isEmpty());
    EXPECT_EQ(backNumbers.first(), "1");
    const QStringList riderNumbers = numbersOn(2);
    ASSERT_FALSE(riderNumbers.isEmpty());
    EXPECT_EQ(riderNumbers.first().toInt(), backNumbers.last().toInt() + 1);
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("K. STANDARDS BY REFERENCE:")));
    EXPECT_TRUE(continued.join('\n').contains(QLatin1String("^b^s^ stays as written.")));
    EXPECT_EQ(getRequired(hub.get(), u"LineNumbering").toBool(), true);
    EXPECT_EQ(PerUserSettings::instance().GetSetting(hub->MyAppTitle(), "Data", "LineNumbering", {}), "1");
    // Each page starts half an inch below the top, at 7.12 points, centred
    // between the edges (its margins are alike on either side).
    const auto* first = std::get_if<printdoc::TextRun>(&printed.pages[0].items.front());
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->font.size, 7.12);
    EXPECT_NEAR(first->pos.x() * 2 + first->width, printed.pages[0].width, 2);
    EXPECT_EQ(first->pos.y(), 720);
    // The job counted its three pages and the terms' sheet; nothing ran over.
    EXPECT_EQ(getRequired(objectOf(getRequired(hub.get(), u"PrintSubs")), u"NumberOfPages").toInt(), 4);

    // The same pages as PDF text.
    // (Left in the build's test-output/ for a look.)
    const QString pdf = test::testOutputDir() + QStringLiteral("/sample-contract.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_EQ(text.count(QLatin1String("SAMPLE PAGE: written for Corvane Brindle")), 3);
    EXPECT_EQ(text.count(u'\f'), 4);
    EXPECT_TRUE(text.contains(QLatin1String("Buyer pays the survey.")));
    EXPECT_TRUE(text.contains(QLatin1String("garage and the dock's boat lift with its remote control")));
    EXPECT_TRUE(text.contains(QLatin1String("Plat Book 12, Page 34")));
    EXPECT_TRUE(text.contains(QLatin1String("1,250.00")));
    EXPECT_TRUE(text.contains(QLatin1String("Carol Buyer")));
    EXPECT_TRUE(text.contains(QLatin1String("Palm Realty / Gulf Board")));
    // The six firm details, on paper.
    EXPECT_TRUE(text.simplified().contains(QLatin1String("Prepared by Palm Realty Group, Palm Realty / Gulf Board, 1 Main "
                                                         "Street, Naples, Suite 200, Naples, FL 34102")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("315,000.00")));
    EXPECT_TRUE(text.contains(QLatin1String("copyright ") + year));
    EXPECT_TRUE(text.contains(QLatin1String("STANDARDS INCLUDED BY REFERENCE")));
}

// Every value the sample contract's screen takes, typed by keys as a user
// does, prints in its place on the printed pages (the PDF's text): the
// amounts as money ("250000" typed is 250,000.00 on the screen, in the
// financing window and on paper) and the new loan amount on the front
// page's "(c) financing under paragraph 3" line.
TEST_F(SamplePrintFromTheMenus, EveryValueOfTheContractsScreenPrintsInItsPlaceAndMoneyAsMoney) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    struct Entry {
        const char* field;
        int index;
        const char* typed;
        const char* shown;   // on the screen once left by Tab, and on paper
    };
    const Entry entries[] = {
        {"txtSeller", -1, "Sam Seller", "Sam Seller"},
        {"txtBuyer", -1, "Carol Buyer", "Carol Buyer"},
        {"txtAddress", -1, "12 Palm Way, Naples", "12 Palm Way, Naples"},
        {"txtLegal", -1, "Lot 7, Block B, Palm Shores", "Lot 7, Block B, Palm Shores"},
        {"txtPrice", -1, "250000", "250,000.00"},
        {"txtCloseDate", -1, "06/30/2027", "06/30/2027"},
        {"txtVarious", 1, "10000", "10,000.00"},
        {"txtVarious", 2, "40000.5", "40,000.50"},
        {"txtBalanceDue", -1, "1250", "1,250.00"},
        {"txtAssessment", -1, "450", "450.00"},
        {"txtAddlTerms", -1, "Seller pays the transfer fee.", "Seller pays the transfer fee."},
    };
    for (const Entry& e : entries) {
        QWidget* box = typeIntoContractBox(form, e.field, e.index, e.typed);
        ASSERT_NE(box, nullptr) << e.field;
        EXPECT_EQ(vbctl::valueText(box), QLatin1String(e.shown)) << e.field;
    }
    // The loan as 80% of the price, through the Financing % window.
    QString caption;
    smalldialogs::setModalRunner([&caption](QDialog& window) {
        window.show();
        caption = window.findChild<QLabel*>(QStringLiteral("lblSalesPrice"))->text();
        for (QRadioButton* option : window.findChildren<QRadioButton*>(QStringLiteral("optPercent")))
            if (option->text() == QLatin1String("80%")) option->click();
        window.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    struct RunnerBack {
        ~RunnerBack() { smalldialogs::setModalRunner({}); }
    } runnerBack;
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdLoanPercent")), Qt::LeftButton);
    EXPECT_EQ(caption, "Contract Sales price: 250,000.00");
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(form, QStringLiteral("txtLoanAmount"))), "200,000.00");

    commandwindows::setModalShower([](QObject* window) { callRequired(window, u"cmdPrint_Click"); });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const QString pdf = test::testOutputDir() + QStringLiteral("/sample-contract-values.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents[0]));
    // In the order printed: a value in the field font beside smaller words
    // would let the layout analysis read its line apart.
    const QString text =
        test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).simplified();
    for (const Entry& e : entries) EXPECT_TRUE(text.contains(QLatin1String(e.shown))) << e.field << ": " << e.shown;
    EXPECT_FALSE(text.contains(QLatin1String("250000"))) << text.toStdString();
    // The loan on its line of the front page.
    const QString front = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QStringLiteral("1"),
                                                                     QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                                     QStringLiteral("-")})
                              .simplified();
    const qsizetype financing = front.indexOf(QLatin1String("financing under paragraph 3"));
    ASSERT_GE(financing, 0);
    EXPECT_TRUE(front.mid(financing, 80).contains(QLatin1String("200,000.00"))) << front.mid(financing, 80).toStdString();
}

// The FAR/BAR-5 sample prints through the program's FAR/BAR-5 window, which
// runs its own job: legal contract pages, then a letter rider.
TEST_F(SamplePrintFromTheMenus, SampleFarBar5PrintsThroughItsOwnJob) {
    offerFarBarWindows();
    QWidget* form = selectFarBarSample(QStringLiteral("Sample FAR/BAR-5 Contract"), QStringLiteral("frmSampleFarBar5"));
    ASSERT_NE(form, nullptr);
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBuyer")), QStringLiteral("Carol Buyer"));
    const QStringList shown = printTicked(main, {"chkFront", "chkAsIs"});
    EXPECT_EQ(shown, QStringList{"frmPrintFarBar"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 2u);
    EXPECT_EQ(printed.pages[0].paperSize, 5);
    EXPECT_EQ(printed.pages[1].paperSize, 1);
    const QString front = textsOn(printed.pages[0]).join(' ');
    EXPECT_TRUE(front.contains(QLatin1String("PAGE-MYFRONT"))) << front.toStdString();
    EXPECT_TRUE(front.contains(QLatin1String("Carol Buyer"))) << front.toStdString();
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("PAGE-ASIS")));
    const QString pdf = test::testOutputDir() + QStringLiteral("/farbar5-sample.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const std::vector<test::PdfPageInfo> sizes = test::pdfPages(pdf);
    ASSERT_EQ(sizes.size(), 2u);
    // Legal, then letter (8.5 x 14 and 8.5 x 11 inches).
    EXPECT_EQ(sizes[0].height, 1008);
    EXPECT_EQ(sizes[1].height, 792);
}

// Select Form > Sample FAR/BAR-5 Contract, File > Print, a page ticked,
// Print, Close: that window's job stays behind, its control reporting
// Visible. Then another sample's File > Print: its window closes at the
// first Close or Escape; only a preview of its own takes the first request.
// (The job's control is Visible once per run, so the first case is the one
// that shows it.)
TEST_F(SamplePrintFromTheMenus, APrintWindowClosesAtOnceAfterTheFarBar5WindowPrinted) {
    offerFarBarWindows();
    const auto close = [](QWidget* window) { window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); };
    const auto escape = [](QWidget* window) {
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
    };
    const struct {
        const char* caption;
        const char* form;
        const char* printWindow;
        std::function<void(QWidget*)> leave;
        bool preview;
    } cases[] = {{"Sample Riders", "frmGroupC", "frmPrintFarBarFar", close, false},
                 {"Sample FAR Residential Riders", "frmFarResRider", "frmPrintFarRes", escape, false},
                 {"Sample Riders", "frmGroupC", "frmPrintFarBarFar", escape, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.printWindow) + (c.preview ? " previewed" : ""));
        ASSERT_NE(selectFarBarSample(QStringLiteral("Sample FAR/BAR-5 Contract"), QStringLiteral("frmSampleFarBar5")),
                  nullptr);
        const size_t printed = printers.output.documents.size();
        ASSERT_EQ(printTicked(main, {"chkFront"}), QStringList{"frmPrintFarBar"});
        ASSERT_EQ(printers.output.documents.size(), printed + 1);
        ASSERT_NE(selectFarBarSample(QLatin1String(c.caption), QLatin1String(c.form)), nullptr);
        QStringList shown;
        bool openAfterFirst = false, previewAfterFirst = true, openAfterSecond = true;
        commandwindows::setModalShower([&](QObject* object) {
            shown << object->objectName();
            auto* window = qobject_cast<QWidget*>(object);
            window->show();
            QObject* control = objectOf(getRequired(window, u"vsPrinter1"));
            if (c.preview) {
                window->findChild<QCheckBox*>(QStringLiteral("chkFront"))->setChecked(true);
                window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
                EXPECT_TRUE(getRequired(control, u"Visible").toBool());
            }
            c.leave(window);
            openAfterFirst = window->isVisible();
            previewAfterFirst = getRequired(control, u"Visible").toBool();
            c.leave(window);
            openAfterSecond = window->isVisible();
            window->hide();
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(shown, QStringList{QLatin1String(c.printWindow)});
        // Previewing, the first request ends the preview alone.
        EXPECT_EQ(openAfterFirst, c.preview);
        EXPECT_FALSE(previewAfterFirst);
        EXPECT_FALSE(openAfterSecond);
    }
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A form printed from another form prints what it prints alone: the sample
// contract's signature lines carry the buyer's and the seller's names in
// the preview of its own print, and in the preview of the same pages asked
// for from Sample Group A. Compared by the words of the two PDFs.
TEST_F(SamplePrintFromTheMenus, TheContractsPagesPrintTheSameFromSampleGroupA) {
    hub->setMyAppTitle(QStringLiteral("Sample Group Print"));
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(main);
    vbctl::findControl(form, QStringLiteral("txtSeller"))->setFocus();
    QApplication::processEvents();
    for (const char* typed : {"Jane Seller", "Joe Buyer"}) {
        typeKeys(main, QLatin1String(typed));
        QTest::keyClick(main->window()->windowHandle(), Qt::Key_Tab);
    }
    ASSERT_EQ(vbctl::valueText(vbctl::findControl(form, QStringLiteral("txtBuyer"))), "Joe Buyer");
    // File > Print, Print Preview: the preview's pages as PDF text; then
    // Hide Preview and Close.
    const auto previewText = [this](const QString& name) {
        printdoc::DocumentData shown;
        commandwindows::setModalShower([&shown](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
            shown = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")))->document();
            MenuModel::of(widget)->element(QStringLiteral("mnuPreview"), 4)->action()->trigger();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        // (Left in the build's test-output/ for a look.)
        const QString pdf = test::testOutputDir() + u'/' + name + QStringLiteral(".pdf");
        test::writeBytes(pdf, printdoc::renderPdf(shown));
        return test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    };
    const QString alone = previewText(QStringLiteral("sample-contract-alone"));
    entryCaptioned(QStringLiteral("Sample Group A"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupA");
    const QString fromGroup = previewText(QStringLiteral("sample-contract-from-group-a"));

    // The signature lines of the first page, which end its words.
    const auto signatures = [](const QString& text) {
        const qsizetype end = text.indexOf(QLatin1String("CARRIES NO LEGAL MEANING."));
        return text.mid(end, 120).toStdString();
    };
    for (const char* line : {"Joe Buyer Date:", "Jane Seller Date:"}) {
        EXPECT_TRUE(alone.contains(QLatin1String(line))) << line << " | " << signatures(alone);
        EXPECT_TRUE(fromGroup.contains(QLatin1String(line))) << line << " | " << signatures(fromGroup);
    }
    EXPECT_TRUE(fromGroup == alone) << "alone:\n" << alone.toStdString() << "\nfrom Sample Group A:\n"
                                    << fromGroup.toStdString();
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
}

class PrintPaths : public SamplePrintFromTheMenus, public ::testing::WithParamInterface<EnteredForm> {
protected:
    void SetUp() override {
        SamplePrintFromTheMenus::SetUp();
        offerFarBarWindows();
        offerTheAddendum();
        offerThePictureFillSamples();
        // No groups common to all files yet; the transaction is saved beside
        // its PDFs.
        QFile groups(modSettings::SettingsFilePath(QStringLiteral("FormGrp.xml")));
        ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
        groups.write("\r\n");
        groups.close();
        hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
        hub->setMyAppTitle(QStringLiteral("Sample Print Paths"));
        // The print selection of this program (a test before may have taken
        // it out of the registry of windows).
        groups::install(*hub);
        // The program's background window, whose print control the print
        // selection prints with (a test before may have taken its loader).
        backgroundform::setLoader([]() -> QWidget* { return frmBackgroundForm::program(); });
        commandwindows::setModalShower([this](QObject* window) { answer(window); });
    }
    void TearDown() override {
        commandwindows::setModalShower({});
        SamplePrintFromTheMenus::TearDown();
    }
    // Select Form > the form's caption; the form shown.
    QWidget* select(const char* caption, const char* name) {
        MenuEntry* entry = menuItem(QLatin1String(caption));
        if (!entry) return nullptr;
        entry->action()->trigger();
        QApplication::processEvents();
        QWidget* form = hub->pubActiveForm();
        return form && form->objectName() == QLatin1String(name) ? form : nullptr;
    }
    // Typed into the box by keys, as a user types.
    static void typeInto(QWidget* form, const EnteredForm::Value& v) {
        QWidget* control = vbctl::findControl(form, QLatin1String(v.control),
                                              v.index < 0 ? QString() : QString::number(v.index));
        ASSERT_NE(control, nullptr) << v.control;
        QWidget* box = control->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        if (!box) box = control;
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(box, QLatin1String(v.text));
        QApplication::processEvents();
    }
    // What each window shown does: the history and the print selection
    // choose the form under test; a print window prints (ticking the form's
    // pages), its document is kept as PDF text, and it closes.
    void answer(QObject* window) {
        const EnteredForm& f = GetParam();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            const QStringList listed = goToPrintScreenOf(widget, QLatin1String(f.listedAs ? f.listedAs : f.caption));
            if (!listed.isEmpty()) ADD_FAILURE() << "not listed among " << listed.join('|').toStdString();
            return;
        }
        // The FAR/BAR print window's own Transaction History, once.
        if (historyFromPrintWindow && window->objectName() == QLatin1String("frmPrintFarBarFar")) {
            historyFromPrintWindow = false;
            widget->show();
            MenuModel::of(widget)->entry(QStringLiteral("mnuHistory"))->action()->trigger();
            return;
        }
        if (auto* dialog = qobject_cast<frmSelectPrintPF*>(window)) {
            if (pickGroup) {
                QListWidget* groups = dialog->groupList();
                const QList<QListWidgetItem*> found =
                    groups->findItems(QStringLiteral("All Forms Used in Current File"), Qt::MatchExactly);
                if (found.isEmpty()) {
                    ADD_FAILURE() << "no group of the forms used";
                    return;
                }
                dialog->selectGroupEntry(groups->row(found.front()));
            } else {
                FlexGridModel* grid = dialog->grid();
                bool listed = false;
                for (int r = 1; r < grid->rows(); ++r) {
                    if (grid->text(r, frmSelectPrintPF::ColFormName) != QLatin1String(f.form)) continue;
                    grid->setCheckBox(r, frmSelectPrintPF::ColCheck, r, frmSelectPrintPF::ColCheck,
                                      FlexGridModel::CheckBox::Checked);
                    emit dialog->gridView()->afterEdit(r, frmSelectPrintPF::ColCheck);
                    listed = true;
                }
                if (!listed) {
                    ADD_FAILURE() << "not offered: " << f.form;
                    return;
                }
            }
            dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintSelectedForms"))->click();
            return;
        }
        printdoc::DocumentData document;
        if (auto* prt = qobject_cast<PrintDocument*>(objectOf(getByName(window, u"Prt").value))) {
            document = prt->document();
            widget->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        } else {
            widget->show();
            for (const char* page : f.pages) {
                auto* box = widget->findChild<QCheckBox*>(QLatin1String(page));
                if (!box) {
                    ADD_FAILURE() << window->objectName().toStdString() << " has no page " << page;
                    continue;
                }
                box->setChecked(true);
            }
            const std::size_t before = printers.output.documents.size();
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            if (printers.output.documents.size() > before) document = printers.output.documents.back();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }
        const QString pdf = test::testOutputDir() + QStringLiteral("/print-paths-%1-%2.pdf")
                                                        .arg(QLatin1String(f.form))
                                                        .arg(printsMade++);
        test::writeBytes(pdf, printdoc::renderPdf(document));
        // In the order printed (a value beside smaller words would let the
        // layout analysis read its line apart).
        shownPrints << window->objectName() + QStringLiteral(": ") +
                           test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
                               .simplified();
    }
    // The values of the form that the text lacks.
    static QStringList missing(const EnteredForm& f, const QString& text) {
        QStringList out;
        for (const EnteredForm::Value& v : f.values)
            if (!text.contains(QLatin1String(v.text))) out << QLatin1String(v.control) + u'=' + QLatin1String(v.text);
        return out;
    }
    // The one print a path showed, checked for every value entered.
    void expectEveryValue(const char* path) {
        SCOPED_TRACE(path);
        const EnteredForm& f = GetParam();
        ASSERT_EQ(shownPrints.size(), 1) << (shownPrints + boxesShown()).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(missing(f, shownPrints.front()), QStringList()) << shownPrints.front().toStdString();
        EXPECT_EQ(boxesShown(), QStringList());
        shownPrints.clear();
        test::scriptedUi().clear();
    }

    QTemporaryDir deals;
    QStringList shownPrints;
    // The PDFs left in the build's test-output/ for a look, one per print.
    int printsMade = 0;
    bool pickGroup = false;
    bool historyFromPrintWindow = false;
};

// Typed into the form, its values print by every path a user takes to
// print it: the form's File > Print; Transaction History's Go To Print
// Screen with another form on screen; and, for the picture-fill forms, Print
// Several Forms with the form checked and with the group of the forms used,
// from another picture-fill form.
TEST_P(PrintPaths, EveryValueEnteredPrintsByEveryPath) {
    const EnteredForm& f = GetParam();
    QWidget* form = select(f.caption, f.form);
    ASSERT_NE(form, nullptr) << f.caption;
    for (const EnteredForm::Value& v : f.values) typeInto(form, v);
    for (const EnteredForm::Value& v : f.values) {
        if (v.index >= 0 || QLatin1String(v.control) == QLatin1String("rtfAdditionalTerms")) continue;
        ASSERT_EQ(vbctl::valueText(vbctl::findControl(form, QLatin1String(v.control))), QLatin1String(v.text))
            << v.control;
    }

    // File > Print.
    menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    expectEveryValue("File > Print");

    // Saved, then another form on screen: Tools > Transaction History, the
    // form's row, Go To Print Screen.
    menus()->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    EXPECT_EQ(boxesShown(), QStringList());
    const bool contract = QLatin1String(f.form) == QLatin1String("frmSampleContract");
    ASSERT_NE(select(contract ? "Sample Group A" : "Sample Contract", contract ? "frmGroupA" : "frmSampleContract"),
              nullptr);
    MenuEntry* history = menuItem(QStringLiteral("Transaction History -- Select/Print Forms Used"));
    ASSERT_NE(history, nullptr);
    history->action()->trigger();
    expectEveryValue("Transaction History, Go To Print Screen");
    // The built-in addendum in front, a window outside the main window: its
    // File > Print, the print window's Transaction History, the form's row,
    // Go To Print Screen. The window opened serves the form chosen, not the
    // addendum in front.
    if (QLatin1String(f.form) != QLatin1String("frmFarBarAddendum")) {
        QWidget* addendum = select("Built-In User Multi-Page Addendum", "frmFarBarAddendum");
        ASSERT_NE(addendum, nullptr);
        historyFromPrintWindow = true;
        MenuModel::of(addendum)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        EXPECT_FALSE(historyFromPrintWindow);
        expectEveryValue("the addendum's print window, Transaction History, Go To Print Screen");
    }
    // The print window it opened opens again from the form itself.
    if (!f.pictureFill) return;

    // From another picture-fill form: Print Several Forms, the form checked;
    // then the group of the forms used.
    const bool sample = QLatin1String(f.form) == QLatin1String("frmSamplePF");
    QWidget* other = select(sample ? "Sample Seller's Disclosure" : "Sample Picture-Fill Form",
                            sample ? "frmSampleDisclosurePF" : "frmSamplePF");
    ASSERT_NE(other, nullptr);
    menus()->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();
    expectEveryValue("Print Several Forms");
    pickGroup = true;
    menus()->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();
    expectEveryValue("the group of the forms used");
}

INSTANTIATE_TEST_SUITE_P(ContractsForms, PrintPaths, ::testing::ValuesIn(contractsForms()),
                         [](const ::testing::TestParamInfo<EnteredForm>& info) {
                             return std::string(info.param.form);
                         });

// The group of the forms used holds the forms edited on themselves: a
// picture-fill form that only shows what a field it shares with another
// form took there was never edited, and the group leaves it out; typed into,
// it is in the group, and the group's print carries what was typed.
using FormsUsedGroup = PrintPaths;

TEST_P(FormsUsedGroup, HoldsTheFormsTypedIntoAndNotThoseFilledByASharedField) {
    const EnteredForm& f = GetParam();
    QWidget* contract = select("Sample Contract", "frmSampleContract");
    ASSERT_NE(contract, nullptr);
    typeInto(contract, {"txtLegal", -1, "Lot 9 Shady Pines"});
    QWidget* sample = select(f.caption, f.form);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(sample, QStringLiteral("txtCOMLegal"))), "Lot 9 Shady Pines");
    QWidget* disclosure = select("Sample Seller's Disclosure", "frmSampleDisclosurePF");
    ASSERT_NE(disclosure, nullptr);
    typeInto(disclosure, {"txtCOMBuyer", -1, "Ann Lee"});
    menus()->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    EXPECT_EQ(boxesShown(), QStringList());

    pickGroup = true;
    menus()->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();
    ASSERT_EQ(shownPrints.size(), 1) << shownPrints.join(QLatin1Char('\n')).toStdString();
    const QString title = QStringLiteral("Sample Picture-Fill Purchase Agreement");
    EXPECT_TRUE(shownPrints.front().contains(QStringLiteral("Ann Lee"))) << shownPrints.front().toStdString();
    for (const QString& absent : {title, QStringLiteral("Shady Pines")})
        EXPECT_FALSE(shownPrints.front().contains(absent)) << shownPrints.front().toStdString();
    shownPrints.clear();

    // The legal typed anew on the form itself, over what it showed.
    sample = select(f.caption, f.form);
    ASSERT_NE(sample, nullptr);
    auto* legal = vbctl::findControl(sample, QStringLiteral("txtCOMLegal"))->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(legal, nullptr);
    QApplication::setActiveWindow(sample->window());
    legal->setFocus();
    QMetaObject::invokeMethod(legal, "selectAll");
    QTest::keyClicks(legal, QStringLiteral("Lot 10 Shady Pines"));
    QApplication::processEvents();
    ASSERT_NE(select("Sample Seller's Disclosure", "frmSampleDisclosurePF"), nullptr);
    menus()->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();
    ASSERT_EQ(shownPrints.size(), 1) << shownPrints.join(QLatin1Char('\n')).toStdString();
    for (const QString& shown : {title, QStringLiteral("Lot 10 Shady Pines"), QStringLiteral("Ann Lee")})
        EXPECT_TRUE(shownPrints.front().contains(shown)) << shownPrints.front().toStdString();
    EXPECT_FALSE(shownPrints.front().contains(QStringLiteral("Lot 9"))) << shownPrints.front().toStdString();
    EXPECT_EQ(boxesShown(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(SamplePictureFill, FormsUsedGroup,
                         ::testing::ValuesIn([] {
                             std::vector<EnteredForm> one;
                             for (const EnteredForm& f : contractsForms())
                                 if (QLatin1String(f.form) == QLatin1String("frmSamplePF")) one.push_back(f);
                             return one;
                         }()),
                         [](const ::testing::TestParamInfo<EnteredForm>& info) {
                             return std::string(info.param.form);
                         });

}  // namespace
}  // namespace brindle
