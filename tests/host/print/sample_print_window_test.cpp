// The contracts' print windows: the ways out, the paper size and count of
// copies they refuse, and the commands of their menu bar.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// File > Print on the sample contract holds the user in its modal print
// window until it is closed: Escape closes it, and so does its Close button.
TEST_F(SamplePrintFromTheMenus, ThePrintWindowLetsTheUserOutByEscapeAndByItsCloseButton) {
    ASSERT_NE(selectTheSampleContract(), nullptr);
    const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
        {"Escape",
         [](QWidget* window) {
             QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
         }},
        {"Close", [](QWidget* window) { window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        QPointer<QWidget> shown;
        // Runs inside the window's modal wait; a window still open at its end
        // is hidden, so that the wait ends and the failure shows.
        QTimer::singleShot(0, [&, leave = leave] {
            shown = QApplication::activeModalWidget();
            if (!shown) return;
            leave(shown);
            if (shown->isVisible()) {
                ADD_FAILURE() << "the print window stays open";
                shown->hide();
            }
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        ASSERT_TRUE(shown) << "no modal print window";
        EXPECT_EQ(shown->objectName(), "frmSamplePrint");
        EXPECT_FALSE(shown->isVisible());
    }
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
}

// The sample contract's print window takes a paper size of 1 or 5 or
// none: "abc" typed into it is put back when the box is left, with a word,
// and Save stores none of it in the transaction.
TEST_F(SamplePrintFromTheMenus, ThePaperSizeBoxRefusesWhatIsNoPaperSizeAndSaveStoresNone) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    QString shownAfter;
    QStringList told;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return;
        QApplication::setActiveWindow(window);
        auto* paper = window->findChild<QLineEdit*>(QStringLiteral("txtPaperSize"));
        paper->setFocus();
        paper->selectAll();
        QTest::keyClicks(paper, QStringLiteral("abc"));
        window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->setFocus();
        shownAfter = paper->text();
        QApplication::processEvents();
        told = boxesShown();
        window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        // A size it prints on is kept.
        paper->setFocus();
        QTest::keyClicks(paper, QStringLiteral("5"));
        window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setFocus();
        window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    EXPECT_EQ(shownAfter, "");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QLatin1String("\"abc\" was not kept"))) << told[0].toStdString();
    const CollItem* stored = hub->DataCol()->Find(QStringLiteral("frmSamplePrinttxtPaperSize"));
    if (stored) EXPECT_FALSE(stored->as<DataItem>()->DataValue.contains(QLatin1String("abc")));
    EXPECT_EQ(boxesShown().size(), 1) << boxesShown().join('\n').toStdString();
}

// In Print Sample Contract a paper size or a number of copies the box
// refuses, then a command of the window by a click, by its Alt key or by
// the mouse on the menu bar: the word comes first and alone, and the command
// is not carried out (nothing printed, previewed, stored, opened or closed);
// the box shows what it kept with the caret in it. Chosen again with what
// the boxes take, Print prints that many copies.
TEST_F(SamplePrintFromTheMenus, ARefusedPaperSizeOrCountOfCopiesDropsTheCommandThatFollows) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    const auto click = [](const char* button) {
        return [button](QWidget* window) {
            auto* b = window->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        };
    };
    const auto menuCommand = [](QWidget* window, const char* name) {
        MenuModel* menus = MenuModel::of(window);
        MenuEntry* entry = menus->entry(QLatin1String(name));
        return entry ? entry : menus->element(QLatin1String(name), 0);
    };
    const auto byKeys = [menuCommand](const char* name) {
        return [menuCommand, name](QWidget* window) { EXPECT_TRUE(test::chooseByKeys(menuCommand(window, name))); };
    };
    const auto byMouse = [menuCommand](const char* name) {
        return [menuCommand, name](QWidget* window) { EXPECT_TRUE(test::chooseByMouse(menuCommand(window, name))); };
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](QWidget*) { test::keyAtFront(k, modifiers); };
    };
    const struct {
        const char* name;
        std::function<void(QWidget*)> choose;
    } commands[] = {
        {"Print by a click", click("cmdPrint")},
        {"Print Preview by a click", click("cmdPrintPreview")},
        {"Save by a click", click("cmdSave")},
        {"Save by Alt+S", key(Qt::Key_S, Qt::AltModifier)},
        {"Print Preview by the mouse", byMouse("mnuPreview")},
        {"Transaction History by Alt+T", byKeys("mnuHistory")},
        {"Transaction History by the mouse", byMouse("mnuHistory")},
        {"Close by a click", click("cmdCancel")},
        {"Escape", key(Qt::Key_Escape)},
    };
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
        const char* title;
    } boxes[] = {
        {"txtPaperSize", "abc", "", "Paper Size"},
        {"cmbNumberOfCopies", "abc", "1", "Number of Copies"},
        {"cmbNumberOfCopies", "0", "1", "Number of Copies"},
    };
    QStringList shown;
    bool printedAgain = false;
    commandwindows::setModalShower([&](QObject* opened) {
        shown << opened->objectName();
        if (opened->objectName() != QLatin1String("frmSamplePrint") || shown.size() > 1) return;
        auto* window = qobject_cast<QWidget*>(opened);
        auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")));
        ASSERT_NE(doc, nullptr);
        window->show();
        QApplication::setActiveWindow(window);
        const auto textOf = [window](const char* box) { return vbctl::valueText(vbctl::findControl(window, QLatin1String(box))); };
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.box + std::string(" ") + b.typed);
            auto* box = qobject_cast<QWidget*>(vbctl::findControl(window, QLatin1String(b.box)));
            ASSERT_NE(box, nullptr);
            QWidget* edit = box->findChild<QLineEdit*>() ? box->findChild<QLineEdit*>() : box;
            for (const auto& c : commands) {
                SCOPED_TRACE(c.name);
                box->setFocus();
                qobject_cast<QLineEdit*>(edit)->selectAll();
                QTest::keyClicks(QApplication::focusWidget(), QLatin1String(b.typed));
                ASSERT_EQ(textOf(b.box), QLatin1String(b.typed));
                test::scriptedUi().clear();
                shown.clear();
                shown << "frmSamplePrint";
                const std::size_t printed = printers.output.documents.size();
                c.choose(window);
                QApplication::processEvents();
                const QStringList said = boxesShown();
                ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
                EXPECT_TRUE(said[0].startsWith(QLatin1String(b.title) + ": ")) << said[0].toStdString();
                EXPECT_TRUE(said[0].contains(QStringLiteral("\"%1\" was not kept").arg(QLatin1String(b.typed))))
                    << said[0].toStdString();
                EXPECT_EQ(test::scriptedUi().calls().size(), 1u);
                EXPECT_EQ(textOf(b.box), QLatin1String(b.kept));
                EXPECT_TRUE(QApplication::focusWidget() == box || QApplication::focusWidget() == edit);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(shown, QStringList{"frmSamplePrint"});
                EXPECT_EQ(printers.output.documents.size(), printed);
                EXPECT_FALSE(doc->Preview());
                EXPECT_EQ(hub->DataCol()->Find(QStringLiteral("frmSamplePrintcmbNumberOfCopies")), nullptr);
                // Whatever went wrong, the next command starts from the window.
                while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
                if (doc->Preview()) window->close();
                window->show();
                QApplication::setActiveWindow(window);
            }
        }
        // Chosen again with a size and a count the boxes take: two copies
        // of the legal pages.
        for (const auto& [box, typed] : {std::pair{"txtPaperSize", "5"}, std::pair{"cmbNumberOfCopies", "2"}}) {
            auto* control = qobject_cast<QWidget*>(vbctl::findControl(window, QLatin1String(box)));
            control->setFocus();
            if (auto* edit = control->findChild<QLineEdit*>() ? control->findChild<QLineEdit*>()
                                                              : qobject_cast<QLineEdit*>(control))
                edit->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
        }
        test::scriptedUi().clear();
        const std::size_t printed = printers.output.documents.size();
        click("cmdPrint")(window);
        QApplication::processEvents();
        printedAgain = printers.output.documents.size() == printed + 1 && printers.output.jobs.back().copies == 2;
        EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
        EXPECT_EQ(textOf("txtPaperSize"), "5");
        EXPECT_EQ(textOf("cmbNumberOfCopies"), "2");
        click("cmdCancel")(window);
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_TRUE(printedAgain);
}

// Transaction History standing on a print window's own menu bar, chosen by
// its Alt key (the key goes to the window, and the bar answers it) or by a
// click on it: Go To Print Screen of another form closes the window whose
// bar it is while its command still runs. The print screen opened is left
// by Escape, as the user leaves it, and the program goes on: the File menu
// opens by Alt+F, the contract takes typing, and the transaction saves with
// everything typed.
struct BarCommandCase {
    const char* how;
    const char* form;       // Select Form > Far/Bar Sample Forms > form
    bool byKey;
};

class PrintWindowBarCommand : public SamplePrintFromTheMenus, public ::testing::WithParamInterface<BarCommandCase> {};

TEST_P(PrintWindowBarCommand, TransactionHistoryToAnotherPrintScreenLeavesTheProgramRunning) {
    const BarCommandCase& c = GetParam();
    offerFarBarWindows();
    offerTheAddendum();
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
    hub->setOpenFile(file);

    // "Sam" in the addendum's seller box: the history lists the addendum.
    QPointer<QWidget> addendum = chooseTheAddendum();
    ASSERT_NE(addendum, nullptr);
    typeKeys(addendum, QStringLiteral("Sam"));
    ASSERT_EQ(vbctl::valueText(vbctl::findControl(addendum, QStringLiteral("txtCOMSellerName"))), "Sam");
    // Select Form on the addendum's own menus.
    MenuEntry* select = itemOf(addendum, QLatin1String(c.form));
    ASSERT_NE(select, nullptr);
    select->action()->trigger();
    ASSERT_NE(hub->pubActiveForm(), addendum.data());

    QStringList shown;
    QPointer<QWidget> printWindow;
    bool chosen = false;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            EXPECT_EQ(goToPrintScreenOf(widget, QStringLiteral("Addendum to Contract [Built-In Multi-Page]")),
                      QStringList());
            return;
        }
        widget->show();
        QApplication::setActiveWindow(widget);
        QApplication::processEvents();
        if (shown.size() == 1) {
            // The form's print window: its own Transaction History.
            printWindow = widget;
            MenuEntry* history = MenuModel::of(widget)->entry(QStringLiteral("mnuHistory"));
            chosen = c.byKey ? test::chooseByKeys(history) : test::chooseByMouse(history);
            return;
        }
        // The addendum's print screen, left by Escape.
        test::keyAtFront(Qt::Key_Escape);
        EXPECT_TRUE(widget->isHidden());
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    QApplication::processEvents();
    commandwindows::setModalShower({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(chosen);
    EXPECT_EQ(shown, (QStringList{"frmSamplePrint", "dlgHistory", "frmPrintFarBarFar"}));
    EXPECT_TRUE(printWindow.isNull()) << "the print window the history left stays";
    EXPECT_EQ(boxesShown(), QStringList());

    // The program goes on.
    QWidget* contract = selectTheSampleContract();
    ASSERT_NE(contract, nullptr);
    QApplication::setActiveWindow(main);
    QApplication::processEvents();
    EXPECT_TRUE(altFOpensFile());
    ASSERT_NE(typeIntoContractBox(contract, "txtBuyer", -1, "Joe Byers"), nullptr);
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(contract, QStringLiteral("txtBuyer"))), "Joe Byers");
    MenuModel::of(main)->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    EXPECT_EQ(boxesShown(), QStringList());
    const QByteArray saved = test::readBytes(file);
    EXPECT_TRUE(saved.contains("Joe Byers"));
    EXPECT_TRUE(saved.contains("Sam"));
    EXPECT_FALSE(hub->FileChanged());
}

INSTANTIATE_TEST_SUITE_P(
    SampleForms, PrintWindowBarCommand,
    ::testing::Values(BarCommandCase{"SampleContractByKey", "Sample Contract", true},
                      BarCommandCase{"SampleContractByMouse", "Sample Contract", false},
                      BarCommandCase{"SampleGroupAByKey", "Sample Group A", true},
                      BarCommandCase{"SampleGroupAByMouse", "Sample Group A", false}),
    [](const ::testing::TestParamInfo<BarCommandCase>& info) { return std::string(info.param.how); });

}  // namespace
}  // namespace brindle
