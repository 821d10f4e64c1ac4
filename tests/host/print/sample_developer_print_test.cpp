// The developer's print of a form's page: previews, page pictures, the
// lines it records and its panel.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

TEST_F(SamplePrintFromTheMenus, DevPrintPreviewsTheSamplePagesAndRecordsTheirLines) {
    hub->setIsExe(false);
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    MenuEntry* devPrint = MenuModel::of(main)->entry(QStringLiteral("mnuFileDevPrint"));
    ASSERT_NE(devPrint, nullptr);
    devPrint->action()->trigger();
    // The contract stands in the main window: its print window is left
    // open beside it, in editor mode.
    auto* window = qobject_cast<QWidget*>(objectOf(getRequired(form, u"PrinterForm")));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(getRequired(window, u"EditorMode").toBool());
    callRequired(window, u"cmdPrintPreview_Click");
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // Previewed, not printed.
    EXPECT_TRUE(printers.output.documents.empty());
    auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->PageCount(), 3);
    // In developer mode every line printed is also a strike-out line of its
    // page: here those of the last page, the rider.
    ASSERT_FALSE(hub->XOLines()->IsEmpty());
    EXPECT_EQ(hub->XOLines()->Count() + 1, hub->NewLines()->Count());
}

// The developer's way with a picture-fill form: DevPrint opens the
// registered prior-FAR window laid out for authoring, the form as its
// working file; the page text typed is drawn by Refresh and Save Doc
// writes the drawn page as the form's page picture with its line file.
TEST_F(SamplePrintFromTheMenus, DevPrintOnAPictureFillFormMakesItsPagePictureAndLines) {
    offerFarBarWindows();
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    hub->setIsExe(false);
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmSamplePF");
    QFile::remove(system + QStringLiteral("/frmSamplePF0.svg"));

    // The developer print command for the form (the main window's File >
    // DevPrint names the main window, not the form). The command looks the
    // window up in the program's own hub; this test's hub lends it.
    QWidget* widget = hub->FormFromString(QStringLiteral("frmPrintFarRes"));
    ASSERT_NE(widget, nullptr);
    commandwindows::setLivingWindow(QStringLiteral("frmPrintFarRes"), widget);
    bool editorMode = false, stripShown = false, workingTicked = false;
    QString working, inserted;
    int listedOption = -1;
    commandwindows::setModalShower([&](QObject*) {
        widget->show();
        editorMode = getRequired(widget, u"EditorMode").toBool();
        stripShown = vbctl::findControl(widget, QStringLiteral("fraDevPrint"))->isVisible();
        working = widget->findChild<QComboBox*>(QStringLiteral("cmbInforms"))->currentText();
        workingTicked = widget->findChild<QCheckBox*>(QStringLiteral("chkWorkingFileInforms"))->isChecked();
        auto* list = widget->findChild<QComboBox*>(QStringLiteral("cmbControls"));
        listedOption = list->findText(QStringLiteral("optXO5"));
        auto* text = widget->findChild<RichTextBox*>(QStringLiteral("RichTextBox1"));
        text->setText(QStringLiteral("Deposit: "));
        text->setSelStart(9);
        list->setCurrentIndex(list->findText(QStringLiteral("txtDepositHolder")));
        widget->findChild<QPushButton*>(QStringLiteral("cmdInsertField"))->click();
        inserted = text->Text();
        // Drawn as it stands (a page of no form: its text only).
        text->setText(QStringLiteral("Deposit: held by the listing broker"));
        widget->findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->click();
        test::scriptedUi().queueMsgBox(vbOK);   // not the reference printer: go on
        MenuModel::of(widget)->entry(QStringLiteral("mnuSaveDoc"))->action()->trigger();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    hub->ClickMenuFileDevPrint(hub->pubActiveForm());
    commandwindows::setModalShower({});
    commandwindows::setLivingWindow(QStringLiteral("frmPrintFarRes"), nullptr);

    EXPECT_TRUE(editorMode);
    EXPECT_TRUE(stripShown);
    EXPECT_EQ(working, "frmSamplePF");
    EXPECT_TRUE(workingTicked);
    EXPECT_GE(listedOption, 0);
    EXPECT_EQ(inserted, "Deposit: ^tf^txtDepositHolder^");
    const QStringList boxes = boxesShown();
    EXPECT_EQ(boxes.size(), 2) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes.value(0).startsWith("Select Correct Printer")) << boxes.value(0).toStdString();
    EXPECT_EQ(boxes.value(1), "MyPath: " + system + "/frmSamplePF");
    const QString picture = system + QStringLiteral("/frmSamplePF0.svg");
    ASSERT_TRUE(QFile::exists(picture));
    EXPECT_TRUE(QFile::exists(system + QStringLiteral("/frmSamplePF.lns")));
    EXPECT_TRUE(files::readAll(picture).contains("Deposit:"));
    // The window served the picture-fill form only while the command ran.
    EXPECT_FALSE(getRequired(hub->FormFromString(QStringLiteral("frmPrintFarRes")), u"PicFill").toBool());
}

// A picture-fill form whose page text has not been written yet: the
// developer types it and previews it. The page being made is the editor's
// text: the preview draws it, with no error about a missing file, and the
// editor keeps what was typed.
TEST_F(SamplePrintFromTheMenus, DevPrintPreviewsTheTypedPageOfAFormWithoutAPageTextYet) {
    const QString typed = QStringLiteral("Deposit: held by the listing broker");
    QString kept;
    QStringList drawn;
    devPrintTheSample(QString(), [&](QWidget& widget) {
        auto* text = widget.findChild<RichTextBox*>(QStringLiteral("RichTextBox1"));
        text->setText(typed);
        widget.findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
        kept = text->Text();
        auto* prt = qobject_cast<PrintDocument*>(objectOf(getRequired(&widget, u"vsPrinter1")));
        if (prt)
            for (const auto& page : prt->document().pages)
                for (const auto& item : page.items)
                    if (const auto* r = std::get_if<printdoc::TextRun>(&item)) drawn << r->text;
    });
    EXPECT_FALSE(QFile::exists(hub->ProgDir() + QStringLiteral("/chkPffrmSamplePF.txt")));
    // No box: the page still being written has no file to load or date.
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(kept, typed);
    EXPECT_TRUE(drawn.join(u' ').contains(QLatin1String("Deposit:"))) << drawn.join('|').toStdString();
}

}  // namespace

// File > DevPrint on the picture-fill sample, whose page text the program
// folder holds when `pageText` is not empty; `inside` is what the developer
// does in the print window, opened as the command opens it.
void SamplePrintFromTheMenus::devPrintTheSample(const QString& pageText, const std::function<void(QWidget&)>& inside) {
    offerFarBarWindows();
    offerThePictureFillSample();
    if (!pageText.isEmpty()) {
        RichTextBox page;
        page.setText(pageText);
        ASSERT_TRUE(hub->SaveRtfToBin(&page, hub->ProgDir() + QStringLiteral("/chkPffrmSamplePF.txt")));
    }
    hub->setIsExe(false);
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmSamplePF");
    QWidget* widget = hub->FormFromString(QStringLiteral("frmPrintFarRes"));
    ASSERT_NE(widget, nullptr);
    commandwindows::setLivingWindow(QStringLiteral("frmPrintFarRes"), widget);
    commandwindows::setModalShower([&](QObject*) {
        widget->show();
        QApplication::setActiveWindow(widget);
        inside(*widget);
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuEntry* devPrint = MenuModel::of(hub->fMainForm())->entry(QStringLiteral("mnuFileDevPrint"));
    ASSERT_TRUE(devPrint && devPrint->action());
    devPrint->action()->trigger();
    commandwindows::setModalShower({});
    commandwindows::setLivingWindow(QStringLiteral("frmPrintFarRes"), nullptr);
}

namespace {

// A form name typed into the forms list that names no page text: Print
// Preview, the developer's Preview and Print draw nothing and say so under
// the developer's buttons; Save before any page is loaded writes nothing
// and says so. No error box, no file made under the typed name, the
// form's page text untouched; put right, the name previews and saves.
TEST_F(SamplePrintFromTheMenus, DevPrintWithATypedNameThatNamesNoPageTextSaysSoAndSavesNothing) {
    const QString pageFile = hub->ProgDir() + QStringLiteral("/chkPffrmSamplePF.txt");
    QStringList words, drawn;
    QString savedText;
    devPrintTheSample(QStringLiteral("Sample page"), [&](QWidget& window) {
        auto* forms = window.findChild<QComboBox*>(QStringLiteral("cmbInforms"));
        auto* text = window.findChild<RichTextBox*>(QStringLiteral("RichTextBox1"));
        auto* word = window.findChild<QLabel*>(QStringLiteral("lblDevPrintWord"));
        auto* prt = qobject_cast<PrintDocument*>(objectOf(getRequired(&window, u"vsPrinter1")));
        ASSERT_TRUE(forms && text && word && prt);
        const auto press = [&window](const char* name) {
            auto* button = window.findChild<QPushButton*>(QLatin1String(name));
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        };
        ASSERT_EQ(forms->currentText(), "frmSamplePF");
        // Typed into before any preview: Save has no page to write to.
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Typed "));
        press("cmdSave");
        words << word->text();
        // A letter typed into the form's name.
        press("cmdMenu");
        forms->setFocus(Qt::TabFocusReason);
        QTest::keyClick(forms->lineEdit(), Qt::Key_End);
        QTest::keyClick(forms->lineEdit(), Qt::Key_X);
        ASSERT_EQ(forms->currentText(), "frmSamplePFx");
        for (const char* button : {"cmdPrintPreview", "cmdPreview", "cmdPrint"}) {
            word->clear();
            press(button);
            words << word->text();
        }
        // Put right: it previews its page, and Save writes the page back.
        press("cmdMenu");
        forms->setFocus(Qt::TabFocusReason);
        QTest::keyClick(forms->lineEdit(), Qt::Key_End);
        QTest::keyClick(forms->lineEdit(), Qt::Key_Backspace);
        press("cmdPreview");
        words << word->text();
        for (const auto& p : prt->document().pages)
            for (const auto& item : p.items)
                if (const auto* r = std::get_if<printdoc::TextRun>(&item)) drawn << r->text;
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End);
        QTest::keyClicks(text, QStringLiteral(" kept"));
        press("cmdSave");
        words << word->text();
        savedText = text->Text();
    });
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
    ASSERT_EQ(words.size(), 6);
    EXPECT_EQ(words[0], "No page text is loaded yet: Preview the page first, then Save; nothing was saved.");
    EXPECT_EQ(words[1], "No page text is named \"frmSamplePFx\": no form of the forms list has that name, so it was not "
                        "previewed.");
    EXPECT_EQ(words[2], words[1]);
    EXPECT_EQ(words[3], "No page text is named \"frmSamplePFx\": no form of the forms list has that name, so nothing "
                        "was printed.");
    EXPECT_EQ(words[4], "");
    EXPECT_EQ(words[5], "");
    EXPECT_TRUE(drawn.join(u' ').contains(QLatin1String("Sample page"))) << drawn.join('|').toStdString();
    QStringList made = QDir(hub->ProgDir()).entryList({QStringLiteral("chkPf*")}, QDir::Files);
    EXPECT_EQ(made, QStringList{"chkPffrmSamplePF.txt"});
    EXPECT_EQ(GetSetting(hub->MyAppTitle(), "Options", "LastDevPrintFormPF", {}), "frmSamplePF");
    RichTextBox stored;
    ASSERT_TRUE(hub->LoadRtfFromBin(&stored, pageFile));
    EXPECT_EQ(stored.Text(), savedText);
    EXPECT_TRUE(savedText.endsWith(QLatin1String("Sample page kept"))) << savedText.toStdString();
}

// The developer's authoring panel, shown by its Menu button, is gone
// through by Tab row by row as it shows (the lists, the option, the boxes,
// then the markup buttons), and Shift+Tab from each stop comes back to it.
TEST_F(SamplePrintFromTheMenus, DevPrintsPanelTakesTabInScreenOrderBothWays) {
    QStringList forward, notBack;
    devPrintTheSample(QStringLiteral("Sample page"), [&](QWidget& window) {
        auto* menu = window.findChild<QPushButton*>(QStringLiteral("cmdMenu"));
        menu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Space);
        QWidget* panel = window.findChild<QWidget*>(QStringLiteral("Picture1"));
        ASSERT_TRUE(panel && panel->isVisible());
        QWidget* first = window.findChild<QWidget*>(QStringLiteral("chkWorkingFileInforms"));
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            if (!at || !panel->isAncestorOf(at) || at == first) break;
            // A list that takes typing has the keyboard in its line.
            if (auto* box = qobject_cast<QComboBox*>(at->parentWidget())) at = box;
            stops << at;
            forward << at->objectName();
        }
        for (QWidget* stop : stops) {
            QWidget* keys = qobject_cast<QComboBox*>(stop) && qobject_cast<QComboBox*>(stop)->lineEdit()
                                ? qobject_cast<QComboBox*>(stop)->lineEdit()
                                : stop;
            keys->setFocus(Qt::TabFocusReason);
            QTest::keyClick(keys, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QWidget* at = QApplication::focusWidget();
            if (at != stop && !(at && stop->isAncestorOf(at))) notBack << stop->objectName();
        }
    });
    EXPECT_EQ(forward.mid(0, 7), (QStringList{"cmbInforms", "optActiveForm", "txtPaperSize", "cmbControls",
                                              "txtTabPosition", "cmdBold", "cmdBoldOff"}));
    EXPECT_EQ(forward.value(forward.size() - 1), "cmdLastForm");
    EXPECT_TRUE(notBack.isEmpty()) << notBack.join(' ').toStdString();
}

// ---- The picture-fill sample --------------------------------------------------

}  // namespace
}  // namespace brindle
