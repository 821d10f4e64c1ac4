// Form sizing and the screen checks of the hub, with the screen, the
// operating system and the edition put in place by the test.
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/shell/SystemHelpers.h"
#include "host/shell/frmMain.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/resizer/Sizing.h"
#include "support/TestEnv.h"

#include <QLabel>

using namespace brindle;

namespace {

const OsVersionInfo kWindowsXp{2, 5, 1, 2600, {}};
const OsVersionInfo kWindows98{1, 4, 10, 2222, {}};

class FormSizingTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_settlement = SettlementEdition;
        SettlementEdition = true;
        modGetOs::SetVersionInfoSource([] { return kWindowsXp; });
        InstallMainWindow(hub);   // the program's own system test
    }
    void TearDown() override {
        SettlementEdition = m_settlement;
        modGetOs::SetVersionInfoSource({});
        screen::setSource({});
    }
    static void useScreen(int width, int height, double dpi = 96.0) {
        screen::setSource([=] { return screen::ScreenFacts{width, height, dpi, dpi}; });
    }

    FormSubs hub;

private:
    bool m_settlement = true;
};

// A form designed in pixels at 15 twips per pixel, with (or without) a
// frozen resizer, a label in 8.25 points inside it and one in 9 points.
struct DesignedForm {
    QWidget form;
    ElasticOne* resizer = nullptr;
    QLabel* small = nullptr;
    QLabel* nine = nullptr;

    DesignedForm(QSize pixels, bool withResizer) {
        form.setObjectName(QStringLiteral("frmSized"));
        form.resize(pixels);
        QWidget* holder = &form;
        if (withResizer) {
            resizer = new ElasticOne(&form);
            resizer->setObjectName(QStringLiteral("ElasticOne1"));
            resizer->setFreezeElastics(true);
            resizer->setGeometry(QRect(QPoint(0, 0), pixels));
            holder = resizer;
        }
        small = label(holder, "lblSmall", 8.25);
        nine = label(holder, "lblNine", 9.0);
    }
    static QLabel* label(QWidget* parent, const char* name, double points) {
        auto* l = new QLabel(QString::fromLatin1(name), parent);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setPointSizeF(points);
        l->setFont(f);
        return l;
    }
};

TEST_F(FormSizingTest, FitsTheFormToTheScreen) {
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        bool settlement;
        QSize designed;        // pixels (twips / 15)
        bool withResizer;
        bool noFontResize;
        QSize expected;        // pixels
        double smallPoints;    // the 8.25-point label afterwards
    };
    const Case cases[] = {
        {"1280, 14820 x 10125 -> 18525 x 13500", 1280, 1024, true, {988, 675}, true, false, {1235, 900}, 10.25},
        {"1280 without font changes", 1280, 1024, true, {988, 675}, true, true, {1235, 900}, 8.25},
        {"800, settlement: 9600 x 7200 -> 9000 x 6187.5", 800, 600, true, {640, 480}, true, false, {600, 413}, 8.25},
        {"800, contracts: 9600 x 7200 -> 7500 x 5625", 800, 600, false, {640, 480}, true, false, {500, 375}, 8.25},
        {"1024 only unfreezes", 1024, 768, true, {988, 675}, true, false, {988, 675}, 8.25},
        {"1152 resizes, fonts stay", 1152, 864, true, {988, 675}, true, false, {1112, 759}, 8.25},
        {"no resizer: untouched", 1280, 1024, true, {988, 675}, false, false, {988, 675}, 8.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useScreen(c.screenWidth, c.screenHeight);
        SettlementEdition = c.settlement;
        DesignedForm f(c.designed, c.withResizer);
        hub.FormSizer(&f.form, nullptr, c.noFontResize);
        EXPECT_EQ(f.form.size(), c.expected);
        EXPECT_DOUBLE_EQ(f.small->font().pointSizeF(), c.smallPoints);
        EXPECT_DOUBLE_EQ(f.nine->font().pointSizeF(), 9.0);
        if (f.resizer) {
            EXPECT_FALSE(f.resizer->FreezeElastics());
        }
    }
}

TEST_F(FormSizingTest, SizesAreComputedInTwipsBeforeRounding) {
    struct Case {
        QSizeF original, factors, screen, expected;
    };
    const Case cases[] = {
        {{14820, 10125}, {1, 1}, {19200, 15360}, {18525, 13500}},
        {{9600, 7200}, {1.2, 1.1}, {12000, 9000}, {9000, 6187.5}},
        {{9600, 7200}, {1, 1}, {12000, 9000}, {7500, 5625}},
    };
    for (const Case& c : cases) {
        const QSizeF s = sizing::fitToScreen(c.original, c.factors.width(), c.factors.height(), c.screen);
        EXPECT_DOUBLE_EQ(s.width(), c.expected.width());
        EXPECT_DOUBLE_EQ(s.height(), c.expected.height());
    }
}

TEST_F(FormSizingTest, ByNameWithAFrameAndItsDesignedSize) {
    // As the picture-fill preview calls it: the form as its frame, fonts
    // left alone, the designed size given.
    useScreen(1280, 1024);
    DesignedForm f({500, 400}, true);
    callRequired(&hub, u"FormSizer", {&f.form, &f.form, true, 14820, 10125});
    EXPECT_EQ(f.form.size(), QSize(1235, 900));
    EXPECT_DOUBLE_EQ(f.small->font().pointSizeF(), 8.25);

    // A frame that cannot be resized: the failure reaches the caller.
    QObject notAWindow;
    try {
        hub.FormSizer(&f.form, &notAWindow);
        ADD_FAILURE() << "no failure";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 438);
    }
}

TEST_F(FormSizingTest, ResizeScreenTruthTable) {
    struct Case {
        OsVersionInfo os;
        int width, height;
        double dpi;
        bool expected;
    };
    const Case cases[] = {
        {kWindowsXp, 1280, 1024, 96, false},    // the one screen that needs nothing
        {kWindowsXp, 1280, 800, 96, true},      // odd proportions
        {kWindowsXp, 1024, 768, 96, true},      // not 1280 wide
        {kWindowsXp, 1280, 1024, 120, true},    // large fonts
        {kWindows98, 1024, 768, 96, false},
        {kWindows98, 1400, 900, 96, true},      // odd proportions on any system
    };
    for (const Case& c : cases) {
        modGetOs::SetVersionInfoSource([os = c.os] { return os; });
        useScreen(c.width, c.height, c.dpi);
        // The statement library asks by name, in its own spelling.
        EXPECT_EQ(callRequired(&hub, u"resizeScreen").toBool(), c.expected)
            << c.os.platformId << " " << c.width << "x" << c.height << " " << c.dpi;
    }
}

TEST_F(FormSizingTest, ScreenResolutionAndConstants) {
    useScreen(1024, 768, 120);
    EXPECT_EQ(hub.GetScreenRes(), 1024);
    EXPECT_TRUE(hub.UsingBaseScreenResolution());
    useScreen(1280, 1024);
    EXPECT_FALSE(hub.UsingBaseScreenResolution());

    EXPECT_EQ(hub.My800MaxDialogWidth(), hub.MyMaxDialogWidth());
    EXPECT_EQ(hub.MyMaxDialogWidth(), 9330);
    EXPECT_EQ(hub.My800MaxDialogHeight(), 6555);
    EXPECT_EQ(getRequired(&hub, u"mywhite").toInt(), qint32(0x80000005u));
    EXPECT_EQ(getRequired(&hub, u"MyGrey").toInt(), qint32(0x80000003u));
}

TEST_F(FormSizingTest, ResizeChildrenEventLaysTheResizerOut) {
    ElasticOne resizer;
    resizer.setFreezeElastics(false);
    resizer.setAutoSizeChildren(ElasticOne::AutoSizeOff);
    resizer.resize(100, 100);
    auto* child = new QLabel(&resizer);
    child->setGeometry(10, 10, 20, 20);
    resizer.setDesignSize(QSizeF(1500, 1500));
    resizer.resize(200, 200);
    hub.ElasticResizeChildrenEvent(&resizer);
    EXPECT_EQ(child->geometry(), QRect(20, 20, 40, 40));
}

}  // namespace
