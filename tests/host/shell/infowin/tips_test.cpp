#include "InfowinFixture.h"

#include "host/windows/frmTip.h"
#include "host/shell/InfoWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace brindle;
using namespace brindle::test;

namespace {

class TipsTest : public InfowinTest {
protected:
    void writeTips(const QString& name, const QByteArray& bytes) { writeFile(hub().ProgDir() + u'/' + name, bytes); }
    static frmTip::RandomSource fixed(double r) {
        return [r] { return r; };
    }
};

TEST_F(TipsTest, FirstTipIsNeverTipThreeAndNextWraps) {
    writeTips(QStringLiteral("TIPOFDAY.TXT"), "First tip\r\nSecond tip\r\nThird tip\r\n");
    struct Case {
        double random;
        int first;
    };
    // Int(r x 3) + 1, with 3 replaced by 1.
    const Case cases[] = {{0.0, 1}, {0.33, 1}, {0.34, 2}, {0.66, 2}, {0.67, 1}, {0.999, 1}};
    for (const Case& c : cases) {
        frmTip tip(frmTip::Variant::Program, nullptr, fixed(c.random));
        EXPECT_EQ(tip.currentTip(), c.first) << c.random;
    }
    frmTip tip(frmTip::Variant::Program, nullptr, fixed(0.5));
    EXPECT_EQ(tip.tipText(), QStringLiteral("Second tip"));
    tip.cmdNextTip->click();
    EXPECT_EQ(tip.tipText(), QStringLiteral("Third tip"));
    tip.cmdNextTip->click();
    EXPECT_EQ(tip.currentTip(), 1);
    EXPECT_EQ(tip.tipText(), QStringLiteral("First tip"));
}

TEST_F(TipsTest, OneLineEmptyAndMissingFiles) {
    writeTips(QStringLiteral("tipofday.txt"), "Only tip \x93quoted\x94");   // Windows-1252, no line end
    {
        frmTip tip(frmTip::Variant::Program, nullptr, fixed(0.9));
        EXPECT_EQ(tip.tipText(), QStringLiteral("Only tip \u201Cquoted\u201D"));
        tip.NextTip();
        EXPECT_EQ(tip.tipText(), QStringLiteral("Only tip \u201Cquoted\u201D"));
    }
    writeTips(QStringLiteral("tipofday.txt"), "");
    {
        frmTip tip(frmTip::Variant::Program, nullptr, fixed(0.9));
        EXPECT_TRUE(tip.tipText().isEmpty());
        tip.NextTip();
        EXPECT_TRUE(tip.tipText().isEmpty());
    }
    QFile::remove(hub().ProgDir() + QStringLiteral("/tipofday.txt"));
    frmTip tip;
    const QString file = hub().ProgDir() + QStringLiteral("/TIPOFDAY.TXT");
    EXPECT_EQ(tip.tipText(), QStringLiteral("That the ") + file + QStringLiteral(" file was not found? \r\n\r\n") +
                                 QStringLiteral("Create a text file named ") + file +
                                 QStringLiteral(" using NotePad with 1 tip per line. Then place it in the same "
                                                "directory as the application. "));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(TipsTest, LocalTitleTipFileOnlyWithALocalTitle) {
    writeTips(QStringLiteral("TIPOFDAY.TXT"), "General tip\r\n");
    writeTips(QStringLiteral("lakeside title.TIP"), "Lakeside tip\r\n");
    EXPECT_EQ(frmTip().tipText(), QStringLiteral("General tip"));
    auto info = std::make_shared<clsLocalInfo>();
    info->setAppTitle(QStringLiteral("Lakeside Title"));
    SetMyLocalInfo(info);
    EXPECT_EQ(frmTip().tipText(), QStringLiteral("Lakeside tip"));
    info->setAppTitle(QStringLiteral("Other Title"));   // no such .tip file
    EXPECT_EQ(frmTip().tipText(), QStringLiteral("General tip"));
}

TEST_F(TipsTest, CheckBoxWritesEveryClick) {
    writeTips(QStringLiteral("TIPOFDAY.TXT"), "A tip\r\n");
    SaveSetting(hub().MyAppTitle(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
                QStringLiteral("0"));
    frmTip tip;
    EXPECT_FALSE(tip.chkLoadTipsAtStartup->isChecked());
    tip.chkLoadTipsAtStartup->click();
    EXPECT_EQ(setting(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
    tip.chkLoadTipsAtStartup->click();
    EXPECT_EQ(setting(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup")), QStringLiteral("0"));
    EXPECT_TRUE(frmTip().chkLoadTipsAtStartup->isChecked() == false);
}

TEST_F(TipsTest, LedraVariantStartsAtTipOneFromHudTips) {
    writeTips(QStringLiteral("TIPOFDAY.TXT"), "General tip\r\n");
    writeTips(QStringLiteral("HUDTIPS.TXT"), "Statement tip one\r\nStatement tip two\r\n");
    auto info = std::make_shared<clsLocalInfo>();
    info->setAppTitle(QStringLiteral("Lakeside Title"));
    SetMyLocalInfo(info);
    writeTips(QStringLiteral("Lakeside Title.tip"), "Lakeside tip\r\n");
    frmTip tip(frmTip::Variant::Ledra, nullptr, fixed(0.9));
    EXPECT_EQ(tip.currentTip(), 1);
    ASSERT_NE(tip.txtTipText, nullptr);
    EXPECT_TRUE(tip.txtTipText->isReadOnly());
    EXPECT_EQ(tip.tipText(), QStringLiteral("Statement tip one"));
    tip.NextTip();
    EXPECT_EQ(tip.tipText(), QStringLiteral("Statement tip two"));
}

// On screen, the statement's tip box fills the white area below the
// heading, in either variant of the window's size: a long tip reads whole.
TEST_F(TipsTest, LedraVariantShowsItsTipInTheWholeWhiteArea) {
    const QByteArray tip =
        "Each worksheet opens from its line: type the amounts, press OK, and the line takes the result.\r\n";
    writeTips(QStringLiteral("HUDTIPS.TXT"), tip);
    frmTip window(frmTip::Variant::Ledra, nullptr, fixed(0.5));
    window.show();
    QApplication::processEvents();
    for (const QSize& size : {window.size(), window.size() * 3 / 2}) {
        window.resize(size);
        QApplication::processEvents();
        QWidget* area = window.txtTipText->parentWidget()->parentWidget();
        EXPECT_GE(window.txtTipText->height(), area->height() / 2) << size.width();
        EXPECT_GE(window.txtTipText->width(), area->width() * 3 / 4) << size.width();
        EXPECT_FALSE(window.txtTipText->verticalScrollBar()->isVisible()) << size.width();
    }
}

TEST_F(TipsTest, StartTipsShowOncePerRunWhenAsked) {
    writeTips(QStringLiteral("TIPOFDAY.TXT"), "A tip\r\n");
    QStringList shown;
    SetModalRunner([&](QDialog& d) { shown << d.objectName(); });
    hub().setTipStart(true);
    hub().ShowFrmTips();
    hub().ShowFrmTips();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmTip")});
    EXPECT_FALSE(hub().TipStart());

    SaveSetting(hub().MyAppTitle(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
                QStringLiteral("0"));
    hub().setTipStart(true);
    hub().ShowFrmTips();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_FALSE(hub().TipStart());
    SetModalRunner({});
}

}  // namespace
