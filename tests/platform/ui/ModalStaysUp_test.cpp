// A modal window the window manager minimises comes straight back, in
// front: the windows it blocks would otherwise take nothing, with nothing
// on the screen to bring it back.
#include "platform/ui/ModalStaysUp.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace brindle {
namespace {

class ModalStaysUp : public test::UiTest {};

TEST_F(ModalStaysUp, AMinimisedModalWindowComesBackAndAPlainOneStaysMinimised) {
    modalstaysup::install();
    modalstaysup::install();  // once is enough; twice changes nothing
    QWidget main;
    main.show();
    QDialog dialog(&main);
    bool minimisedThenBack = false;
    bool stillRunning = false;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.setWindowState(dialog.windowState() | Qt::WindowMinimized);
        const bool minimised = dialog.isMinimized();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        minimisedThenBack = minimised && !dialog.isMinimized() && dialog.isVisible();
        stillRunning = QApplication::activeModalWidget() == &dialog;
        dialog.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(minimisedThenBack);
    EXPECT_TRUE(stillRunning);

    // A window that blocks nothing is the user's to minimise.
    main.setWindowState(main.windowState() | Qt::WindowMinimized);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(main.isMinimized());
}

}  // namespace
}  // namespace brindle
