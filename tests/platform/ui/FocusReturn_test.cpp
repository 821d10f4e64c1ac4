// After a dialog closes, the keyboard is back in the field that had it,
// also where the window manager hands it to no window (the offscreen
// platform, like twm, leaves none active when the active window goes).
#include "platform/ui/FocusReturn.h"
#include "support/TestEnv.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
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

// Keys typed right after a box is answered, before anything else runs (the
// user does not wait for the window manager, nor for what the program does
// with the answer), go to the field that had the keyboard: the form is the
// active window again the moment the box goes, and the window system has
// been asked to give it the keyboard.
TEST(FocusReturn, KeysTypedRightAfterTheCloseGoToTheFieldInUse) {
    focusreturn::install();
    ActiveForm in;
    ASSERT_EQ(QApplication::focusWidget(), in.field);

    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "Enter" : "Escape");
        in.field->clear();
        QDialog box(&in.form);
        auto* answer = new QLineEdit(&box);
        showActive(box);
        ASSERT_EQ(QApplication::focusWidget(), answer);
        accepted ? box.accept() : box.reject();
        EXPECT_EQ(QApplication::activeWindow(), &in.form);
        QWidget* keys = QApplication::focusWidget();
        ASSERT_EQ(keys, in.field);
        QTest::keyClicks(keys, QStringLiteral("qz"));
        EXPECT_EQ(in.field->text(), QStringLiteral("qz"));
        EXPECT_EQ(answer->text(), QString());
        settle();
        EXPECT_EQ(QGuiApplication::focusWindow(), in.form.windowHandle());
        EXPECT_EQ(QApplication::focusWidget(), in.field);
    }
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

// The X focus leaving the program, as the window system reports it to the
// program's filters.
struct XFocusOut {
    quint8 responseType = 10;
    quint8 detail = 3;  // nonlinear
    quint16 sequence = 0;
    quint32 window = 0;
    quint8 mode = 0;
    quint8 pad[3] = {};
};

bool passedOn(XFocusOut event) {
    qintptr result = 0;
    return !QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
}

// A menu opened by its Alt key drops under the resting pointer; a window
// manager whose focus follows the pointer (twm) then moves the X focus off
// the program while the menu holds the keyboard. The menu stays open and
// takes the keys. A focus loss the user made (the grab not ours, or the
// pointer away from the menu, or no menu open) is passed on as ever.
TEST(FocusReturn, AMenuDroppedUnderThePointerKeepsTheKeyboard) {
    focusreturn::install();
    QMainWindow form;
    QMenu* tools = form.menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("&Calculator"));
    tools->addAction(QStringLiteral("&Options"));
    auto* field = new QLineEdit(&form);
    form.setCentralWidget(field);
    form.resize(640, 480);
    showActive(form);
    field->setFocus();

    constexpr quint8 kNormal = 0, kWhileGrabbed = 3;
    const struct {
        const char* name;
        bool menuOpen;
        bool pointerInMenu;
        quint8 mode;
        bool passed;
    } cases[] = {
        {"pointer over the open menu, focus moved while grabbed", true, true, kWhileGrabbed, false},
        {"pointer over the open menu, the keyboard taken by another", true, true, kNormal, true},
        {"pointer away from the open menu", true, false, kWhileGrabbed, true},
        {"no menu open", false, true, kWhileGrabbed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = form.mapToGlobal(QPoint(60, 60));
        if (c.menuOpen) {
            tools->popup(at);
            settle();
            ASSERT_TRUE(tools->isVisible());
        }
        QCursor::setPos(c.pointerInMenu ? at + QPoint(10, 10) : form.mapToGlobal(QPoint(600, 440)));
        XFocusOut event;
        event.window = quint32(form.winId());
        event.mode = c.mode;
        EXPECT_EQ(passedOn(event), c.passed);
        tools->hide();
        settle();
    }
    // Closed by the user, the menu gives the keyboard back to the field.
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// The window loses the keyboard while the menu its Alt key opened is down
// (the manager moved the focus for good, or the user went to another
// program): the menu closes. Back in the window, the keys and Tab go to the
// box that had them before Alt, not to the menu bar.
TEST(FocusReturn, BackFromAMenuClosedByDeactivationTheKeysGoToTheBox) {
    focusreturn::install();
    QMainWindow form;
    QMenu* tools = form.menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("&Calculator"));
    auto* page = new QWidget(&form);
    auto* layout = new QVBoxLayout(page);
    auto* first = new QLineEdit(page);
    auto* second = new QLineEdit(page);
    layout->addWidget(first);
    layout->addWidget(second);
    form.setCentralWidget(page);
    showActive(form);
    first->setFocus();
    settle();

    QTest::keyClick(form.windowHandle(), Qt::Key_T, Qt::AltModifier);
    settle();
    ASSERT_TRUE(tools->isVisible());
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    QApplication::setActiveWindow(nullptr);
    settle();
    ASSERT_FALSE(tools->isVisible());

    showActive(form);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    QTest::keyClick(form.windowHandle(), Qt::Key_A);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(second->text(), QStringLiteral("a"));
}

// A window with a bar (File: Stamp, Save As; Tools) over two boxes, on
// show and active, the keyboard in the second box.
struct FormWithMenus {
    FormWithMenus() {
        file = form.menuBar()->addMenu(QStringLiteral("&File"));
        stamp = file->addAction(QStringLiteral("&Stamp"));
        saveAs = file->addAction(QStringLiteral("Save As..."));
        tools = form.menuBar()->addMenu(QStringLiteral("&Tools"));
        tools->addAction(QStringLiteral("&Calculator"));
        auto* page = new QWidget(&form);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLineEdit(page));
        borrower = new QLineEdit(page);
        layout->addWidget(borrower);
        form.setCentralWidget(page);
        showActive(form);
        borrower->setFocus();
        settle();
    }
    // Tools opened by its Alt key and left by Escape.
    void leaveToolsByEscape() {
        QTest::keyClick(form.windowHandle(), Qt::Key_T, Qt::AltModifier);
        settle();
        ASSERT_TRUE(tools->isVisible());
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
        settle();
        ASSERT_FALSE(tools->isVisible());
    }
    QMainWindow form;
    QMenu* file = nullptr;
    QAction* stamp = nullptr;
    QAction* saveAs = nullptr;
    QMenu* tools = nullptr;
    QLineEdit* borrower = nullptr;
};

// After a menu left by Escape, a window chosen from another menu by keys
// (File > Save As) hands the keyboard back to the box that had it before
// the first menu, not to the bar, which takes no typing: a letter typed
// after the dialog lands in the box.
TEST(FocusReturn, AfterAMenuLeftByEscapeTheNextDialogGivesTheKeyboardToTheBox) {
    focusreturn::install();
    for (bool escapedFirst : {false, true}) {
        SCOPED_TRACE(escapedFirst ? "Alt+T, Escape first" : "straight to File");
        FormWithMenus menus;
        QMainWindow& form = menus.form;
        QMenu* file = menus.file;
        QAction* saveAs = menus.saveAs;
        QLineEdit* borrower = menus.borrower;
        QTest::keyClicks(borrower, QStringLiteral("Ab"));

        bool dialogAnswered = false;
        QObject::connect(saveAs, &QAction::triggered, &form, [&] {
            QDialog dialog(focusreturn::windowInUse());
            auto* name = new QLineEdit(&dialog);
            showActive(dialog);
            QTest::keyClicks(name, QStringLiteral("t1"));
            dialog.accept();
            dialogAnswered = true;
        });

        if (escapedFirst) ASSERT_NO_FATAL_FAILURE(menus.leaveToolsByEscape());
        QTest::keyClick(form.windowHandle(), Qt::Key_F, Qt::AltModifier);
        settle();
        ASSERT_TRUE(file->isVisible());
        QTest::keyClick(file->windowHandle(), Qt::Key_Down);
        QTest::keyClick(file->windowHandle(), Qt::Key_Return);
        settle();
        ASSERT_TRUE(dialogAnswered);

        EXPECT_EQ(QApplication::activeWindow(), &form);
        EXPECT_EQ(QApplication::focusWidget(), borrower);
        QTest::keyClick(form.windowHandle(), 'K');
        EXPECT_EQ(borrower->text(), QStringLiteral("AbK"));
    }
}

// A command that shows no window, chosen by keys after a menu was left by
// Escape: once the command is done the keyboard is back in the box, not
// left in the bar.
TEST(FocusReturn, ACommandChosenAfterAMenuLeftByEscapeGivesTheKeyboardToTheBox) {
    focusreturn::install();
    FormWithMenus menus;
    QMainWindow& form = menus.form;
    QMenu* file = menus.file;
    QLineEdit* borrower = menus.borrower;
    QObject::connect(menus.stamp, &QAction::triggered, borrower, [borrower] { borrower->insert(QStringLiteral("#")); });
    EXPECT_EQ(focusreturn::boxBeforeMenuBar(form.menuBar()), nullptr);

    ASSERT_NO_FATAL_FAILURE(menus.leaveToolsByEscape());

    QTest::keyClick(form.windowHandle(), Qt::Key_F, Qt::AltModifier);
    settle();
    ASSERT_TRUE(file->isVisible());
    QTest::keyClick(file->windowHandle(), Qt::Key_Return);
    settle();
    EXPECT_EQ(borrower->text(), QStringLiteral("#"));
    EXPECT_EQ(QApplication::focusWidget(), borrower);
    QTest::keyClick(form.windowHandle(), 'K');
    EXPECT_EQ(borrower->text(), QStringLiteral("#K"));
}

// One Escape in a menu of the bar, opened by its Alt key or by a click on
// its title, closes it and leaves the menus: the keyboard is back in the
// box where it was, digits typed next land there and a letter opens no
// menu. Escape in a sub-menu goes back to the menu above it.
TEST(FocusReturn, OneEscapeOutOfAMenuGivesTheKeyboardBackToTheBox) {
    focusreturn::install();
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "opened by a click on its title" : "opened by Alt+T");
        FormWithMenus menus;
        QMenuBar* bar = menus.form.menuBar();
        QMenu* symbols = menus.tools->addMenu(QStringLiteral("&Symbols"));
        symbols->addAction(QStringLiteral("Degree"));
        QLineEdit* borrower = menus.borrower;
        QTest::keyClicks(borrower, QStringLiteral("Ab"));
        const auto open = [&] {
            if (byClick)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menus.tools->menuAction()).center());
            else
                QTest::keyClick(menus.form.windowHandle(), Qt::Key_T, Qt::AltModifier);
            settle();
        };
        const auto escape = [] {
            QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
            settle();
        };
        open();
        ASSERT_EQ(QApplication::activePopupWidget(), menus.tools);
        escape();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(bar->activeAction(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), borrower);
        for (const char c : {'1', '2', 'f'}) QTest::keyClick(menus.form.windowHandle(), c);
        settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(borrower->text(), QStringLiteral("Ab12f"));

        open();
        menus.tools->setActiveAction(symbols->menuAction());
        QTest::keyClick(menus.tools, Qt::Key_Right);
        settle();
        ASSERT_EQ(QApplication::activePopupWidget(), symbols);
        escape();
        EXPECT_EQ(QApplication::activePopupWidget(), menus.tools);
        escape();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), borrower);
    }
}

}  // namespace
}  // namespace brindle
