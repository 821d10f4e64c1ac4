// The print preview over the contracts' print windows: its page items, its
// keys, its copies and the history it opens.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// The preview's Page Back and Page Forward of the print window's menu bar
// follow the page shown, however the user turned it: by the preview's own
// buttons or its keys as well as by the menu.
TEST_F(SamplePrintFromTheMenus, ThePreviewsPageItemsFollowThePageHoweverItIsTurned) {
    ASSERT_NE(selectTheSampleContract(), nullptr);
    struct Turn {
        const char* how;
        std::function<void(PrintPreview*)> turn;
        int page;
    };
    const auto bar = [](PrintPreview* preview, const char* caption) {
        for (QToolButton* b : preview->findChildren<QToolButton*>())
            if (b->defaultAction() && b->defaultAction()->text() == QLatin1String(caption)) return b;
        return static_cast<QToolButton*>(nullptr);
    };
    const std::vector<Turn> turns = {
        {"the bar's Page Forward clicked", [&](PrintPreview* p) { QTest::mouseClick(bar(p, "Page Forward"), Qt::LeftButton); }, 2},
        {"Page Down", [](PrintPreview* p) { QTest::keyClick(p->window(), Qt::Key_PageDown); }, 3},
        {"the bar's Page Back clicked", [&](PrintPreview* p) { QTest::mouseClick(bar(p, "Page Back"), Qt::LeftButton); }, 2},
        {"Page Up", [](PrintPreview* p) { QTest::keyClick(p->window(), Qt::Key_PageUp); }, 1},
    };
    int count = 0;
    commandwindows::setModalShower([&](QObject* window) {
        auto* widget = qobject_cast<QWidget*>(window);
        widget->show();
        QApplication::setActiveWindow(widget);
        MenuModel* menus = MenuModel::of(window);
        auto* preview = widget->findChild<PrintPreview*>();
        ASSERT_TRUE(menus && preview);
        menus->element(QStringLiteral("mnuPreview"), 0)->action()->trigger();
        QApplication::processEvents();
        count = preview->document()->PageCount();
        for (const Turn& t : turns) {
            t.turn(preview);
            QApplication::processEvents();
            const int page = preview->document()->previewPageNumber();
            EXPECT_EQ(page, t.page) << t.how;
            EXPECT_EQ(menus->element(QStringLiteral("mnuPreview"), 1)->Enabled(), page > 1) << t.how << ": Page Back";
            EXPECT_EQ(menus->element(QStringLiteral("mnuPreview"), 2)->Enabled(), page < count) << t.how << ": Page Forward";
        }
        widget->close();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    EXPECT_EQ(count, 3);
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// The preview opened by the print window's Print Preview button lies over
// the window's boxes. The keyboard goes with it, wherever it was before (the
// button pressed, or the copies box typed into): Page Down turns the page,
// + zooms, Tab stays on the preview's bar, and no key reaches a box under
// it.
TEST_F(SamplePrintFromTheMenus, ThePreviewOverThePrintWindowTakesItsKeys) {
    ASSERT_NE(selectTheSampleContract(), nullptr);
    for (const char* before : {"cmdPrintPreview", "cmbNumberOfCopies"}) {
        SCOPED_TRACE(before);
        bool ran = false;
        commandwindows::setModalShower([&](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            QApplication::setActiveWindow(widget);
            auto* preview = widget->findChild<PrintPreview*>();
            auto* copies = widget->findChild<QComboBox*>(QStringLiteral("cmbNumberOfCopies"));
            auto* button = widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"));
            ASSERT_TRUE(preview && copies && button);
            const QString copiesBefore = copies->currentText();
            QWidget* first = widget->findChild<QWidget*>(QLatin1String(before));
            first->setFocus(Qt::MouseFocusReason);
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_TRUE(preview->isVisible());
            PrintDocument* doc = preview->document();
            ASSERT_GE(doc->PageCount(), 2);
            ASSERT_TRUE(preview->isAncestorOf(QApplication::focusWidget()));
            const int zoom = preview->effectiveZoom();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
            QApplication::processEvents();
            EXPECT_EQ(doc->previewPageNumber(), 2);
            EXPECT_GT(preview->effectiveZoom(), zoom);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
            QApplication::processEvents();
            EXPECT_EQ(preview->effectiveZoom(), zoom);
            EXPECT_EQ(copies->currentText(), copiesBefore);
            for (int i = 0; i < 12; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_TRUE(preview->isAncestorOf(QApplication::focusWidget()))
                    << "Tab " << i << " to " << QApplication::focusWidget()->metaObject()->className();
            }
            widget->close();
            ran = true;
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        EXPECT_TRUE(ran);
    }
}

TEST_F(SamplePrintFromTheMenus, PreviewCopiesAndTheHistoryFromThePrintWindow) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBuyer")), QStringLiteral("Carol Buyer"));
    // The contract's entries stored, as saving or switching forms does:
    // the transaction has used it.
    ASSERT_TRUE(hub->DeSelectForm(form, true, false));
    hub->setMyAppTitle(QStringLiteral("Sample Print History"));
    QPointer<QObject> firstWindow;
    QStringList shown, listed;
    int previewPages = 0, pageShown = 0;
    std::size_t printedWhilePreviewing = 99;
    bool previewGone = false, usedFirst = false;
    // What the user does in each window shown: in the first print window a
    // preview, two collated copies and its own history item; in the history
    // dialog Go To Print Screen; the print window opened then is left alone.
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            auto* list = window->findChild<QListWidget*>(QStringLiteral("lstFormsUsed"));
            for (int i = 0; list && i < list->count(); ++i) listed << list->item(i)->text();
            callRequired(window, u"cmdSelectForm_Click", {1});
            return;
        }
        if (usedFirst) return;
        usedFirst = true;
        firstWindow = window;
        // Shown, the window is active.
        widget->show();
        auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")));
        MenuModel* menus = MenuModel::of(window);
        ASSERT_TRUE(doc && menus);
        // The preview from the window's menu bar, a page on, hidden again.
        menus->element(QStringLiteral("mnuPreview"), 0)->action()->trigger();
        previewPages = doc->PageCount();
        menus->element(QStringLiteral("mnuPreview"), 2)->action()->trigger();
        pageShown = doc->PreviewPage().toInt();
        printedWhilePreviewing = printers.output.documents.size();
        menus->element(QStringLiteral("mnuPreview"), 4)->action()->trigger();
        previewGone = menus->element(QStringLiteral("mnuPreview"), 4) == nullptr && !doc->Preview();
        // Two copies, collated.
        qobject_cast<QComboBox*>(vbctl::findControl(widget, QStringLiteral("cmbNumberOfCopies")))
            ->setEditText(QStringLiteral("2"));
        vbctl::setValueText(vbctl::findControl(widget, QStringLiteral("chkCollate")), QStringLiteral("1"));
        qobject_cast<QPushButton*>(vbctl::findControl(widget, QStringLiteral("cmdPrint")))->click();
        // The window's own history item.
        menus->entry(QStringLiteral("mnuHistory"))->action()->trigger();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();

    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(previewPages, 3);
    EXPECT_EQ(pageShown, 2);
    EXPECT_EQ(printedWhilePreviewing, 0u);
    EXPECT_TRUE(previewGone);
    // Two whole documents of the three pages, one copy each.
    ASSERT_EQ(printers.output.documents.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(printers.output.documents[i].pages.size(), 3u);
        EXPECT_EQ(printers.output.jobs[i].copies, 1);
    }
    // The history lists the contract; Go To Print Screen closed the print
    // window it came from and opened the contract's print window afresh;
    // the old one is deleted afterwards.
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed[0], "Sample Contract");
    EXPECT_EQ(shown, (QStringList{"frmSamplePrint", "dlgHistory", "frmSamplePrint"}));
    ASSERT_FALSE(firstWindow.isNull());
    EXPECT_TRUE(qobject_cast<QWidget*>(firstWindow.data())->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstWindow.isNull());
    // Printing kept the window's choices with the transaction.
    EXPECT_TRUE(hub->FileChanged());
    const CollItem* collate = hub->DataCol()->Find(QStringLiteral("frmSamplePrintchkCollate"));
    ASSERT_NE(collate, nullptr);
    EXPECT_EQ(collate->peek<DataItem>()->DataValue, "1");

    // Tools > Transaction History from the contract: Go To Print Screen.
    test::scriptedUi().clear();
    shown.clear();
    MenuEntry* history = entryCaptioned(QStringLiteral("Transaction History -- Select/Print Forms Used"));
    ASSERT_NE(history, nullptr);
    history->action()->trigger();
    EXPECT_EQ(shown, (QStringList{"dlgHistory", "frmSamplePrint"}));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle
