// The menus of the sample forms: the active form's menus, Alt+F, and forms
// switched by keys.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// Every form the sample set offers, chosen from the menus of the window the
// user sees, stands with the menus of the active form in view (File with
// Print, Select Form, Tools, Help), inside the main window or as a window of
// its own, and File > Print there opens its print window. No form leaves
// the user without menus, so none traps them.
TEST_F(SamplePrintFromTheMenus, EverySampleFormShowsTheMenusOfTheActiveFormWhoseFilePrintOpensItsPrintWindow) {
    offerFarBarWindows();
    offerThePictureFillSamples();
    hub->setIsExe(true);
    formswitch::showMainWindowAlone(*hub);
    ASSERT_NE(main, nullptr);

    // An item the user can click: it and every menu above it shown and on.
    const auto reachable = [](MenuEntry* e) {
        for (; e; e = e->parentEntry())
            if (!e->action() || !e->action()->isVisible() || !e->action()->isEnabled()) return false;
        return true;
    };
    const auto itemOn = [&](QWidget* window, const QString& caption, const QString& parentCaption) -> MenuEntry* {
        for (MenuEntry* e : MenuModel::of(window)->entries())
            if (e->Caption() == caption && e->isClickable() && e->parentEntry() &&
                e->parentEntry()->Caption() == parentCaption)
                return e;
        return nullptr;
    };
    const struct {
        const char* caption;
        const char* form;
        const char* printWindow;
    } samples[] = {{"Sample Contract", "frmSampleContract", "frmSamplePrint"},
                   {"Sample Group A", "frmGroupA", "frmSamplePrint"},
                   {"Sample Picture-Fill Form", "frmSamplePF", "frmPrintPicFill"},
                   {"Sample Note", "frmSampleNotePF", "frmPrintPicFill"},
                   {"Sample Seller's Disclosure", "frmSampleDisclosurePF", "frmPrintPicFill"},
                   {"Sample Riders", "frmGroupC", "frmPrintFarBarFar"},
                   {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", "frmPrintFarBar"},
                   {"Sample FAR Residential Riders", "frmFarResRider", "frmPrintFarRes"}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.caption);
        // The window whose menus the user sees now.
        QWidget* menusShown = hub->fMainForm();
        ASSERT_NE(menusShown, nullptr);
        ASSERT_TRUE(menusShown->isVisible());
        MenuEntry* choice = itemOn(menusShown, QLatin1String(sample.caption), QStringLiteral("Far/Bar Sample Forms"));
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(reachable(choice));
        choice->action()->trigger();
        QWidget* form = hub->pubActiveForm();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->objectName(), QLatin1String(sample.form));
        EXPECT_TRUE(form->isVisible());
        // The form stands in the window that carries its menus, which is in view.
        QWidget* carrier = hub->fMainForm();
        ASSERT_NE(carrier, nullptr);
        EXPECT_TRUE(carrier->isVisible());
        EXPECT_EQ(form->window(), carrier->window());
        MenuModel* menus = MenuModel::of(carrier);
        ASSERT_NE(menus, nullptr);
        for (const char* title : {"mnuFile", "mnuSelectForm", "mnuTools", "mnuHelp"})
            EXPECT_TRUE(reachable(menus->entry(QLatin1String(title)))) << title;
        MenuEntry* print = menus->entry(QStringLiteral("mnuFilePrint"));
        ASSERT_TRUE(reachable(print));
        // The sample set stays within reach from here too.
        EXPECT_TRUE(reachable(itemOn(carrier, QStringLiteral("Sample Contract"), QStringLiteral("Far/Bar Sample Forms"))));

        // File > Print: the form's print window comes up; it is closed again.
        QStringList shown;
        commandwindows::setModalShower([&shown](QObject* window) {
            shown << window->objectName();
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            widget->close();
        });
        print->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(shown, QStringList{QLatin1String(sample.printWindow)});
        const QStringList boxes = boxesShown();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        test::scriptedUi().clear();
    }
}

// Alt+F opens the File menu each time it is pressed, also after File > Exit
// was cancelled at its question, on the main window (serving the sample
// contract) and on the addendum's own window: a menu the window does not
// show (Format, outside developer mode) takes no turn at the key.
TEST_F(SamplePrintFromTheMenus, AltFOpensTheFileMenuEveryTimeAlsoAfterACancelledExit) {
    offerFarBarWindows();
    offerTheAddendum();
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    struct Window {
        const char* caption;
        const char* form;
        const char* field;
    };
    for (const Window& w : {Window{"Sample Contract", "frmSampleContract", "txtSeller"},
                            Window{"Built-In User Multi-Page Addendum", "frmFarBarAddendum", "txtCOMBuyerName"}}) {
        SCOPED_TRACE(w.form);
        test::scriptedUi().clear();
        entryCaptioned(QLatin1String(w.caption))->action()->trigger();
        QWidget* form = hub->pubActiveForm();
        ASSERT_TRUE(form && form->objectName() == QLatin1String(w.form));
        // Keys go to the window on the screen; the menus are those of the
        // window that carries them (the main window, or the form itself).
        QWidget* window = form->window();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        QMenu* file = MenuModel::of(hub->fMainForm())->entry(QStringLiteral("mnuFile"))->menu();
        ASSERT_NE(file, nullptr);
        const auto altF = [window, file] {
            QTest::keyClick(window->windowHandle(), Qt::Key_F, Qt::AltModifier);
            QApplication::processEvents();
            return QApplication::activePopupWidget() == file;
        };
        QWidget* field = vbctl::findControl(form, QLatin1String(w.field));
        field->setFocus();
        typeKeys(window, QStringLiteral("Pelican"));
        for (int press = 1; press <= 3; ++press) {
            EXPECT_TRUE(altF()) << "press " << press;
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        }
        // Alt+F, X, and Cancel at the save question; then Alt+F again.
        test::scriptedUi().queueMsgBox(vbCancel);
        ASSERT_TRUE(altF());
        QTest::keyClick(file->windowHandle(), Qt::Key_X);
        QApplication::processEvents();
        ASSERT_EQ(boxesShown().size(), 1) << boxesShown().join('\n').toStdString();
        EXPECT_TRUE(boxesShown()[0].startsWith(QLatin1String("File Changed Warning"))) << boxesShown()[0].toStdString();
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(vbctl::valueText(field), "Pelican");
        EXPECT_TRUE(altF());
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    }
    setEndProgramHandler({});
}

// Forms switched as fast as the keys come, in bursts of twelve choices made
// by keys alone (Alt+S, the arrows, Return) among the addendum and the
// sample forms, those shown in the main window and those with menus of their
// own: no window is shown or hidden for a switch (a window manager may leave
// such a window on the screen, outside its care, taking the user's clicks
// and keys); after each switch one window is on the screen, in front, and
// holds the form chosen; the keys of the menus change no form; and after
// each burst Alt+F opens File.
TEST_F(SamplePrintFromTheMenus, FormsSwitchedInBurstsByKeysStayInOneWindowAndTheFileMenuAnswers) {
    offerFarBarWindows();
    offerTheAddendum();
    offerThePictureFillSamples();
    hub->setIsExe(true);
    formswitch::showMainWindowAlone(*hub);
    QApplication::setActiveWindow(main->window());
    QApplication::processEvents();

    test::WindowShowings showings;
    const std::vector<FormChoice>& choices = formChoices();
    // From stand-alone windows to the main window's forms and back, and
    // between stand-alone windows and between the main window's forms.
    const int order[] = {0, 2, 3, 2, 4, 5, 1, 2, 6, 0, 7, 8, 2, 3, 0, 4, 1, 2, 5, 6, 2, 0, 8, 3};
    int next = 0;
    for (int burst = 1; burst <= 3; ++burst) {
        SCOPED_TRACE(burst);
        for (int n = 0; n < 12; ++n, ++next) {
            const FormChoice& choice = choices[order[next % std::size(order)]];
            SCOPED_TRACE(choice.caption);
            ASSERT_TRUE(selectByKeys(choice));
            QWidget* form = hub->pubActiveForm();
            ASSERT_NE(form, nullptr);
            ASSERT_EQ(form->objectName(), QLatin1String(choice.form));
            EXPECT_EQ(test::windowsOnScreen(), QStringList{form->window()->objectName()});
            EXPECT_TRUE(form->window()->isActiveWindow());
            EXPECT_TRUE(form->isVisible());
        }
        EXPECT_TRUE(altFOpensFile());
    }
    EXPECT_TRUE(showings.seen.isEmpty()) << showings.seen.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(hub->FileChanged());
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

}  // namespace
}  // namespace brindle
