// The Calendar button of the proration and payoff worksheets shows beside
// the focused date box and covers no other control, at both screen sizes.
#include "ClosingSteps.h"

#include "platform/resizer/ScreenFacts.h"
#include "statement/screens/frmProrate.h"

namespace brindle::ledra {
namespace {

class WorksheetCalendar : public ClosingUse {
protected:
    void TearDown() override {
        screen::setSource({});
        ClosingUse::TearDown();
    }
    // The worksheet on screen, the focus put in each date box in turn: the
    // button's place, or what it covers.
    static QStringList calendarOver(QDialog* worksheet, std::initializer_list<QWidget*> dateBoxes) {
        QStringList found;
        worksheet->show();
        QApplication::setActiveWindow(worksheet);
        QApplication::processEvents();
        auto* button = worksheet->findChild<QPushButton*>(QStringLiteral("cmdGetDate"));
        if (!button) return {QStringLiteral("no Calendar button")};
        for (QWidget* box : dateBoxes) {
            box->setFocus();
            QApplication::processEvents();
            if (!button->isVisible()) found << box->objectName() + QStringLiteral(": no Calendar button");
            const QRect at = button->geometry();
            if (!worksheet->rect().contains(QRect(button->mapTo(worksheet, QPoint(0, 0)), button->size())))
                found << box->objectName() + QStringLiteral(": Calendar outside the window");
            for (QObject* o : button->parentWidget()->children()) {
                auto* other = qobject_cast<QWidget*>(o);
                if (other && other != button && other->isVisible() && !other->isWindow() &&
                    other->geometry().intersects(at))
                    found << box->objectName() + QStringLiteral(": Calendar covers ") + other->objectName();
            }
        }
        worksheet->hide();
        return found;
    }
    // The proration worksheet of line 211 and the payoff worksheet of line
    // 504 on a screen of that size.
    void checkAt(const QSize size) {
        screen::setSource([size] { return screen::ScreenFacts{size.width(), size.height(), 96.0, 96.0}; });
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
        ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
        QStringList prorate, payoff;
        calculate(QStringLiteral("L211"), [&](QObject* window) {
            auto* w = qobject_cast<frmProrate*>(window);
            ASSERT_NE(w, nullptr);
            prorate = calendarOver(w, {w->medFromDate, w->medToDate});
            w->CancelButton->click();
        });
        EXPECT_EQ(prorate, QStringList());
        calculate(QStringLiteral("L504"), [&](QObject* window) {
            auto* w = qobject_cast<dlgPayoff*>(window);
            ASSERT_NE(w, nullptr);
            payoff = calendarOver(w, {w->medAsOfDate});
            w->CancelButton->click();
        });
        EXPECT_EQ(payoff, QStringList());
    }
};

TEST_F(WorksheetCalendar, CalendarButtonCoversNoOtherBoxAt1280x1024) { checkAt(QSize(1280, 1024)); }

TEST_F(WorksheetCalendar, CalendarButtonCoversNoOtherBoxAt1024x768) { checkAt(QSize(1024, 768)); }

}  // namespace
}  // namespace brindle::ledra
