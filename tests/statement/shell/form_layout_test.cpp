// The load layout of the statement forms and the sizing of the library's
// dialogs.
#include "TemplateTestSupport.h"

#include "platform/menu/MenuModel.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/dialogs/DialogFit.h"
#include "statement/screens/StatementForms.h"
#include "statement/shell/FormLayout.h"
#include "statement/shell/StatementMenus.h"

#include <QDialog>
#include <QLabel>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

TEST(StatementScreenLayout, PictureTopsAndFontsFollowTheScreen) {
    struct Case {
        int width;
        double top;
        double font;        // 0: as designed
        double largeFont;   // with large system fonts
        bool tallLabels;
    };
    const Case cases[] = {
        {799, 1200, 0, 0, true},    {800, 1250, 9, 6, true},   {1023, 1250, 9, 6, true}, {1024, 970, 0, 0, false},
        {1279, 970, 0, 0, false},   {1280, 990, 0, 0, false},  {1600, 990, 11, 8, false},
    };
    for (const Case& c : cases) {
        for (bool large : {false, true}) {
            const ScreenLayout l = screenLayout(c.width, large, false);
            EXPECT_EQ(l.pictureTop, c.top) << c.width;
            const double font = large ? c.largeFont : c.font;
            EXPECT_EQ(l.fontPoints.value_or(0), font) << c.width << (large ? " large" : "");
            EXPECT_EQ(l.linkLabelPoints.value_or(0), font > 0 && c.width < 1024 ? font - 1 : 0) << c.width;
            EXPECT_EQ(l.tallCashLabels, c.tallLabels) << c.width;
            EXPECT_EQ(l.designResolution, c.width == 1280) << c.width;
        }
    }
    // Once a form was laid out on the design screen, fonts stay as designed.
    EXPECT_FALSE(screenLayout(1600, false, true).fontPoints);
    EXPECT_FALSE(screenLayout(800, true, true).fontPoints);
}

class StatementLoadLayout : public test::TemplateTest {
protected:
    QRectF designRect(StatementForm* f, QWidget* child) { return f->elForm()->designRect(child); }
};

TEST_F(StatementLoadLayout, ANarrowScreenWithLargeFonts) {
    screenOf(800, 600, 120.0);
    dropSettings(QStringLiteral("Hud Options"));
    StatementForm* f = prepared(StatementFormId::Hud1P2);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_TRUE(f->window()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Module1().ScreenWidth, 800);
    EXPECT_FALSE(Module1().AtDesignResolution);
    // Pictures under the strip, as wide as it and 100 twips more.
    const QRectF strip = designRect(f, f->tabStrip());
    for (int n : f->pictures()) {
        const QRectF pic = designRect(f, f->picOptions(n));
        EXPECT_EQ(pic.top(), 1250);
        EXPECT_EQ(pic.left(), strip.left());
        EXPECT_EQ(pic.width(), strip.width() + 100);
    }
    EXPECT_EQ(designRect(f, f->shpBackGround()), designRect(f, f->picOptions(5)));
    EXPECT_EQ(f->elStatus()->designRect(f->lblL303()).height(), 450);
    EXPECT_EQ(f->lblL303()->font().family(), "Arial");
    // 9 points less the 3 of large fonts, on every control.
    for (QWidget* c : {static_cast<QWidget*>(f->tabStrip()), f->lblL603(),
                       vbctl::findControl(f, QStringLiteral("ztTextBX"), QStringLiteral("801"))})
        EXPECT_EQ(c->font().pointSizeF(), 6) << c->objectName().toStdString();
    EXPECT_EQ(GetSetting(hub->MyAppTitle(), QStringLiteral("Hud Options"), QStringLiteral("ScreenFontAdjust")), "4");
    // Menus: Contents shown, the quick start and the View menu hidden, the
    // cash entry added once.
    MenuModel* menus = f->menus();
    EXPECT_TRUE(menus->find(QStringLiteral("mnuHelpContents"))->Visible());
    EXPECT_FALSE(menus->find(QStringLiteral("mnuQuickStart"))->Visible());
    EXPECT_FALSE(menus->findElement(QStringLiteral("mnuView"), 0)->Visible());
    EXPECT_EQ(Module1().CashMenuIndex, 1);
    MenuEntry* cash = menus->findElement(QString::fromLatin1(kToolsSubMenu), 1);
    EXPECT_EQ(cash->Caption(), "HUD-1A Cash From Borrower");
    EXPECT_TRUE(cash->Visible());
    EXPECT_EQ(Module1().HelpFile, hub->ProgDir() + QStringLiteral("/BrindleHelp.html"));
    EXPECT_EQ(f->HelpFile(), Module1().HelpFile);
}

TEST_F(StatementLoadLayout, TheDesignScreenKeepsTheDesign) {
    screenOf(1280, 1024);
    StatementForm* f = prepared(StatementFormId::Hud1B);
    QWidget* box = vbctl::findControl(f, QStringLiteral("ztTextRight"), QStringLiteral("24"));
    const std::unique_ptr<QWidget> design(newStatementForm(StatementFormId::Hud1B));
    const double designed =
        vbctl::findControl(design.get(), QStringLiteral("ztTextRight"), QStringLiteral("24"))->font().pointSizeF();
    EXPECT_EQ(box->font().pointSizeF(), designed);
    EXPECT_TRUE(Module1().AtDesignResolution);
    EXPECT_EQ(designRect(f, f->picOptions(3)).top(), 990);
    // Not to be rescaled here: the resizer stands frozen at the design.
    EXPECT_FALSE(hub->ResizeScreen());
    EXPECT_TRUE(f->elForm()->FreezeElastics());
    EXPECT_EQ(f->elForm()->AutoSizeChildren(), 0);

    // A wider screen later in the run keeps the design too.
    screenOf(1600, 1200);
    StatementForm* p2 = prepared(StatementFormId::Hud1P2);
    EXPECT_EQ(vbctl::findControl(p2, QStringLiteral("ztTextBX"), QStringLiteral("801"))->font().pointSizeF(), designed);
}

// The host forces a reload (New from another form re-prepares a hidden
// one): the layout runs again and changes nothing more.
TEST_F(StatementLoadLayout, LayingAFormOutAgainChangesNothingMore) {
    screenOf(1000, 750);
    StatementForm* f = prepared(StatementFormId::Hud1);
    hub->setForceUnload(true);
    prepared(f);
    prepared(f);
    hub->setForceUnload(false);
    const QList<MenuEntry*> tools = f->menus()->elements(QString::fromLatin1(kToolsSubMenu));
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools[1]->Caption(), "HUD-1A Cash From Borrower");
    EXPECT_EQ(Module1().CashMenuIndex, 1);
    EXPECT_EQ(f->elStatus()->designRect(f->lblL603()).height(), 450);
    EXPECT_EQ(f->tabStrip()->count(), 11);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A dialog of 8400 by 3765 twips, its label in its resizer.
struct SampleDialog {
    QDialog dialog;
    ElasticOne* elastic = new ElasticOne(&dialog);
    QLabel* label = new QLabel(QStringLiteral("Question"), elastic);
    SampleDialog() {
        elastic->setObjectName(QStringLiteral("Elastic1"));
        elastic->setFreezeElastics(true);
        label->setObjectName(QStringLiteral("lblQuestion"));
        dialog.resize(560, 251);
    }
};

TEST_F(StatementLoadLayout, DialogsFitTheScreen) {
    struct Case {
        int width, height;
        QSize size;
        double fontGrowth;
    };
    const double designed = QWidget().font().pointSizeF();
    // 800 by 600: 1.2 x 12000 / 15360 of the width, 1.1 x 9000 / 11520 of
    // the height.
    for (const Case c : {Case{800, 600, QSize(525, 216), 0}, Case{1024, 768, QSize(560, 251), 0},
                         Case{1600, 1200, QSize(875, 392), 2}}) {
        screenOf(c.width, c.height);
        SampleDialog d;
        FitDialogToScreen(&d.dialog);
        EXPECT_FALSE(d.elastic->FreezeElastics());
        EXPECT_EQ(d.dialog.size(), c.size) << c.width;
        EXPECT_EQ(d.label->font().pointSizeF(), designed + c.fontGrowth) << c.width;
    }
    // After a form was laid out on the design screen, dialogs keep their size.
    screenOf(1280, 1024);
    prepared(StatementFormId::Hud1);
    screenOf(1600, 1200);
    SampleDialog d;
    FitDialogToScreen(&d.dialog);
    EXPECT_FALSE(d.elastic->FreezeElastics());
    EXPECT_EQ(d.dialog.size(), QSize(560, 251));
    EXPECT_EQ(d.label->font().pointSizeF(), designed);
    // A dialog without a resizer is left alone.
    QDialog plain;
    plain.resize(300, 200);
    FitDialogToScreen(&plain);
    EXPECT_EQ(plain.size(), QSize(300, 200));
}

}  // namespace
}  // namespace brindle::ledra

#include "moc_TemplateTestSupport.cpp"
