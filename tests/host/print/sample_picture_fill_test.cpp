// The picture-fill samples: chosen, filled, scrolled, printed to the
// preview and a PDF, and named when a page picture is missing.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

TEST_F(SamplePrintFromTheMenus, SelectFormOpensThePictureFillSampleWhoseWidthFieldRefusesTheOverflowingKey) {
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    hub->setIsExe(false);   // developer mode: the font-size box stays in view
    formswitch::showMainWindowAlone(*hub);
    ASSERT_NE(main, nullptr);
    // Field messages go to the program's status line.
    MyFormSubs().setFMainForm(main);

    MenuEntry* sample = entryCaptioned(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->parentEntry()->Caption(), "Far/Bar Sample Forms");
    sample->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "frmSamplePF");
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The shipped default file is the one the form itself makes.
    QTemporaryDir made;
    hub->CreateFormUntitledFile(form, made.path());
    const QByteArray defaults = files::readAll(made.filePath(QStringLiteral("frmSamplePF.unt")));
    if (defaults != files::readAll(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"))) {
        test::writeBytes(test::buildOutDir() + QStringLiteral("/frmSamplePF.unt"), defaults);
        ADD_FAILURE() << "the sample's default file differs; as made: " << test::buildOutDir().toStdString();
    }
    // Its three pages over their pictures, its line file read, its own menus
    // shaped by the menu builder, its print command captioned.
    for (int page = 0; page < 3; ++page) {
        QWidget* container = vbctl::findControl(form, QStringLiteral("El1"), QString::number(page));
        EXPECT_FALSE(container->property("Picture").value<QPixmap>().isNull()) << page;
    }
    EXPECT_EQ(hub->XOLines()->Count(), 29);
    MenuModel* menus = MenuModel::of(form);
    ASSERT_NE(menus, nullptr);
    EXPECT_NE(menus, MenuModel::of(main));
    EXPECT_EQ(menus->entry(QStringLiteral("mnuFilePrint"))->Caption(), "Print/Preview/PDF");
    bool listed = false;
    for (MenuEntry* e : menus->entries())
        listed = listed || (e->Caption() == QLatin1String("Sample Picture-Fill Form") && e->isClickable());
    EXPECT_TRUE(listed);

    // Typing into the 2.5-inch buyer field: each key goes in while the name
    // fits at 10 points or a few below, the one that fits at none is refused.
    QWidget* buyer = vbctl::findControl(form, QStringLiteral("txtBuyer"));
    QWidget* box = buyer->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    QString typed;
    while (vbctl::text(buyer) == typed && typed.size() < 80) {
        QTest::keyClick(box, 'M');
        typed += QLatin1Char('M');
    }
    EXPECT_EQ(vbctl::text(buyer).size() + 1, typed.size());
    auto* bar = main->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->currentMessage(), entry::fullFieldMessage());
    QWidget* sizeBox = vbctl::findControl(form, QStringLiteral("txtFontSize"));
    EXPECT_FALSE(sizeBox->isHidden());
    EXPECT_EQ(vbctl::text(sizeBox), QStringLiteral("Font size: 7"));
    MyFormSubs().setFMainForm(nullptr);
}

// The picture-fill sample as a user meets it: its title names it (the
// print selection's "The current form is:" reads the same name), its pages
// scroll so that page 2's legal-description builder and page 3's dates come
// into view, the property and the legal description take what their printed
// room holds, and a field that is full says so on the form's own status bar.
TEST_F(SamplePrintFromTheMenus, ThePictureFillSampleNamesItselfScrollsToEveryPageAndSaysWhenAFieldIsFull) {
    installPictureFillSample();
    hub->setIsExe(true);
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    formswitch::showMainWindowAlone(*hub);
    MenuEntry* sample = entryCaptioned(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_NE(sample, nullptr);
    sample->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sample Picture-Fill Form - (") + hub->OpenFile() + u')');
    EXPECT_EQ(vbctl::formTag(form), "Sample Picture-Fill Form");
    // It starts in its first field, the buyer, not on the Markup button.
    QWidget* first = vbctl::findControl(form, QStringLiteral("txtBuyer"));
    EXPECT_TRUE(form->focusWidget() && first->isAncestorOf(form->focusWidget()))
        << (form->focusWidget() ? form->focusWidget()->objectName().toStdString() : "nothing");
    form->resize(900, 700);
    QApplication::processEvents();

    // Page by page down the scroll bar of the pages, as its Page Down key
    // moves it: each field the user needs comes into the view on the way.
    auto* pages = form->findChild<QScrollArea*>();
    ASSERT_NE(pages, nullptr);
    QSet<QString> seen;
    const QStringList wanted = {"txtProperty", "txtCOMBuyer1", "cmdNamesBuyers", "cmdCalendar",
                                "cmdLegal",    "txtBuyerSignDate", "txtSellerSignDate"};
    QScrollBar* bar = pages->verticalScrollBar();
    for (int turn = 0; turn < 20; ++turn) {
        const QRect view(pages->viewport()->mapTo(form, QPoint(0, 0)), pages->viewport()->size());
        for (const QString& name : wanted) {
            QWidget* w = vbctl::findControl(form, name);
            if (view.contains(QRect(w->mapTo(form, QPoint(0, 0)), w->size()))) seen.insert(name);
        }
        if (bar->value() == bar->maximum()) break;
        QTest::keyClick(bar, Qt::Key_PageDown);
    }
    for (const QString& name : wanted) EXPECT_TRUE(seen.contains(name)) << name.toStdString();
    bar->setValue(0);

    // The field messages go to the window that carries the menus, as in the
    // program, where the hub is one.
    MyFormSubs().setFMainForm(hub->fMainForm());
    const auto typeInto = [form](const char* name, const QString& text) {
        QWidget* field = vbctl::findControl(form, QLatin1String(name));
        QWidget* box = field->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        box->setFocus();
        QTest::keyClicks(box, text);
        return vbctl::text(field);
    };
    const QString street = QStringLiteral("1400 Pelican Cove Drive, Unit 12, Naples");
    EXPECT_EQ(typeInto("txtProperty", street), street);
    EXPECT_EQ(typeInto("txtLegalMultiDisplay", QStringLiteral("Lot 7, Block B, Palm Shores Unit 2")),
              QStringLiteral("Lot 7, Block B, Palm Shores Unit 2"));
    const QString name = QStringLiteral("Carol Anne Buyer and Robert James Buyer, husband and wife");
    EXPECT_LT(typeInto("txtBuyer", name).size(), name.size());
    auto* status = form->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisibleTo(form));
    EXPECT_TRUE(QRect(QPoint(0, 0), form->size()).contains(status->geometry()));
    EXPECT_EQ(getRequired(status, u"SimpleText").toString(), entry::fullFieldMessage());
    MyFormSubs().setFMainForm(nullptr);
}

// The check box after "10. INSPECTIONS ... days." takes a click and Space as
// a check box does: it ticks and unticks, and no box says something went
// wrong; Enter moves on to the next field.
TEST_F(SamplePrintFromTheMenus, ThePictureFillSamplesCheckBoxTakesSpaceAndAClickWithoutABox) {
    installPictureFillSample();
    hub->setIsExe(true);
    QWidget* form = choosePictureFillSample();
    ASSERT_NE(form, nullptr);
    auto* waived = qobject_cast<QCheckBox*>(vbctl::findControl(form, QStringLiteral("chkInspectionWaived")));
    ASSERT_NE(waived, nullptr);
    const bool before = waived->isChecked();
    auto* pages = form->findChild<QScrollArea*>();
    ASSERT_NE(pages, nullptr);
    pages->ensureWidgetVisible(waived);
    QApplication::processEvents();
    QTest::mouseClick(waived, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), waived);
    EXPECT_NE(waived->isChecked(), before);
    QTest::keyClick(waived, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(waived->isChecked(), before);
    QTest::keyClick(waived, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_NE(waived->isChecked(), before);
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
    QTest::keyClick(waived, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), waived);
    EXPECT_NE(waived->isChecked(), before);
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
}

// The print-selection dialog until its own lands: records the view it was
// opened in and closes without a choice.
class SelectPrintStandIn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool TransactionHistory MEMBER history)
public:
    Q_INVOKABLE QString MyFunction(QString& MyParameter) {
        opened << (history ? QStringLiteral("history") : QStringLiteral("print"));
        MyParameter = chosenForm;
        return chosenForm.isEmpty() ? QString() : QStringLiteral("SelectForm");
    }
    bool history = false;
    static inline QStringList opened;
    // The form the user picks, if any.
    static inline QString chosenForm;
};

// The picture-fill sample printed as a user prints it: Select Form > Far/Bar
// Sample Forms > Sample Picture-Fill Form, a value typed, the form's own File
// > Print opening "Print Preview", its Create PDF; then Tools > Transaction
// History opening the print selection in its history view.
TEST_F(SamplePrintFromTheMenus, ThePictureFillSamplePrintsToPreviewAndPdfAndOpensItsHistory) {
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    hub->setMyAppTitle(QStringLiteral("Sample PicFill Print"));
    // The PDF beside the transaction.
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"),
                                   []() -> std::unique_ptr<QObject> { return std::make_unique<SelectPrintStandIn>(); });
    struct Restore {
        ~Restore() { commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"), {}); }
    } restore;
    SelectPrintStandIn::opened.clear();
    SelectPrintStandIn::chosenForm.clear();

    formswitch::showMainWindowAlone(*hub);
    MenuEntry* sample = entryCaptioned(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_NE(sample, nullptr);
    sample->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->objectName(), "frmSamplePF");
    QWidget* property = vbctl::findControl(form, QStringLiteral("txtProperty"));
    QWidget* box = property->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Pelican Cove"));
    ASSERT_EQ(vbctl::text(property), "Pelican Cove");

    int pages = 0;
    QString title;
    commandwindows::setModalShower([&](QObject* window) {
        title = qobject_cast<QWidget*>(window)->windowTitle();
        pages = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"Prt")))->PageCount();
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_EQ(title, "Print Preview");
    EXPECT_EQ(pages, 3);
    const QStringList boxes = boxesShown();
    const QString pdf = deals.filePath(QStringLiteral("Harbor.pdf"));
    // The message names the file made.
    EXPECT_EQ(boxes, QStringList{"Pdf File Created: The Pdf file has been created.\r\n\r\n" + pdf});
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(test::pdfPages(pdf).size(), 3u);
    EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QLatin1String("Pelican Cove")));
    // A picture of the first page, to look at.
    EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 1, QStringLiteral("frmSamplePF_from_menus"), 50)));

    // Tools > Transaction History of the sample's own menus.
    test::scriptedUi().clear();
    MenuModel::of(form)->element(QStringLiteral("mnuToolsSubMenu"), 0)->action()->trigger();
    EXPECT_EQ(SelectPrintStandIn::opened, QStringList{"history"});
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    EXPECT_EQ(hub->pubActiveForm(), form);
    // A form picked in the dialog becomes the active form.
    SelectPrintStandIn::chosenForm = QStringLiteral("frmSampleContract");
    hub->SelectPrintPF(false);
    EXPECT_EQ(SelectPrintStandIn::opened, (QStringList{"history", "print"}));
    ASSERT_NE(hub->pubActiveForm(), nullptr);
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmSampleContract");
    SelectPrintStandIn::chosenForm.clear();
}

// A copy of the program folder without the picture of the picture-fill
// sample's first page. Opening the form names the file; printing it, by
// File > Print on the form and by Go To Print Screen of the transaction
// history with the sample contract in front, says once which file is
// missing, and no empty preview opens.
TEST_F(SamplePrintFromTheMenus, AMissingPagePictureIsNamedOnceAndNoEmptyPreviewOpens) {
    offerThePictureFillSample();
    const QString missing = hub->ProgDir() + QStringLiteral("/frmSamplePF0.svg");
    ASSERT_TRUE(QFile::rename(missing, missing + QStringLiteral(".away")));
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Missing.") + TransactionExtensionUC));
    hub->setMyAppTitle(QStringLiteral("Sample PicFill Missing"));
    formswitch::showMainWindowAlone(*hub);
    // The box comes with the form on screen, never over a window with
    // nothing to draw.
    QStringList onScreenAtBox;
    test::scriptedUi().setMsgBoxResponder([&](const UiCall&) {
        QWidget* active = hub->pubActiveForm();
        onScreenAtBox << (active && active->isVisible() ? active->objectName() : QStringLiteral("nothing shown"));
        return vbOK;
    });
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    QCoreApplication::processEvents();
    test::scriptedUi().setMsgBoxResponder({});
    EXPECT_EQ(onScreenAtBox, QStringList{QStringLiteral("frmSamplePF")});
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    // What happened and what to do, in words: no error or step number. The
    // form is whole: its other pages carry their pictures.
    const auto inWords = [&missing](const QString& box, const QString& what) {
        return box.contains(what) && box.contains(missing) &&
               box.contains(QLatin1String("reinstall the program"), Qt::CaseInsensitive) &&
               !box.contains(QLatin1String("Error Number")) && !box.contains(QLatin1String("Line")) &&
               !box.contains(QLatin1String("line:"));
    };
    ASSERT_EQ(boxesShown().size(), 1);
    EXPECT_TRUE(inWords(boxesShown()[0], QStringLiteral("The picture of page 1 of this form is missing")))
        << boxesShown()[0].toStdString();
    const QList<QWidget*> pages = tabgeo::controlArray(form, QStringLiteral("El1"));
    ASSERT_GE(pages.size(), 2);
    EXPECT_FALSE(pages[1]->property("Picture").value<QPixmap>().isNull());
    QWidget* buyer = vbctl::findControl(form, QStringLiteral("txtBuyer"));
    vbctl::setText(buyer, QStringLiteral("Mia Missing"));

    QStringList shown;
    commandwindows::setModalShower([&shown](QObject* window) {
        shown << window->objectName();
        if (window->objectName() == QLatin1String("dlgHistory")) {
            auto* list = window->findChild<QListWidget*>(QStringLiteral("lstFormsUsed"));
            const QList<QListWidgetItem*> rows =
                list->findItems(QStringLiteral("Sample Picture-Fill Form"), Qt::MatchExactly);
            ASSERT_FALSE(rows.isEmpty());
            list->setCurrentItem(rows.front());
            callRequired(window, u"cmdSelectForm_Click", {1});
            return;
        }
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    struct Restore {
        ~Restore() { commandwindows::setModalShower({}); }
    } restore;
    const auto printedOnce = [&](const char* path, const QStringList& windows) {
        SCOPED_TRACE(path);
        EXPECT_EQ(shown, windows);
        const QStringList boxes = boxesShown();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(inWords(boxes[0], QStringLiteral("Page 1 of this form cannot be printed"))) << boxes[0].toStdString();
        shown.clear();
        test::scriptedUi().clear();
    };
    test::scriptedUi().clear();
    MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    QCoreApplication::processEvents();
    printedOnce("File > Print", {});

    entryCaptioned(QStringLiteral("Sample Contract"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmSampleContract");
    test::scriptedUi().clear();
    MenuEntry* history = entryCaptioned(QStringLiteral("Transaction History -- Select/Print Forms Used"));
    ASSERT_NE(history, nullptr);
    history->action()->trigger();
    QCoreApplication::processEvents();
    printedOnce("Go To Print Screen", {QStringLiteral("dlgHistory")});
}

// The picture-fill Print Preview opens maximised: with or without a window
// manager that maximises it, the window takes the screen's available area
// and its preview reaches down to the window's foot.
TEST_F(SamplePrintFromTheMenus, ThePictureFillPreviewOpensMaximisedWithItsPreviewToTheFoot) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Harbor.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    bool seen = false;
    commandwindows::setModalShower([&seen](QObject* window) {
        auto* preview = qobject_cast<QWidget*>(window);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->objectName(), "frmPrintPicFill");
        seen = true;
        preview->show();
        QApplication::processEvents();
        const QRect available = preview->screen()->availableGeometry();
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        // Maximised, the window with its frame covers the area.
        EXPECT_EQ(preview->frameGeometry().size(), available.size());
        auto* pages = preview->findChild<QWidget*>(QStringLiteral("PrtView"));
        ASSERT_NE(pages, nullptr);
        const int foot = pages->mapTo(preview, QPoint(0, pages->height())).y();
        EXPECT_GE(foot, preview->height() - 40) << foot << " of " << preview->height();
        preview->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace brindle

#include "sample_picture_fill_test.moc"
