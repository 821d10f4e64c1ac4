// The question dialog of the statement library.
#include "TemplateTestSupport.h"

#include "statement/shell/dlgChoose.h"

#include <QLabel>
#include <QPushButton>

namespace brindle::ledra {
namespace {

class StatementChoice : public test::TemplateTest {};

TEST_F(StatementChoice, TheAnswerIsTheClickedButtonsCaption) {
    int clicked = -1;
    test::ModalRecorder clicking([&clicked](QObject* window) {
        auto* d = qobject_cast<dlgChoose*>(window);
        if (d && clicked >= 0) d->cmdChoice(clicked)->click();
    });
    dlgChoose d;
    EXPECT_EQ(d.windowTitle(), "Make A Selection");
    clicked = 1;
    EXPECT_EQ(d.Choose(QStringLiteral("Add this payee?"), QStringLiteral("Add"), QStringLiteral("Change"),
                       QStringLiteral("Cancel"), 0, QStringLiteral("Choose One")),
              "Change");
    EXPECT_EQ(clicking.shown, QStringList{"dlgChoose"});
    EXPECT_EQ(d.windowTitle(), "Choose One");
    EXPECT_EQ(d.lblQuestion()->text(), "Add this payee?");
    EXPECT_FALSE(vbctl::findControl(&d, QStringLiteral("Image1"), QStringLiteral("0"))->isHidden());
    EXPECT_TRUE(vbctl::findControl(&d, QStringLiteral("Image1"), QStringLiteral("1"))->isHidden());

    // The caption, not the place: equal captions give equal answers. All
    // three buttons stay, whatever they read.
    for (int i : {0, 2}) {
        clicked = i;
        EXPECT_EQ(d.Choose(QStringLiteral("Which?"), QStringLiteral("Yes"), QString(), QStringLiteral("Yes"), 3,
                           QStringLiteral("Pick")),
                  "Yes");
    }
    EXPECT_FALSE(d.cmdChoice(1)->isHidden());
    EXPECT_EQ(d.cmdChoice(1)->text(), "");

    // Closed instead: no answer. An empty caption puts the question in the
    // title bar.
    clicked = -1;
    EXPECT_EQ(d.Choose(QStringLiteral("Keep the old payee?"), QStringLiteral("Add"), QStringLiteral("Change"),
                       QStringLiteral("Cancel"), 2, QString()),
              "");
    EXPECT_EQ(d.windowTitle(), "Keep the old payee?");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(StatementChoice, TheDialogIsLaidOutInTwipsAndFittedToTheScreen) {
    screenOf(800, 600);
    dlgChoose d;
    // 8400 by 3765 twips, 1.2 and 1.1 times on a screen 800 pixels wide.
    EXPECT_EQ(d.size(), QSize(525, 216));
    auto* elastic = d.findChild<ElasticOne*>();
    ASSERT_NE(elastic, nullptr);
    EXPECT_FALSE(elastic->FreezeElastics());
    EXPECT_EQ(elastic->designRect(d.lblQuestion()), QRectF(945, 240, 7305, 2700));
    EXPECT_EQ(elastic->designRect(d.cmdChoice(2)), QRectF(5175, 3150, 1800, 405));
    EXPECT_THROW(d.Choose(QStringLiteral("?"), QString(), QString(), QString(), 4, QString()), VbError);
}

}  // namespace
}  // namespace brindle::ledra
