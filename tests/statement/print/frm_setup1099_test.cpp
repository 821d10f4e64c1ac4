// The filing set-up window: its activation stacks the visible boxes one box
// height apart and labels each with its field name spelled out; the hidden
// box is skipped and nothing is stored.
#include "PrintProgram.h"

#include "platform/resizer/ElasticOne.h"
#include "statement/print/frmSetup1099.h"

#include <QApplication>
#include <QLabel>

namespace brindle::ledra {
namespace {

using SetupFiling = test::PrintProgram;

TEST_F(SetupFiling, ActivationLabelsAndStacksTheVisibleBoxes) {
    EXPECT_EQ(frmSetup1099::CaptionOfFieldName(QStringLiteral("CompanyMailingAddress")),
              QStringLiteral("Company Mailing Address"));
    EXPECT_EQ(frmSetup1099::CaptionOfFieldName(QStringLiteral("TransmitterTIN")), QStringLiteral("Transmitter T I N"));
    frmSetup1099 window;
    ASSERT_EQ(window.ztText.size(), 11);
    EXPECT_EQ(window.lblZtText.size(), 1);
    window.show();
    QApplication::processEvents();
    window.Form_Activate();  // a second activation changes nothing
    // Ten labels: "Transmitter EIN" and one for each visible box but the first.
    ASSERT_EQ(window.lblZtText.size(), 10);
    EXPECT_EQ(window.lblZtText[0]->text(), QStringLiteral("Transmitter EIN"));
    QStringList captions;
    for (qsizetype i = 1; i < window.lblZtText.size(); ++i) captions << window.lblZtText[i]->text();
    EXPECT_EQ(captions, QStringList({"Transmitter Control Code", "Company Name", "Company Mailing Address",
                                     "Company City", "Company State", "Company Zip", "Contact Name", "Contact Phone",
                                     "Contact Email"}));
    const ElasticOne* layout = window.ElasticOne1;
    const QRectF first = layout->designRect(window.ztText[0]);
    double top = first.top();
    for (qsizetype i = 1; i < window.ztText.size(); ++i) {
        if (i == 2) continue;  // TransmitterName, hidden
        top += first.height();
        SCOPED_TRACE(i);
        EXPECT_EQ(layout->designRect(window.ztText[i]).top(), top);
        EXPECT_EQ(layout->designRect(window.ztText[i]).left(), first.left());
    }
    // Each label stands at its box's top.
    EXPECT_EQ(layout->designRect(window.lblZtText[3]).top(), layout->designRect(window.ztText[4]).top());
    window.close();
}

}  // namespace
}  // namespace brindle::ledra
