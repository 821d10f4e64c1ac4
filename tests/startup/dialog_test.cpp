// The update dialog: what it shows, what a click writes, how it closes, and
// how it is fitted to the screen.
#include "StartUpFixture.h"

#include "platform/resizer/ScreenFacts.h"
#include "support/CaptionCheck.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace brindle;
using namespace brindle::test;

namespace {

// Puts the update dialog through stored settings, clicks, keys and screen sizes, and compares what
// it shows, stores and answers. Tests get the window through dialog(), which runs the library's
// initialization first, and the loops release it at the end of a round so that the next one loads
// it again. Showing the window is the turning point: before it, neither loading nor a click may
// store anything, while after it a click writes straight to the settings.
class DialogTest : public StartUpTest {
protected:
    // The start-up object is gone when this returns, yet the reference stays usable: the window
    // belongs to the library, and lives until releaseUpdateDialog.
    startup::dlgUpdate& dialog() {
        auto s = makeStartUp();
        s->InitializeP();
        return startup::updateDialog();
    }
    // With no option checked the answer is -1, which matches no expected index, so an empty group
    // fails the comparison.
    int checked(const QList<QRadioButton*>& options) {
        for (int i = 0; i < options.size(); ++i)
            if (options[i]->isChecked()) return i;
        return -1;
    }
};

TEST_F(DialogTest, LoadingShowsTheStoredChoicesAndWritesNothing) {
    struct Case {
        const char* frequency;   // nullptr: not stored
        const char* mode;
        // Positions in optFrequency(): 0 stands for "m", 1 for "ww", 2 for "n". The unknown code
        // "W" also lands on 2.
        int frequencyOption;
        int modeOption;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0, 1},   // fresh settings: Monthly, as the periodic check runs
        {"m", "FALSE", 0, 1},
        {"ww", "TRUE", 1, 0},
        {"n", "true", 2, 0},        // anything but exactly "FALSE" is automatic
        {"W", "False", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency ? c.frequency : "none");
        try {
            PerUserSettings::instance().DeleteSection(app, "Update Options");
        } catch (const VbError&) {
        }
        if (c.frequency) setUpdateOption("CheckForUpdateFrequency", QLatin1String(c.frequency));
        if (c.mode) setUpdateOption("CheckForUpdateAuto", QLatin1String(c.mode));
        // Taken before the dialog loads, so a default written while the options are being set
        // would show as an extra key in the row with nothing stored.
        const QStringList before = PerUserSettings::instance().GetAllKeys(app, "Update Options");
        startup::dlgUpdate& d = dialog();
        EXPECT_EQ(d.windowTitle(), "Check For Update");
        // The manual check is named where the menus have it.
        EXPECT_TRUE(d.optFrequency()[2]->text().contains("Tools|Check for Update"));
        EXPECT_EQ(checked(d.optFrequency()), c.frequencyOption);
        EXPECT_EQ(checked(d.optCheckAutomatically()), c.modeOption);
        EXPECT_FALSE(d.FormActivated());
        EXPECT_EQ(PerUserSettings::instance().GetAllKeys(app, "Update Options"), before);
        startup::releaseUpdateDialog();
    }
}

TEST_F(DialogTest, ClicksWriteAtOnceOnceShown) {
    startup::dlgUpdate& d = dialog();
    d.optFrequency()[2]->click();   // not shown yet: nothing written
    EXPECT_EQ(updateOption("CheckForUpdateFrequency"), "<missing>");
    d.show();
    ASSERT_TRUE(d.FormActivated());
    struct Case {
        QRadioButton* option;
        const char* key;
        const char* value;
    };
    // Option 2 is already checked by the click before show(), so another frequency comes first.
    // Clicking a checked radio button emits clicked but not toggled; in this order each frequency
    // click really changes the selection.
    const Case cases[] = {
        {d.optFrequency()[1], "CheckForUpdateFrequency", "ww"},
        {d.optFrequency()[2], "CheckForUpdateFrequency", "n"},
        {d.optFrequency()[0], "CheckForUpdateFrequency", "m"},
        {d.optCheckAutomatically()[0], "CheckForUpdateAuto", "TRUE"},
        {d.optCheckAutomatically()[1], "CheckForUpdateAuto", "FALSE"},
    };
    for (const Case& c : cases) {
        c.option->click();
        EXPECT_EQ(updateOption(QLatin1String(c.key)), QLatin1String(c.value)) << c.value;
    }
    d.hide();
}

TEST_F(DialogTest, EnterChecksNowWhileEscapeAndTheCloseBoxOnlyClose) {
    struct Case {
        const char* what;
        std::function<void(startup::dlgUpdate&)> act;
        bool checkNow;
    };
    const Case cases[] = {
        {"Enter", [](startup::dlgUpdate& d) { QTest::keyClick(&d, Qt::Key_Return); }, true},
        {"Check for Update Now", [](startup::dlgUpdate& d) { d.OKButton()->click(); }, true},
        {"Escape", [](startup::dlgUpdate& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"close box", [](startup::dlgUpdate& d) { d.close(); }, false},
        {"Close", [](startup::dlgUpdate& d) { d.CancelButton()->click(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startup::dlgUpdate& d = dialog();
        // Must be set before CheckNow, which returns only after the dialog has closed. The
        // captured row outlives the call, since both belong to the same round.
        dialogAction = [&](startup::dlgUpdate& shown) {
            QSignalSpy finished(&shown, &QDialog::finished);
            c.act(shown);
            EXPECT_EQ(finished.count(), 1);
        };
        EXPECT_EQ(d.CheckNow(true, QString()), c.checkNow);
        startup::releaseUpdateDialog();
    }
    // A periodic check with the mode exactly "TRUE" does not ask.
    dialogAction = nullptr;
    dialogShown = 0;
    EXPECT_TRUE(dialog().CheckNow(false, "TRUE"));
    EXPECT_EQ(dialogShown, 0);
    // The mode is compared with its letter case, so "true" still asks. Nobody presses a button
    // here that starts the check, hence false.
    EXPECT_FALSE(dialog().CheckNow(false, "true"));
    EXPECT_EQ(dialogShown, 1);
}

TEST_F(DialogTest, FitsTheScreen) {
    struct Case {
        int width, height;
        // Both sides scale with the screen, measured against 1024 x 768. For 1152 x 864 the factor
        // is 1.125: 710 becomes 798.75 and 383 becomes 430.875, rounded to 799 and 431.
        QSize size;        // in pixels at 15 twips per pixel
        double okFont;     // points
    };
    const Case cases[] = {
        {1024, 768, QSize(710, 383), 8.25},   // the design size
        // 10650 x 1.2 x 12000 / 15360 and 5745 x 1.1 x 9000 / 11520 twips
        {800, 600, QSize(666, 329), 8.25},
        {1152, 864, QSize(799, 431), 8.25},
        {1280, 1024, QSize(888, 511), 10.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Has to precede dialog(), which is fitted while it loads. At 96 dots per inch a pixel is
        // 1440 / 96 = 15 twips, the ratio the expected sizes assume.
        screen::setSource([&] { return screen::ScreenFacts{c.width, c.height, 96.0, 96.0}; });
        startup::dlgUpdate& d = dialog();
        EXPECT_EQ(d.size(), c.size);
        EXPECT_DOUBLE_EQ(d.OKButton()->font().pointSizeF(), c.okFont);
        // On screen, its captions show whole and none over another.
        d.show();
        QApplication::processEvents();
        test::CaptionFindings findings;
        test::CaptionCheck(findings).check(&d, QStringLiteral("dlgUpdate"));
        EXPECT_EQ(findings.clipped, QStringList());
        EXPECT_EQ(findings.overlapping, QStringList());
        d.hide();
        startup::releaseUpdateDialog();
    }
    // The last source refers to a loop variable that no longer exists, so it must not stay
    // installed for later tests.
    screen::setSource({});
}

}  // namespace
