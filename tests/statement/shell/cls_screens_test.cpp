// Which tab picture lives on which statement form.
#include "StatementTestSupport.h"

#include "statement/shell/clsScreens.h"

#include <QWidget>

namespace brindle::ledra {
namespace {

TEST(StatementScreens, EachPictureBelongsToOneForm) {
    test::scriptedUi().clear();
    clsScreens s;
    s.CurrentPic = 4;
    s.InitializeScreens();
    EXPECT_EQ(s.CurrentPic, 0);
    const char* owners[] = {"frmHud1",    "frmHud1",    "frmHud1",    "frmHud1B",   "frmHud1B",  "frmHud1P2",
                            "frmHud1P2", "frmHud1P2C", "frmHud1P2B", "frmHud1P2B", "frmHud1P2D"};
    for (qint16 pic = 0; pic <= 10; ++pic) EXPECT_EQ(s.PickedFormName(pic), owners[pic]) << pic;
    EXPECT_EQ(s.PickedFormName(11), "");
    EXPECT_EQ(s.PickedFormName(-1), "");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());

    QWidget hud1b;
    hud1b.setObjectName(QStringLiteral("frmHud1B"));
    EXPECT_FALSE(s.PicInForm(2, &hud1b));
    EXPECT_TRUE(s.PicInForm(3, &hud1b));
    EXPECT_TRUE(s.PicInForm(4, &hud1b));
    EXPECT_FALSE(s.PicInForm(5, &hud1b));
    EXPECT_EQ(s.FirstPic(QStringLiteral("frmHud1P2B")), 8);
    EXPECT_EQ(s.LastPic(QStringLiteral("frmHud1P2B")), 9);
    EXPECT_EQ(s.FirstPic(QStringLiteral("FRMHUD1P2D")), 10);  // keys ignore letter case
}

TEST(StatementScreens, AFormThatIsNoStatementFormFails) {
    clsScreens s;
    s.InitializeScreens();
    QWidget other;
    other.setObjectName(QStringLiteral("frmOther"));
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { s.FirstPic(&other); }, [&] { s.LastPic(QStringLiteral("frmOther")); },
             [&] { s.PicInForm(0, &other); }}) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), vberr::InvalidProcedureCall);
        }
    }
}

}  // namespace
}  // namespace brindle::ledra
