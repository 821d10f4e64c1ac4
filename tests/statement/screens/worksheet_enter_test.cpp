// Enter in a worksheet's date box presses OK, the default button, with the
// focus still in the box: the date typed is checked first, as leaving the
// box would check it, so the amount written is the one of the dates kept,
// and a date the box refuses keeps the worksheet open with nothing written.
#include "statement/screens/dlgPayoff.h"
#include "statement/screens/frmProrate.h"

#include "calc/CalcTestSupport.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "screens/WorksheetTyping.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/shell/StatementForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// One worksheet of the table: how it opens ready for a new date, its date
// box, and what it wrote into the statement.
struct DatedWorksheet {
    const char* name;
    std::function<std::unique_ptr<WorksheetDialog>(QWidget* l504)> open;
    std::function<MaskEdBox*(WorksheetDialog&)> dateBox;
    const char* newDate;       // typed over the date the worksheet shows
    std::function<QString(QWidget* l504)> amountWritten;
    const char* amountAfter;   // the amount of the new date
    std::function<QString()> datesKept;
    const char* keptAfter;
};

void PrintTo(const DatedWorksheet& c, std::ostream* os) { *os << c.name; }

class WorksheetEnter : public test::StatementFieldsTest, public ::testing::WithParamInterface<DatedWorksheet> {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        EnsureHudTotals();
        dropSettings(QStringLiteral("Hud Options"));
        dropSettings(QStringLiteral("HudDefaults"));
        store(QStringLiteral("frmHud1"), QStringLiteral("medProrateDate"), {}, QStringLiteral("06152006"));
        store(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), {}, QStringLiteral("03102024"));
        QWidget* hud1 = statementForm(StatementFormId::Hud1);
        AttachProrations(hud1);
        // Line 106 on its own: no offsetting line 406 to copy to.
        qobject_cast<QCheckBox*>(vbctl::findControl(hud1, QStringLiteral("chkLink106")))->setChecked(false);
        auto* hud1B = statementForm(StatementFormId::Hud1B);
        const auto record = FieldRecord(QStringLiteral("L504"));
        l504 = vbctl::findControl(hud1B, record->ControlName, record->Index);
        letRequired(l504, u"PayoffInfo", test::separatorText("|||||~"));
        scriptedUi().clear();
    }

    QWidget* l504 = nullptr;
};

// Types `digits` over the whole date of the box in focus and presses Enter.
void typeDateAndEnter(MaskEdBox* box, const QString& digits) {
    QLineEdit* edit = box->editBox();
    edit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, digits);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
}

TEST_P(WorksheetEnter, EnterChecksTheDateTypedBeforeOkWritesItsAmount) {
    const DatedWorksheet& c = GetParam();
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "a whole date" : "a half-typed date");
        scriptedUi().clear();
        std::unique_ptr<WorksheetDialog> w = c.open(l504);
        w->show();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        MaskEdBox* box = c.dateBox(*w);
        const QString before = c.amountWritten(l504);
        typeDateAndEnter(box, complete ? QString::fromLatin1(c.newDate) : QStringLiteral("12"));
        if (!complete) {
            // Refused with the box's own message; the worksheet stays open,
            // the focus in the box, and the statement keeps what it had.
            ASSERT_EQ(scriptedUi().boxes().size(), 1);
            EXPECT_EQ(scriptedUi().boxes().first().prompt, "Enter a valid date in the following format: mm/dd/yyyy");
            EXPECT_TRUE(w->isVisible());
            EXPECT_NE(w->result(), QDialog::Accepted);
            EXPECT_EQ(vbctl::activeControl(w.get()), box);
            EXPECT_EQ(c.amountWritten(l504), before);
            w->reject();
            continue;
        }
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(c.amountWritten(l504), QString::fromLatin1(c.amountAfter));
        EXPECT_EQ(c.datesKept(), test::separatorText(c.keptAfter));
    }
}

std::unique_ptr<WorksheetDialog> openProration(QWidget*) {
    Prorations()->setIndex(QStringLiteral("L106"));
    auto w = std::make_unique<frmProrate>(*Prorations());
    w->Form_Activate();
    EXPECT_FALSE(test::typeInto(*w, w->ztBaseAmount, QStringLiteral("1200")));
    EXPECT_EQ(w->lblProratedAmount->text(), "657.53");
    return w;
}

std::unique_ptr<WorksheetDialog> openPayoff(QWidget* l504) {
    auto w = std::make_unique<dlgPayoff>(l504);
    w->Form_Activate();
    test::typeInto(*w, w->ztBasis, QStringLiteral("1000"));
    test::typeInto(*w, w->ztPerDiem, QStringLiteral("1"));
    test::typeInto(*w, w->medAsOfDate, QStringLiteral("03102024"));
    EXPECT_EQ(vbctl::valueText(w->ztTotalPayoff), "1,000.00");
    return w;
}

QString storedProration() {
    const QString list = ControlValueOnForm(QStringLiteral("frmHud1"), QStringLiteral("ztProrations"), QString());
    return list.section(QChar(0x00A5), 0, 2);
}

QString storedPayoff() {
    const auto record = FieldRecord(QStringLiteral("L504"));
    QWidget* box = vbctl::findControl(statementForm(StatementFormId::Hud1B), record->ControlName, record->Index);
    return getRequired(box, u"PayoffInfo").toString().section(QChar(0x00BB), 5, 5);
}

INSTANTIATE_TEST_SUITE_P(
    DatedWorksheets, WorksheetEnter,
    ::testing::Values(
        DatedWorksheet{"Prorate", openProration, [](WorksheetDialog& w) { return static_cast<frmProrate&>(w).medToDate; },
                       "09302006", [](QWidget*) { return FieldValue(QStringLiteral("L106")); }, "355.07", storedProration,
                       "L106^6/15/2006^9/30/2006"},
        DatedWorksheet{"Payoff", openPayoff, [](WorksheetDialog& w) { return static_cast<dlgPayoff&>(w).medAsOfDate; },
                       "03052024", [](QWidget* l504) { return vbctl::valueText(l504); }, "1,005.00", storedPayoff, "03052024"}),
    [](const ::testing::TestParamInfo<DatedWorksheet>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brindle::ledra
