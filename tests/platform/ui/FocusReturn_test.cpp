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

// Shown and given the keyboard, as the window manager does with a new window.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    settle();
}

// A box shown now belongs over the form (a box with no window under it is
// what the keyboard was lost to), and once answered, the keyboard is back
// in the form's field.
void expectBoxOverGivesTheKeyboardBack(QWidget& form, QWidget* field) {
    QDialog box(focusreturn::windowInUse());
    EXPECT_EQ(box.parentWidget(), &form);
    showActive(box);
    box.accept();
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &form);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// A form on show and active, the keyboard in its second field.
struct ActiveForm {
    ActiveForm() {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(new QLineEdit(&form));
        field = new QLineEdit(&form);
        layout->addWidget(field);
        showActive(form);
        field->setFocus();
        settle();
    }
    QWidget form;
    QLineEdit* field = nullptr;
};

TEST(FocusReturn, AClosedDialogGivesTheKeyboardBackToTheFieldInUse) {
    focusreturn::install();
    focusreturn::install();  // once is enough; twice changes nothing
    ActiveForm in;
    QWidget& form = in.form;
    QLineEdit* field = in.field;
    ASSERT_EQ(QApplication::focusWidget(), field);

    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "rejected");
        QDialog box(&form);
        showActive(box);
        ASSERT_EQ(QApplication::activeWindow(), &box);
        accepted ? box.accept() : box.reject();
        settle();
        EXPECT_EQ(QApplication::activeWindow(), &form);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }

    // A window the user went to meanwhile keeps the keyboard.
    QDialog box(&form);
    showActive(box);
    QWidget other;
    showActive(other);
    box.hide();
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

// A Save As refused after its dialog closed (a folder that cannot be
// written): the box comes before any window is active again. It belongs
// over the window in use, and gives the keyboard back to its field.
TEST(FocusReturn, ABoxRightAfterADialogGivesTheKeyboardBackToo) {
    focusreturn::install();
    ActiveForm in;
    QWidget& form = in.form;
    QLineEdit* field = in.field;
    ASSERT_EQ(QApplication::focusWidget(), field);

    QDialog saveAs(focusreturn::windowInUse());
    EXPECT_EQ(saveAs.parentWidget(), &form);
    showActive(saveAs);
    saveAs.accept();
    // No event has run: the refusal's box is shown at once.
    expectBoxOverGivesTheKeyboardBack(form, field);
}

// At start the first window comes up as the splash goes, and a box about
// the file named on the command line follows before the window manager
// has given that window the keyboard: the box belongs over it and hands it
// the keyboard.
TEST(FocusReturn, ABoxOverAWindowJustShownGivesItTheKeyboard) {
    focusreturn::install();
    QWidget splash;
    showActive(splash);
    QWidget form;
    auto* field = new QLineEdit(&form);
    field->setFocus();
    form.show();
    splash.hide();
    QApplication::setActiveWindow(nullptr);

    expectBoxOverGivesTheKeyboardBack(form, field);
}

}  // namespace
}  // namespace brindle
