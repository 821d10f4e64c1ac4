// After a dialog closes, the keyboard is back in the field that had it,
// also where the window manager hands it to no window (the offscreen
// platform, like twm, leaves none active when the active window goes).
#include "platform/ui/FocusReturn.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace brindle {
namespace {

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

TEST(FocusReturn, AClosedDialogGivesTheKeyboardBackToTheFieldInUse) {
    focusreturn::install();
    focusreturn::install();  // once is enough; twice changes nothing
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new QLineEdit(&form);
    auto* field = new QLineEdit(&form);
    layout->addWidget(first);
    layout->addWidget(field);
    form.show();
    form.activateWindow();
    settle();
    field->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), field);

    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "rejected");
        QDialog box(&form);
        box.show();
        box.activateWindow();
        settle();
        ASSERT_EQ(QApplication::activeWindow(), &box);
        accepted ? box.accept() : box.reject();
        settle();
        EXPECT_EQ(QApplication::activeWindow(), &form);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }

    // A window the user went to meanwhile keeps the keyboard.
    QDialog box(&form);
    box.show();
    box.activateWindow();
    settle();
    QWidget other;
    other.show();
    other.activateWindow();
    settle();
    box.hide();
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

}  // namespace
}  // namespace brindle
