// The worksheet's PAY marks kept in "Disbursements Withheld".
#include "calc/CalcTestSupport.h"

#include "platform/core/VbError.h"
#include "platform/grid/FlexGridModel.h"
#include "statement/payees/clsDisbursementsWithheld.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

const QString kWithheldValue = QStringLiteral("Disbursements Withheld");

// Worksheet columns: PAY box in 4, field name in 8.
void addWithheldRow(FlexGridModel& g, const QString& name, FlexGridModel::CheckBox box) {
    g.addItem(QStringLiteral("\t\t\t\t\t\t\t\t") + name);
    const int r = g.rows() - 1;
    g.setCheckBox(r, 4, r, 4, box);
}

class WithheldMarks : public test::StatementFieldsTest {};

TEST_F(WithheldMarks, StoredTextHoldsNamedBoxedRowsOnceEach) {
    FlexGridModel g;
    g.setCols(12);
    using B = FlexGridModel::CheckBox;
    addWithheldRow(g, QStringLiteral("L104"), B::Checked);
    addWithheldRow(g, QString(), B::Unchecked);              // computed row: no name, nothing stored
    addWithheldRow(g, QStringLiteral("B1101"), B::Unchecked);
    addWithheldRow(g, QStringLiteral("L202"), B::None);      // no box
    addWithheldRow(g, QStringLiteral("b1101"), B::Checked);  // a repeat: the later mark, first place

    clsDisbursementsWithheld w;
    w.SaveCheckedBoxesToControl(g, 4, 8);
    EXPECT_EQ(storedField(kWithheldValue), QStringLiteral("CheckBoxesSavedIndicatorXXXX"
                                                          "L104\u00A5True\u00A5\u0152\r\n"
                                                          "B1101\u00A5True\u00A5\u0152\r\n"));
    EXPECT_TRUE(w.ChecksWereSaved());
    w.GetDisbursementsWithheldFromControlToCol();
    bool found = false;
    EXPECT_TRUE(w.Checked(QStringLiteral("b1101"), found));
    EXPECT_TRUE(found);
    EXPECT_FALSE(w.Checked(QStringLiteral("L202"), found));
    EXPECT_FALSE(found);
}

TEST_F(WithheldMarks, ReadingTakesTheLaterOfTwinsAndIgnoresATail) {
    storeField(kWithheldValue, QStringLiteral("CheckBoxesSavedIndicatorXXXX"
                                              "L104\u00A5False\u00A5\u0152\r\n"
                                              "POC801\u00A5True\u00A5\u0152"
                                              "L104\u00A5True\u00A5\u0152\r\n"
                                              "L105\u00A5False"));
    clsDisbursementsWithheld w;
    w.GetDisbursementsWithheldFromControlToCol();
    EXPECT_EQ(w.savedCount(), 2);
    bool found = false;
    EXPECT_TRUE(w.Checked(QStringLiteral("L104"), found));
    EXPECT_TRUE(w.Checked(QStringLiteral("POC801"), found));
    EXPECT_FALSE(w.Checked(QStringLiteral("L105"), found));
    EXPECT_FALSE(found);

    // Without the marker the marks read but count as not saved.
    storeField(kWithheldValue, QStringLiteral("L104\u00A5False\u00A5\u0152\r\n"));
    w.GetDisbursementsWithheldFromControlToCol();
    EXPECT_FALSE(w.ChecksWereSaved());
    EXPECT_FALSE(w.Checked(QStringLiteral("L104"), found));
    EXPECT_TRUE(found);

    storeField(kWithheldValue, QString());
    w.GetDisbursementsWithheldFromControlToCol();
    EXPECT_EQ(w.savedCount(), 0);

    storeField(kWithheldValue, QStringLiteral("L104\u00A5maybe\u00A5\u0152"));
    EXPECT_THROW(w.GetDisbursementsWithheldFromControlToCol(), VbError);
}

}  // namespace
}  // namespace brindle::ledra
