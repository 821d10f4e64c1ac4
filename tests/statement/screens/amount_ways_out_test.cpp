// Every amount box of every statement page, by the user's own ways: a
// figure beyond what the box takes, typed in front of the amount it held,
// is refused by one box however the user leaves the box or runs a command
// with the caret still in it, the amount it replaced put back and the
// command dropped; the statement then saved and opened again holds the
// amounts, never the refused figure.
#include "ProgramTestSupport.h"
#include "support/EditGestures.h"
#include "support/KeyboardSweep.h"
#include "support/MenuGestures.h"
#include "support/OutputSupport.h"
#include "support/TestEnv.h"

#include "host/commands/ProgramEnd.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/KeyRules.h"

#include <QClipboard>
#include <functional>

namespace brindle::ledra {
namespace {

class StatementAmountBoxes : public StatementUse {
protected:
    static bool isAmountBox(QWidget* box) {
        auto* zt = qobject_cast<ZtTextControlBase*>(box);
        return zt && getOptional(zt, u"BoxStyle").value.toInt() == keyrules::Dollars;
    }
    // The amount boxes a user can type into on the page in front.
    static QList<ZtTextControlBase*> amountBoxesOnShow(StatementForm* form) {
        QList<ZtTextControlBase*> out;
        for (QWidget* box : test::KeyboardSweep::editableBoxes(form))
            if (box->isVisible() && isAmountBox(box)) out << qobject_cast<ZtTextControlBase*>(box);
        return out;
    }
    MenuEntry* command(const char* name) const { return active()->menus()->entry(QLatin1String(name)); }
};

TEST_F(StatementAmountBoxes, EveryAmountBoxRefusesATooLargeFigureOnceByEveryWayOut) {
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    struct EndBack {
        ~EndBack() { setEndProgramHandler({}); }
    } endBack;
    const QString held = QStringLiteral("1,234.56");
    const QString tooLarge = QStringLiteral("99999999");
    struct WayOut {
        const char* name;
        std::function<void(QWidget* other)> leave;
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { test::keyAtFront(k, m); };
    const WayOut ways[] = {
        {"Tab", [&](QWidget*) { key(Qt::Key_Tab); }},
        {"Shift+Tab", [&](QWidget*) { key(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"Enter", [&](QWidget*) { key(Qt::Key_Return); }},
        {"a click on another box",
         [](QWidget* other) { QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center()); }},
        {"File > Save by keys", [&](QWidget*) { EXPECT_TRUE(test::chooseByKeys(command("mnuFileSave"))); }},
        {"File > Save by the mouse", [&](QWidget*) { EXPECT_TRUE(test::chooseByMouse(command("mnuFileSave"))); }},
        {"File > Print by keys", [&](QWidget*) { EXPECT_TRUE(test::chooseByKeys(command("mnuFilePrint"))); }},
        {"File > Exit by the mouse", [&](QWidget*) { EXPECT_TRUE(test::chooseByMouse(command("mnuFileExit"))); }},
        // A command standing on the menu bar runs once the bar is done with
        // the click: the box refuses all the same, and the command is dropped.
        {"a click on the bar's Receipts/Disbursements",
         [&](QWidget*) { EXPECT_TRUE(test::chooseByMouse(command("mnuDisbursements"))); }},
        {"a click on the tool bar's Save",
         [&](QWidget*) {
             Toolbar* bar = active()->toolbar();
             QWidget* save = bar->widgetForAction(bar->button(QStringLiteral("Save"))->action());
             QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
         }},
        // The tab beside the one in front, in sight without scrolling the
        // strip (a scroll arrow pressed is a click of its own).
        {"a click on the tab beside",
         [&](QWidget*) {
             TabStrip* strip = active()->tabStrip();
             const int shown = strip->currentIndex();
             test::clickTabOf(strip, shown > 0 ? shown - 1 : shown + 1);
         }},
    };

    struct Typed {
        QString form, control, index, value;
    };
    std::vector<Typed> typedInto;
    const int tabs = active()->tabStrip()->count();
    for (int tab = 1; tab <= tabs; ++tab) {
        StatementForm* form = clickTab(tab);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString() + " tab " + std::to_string(tab));
        for (ZtTextControlBase* box : amountBoxesOnShow(form)) {
            const QString name = box->objectName() + vbctl::indexText(box);
            SCOPED_TRACE(name.toStdString());
            QWidget* target = box->txtTextBox();
            QWidget* other = test::KeyboardSweep::anotherBoxThan(form, box);
            ASSERT_NE(other, nullptr);
            const auto enter = [target] { test::clickIntoUnlessFocused(target); };
            test::scriptedUi().clear();
            enter();
            box->setSelStart(0);
            box->setSelLength(box->Text().size());
            QTest::keyClicks(target, QStringLiteral("1234.56"));
            key(Qt::Key_Tab);
            // A line out of balance says so as the amount is taken.
            ASSERT_EQ(box->Text(), held) << test::shownBoxes();
            typedInto.push_back({form->objectName(), box->objectName(), vbctl::indexText(box), held});
            for (const WayOut& way : ways) {
                SCOPED_TRACE(way.name);
                if (active() != form) clickTab(tab);
                enter();
                if (box->Text() == held) {
                    key(Qt::Key_Home);
                    QTest::keyClicks(target, tooLarge);
                }
                ASSERT_EQ(box->Text(), tooLarge + held);
                test::scriptedUi().clear();
                modal.shown.clear();
                way.leave(other);
                QApplication::processEvents();
                ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << test::shownBoxes();
                EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(QLatin1String("Your number cannot be greater than")))
                    << test::shownBoxes();
                EXPECT_EQ(box->Text(), held);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
                EXPECT_EQ(QApplication::focusWidget(), target);
                EXPECT_EQ(active(), form);
                EXPECT_EQ(ends, 0);
                EXPECT_TRUE(modal.shown.isEmpty()) << modal.shown.join(' ').toStdString();
            }
        }
    }
    // Saved and opened again, the statement holds every amount as it stood
    // (a total the later entries worked out again among them), never a
    // refused figure.
    for (Typed& t : typedInto) t.value = ControlValueOnForm(t.form, t.control, t.index);
    QTemporaryDir files;
    ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(files.path() + QStringLiteral("/ways.hud")));
    const QByteArray saved = test::readBytes(files.path() + QStringLiteral("/ways.hud"));
    EXPECT_FALSE(saved.contains(tooLarge.toLatin1()));
    for (const Typed& t : typedInto)
        EXPECT_EQ(ControlValueOnForm(t.form, t.control, t.index), t.value)
            << t.form.toStdString() << ' ' << t.control.toStdString() << t.index.toStdString();
    EXPECT_FALSE(typedInto.empty());
}

// The amount boxes of the statement's first page of amounts by the other
// ways in:
// letters pasted from the context menu or dropped are refused whole and a
// refused drop is ignored; no step undone or done again brings in what the
// box refused; a figure dropped in front of the amount a box held, while
// the keyboard is in another box, enters the box, is refused once the box
// is left, and the amount it held before the drop comes back. The
// statement saved and opened again holds the amounts.
TEST_F(StatementAmountBoxes, EveryAmountBoxTakesFromAPasteADropOrAnUndoOnlyWhatTypingTakes) {
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    // The first page that has amount boxes.
    StatementForm* form = nullptr;
    for (int tab = 1; tab <= active()->tabStrip()->count() && (!form || amountBoxesOnShow(form).isEmpty()); ++tab)
        form = clickTab(tab);
    ASSERT_NE(form, nullptr);
    const QString formName = form->objectName();
    const QString held = QStringLiteral("1,234.56");
    const QString letters = QStringLiteral("12,5x0.00");
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { test::keyAtFront(k, m); };
    // A context menu closed leaves no window active here; a window manager
    // gives the keyboard back to the statement's window.
    const auto backInFront = [form] {
        if (!QApplication::activeWindow()) QApplication::setActiveWindow(form->window());
    };
    struct Typed {
        QString control, index;
    };
    std::vector<Typed> typedInto;
    for (ZtTextControlBase* box : amountBoxesOnShow(form)) {
        SCOPED_TRACE((box->objectName() + vbctl::indexText(box)).toStdString());
        QWidget* target = box->txtTextBox();
        QWidget* other = test::KeyboardSweep::anotherBoxThan(form, box);
        ASSERT_NE(other, nullptr);
        backInFront();
        test::clickIntoUnlessFocused(target);
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        QTest::keyClicks(target, QStringLiteral("1234.56"));
        key(Qt::Key_Tab);
        ASSERT_EQ(box->Text(), held) << test::shownBoxes();
        typedInto.push_back({box->objectName(), vbctl::indexText(box)});

        test::scriptedUi().clear();
        backInFront();
        test::clickIntoUnlessFocused(target);
        QGuiApplication::clipboard()->setText(letters);
        test::pasteFromContextMenu(target);
        EXPECT_EQ(box->Text(), held);
        backInFront();
        EXPECT_EQ(test::dropTextAt(target, letters, QPoint(target->width() - 3, target->height() / 2)),
                  Qt::IgnoreAction);
        EXPECT_EQ(box->Text(), held);
        QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
        test::chooseFromContextMenu(target, QStringLiteral("&Undo"));
        backInFront();
        test::chooseFromContextMenu(target, QStringLiteral("&Redo"));
        EXPECT_EQ(box->Text(), held);
        EXPECT_TRUE(test::scriptedUi().boxes().empty()) << test::shownBoxes();

        backInFront();
        QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), target);
        test::scriptedUi().clear();
        test::dropTextAt(target, QStringLiteral("5000000000"), QPoint(2, target->height() / 2));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), target);
        key(Qt::Key_Tab);
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << test::shownBoxes();
        EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(QLatin1String("Your number cannot be greater than")))
            << test::shownBoxes();
        EXPECT_EQ(box->Text(), held);
        EXPECT_EQ(QApplication::focusWidget(), target);
        key(Qt::Key_Tab);
    }
    ASSERT_FALSE(typedInto.empty());
    QTemporaryDir files;
    ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(files.path() + QStringLiteral("/ways-in.hud")));
    const QByteArray saved = test::readBytes(files.path() + QStringLiteral("/ways-in.hud"));
    EXPECT_FALSE(saved.contains("5000000000"));
    EXPECT_FALSE(saved.contains("5x0"));
    for (const Typed& t : typedInto)
        EXPECT_EQ(ControlValueOnForm(formName, t.control, t.index), held) << t.control.toStdString();
}

}  // namespace
}  // namespace brindle::ledra
