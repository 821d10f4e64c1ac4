// A window filled to the screen keeps its frame (title bar, borders) on
// the screen: shown where nothing maximises it, and restored from
// maximised. The offscreen platform frames windows as a window manager
// does, and maximises them.
#include "platform/resizer/FillScreen.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QScreen>
#include <QStatusBar>
#include <QMainWindow>
#include <gtest/gtest.h>

namespace brindle {
namespace {

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

QRect room(const QWidget& w) { return w.screen()->availableGeometry(); }

TEST(FillScreen, TheFrameStaysOnTheScreenShownAndRestored) {
    QMainWindow window;
    window.setStatusBar(new QStatusBar(&window));
    screen::maximizeFillingScreen(&window);
    window.show();
    settle();
    ASSERT_NE(window.frameGeometry(), window.geometry()) << "the platform frames no window";
    EXPECT_TRUE(room(window).contains(window.frameGeometry())) << "maximised";

    // The user restores it: the normal place is on the screen, status bar and all.
    window.setWindowState(Qt::WindowNoState);
    settle();
    EXPECT_TRUE(room(window).contains(window.frameGeometry()));
    const QRect bar(window.statusBar()->mapToGlobal(QPoint(0, 0)), window.statusBar()->size());
    EXPECT_TRUE(room(window).contains(bar));
    EXPECT_GT(window.frameGeometry().width(), room(window).width() * 9 / 10);

    // Where nothing maximises it, the frame lies on the screen all the same.
    QWidget plain;
    plain.setGeometry(room(plain));  // as a window sized to the screen before it was shown
    screen::keepFrameOnScreen(&plain);
    screen::keepFrameOnScreen(&plain);
    plain.show();
    settle();
    EXPECT_TRUE(room(plain).contains(plain.frameGeometry()));

    // Afterwards the user may place it where he likes.
    plain.move(plain.pos() + QPoint(40, 40));
    settle();
    EXPECT_FALSE(room(plain).contains(plain.frameGeometry()));
}

}  // namespace
}  // namespace brindle
