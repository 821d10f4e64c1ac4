// The sample contract's boxes as a user fills them: the financing
// percentages, the amount and deposit boxes, and the legal-description
// builder.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// The contract's Financing % button opens the host's financing window on
// the form's price: 90% chosen by keys, Enter puts the loan amount in.
TEST_F(SamplePrintFromTheMenus, TheContractsFinancingButtonPutsThePercentageOfThePriceIn) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtPrice")), QStringLiteral("315,000.00"));
    auto* button = form->findChild<QPushButton*>(QStringLiteral("cmdLoanPercent"));
    ASSERT_NE(button, nullptr);
    QString caption;
    smalldialogs::setModalRunner([&caption](QDialog& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        caption = window.findChild<QLabel*>(QStringLiteral("lblSalesPrice"))->text();
        for (QRadioButton* option : window.findChildren<QRadioButton*>(QStringLiteral("optPercent")))
            if (option->text() == QLatin1String("90%")) {
                option->setFocus(Qt::TabFocusReason);
                QTest::keyClick(option, Qt::Key_Space);
            }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    struct RunnerBack {
        ~RunnerBack() { smalldialogs::setModalRunner({}); }
    } runnerBack;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(caption, "Contract Sales price: 315,000.00");
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(form, QStringLiteral("txtLoanAmount"))), "283,500.00");
}

// A percent typed into the Financing % window's Other box with a fraction
// ("96.5") keeps its whole part: the decimal mark and the digits after it
// are refused with a word under the box, so the loan is never worked out
// from a percent nobody typed (965 %). Typing goes on normally once the
// caret moved, and the word goes as soon as what is typed is taken (85
// typed again after "8.5"). The loan the window puts in prints on the
// contract's front page.
TEST_F(SamplePrintFromTheMenus, TheFinancingOtherBoxKeepsTheWholePercentAndRefusesTheFraction) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    auto* price = qobject_cast<QLineEdit*>(vbctl::findControl(form, QStringLiteral("txtPrice")));
    auto* loan = vbctl::findControl(form, QStringLiteral("txtLoanAmount"));
    ASSERT_TRUE(price && loan);
    price->setFocus();
    QTest::keyClicks(price, QStringLiteral("315000"));
    QTest::keyClick(price, Qt::Key_Return);
    struct Case {
        const char* typed;   // '\b' is Backspace, '>' a click at the end of the box
        const char* kept;
        const char* note;
        const char* loan;    // "" when no percent was kept: Insert stays off
    } cases[] = {
        {"96.5", "96", "Whole percents only: the decimal point and the digits after it were not entered.", "302,400.00"},
        {"96,25", "96", "Whole percents only: the comma and the digits after it were not entered.", "302,400.00"},
        {"80.", "80", "Whole percents only: the decimal point was not entered.", "252,000.00"},
        {".5", "", "Whole percents only: the decimal point and the digits after it were not entered.", ""},
        // The word goes once what is typed is taken: the entry is valid.
        {"96.5\b7", "97", "", "305,550.00"},
        {"9.>5", "95", "", "299,250.00"},
        {"8.5\b85", "85", "", "267,750.00"},
        // A percent of the price goes up to the whole of it.
        {"101", "10", "Your number cannot be greater than 100", "31,500.00"},
        {"1000", "100", "Your number cannot be greater than 100", "315,000.00"},
    };
    struct RunnerBack {
        ~RunnerBack() { smalldialogs::setModalRunner({}); }
    } runnerBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vbctl::setValueText(loan, QString());
        QString kept, note;
        bool insertOn = false, noteWhole = false;
        smalldialogs::setModalRunner([&](QDialog& window) {
            window.show();
            QApplication::setActiveWindow(&window);
            auto* other = window.findChild<QLineEdit*>(QStringLiteral("txtOtherPercent"));
            other->setFocus(Qt::MouseFocusReason);
            for (const QChar ch : QString::fromLatin1(c.typed)) {
                if (ch == u'\b')
                    QTest::keyClick(other, Qt::Key_Backspace);
                else if (ch == u'>')
                    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier,
                                      QPoint(other->width() - 4, other->height() / 2));
                else
                    QTest::keyClicks(other, QString(ch));
            }
            kept = other->text();
            auto* noteLabel = window.findChild<QLabel*>(QStringLiteral("lblPercentNote"));
            note = noteLabel->text();
            // The word is shown whole, in the window as it opened.
            QApplication::processEvents();
            noteWhole = noteLabel->height() >= noteLabel->heightForWidth(noteLabel->width());
            QTest::keyClick(other, Qt::Key_Return);
            auto* insert = window.findChild<QPushButton*>(QStringLiteral("OKButton"));
            insertOn = insert->isEnabled();
            if (insertOn)
                QTest::mouseClick(insert, Qt::LeftButton);
            else
                QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
        });
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdLoanPercent")), Qt::LeftButton);
        EXPECT_EQ(kept, QLatin1String(c.kept));
        EXPECT_EQ(note, QLatin1String(c.note));
        EXPECT_TRUE(noteWhole);
        EXPECT_EQ(insertOn, *c.loan != '\0');
        EXPECT_EQ(vbctl::valueText(loan), QLatin1String(c.loan));
    }

    // The first case's loan, on paper.
    smalldialogs::setModalRunner([](QDialog& window) {
        window.show();
        auto* other = window.findChild<QLineEdit*>(QStringLiteral("txtOtherPercent"));
        other->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(other, QStringLiteral("96.5"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdLoanPercent")), Qt::LeftButton);
    ASSERT_EQ(vbctl::valueText(loan), QStringLiteral("302,400.00"));
    commandwindows::setModalShower([](QObject* window) { callRequired(window, u"cmdPrint_Click"); });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const QString pdf = test::testOutputDir() + QStringLiteral("/sample-contract-financing-other.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents[0]));
    // The front page carries the loan on its financing blank.
    const std::vector<test::PdfWord> words = test::pdfWords(pdf, 1);
    EXPECT_NE(test::findWord(words, QStringLiteral("302,400.00")), nullptr);
    EXPECT_EQ(test::findWord(words, QStringLiteral("3,039,750.00")), nullptr);
}

// The Sample Contract's amount boxes, typed by keys: a letter is refused
// with a word on the status line saying what the box takes; a figure the
// box refuses (typed in front of the amount it held, beyond what an amount
// holds) leaves the amount it replaced, the caret in the box.
TEST_F(SamplePrintFromTheMenus, TheContractsAmountBoxesSayWhatTheyTakeAndKeepTheAmountARefusalReplaced) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    MyFormSubs().setFMainForm(main);
    auto* bar = main->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    ASSERT_NE(bar, nullptr);
    struct Case {
        const char* name;
        const char* index;
    } cases[] = {{"txtPrice", ""}, {"txtVarious", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = qobject_cast<QLineEdit*>(
            vbctl::findControl(form, QString::fromLatin1(c.name), QString::fromLatin1(c.index)));
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("250000"));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(box->text(), QStringLiteral("250,000.00"));

        test::scriptedUi().clear();
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QStringLiteral("x"));
        EXPECT_EQ(box->text(), QStringLiteral("250,000.00"));
        EXPECT_EQ(bar->currentMessage(), entry::amountOnlyMessage(QStringLiteral("x")));
        QTest::keyClicks(box, QStringLiteral("9999"));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        const QStringList boxes = boxesShown();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes[0].contains(QLatin1String("Your number cannot be greater than 999,999,999.99")))
            << boxes[0].toStdString();
        EXPECT_EQ(box->text(), QStringLiteral("250,000.00"));
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    MyFormSubs().setFMainForm(nullptr);
}

// The deposit in figures on page 2 of the picture-fill sample, typed by
// keys as a user types it: the letters and the minus sign are
// refused with a beep as they are typed, so the box holds what an amount can
// be; left by Tab it shows the amount and the words beside it, and no error.
TEST_F(SamplePrintFromTheMenus, TheDepositBoxRefusesWhatNoAmountHoldsAsItIsTyped) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Deposit.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    form->show();
    QCoreApplication::processEvents();
    QWidget* dollars = vbctl::findControl(form, QStringLiteral("txtDepositDollars"));
    QWidget* box = dollars->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    test::scriptedUi().clear();
    QTest::keyClicks(box, QStringLiteral("ValPF-P2b"));
    EXPECT_EQ(vbctl::text(dollars), "2");
    int beeps = 0;
    for (const UiCall& c : test::scriptedUi().calls()) beeps += c.kind == QLatin1String("beep");
    EXPECT_EQ(beeps, 8);   // V a l P F - P b
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(vbctl::text(dollars), "2.00");
    EXPECT_EQ(vbctl::text(vbctl::findControl(form, QStringLiteral("txtDepositWords"))), "Two dollars and 0 cents");
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
}

// The legal-description builder on the picture-fill sample, as a user
// fills it: Select Form > Sample Picture-Fill Form, the Legal button, the
// builder's entries and OK; then File > Print and Create PDF from Preview.
// The description the builder wrote prints on page 2, at its field;
// the builder's own entries, which the form keeps in a hidden box for the
// next opening, never print, and nothing is reported on the way.
TEST_F(SamplePrintFromTheMenus, TheLegalBuildersDescriptionPrintsAndTheEntriesItKeepsDoNot) {
    offerThePictureFillSample();
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Sunny.") + TransactionExtensionUC));
    hub->setMyAppTitle(QStringLiteral("Sample PicFill Legal"));
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    formswitch::showMainWindowAlone(*hub);
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));

    commandwindows::setModalShower([](QObject* window) {
        auto* builder = qobject_cast<frmLotwright*>(window);
        ASSERT_NE(builder, nullptr) << window->objectName().toStdString();
        builder->box("txtLot")->setText(QStringLiteral("7"));
        builder->box("txtBlock")->setText(QStringLiteral("C"));
        builder->box("txtSubdivision")->setText(QStringLiteral("Sunny Acres"));
        builder->box("txtPB")->setText(QStringLiteral("12"));
        builder->box("txtPage")->setText(QStringLiteral("34"));
        builder->box("txtCounty")->setText(QStringLiteral("Hillsborough"));
        QVariantList cancel{false};
        builder->FieldEvent(QStringLiteral("txtCounty_Validate"), QVariant(), cancel);
        builder->okClicked();
    });
    form->findChild<QPushButton*>(QStringLiteral("cmdLegal"))->click();
    const QString legal = QStringLiteral(
        "Lot 7, Block C, of Sunny Acres, according to the Plat thereof recorded in Plat Book 12, Page 34, of the "
        "Public Records of Hillsborough County, Florida.");
    ASSERT_EQ(vbctl::text(vbctl::findControl(form, QStringLiteral("txtCOMLegal"))), legal);
    ASSERT_TRUE(vbctl::valueText(vbctl::findControl(form, QStringLiteral("txtLotwright"))).contains("Hillsborough"));

    commandwindows::setModalShower([](QObject* window) {
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    const QString pdf = deals.filePath(QStringLiteral("Sunny.pdf"));
    EXPECT_EQ(boxesShown(), QStringList{"Pdf File Created: The Pdf file has been created.\r\n\r\n" + pdf});
    ASSERT_EQ(test::pdfPages(pdf).size(), 3u);
    const QString page2 = test::pdfPageText(pdf, 2);
    EXPECT_TRUE(page2.contains(QLatin1String("Lot 7, Block C, of Sunny Acres, according to the Plat thereof")))
        << page2.toStdString();
    EXPECT_TRUE(page2.contains(QLatin1String("Hillsborough County, Florida."))) << page2.toStdString();
    EXPECT_FALSE(page2.contains(QLatin1String("txtBuilding"))) << page2.toStdString();
    EXPECT_FALSE(page2.contains(QLatin1String("optCondoBuilder"))) << page2.toStdString();
    // The page as a picture, to look at.
    EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 2, QStringLiteral("frmSamplePF_legal"), 60)));
}

}  // namespace
}  // namespace brindle
