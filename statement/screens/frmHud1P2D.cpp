#include "statement/screens/frmHud1P2D.h"

#include "statement/screens/CalculateCommand.h"

namespace brindle::ledra {

namespace {

// Lines 1501 to 1515. The description box of line 1512 carries the control
// index 5112; only the host's stored entry shows it, every routine reaches
// it by its field name "LD1512".
void otherLines(DesignSheet& d) {
    for (int line = 1501; line <= 1515; ++line) {
        const ChargeLine c = addChargeLine(d, line, 10, line - 1501);
        if (line == 1512) c.description->index = 5112;
        c.borrower.payoff(QStringLiteral("»»»»»‡"));
        c.seller.payoff(QStringLiteral("»»»»»‡")).lock();
    }
    // Placeholders of the template's arrays; they hold no field.
    d.text(kZtText, 0, 10).hide().at(grid::place(16, 120, 1500));
    d.right(kZtTextRight, 0, 10).hide().at(grid::place(16, 1800, 1500));
}

}  // namespace

frmHud1P2D::frmHud1P2D(QWidget* parent) : PageTwoForm(StatementFormId::Hud1P2D, {10}, parent) {
    DesignSheet d;
    otherLines(d);
    buildDesign(*this, d);
    wireChargeRows(false);
}

void frmHud1P2D::CalculateActiveBox(bool& Cancel) { CalculateField(this, Cancel); }

}  // namespace brindle::ledra

#include "moc_frmHud1P2D.cpp"
