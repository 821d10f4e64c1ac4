// The transaction history: the forms a save records, the forms the user
// chose, and the print screens it goes to.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// The forms a transaction used, as a user records and sees them: the sample
// picture-fill form edited and saved with File > Save (the history step runs
// unseen, with no box), then Tools > Transaction History showing the print
// selection with that form checked; Set Transaction and Close.
TEST_F(SamplePrintFromTheMenus, SavesRecordTheEditedFormsAndTheHistoryShowsThem) {
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    // The groups common to all files, as the start copies them: none.
    {
        QFile groups(modSettings::SettingsFilePath(QStringLiteral("FormGrp.xml")));
        ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
        groups.write("\r\n");
    }
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
    hub->setOpenFile(file);

    QWidget* form = choosePictureFillSample();
    ASSERT_NE(form, nullptr);
    QWidget* box = vbctl::findControl(form, QStringLiteral("txtProperty"))->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Pelican Cove"));

    test::scriptedUi().clear();
    MenuModel::of(form)->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    EXPECT_EQ(boxesShown(), QStringList());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("Pelican Cove"));
    EXPECT_TRUE(bytes.contains(QByteArray("frmSelectFormPF\xA4" "FileGroupXML\xA4\xA4" "formname\xA5GroupName\xA5\x8C"
                                                    "frmSamplePF\xA5" "All Forms Used in Current File\xA5\x8C\xA4")));
    EXPECT_FALSE(hub->FileChanged());

    // Tools > Transaction History: the saved form is checked; Set
    // Transaction records the checks again, Close ends the dialog.
    QString caption;
    bool checked = false;
    commandwindows::setModalShower([&](QObject* window) {
        auto* dialog = qobject_cast<QWidget*>(window);
        caption = dialog->windowTitle();
        auto* grid = dialog->findChild<FlexGridView*>(QStringLiteral("Fg"))->grid();
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->text(r, 4) == QLatin1String("frmSamplePF"))
                checked = grid->checkBox(r, 3) == FlexGridModel::CheckBox::Checked;
        dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintCurrentForm"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintSelectedForms"))->click();
    });
    MenuModel::of(form)->element(QStringLiteral("mnuToolsSubMenu"), 0)->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_EQ(caption, "Transaction History - Select Forms for Current File");
    EXPECT_TRUE(checked);
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_EQ(hub->pubActiveForm(), form);
    bool searchUntitled = false;
    EXPECT_EQ(hub->MyValueAfterPreProcess(QStringLiteral("FileGroupXML"), QStringLiteral("frmSelectFormPF"),
                                          searchUntitled, true),
              QString::fromUtf8("formname\u00A5GroupName\u00A5\u0152frmSamplePF\u00A5All Forms Used in Current "
                                "File\u00A5\u0152"));
}

// Transaction History lists the forms the user chose, by their titles: not
// the record under which a new transaction keeps its own form groups.
TEST_F(SamplePrintFromTheMenus, TransactionHistoryListsOnlyTheFormsTheUserChose) {
    offerFarBarWindows();
    offerTheAddendum();
    hub->setMyAppTitle(QStringLiteral("Sample History Titles"));
    placeTheUntitledTransaction();
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    // File > New: the new transaction starts on the built-in addendum.
    MenuModel::of(main)->entry(QStringLiteral("mnuFileNew"))->action()->trigger();
    ASSERT_EQ(ends, 0) << boxesShown().join('\n').toStdString();
    setEndProgramHandler({});
    ASSERT_TRUE(hub->pubActiveForm()) << boxesShown().join('\n').toStdString();
    QWidget* carrier = hub->fMainForm();
    for (MenuEntry* e : MenuModel::of(carrier)->entries())
        if (e->Caption() == QLatin1String("Sample Contract") && e->isClickable()) e->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSampleContract"));
    QApplication::setActiveWindow(main);
    vbctl::findControl(form, QStringLiteral("txtBuyer"))->setFocus();
    typeKeys(main, QStringLiteral("Joe Buyer"));
    ASSERT_TRUE(hub->FileChanged());
    entryCaptioned(QStringLiteral("Sample Group A"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupA");
    QStringList listed;
    commandwindows::setModalShower([&listed](QObject* window) {
        if (auto* list = window->findChild<QListWidget*>(QStringLiteral("lstFormsUsed")))
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        callRequired(window, u"cmdCancel_Click");
    });
    entryCaptioned(QStringLiteral("Transaction History -- Select/Print Forms Used"))->action()->trigger();
    commandwindows::setModalShower({});
    ASSERT_FALSE(listed.isEmpty()) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(listed.first(), "Sample Contract");
    EXPECT_FALSE(listed.contains(QStringLiteral("SelectFormPF"))) << listed.join(", ").toStdString();
}

// A print window left by the history's Go To Print Screen opens again: the
// addendum's File > Print, the FAR/BAR window's Transaction History, a
// picture-fill form's or Sample Group A's row, Go To Print Screen, Close;
// File > Print again, several times. The print window the history closed
// is made anew each time, and Sample Riders' File > Print opens it too.
TEST_F(SamplePrintFromTheMenus, TheFarBarWindowOpensAgainAfterItsHistoryWentToAnotherPrintScreen) {
    offerFarBarWindows();
    offerTheAddendum();
    offerThePictureFillSamples();
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    // Forms the transaction has used: the picture-fill sample, Sample Group A.
    for (const char* caption : {"Sample Picture-Fill Form", "Sample Group A"}) {
        MenuEntry* entry = nullptr;
        for (MenuModel* m : {MenuModel::of(hub->fMainForm()), MenuModel::of(main)})
            for (MenuEntry* e : m->entries())
                if (!entry && e->Caption() == QLatin1String(caption) && e->isClickable()) entry = e;
        ASSERT_NE(entry, nullptr) << caption;
        entry->action()->trigger();
        ASSERT_TRUE(hub->DeSelectForm(hub->pubActiveForm(), true, false));
    }
    hub->ClickMenuSelectFarBarAddendum(nullptr);
    QWidget* addendum = hub->pubActiveForm();
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));

    QStringList shown;
    QString historyRow;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            EXPECT_EQ(goToPrintScreenOf(widget, historyRow), QStringList());
            return;
        }
        if (window->objectName() == QLatin1String("frmPrintFarBarFar") && !historyRow.isEmpty()) {
            widget->show();
            MenuModel::of(widget)->entry(QStringLiteral("mnuHistory"))->action()->trigger();
            return;
        }
        // Any other print window closes as the user closes it.
        for (const char* close : {"CancelButton", "cmdCancel"})
            if (auto* button = widget->findChild<QPushButton*>(QLatin1String(close))) {
                button->click();
                return;
            }
    });
    struct Round {
        const char* row;
        const char* opened;
    };
    for (const Round& round : {Round{"Sample Picture-Fill Form", "frmPrintPicFill"}, Round{"Sample Group A", "frmSamplePrint"},
                               Round{"Sample Picture-Fill Form", "frmPrintPicFill"}, Round{"Sample Group A", "frmSamplePrint"}}) {
        SCOPED_TRACE(round.row);
        shown.clear();
        historyRow = QLatin1String(round.row);
        MenuModel::of(addendum)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shown, (QStringList{"frmPrintFarBarFar", "dlgHistory", QLatin1String(round.opened)}));
        EXPECT_EQ(boxesShown(), QStringList());
        test::scriptedUi().clear();
    }
    // File > Print on the addendum and on Sample Riders opens the window, and
    // it prints.
    historyRow.clear();
    shown.clear();
    ASSERT_EQ(printTicked(addendum, {"chkFarBarAddendum"}), QStringList{"frmPrintFarBarFar"});
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC")), nullptr);
    EXPECT_EQ(printTicked(main, {"chkCondo"}), QStringList{"frmPrintFarBarFar"});
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_EQ(printers.output.documents.size(), 2u);
}

}  // namespace
}  // namespace brindle
