#include "statement/screens/frmHud1P2D.h"

#include "controls/ZtTextControlBase.h"
#include "host/fields/FieldStates.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LinkedLines.h"
#include "statement/calc/PocRoom.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/CalculateCommand.h"
#include "statement/screens/DesignSheet.h"
#include "statement/screens/PageOneEntry.h"

namespace brindle::ledra {

namespace hud1p2d {
namespace {

constexpr qint64 kAmountMaximum = 10000000;

// Lines 1501 to 1515, under the section's caption and the column heads.
// The description box of line 1512 carries the control index 5112; only
// the host's stored entry shows it, every routine reaches it by its field
// name "LD1512".
void otherLines(DesignSheet& d) {
    // The section's caption follows the statement's kind (the layout).
    BoxDesign& caption = d.label(10, QString(), grid::place(0, 90, 4500));
    caption.control = QStringLiteral("lblCaption");
    caption.index = -1;
    grid::pageTwoHeads(d, 10, 2);
    for (int line = 1501; line <= 1515; ++line) {
        const ChargeLine c = addChargeLine(d, line, 10, line - 1499);
        if (line == 1512) c.description->index = 5112;
        c.borrower.payoff(QStringLiteral("»»»»»‡"));
        c.seller.payoff(QStringLiteral("»»»»»‡")).lock();
    }
    // Placeholders of the template's arrays; they hold no field.
    d.text(kZtText, 0, 10).hide().at(grid::place(18, 120, 1500));
    d.right(kZtTextRight, 0, 10).hide().at(grid::place(18, 1800, 1500));
}

}  // namespace
}  // namespace hud1p2d

frmHud1P2D::frmHud1P2D(QWidget* parent) : PageTwoForm(StatementFormId::Hud1P2D, {10}, parent) {
    DesignSheet d;
    hud1p2d::otherLines(d);
    buildDesign(*this, d);
    wireChargeRows(false);
    // A developer's double click on a seller's box shows its place in the
    // tab order, then its field.
    for (QWidget* c : vbctl::formControls(this)) {
        auto* zt = qobject_cast<ZtTextControlBase*>(c);
        if (!zt || c->objectName() != QLatin1String("ztTextSX")) continue;
        connect(zt, &ZtTextControlBase::DblClick, this, [zt] {
            if (!IsDeveloperMode()) return;
            try {
                const bool tabStop = fieldstate::get(zt, QStringLiteral("TabStop")).toBool();
                ledra::MsgBox((tabStop ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char(' ') +
                              zt->objectName() + QLatin1Char(' ') + QString::number(fieldstate::tabIndex(zt)));
                ledra::MsgBox(fieldNameOf(zt));
            } catch (...) {
                ledra::MsgBox(systemErrorText(QStringLiteral("DblClick"), currentVbFailure()), vbExclamation,
                              QStringLiteral("Error"));
            }
        });
    }
}

void frmHud1P2D::CalculateActiveBox(bool& Cancel) { CalculateField(this, Cancel); }

void frmHud1P2D::activateOwn() {
    layoutAndRefresh();
    fieldstate::set(box(QStringLiteral("ztTextSX"), 1515), QStringLiteral("TabStop"), true);
}

void frmHud1P2D::ztTextBX_Validate(int Index, bool& Cancel) {
    ValidateLineAmount(box(QStringLiteral("ztTextBX"), Index), Cancel);
}

void frmHud1P2D::ztTextSX_Validate(int Index, bool& Cancel) {
    ValidateLineAmount(box(QStringLiteral("ztTextSX"), Index), Cancel);
}

void frmHud1P2D::ValidateLineAmount(QWidget* b, bool& Cancel) {
    setModalCalculationCancelled(false);
    if (vbctl::valueText(b) == oldVal()) return;
    const QString before = oldVal();
    // A figure refused leaves the payoff worksheet behind the line as it was.
    validateBox(b, Cancel, hud1p2d::kAmountMaximum);
    if (Cancel) return;
    if (!ProtectCalculatedValue(*this, b, before, Cancel)) return;
    if (Module1().Hud1AMode) {
        refreshTotals();
        return;
    }
    // The carry refreshes the totals itself.
    if (CarryAdditionalLinesTo1305()) return;
    vbctl::setText(b, before);
    fieldEvents()->setOldVal(before);
    Cancel = true;
}

void frmHud1P2D::ztPOC_Validate(int Index, bool& Cancel) {
    QWidget* b = box(QStringLiteral("ztPOC"), Index);
    if (vbctl::valueText(b) == oldVal()) return;
    validateBox(b, Cancel, hud1p2d::kAmountMaximum);
    // A zero takes no row of the printed room: a statement that came to a
    // HUD-1A with more can still be brought down.
    if (Cancel || !Module1().Hud1AMode || !TakesHud1APocRow(vbctl::valueText(b))) return;
    const int held = Hud1APocRows([this](int line) { return vbctl::valueText(box(QStringLiteral("ztPOC"), line)); });
    if (held <= kHud1APocRoom) return;
    vbctl::setText(b, QStringLiteral(".00"));
    Cancel = true;
    ledra::MsgBox(QStringLiteral("You cannot enter more than 5 POC items for the 1500's section for Form Hud-1A due to "
                                 "insufficient room on the printed form."),
                  vbExclamation, QStringLiteral("POC Entry Not Allowed"));
}

}  // namespace brindle::ledra

#include "moc_frmHud1P2D.cpp"
