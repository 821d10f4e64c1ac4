// The statement library's message title, with the library's shell compiled in.
#include "platform/ui/UiServices.h"
#include "statement/entry/clsAForm.h"
#include "statement/fields/Module1.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

class LedraTitleTest : public test::UiTest {};

TEST_F(LedraTitleTest, ReadingModuleVersionTitlesTheLibrarysMessages) {
    setApplicationTitle(QStringLiteral("Corvane Brindle"));
    ledra::MsgBox(QStringLiteral("before"));
    ledra::clsAForm entry;
    entry.ModuleVersion();
    ledra::MsgBox(QStringLiteral("after"));
    ledra::MsgBox(QStringLiteral("own title"), vbOKOnly, QStringLiteral("Payees"));
    // The program's own untitled messages keep the program's title.
    MsgBox(QStringLiteral("host"));

    const QList<UiCall> boxes = test::scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0].title, "Corvane Brindle");
    EXPECT_EQ(boxes[1].title, "Hud Forms");
    EXPECT_EQ(boxes[2].title, "Payees");
    EXPECT_EQ(boxes[3].title, "Corvane Brindle");
}

}  // namespace
}  // namespace brindle
