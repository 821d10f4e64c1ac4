#include "InfowinFixture.h"

#include "host/shell/frmPaths.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace brindle;
using namespace brindle::test;

namespace {

class PathsTest : public InfowinTest {};

TEST_F(PathsTest, RowsInOrderAndInstallSourceNA) {
    hub().setInstallSourceDir(QStringLiteral("  "));
    runFacts().FilesDir = QStringLiteral("/home/agent/Documents/Corvane/");
    frmPaths paths;
    auto* grid = qobject_cast<QGridLayout*>(paths.layout());
    ASSERT_NE(grid, nullptr);
    const int order[] = {0, 1, 4, 3, 5, 2};
    const char* captions[] = {"Program Folder", "Program\\System Folder", "User Files Folder",
                              "System Folder", "Install Source Folder", "Reserved"};
    int lastRow = -1;
    for (int k = 0; k < 6; ++k) {
        const int i = order[k];
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(paths.lblCaption[i]), &row, &col, &rs, &cs);
        EXPECT_GT(row, lastRow) << "row " << i;
        lastRow = row;
        EXPECT_EQ(paths.lblCaption[i]->text(), QString::fromUtf8(captions[k]));
        EXPECT_TRUE(paths.txtFolder[i]->isReadOnly());
    }
    EXPECT_EQ(paths.txtFolder[1]->text(), hub().ProgDir());
    EXPECT_EQ(paths.txtFolder[4]->text(), QStringLiteral("/home/agent/Documents/Corvane/"));
    EXPECT_EQ(paths.txtFolder[5]->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(paths.cmdOK[5]->isEnabled());
    EXPECT_FALSE(paths.cmdOK[2]->isEnabled());
    EXPECT_TRUE(paths.txtFolder[2]->text().isEmpty());

    hub().setInstallSourceDir(QStringLiteral("/srv/brindle/install"));
    frmPaths networked;
    EXPECT_EQ(networked.txtFolder[5]->text(), QStringLiteral("/srv/brindle/install"));
    EXPECT_TRUE(networked.cmdOK[5]->isEnabled());
}

TEST_F(PathsTest, HiddenGestureShowsTheSettingsFolder) {
    {
        for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            const Qt::Key key = Qt::Key_S;   // "s", then "S"
            frmPaths paths;
            QTest::mouseDClick(paths.lblCaption[2], Qt::LeftButton);
            QTest::keyClick(paths.cmdOK[0], key, mods);   // a key on any control counts
            EXPECT_EQ(paths.txtFolder[2]->text(), modSettings::SettingsFolder());
            EXPECT_EQ(paths.lblCaption[2]->text(), QStringLiteral("Settings Folder"));
            EXPECT_TRUE(paths.cmdOK[2]->isEnabled());

            paths.cmdOK[2]->click();
            const auto calls = scriptedUi().calls();
            ASSERT_FALSE(calls.isEmpty());
            EXPECT_EQ(calls.last().kind, QStringLiteral("openDesktop"));
            EXPECT_EQ(calls.last().prompt, QUrl::fromLocalFile(modSettings::SettingsFolder()).toString());
        }
    }
}

TEST_F(PathsTest, GestureNeedsTheDoubleClickOnReservedAndNothingBetween) {
    struct Case {
        const char* name;
        int label;          // -1: no double-click
        const char* keys;
    };
    const Case cases[] = {
        {"another key between", 2, "xs"},
        {"no double-click", -1, "s"},
        {"double-click on another label", 0, "s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmPaths paths;
        if (c.label >= 0) QTest::mouseDClick(paths.lblCaption[c.label], Qt::LeftButton);
        QTest::keyClicks(paths.txtFolder[1], QString::fromUtf8(c.keys));
        EXPECT_TRUE(paths.txtFolder[2]->text().isEmpty());
        EXPECT_EQ(paths.lblCaption[2]->text(), QStringLiteral("Reserved"));
        EXPECT_FALSE(paths.cmdOK[2]->isEnabled());
    }
}

TEST_F(PathsTest, ViewHandsTheFolderToTheDesktopAsAFileAddress) {
    hub().setProgDir(path(QStringLiteral("odd name; rm -rf x")));
    frmPaths paths;
    paths.cmdOK[1]->click();
    const auto calls = scriptedUi().calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, QStringLiteral("openDesktop"));
    EXPECT_EQ(QUrl(calls[0].prompt).toLocalFile(), hub().ProgDir());
}

}  // namespace
