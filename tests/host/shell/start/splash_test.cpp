// The splash windows: when a dismissal runs the start, what they show and
// how the hub ends them. Time is driven by the test: each timer's tick is
// delivered at its interval while the timer is running.
#include "StartFixture.h"

#include "host/shell/FontWarmUp.h"
#include "host/shell/SystemHelpers.h"
#include "host/shell/frmSplash.h"
#include "host/shell/frmSplashHUD.h"
#include "platform/core/Codec.h"
#include "platform/resizer/ElasticOne.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <sched.h>

using namespace brindle;
using namespace brindle::test;

namespace {

class SplashTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        hub = &createMyFormSubs();
        hub->setIsExe(true);
    }
    void TearDown() override {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        hub->setIsExe(true);
        StartFixture::TearDown();
    }
    std::unique_ptr<frmSplashHUD> loadedHud() {
        auto splash = std::make_unique<frmSplashHUD>(*hub);
        splash->Form_Load();
        splash->setStartHandler([this](QWidget*) { starts << now; });
        return splash;
    }
    // Runs the window's clock to `until` ms, with clicks at the given times.
    void runClock(SplashWindow& splash, QList<int> clicks, int until, std::function<void(int)> afterClick = {}) {
        for (now = 0; now <= until; now += 100) {
            if (now > 0 && now % 5000 == 0 && splash.Timer1->isActive()) splash.Timer1_Timer();
            if (now > 0 && now % 3000 == 0 && splash.tstMandatorySplash->isActive()) splash.tstMandatorySplash_Timer();
            while (!clicks.isEmpty() && clicks.front() == now) {
                clicks.pop_front();
                splash.CloseSplash();
                if (afterClick) afterClick(now);
            }
        }
    }
    FormSubs* hub = nullptr;
    QList<int> starts;
    int now = 0;
};

TEST_F(SplashTest, WhenTheStartRuns) {
    struct Case {
        const char* name;
        bool developer;
        QList<int> clicks;
        int startsAt;
    } cases[] = {
        {"no input", false, {}, 5000},
        {"click at 1 s", false, {1000}, 3000},
        {"click at 4 s", false, {4000}, 4000},
        {"developer click at 0.5 s", true, {500}, 500},
        {"five early clicks", false, {100, 200, 300, 400, 500}, 3000},
        {"clicks before and after", false, {1000, 3500, 3600}, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        starts.clear();
        hub->setIsExe(!c.developer);
        auto splash = loadedHud();
        bool waitSeen = false;
        runClock(*splash, c.clicks, 12000, [&](int) {
            if (splash->WaitCursorShown()) {
                waitSeen = true;
                // One wait cursor however many clicks.
                EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
                QGuiApplication::restoreOverrideCursor();
                EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            }
        });
        // frmSplashHUD may repeat its dismissal on a later click: the start
        // itself guards against a second run.
        ASSERT_FALSE(starts.isEmpty());
        EXPECT_EQ(starts.front(), c.startsAt);
        EXPECT_EQ(waitSeen, !c.developer && !c.clicks.isEmpty() && c.clicks.front() < 3000);
        EXPECT_FALSE(splash->WaitCursorShown());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(splash->Timer1->isActive());
        EXPECT_FALSE(splash->tstMandatorySplash->isActive());
    }
}

TEST_F(SplashTest, TicksAndClicksDuringTheStartRunItOnce) {
    auto splash = std::make_unique<frmSplashHUD>(*hub);
    splash->Form_Load();
    QDir().mkpath(settingsFolder());
    writeFile(settingsFolder() + QStringLiteral("/untitled.hud"), "x");
    hub->setStartUpForm(QStringLiteral("frmHud1"));
    // A box inside the start lets further splash events through.
    commands.duringOpen = [&] {
        splash->CloseSplash();
        splash->Timer1_Timer();
        splash->tstMandatorySplash_Timer();
    };
    splash->setStartHandler([this](QWidget* w) { QuillonMod::StartMain(w, &commands); });
    runClock(*splash, {1000, 2000, 3500, 8000}, 12000);
    EXPECT_EQ(commands.opened.size(), 1);
    EXPECT_EQ(commands.selected.size(), 1);
}

TEST_F(SplashTest, EveryListedControlAndAnyKeyDismisses) {
    hub->setIsExe(false);   // no minimum: each event dismisses at once
    auto splash = loadedHud();
    const QList<QWidget*> clicked = {splash.get(),        splash->lblProductName, splash->lblVersion,
                                     splash->Image1,      splash->Label1,         splash->lblCopyright};
    for (QWidget* w : clicked) {
        starts.clear();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        EXPECT_EQ(starts.size(), 1) << w->objectName().toStdString();
    }
    starts.clear();
    emit splash->ElasticOne1->Click();
    emit splash->ElasticOne1->KeyDown(65, 0);
    EXPECT_EQ(starts.size(), 2);
    starts.clear();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(splash->txtKeyPress, &key);
    EXPECT_EQ(starts.size(), 1);
    // The legal text does not.
    starts.clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(splash->Text2, &press);
    EXPECT_TRUE(starts.isEmpty());
}

TEST_F(SplashTest, SettlementWindowShowsItsTexts) {
    runFacts().CopyrightWarningText = QStringLiteral("Copyright 1998-2026.  ");
    auto splash = loadedHud();
    EXPECT_EQ(splash->lblProductName->text(), QStringLiteral("Corvane Brindle"));
    EXPECT_EQ(splash->lblVersion->text(), QStringLiteral("Version ") + QuillonMod::VersionText());
    EXPECT_EQ(splash->Text2->toPlainText(), runFacts().CopyrightWarningText);
    EXPECT_EQ(splash->Text2->palette().color(splash->Text2->backgroundRole()),
              QColor(0xC0, 0xC0, 0xC0));   // the grey text box
    EXPECT_EQ(splash->lblCopyright->text(), ProgramCopyrightText());
    EXPECT_EQ(splash->Label1->text(), QStringLiteral("Press Any Key to Continue"));
    EXPECT_EQ(splash->lblProductName->font().pointSizeF(), 18);
    EXPECT_TRUE(splash->lblProductName->font().bold());
    EXPECT_EQ(splash->Timer1->interval(), 5000);
    EXPECT_EQ(splash->tstMandatorySplash->interval(), 3000);
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_TRUE(splash->tstMandatorySplash->isActive());
    const Qt::WindowFlags flags = splash->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Tool));   // not in the taskbar
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(splash->windowState().testFlag(Qt::WindowMaximized));
    // Shown and laid out by the resizer, the labels stay as wide as their
    // texts.
    splash->show();
    QCoreApplication::processEvents();
    const QSize panel = splash->ElasticOne1->size();
    splash->ElasticOne1->resize(panel + QSize(1, 1));
    splash->ElasticOne1->resize(panel);
    for (QLabel* l : {splash->lblProductName, splash->lblVersion})
        EXPECT_GE(l->width(), l->sizeHint().width() - 1) << l->objectName().toStdString();
    // The caption at the bottom right shows whole, beside the text box and
    // inside the panel.
    QLabel* caption = splash->Label1;
    EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
    EXPECT_LE(caption->geometry().right(), splash->ElasticOne1->width());
    EXPECT_LE(caption->geometry().bottom(), splash->ElasticOne1->height());
    EXPECT_GT(caption->x(), splash->Text2->geometry().right());
}

// The splash draws its texts in one face, with no other face for a missing
// character: every character its texts show, and every one a title can hold
// (Windows-1252), is in that face.
TEST_F(SplashTest, EveryCharacterOfItsTextsIsInItsFace) {
    runFacts().CopyrightWarningText = ProgramCopyrightText();
    auto splash = loadedHud();
    QString codePage;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const QChar c = cp1252::toUnicode(static_cast<unsigned char>(byte));
        if (c.isPrint()) codePage += c;
    }
    const QList<std::pair<QWidget*, QString>> texts = {
        {splash->lblProductName, splash->lblProductName->text() + codePage},
        {splash->lblVersion, splash->lblVersion->text()},
        {splash->lblCopyright, splash->lblCopyright->text()},
        {splash->Label1, splash->Label1->text()},
        {splash->Text2, splash->Text2->toPlainText()},
    };
    for (const auto& [widget, text] : texts) {
        const QFontMetrics metrics(widget->font());
        for (const QChar c : text) {
            if (c.isSpace()) continue;
            EXPECT_TRUE(metrics.inFont(c)) << widget->objectName().toStdString() << " U+" << std::hex
                                           << int(c.unicode());
        }
    }
}

TEST_F(SplashTest, ContractsWindowKeepsItsDismissal) {
    SettlementEdition = false;
    hub->setMainAppVersion(QStringLiteral("Version 3.0.0"));
    frmSplash splash(*hub);
    splash.Form_Load();
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 3.0"));
    EXPECT_EQ(splash.lblProductName->text(), QString::fromUtf8(ContractsProductName));
    EXPECT_TRUE(splash.Timer1->isActive());
    splash.setStartHandler([this](QWidget*) { starts << now; });
    runClock(splash, {1000, 4000, 4500}, 12000);
    EXPECT_EQ(starts, QList<int>{3000});
    SettlementEdition = true;
}

TEST_F(SplashTest, TheKeysReachTheWindowThroughItsKeyCatcher) {
    hub->setIsExe(false);
    for (bool settlement : {true, false}) {
        SCOPED_TRACE(settlement ? "frmSplashHUD" : "frmSplash");
        SettlementEdition = settlement;
        auto shown = [&] {
            std::unique_ptr<SplashWindow> splash;
            if (settlement)
                splash = std::make_unique<frmSplashHUD>(*hub);
            else
                splash = std::make_unique<frmSplash>(*hub);
            splash->Form_Load();
            splash->setStartHandler([this](QWidget*) { starts << now; });
            splash->show();
            QApplication::setActiveWindow(splash.get());
            splash->setFocus();
            return splash;
        };
        auto splash = shown();
        ASSERT_EQ(QApplication::focusWidget(), splash->txtKeyPress);
        starts.clear();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(QApplication::focusWidget(), &key);
        EXPECT_EQ(starts.size(), 1);
        // The contracts window's legal text is part of the panel a click
        // on which dismisses; the settlement window's is not.
        splash = shown();
        starts.clear();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(splash->Text2, &press);
        EXPECT_EQ(starts.size(), settlement ? 0 : 1);
    }
    SettlementEdition = true;
}

// The fonts read on a thread of their own while the start goes on: the
// window made meanwhile measures its texts as it would without them.
TEST_F(SplashTest, FontsReadWhileTheSplashIsMade) {
    std::unique_ptr<frmSplashHUD> splash;
    {
        FontWarmUp fonts;
        EXPECT_TRUE(fonts.started());
        fonts.fillFontDatabase();
        splash = loadedHud();
        EXPECT_FALSE(QFontDatabase::families().isEmpty());
    }
    const auto without = loadedHud();
    for (const char* name : {"lblProductName", "lblVersion"}) {
        const auto* made = splash->findChild<QLabel*>(QLatin1String(name));
        const auto* alone = without->findChild<QLabel*>(QLatin1String(name));
        ASSERT_TRUE(made && alone);
        EXPECT_GT(made->width(), 0) << name;
        EXPECT_EQ(made->size(), alone->size()) << name;
    }
}

// A start that ends before it asks for the font list (a box, then the end)
// leaves the warm-up waiting for that word: its end stops it without
// filling anything, and the configuration it read is in place.
TEST(FontWarmUpEnd, EndsWithoutTheFillItWasNeverAskedFor) {
    FontWarmUp fonts;
    FontWarmUp::awaitConfiguration();
    fonts.finish();
    EXPECT_FALSE(fonts.started());
    fonts.finish();   // a second end does nothing
}

// The warm-up's thread keeps off the processor the start runs on, and that
// restriction is its own: the start's thread keeps every processor it had,
// and a process allowed only one processor still reads its fonts.
TEST(FontWarmUpEnd, LeavesTheStartsProcessorsAsTheyWere) {
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    const int here = ::sched_getcpu();
    ASSERT_GE(here, 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here, &one);
    const std::pair<const char*, cpu_set_t> cases[] = {{"as started", before}, {"one processor", one}};
    for (const auto& [name, allowed] : cases) {
        SCOPED_TRACE(name);
        ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
        {
            FontWarmUp fonts;
            FontWarmUp::awaitConfiguration();
            fonts.finish();
            EXPECT_FALSE(fonts.started());
        }
        cpu_set_t after;
        ASSERT_EQ(::sched_getaffinity(0, sizeof after, &after), 0);
        EXPECT_TRUE(CPU_EQUAL(&after, &allowed));
    }
    ::sched_setaffinity(0, sizeof before, &before);
}

TEST(SplashVersion, LastComponentOfZerosOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"Version 3.0.0", "Version 3.0"},   {"Version 3.10.0", "Version 3.10"}, {"Version 4.2.7", "Version 4.2.7"},
        {"Version 3.2.10", "Version 3.2.10"}, {"Version 2.90.11", "Version 2.90.11"}, {"Version 3.1.00", "Version 3.1"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SplashVersionCaption(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(SplashTest, TheHubMakesTheEditionsWindowAndEndsItOnce) {
    QWidget* splash = hub->SplashScreen();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->objectName(), QStringLiteral("frmSplashHUD"));
    EXPECT_EQ(hub->SplashScreen(), splash);
    QPointer<QWidget> watch(splash);
    splash->show();
    hub->EndSplashScreen();
    EXPECT_FALSE(watch && watch->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    hub->EndSplashScreen();   // nothing more
}

}  // namespace
