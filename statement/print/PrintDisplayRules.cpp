// The statement's table rules: each row draws only its top rule, so the
// vertical lines of a block are drawn once its rows are done, from
// AmountColStart down to the row cursor, with the pen current at the call.
#include "statement/print/PrintDisplay.h"

#include "platform/printdoc/PrintDocument.h"
#include "statement/print/clsPOS.h"
#include "statement/print/modPrint.h"

namespace brindle::ledra {

namespace {
// Five inches right of the left edge, unscaled.
constexpr double kDividerOffset = 7200;
}  // namespace

double PrintDisplay::LeftEdge() const { return modPrint::state().FormLeft; }

double PrintDisplay::MiddleX() const { return modPrint::state().FormMiddle; }

double PrintDisplay::RightEdge() const { return modPrint::ScaleToPage(FormWidth) + LeftEdge(); }

double PrintDisplay::DividerX() const { return LeftEdge() + kDividerOffset; }

double PrintDisplay::ColumnLeftOfDivider(std::optional<double> width) const {
    return DividerX() - width.value_or(AmountColWidth2);
}

double PrintDisplay::RowY() const { return yPos ? yPos->value() : 0.0; }

void PrintDisplay::drawLine(double x1, double y1, double x2, double y2) { m_vp->DrawLine(x1, y1, x2, y2); }

void PrintDisplay::DrawHorizontalRule() { drawLine(LeftEdge(), RowY(), RightEdge(), RowY()); }

void PrintDisplay::DrawVerticalColumn(double width) {
    drawLine(MiddleX() - AmountColWidth, AmountColStart, MiddleX() - width, RowY());
    drawLine(RightEdge() - width, AmountColStart, RightEdge() - width, RowY());
}

void PrintDisplay::DrawVerticalColumn2(double width) {
    drawLine(RightEdge() - width, AmountColStart, RightEdge() - width, RowY());
    drawLine(RightEdge() - 2 * width, AmountColStart, RightEdge() - 2 * width, RowY());
}

void PrintDisplay::DrawVerticalColumn1A(std::optional<double> width) {
    const double x = ColumnLeftOfDivider(width);
    drawLine(x, AmountColStart, x, RowY());
}

void PrintDisplay::DrawVerticalColumn1aM() {
    const double x = RightEdge() - AmountColWidth2;
    drawLine(x, AmountColStart, x, RowY());
}

void PrintDisplay::DrawVerticalDivider1A() { drawLine(DividerX(), DividerTopPos, DividerX(), RowY()); }

}  // namespace brindle::ledra
