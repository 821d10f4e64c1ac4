// The statement's table rows: each entry moves the row cursor down one row,
// draws the row's top rule and places the line number, the description and
// the amounts, adding each amount into the caller's running total before it
// prints it (the build compares those totals with the recorded ones).
#include "statement/print/PrintDisplay.h"

#include "platform/printdoc/PrintDocument.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/clsPOS.h"
#include "statement/print/modPrint.h"

namespace brindle::ledra {

namespace {

// The opening every entry shares: the style made at least 1, bold for
// headings and totals, one row down, the heading pen, the top rule from
// `fromX` to `toX` unless the row is a total, and the text line below it.
void openStatementRow(PrintDisplay& p, int& style, double fromX, double toX, bool thickAlways = false) {
    PrintDocument* vp = p.Vp();
    if (style <= 0) style = 1;
    if (style == 2 || style == 3) vp->setFontBold(true);
    p.yPos->Move(p.MyBoxHeight);
    if (style == 2 || thickAlways) vp->setPenWidth(p.ThickPenWidth);
    const double y = p.yPos->value();
    if (style != 3) vp->DrawLine(fromX, y, toX, y);
    p.GoToLeftMargin();
    vp->setCurrentY(y + p.MyBoxMarginTop);
}

void closeStatementRow(PrintDisplay& p, int style) {
    p.Vp()->setPenWidth(p.MyPenWidth);
    if (style == 2 || style == 3) p.Vp()->setFontBold(false);
}

void addToTotal(Currency* total, const QString& amount) {
    if (total) *total += MoneyToCurrency(amount);
}

}  // namespace

void PrintDisplay::PrintSummaryLine(const QString& buyerLabel, QString buyerDescription, int buyerKind,
                                    const QString& sellerLabel, QString sellerDescription, int sellerKind,
                                    QString buyerAmount, QString sellerAmount, int& style, Currency* buyerTotal,
                                    Currency* sellerTotal) {
    openStatementRow(*this, style, LeftEdge(), RightEdge());
    Vp()->setText(buyerLabel);
    Vp()->setCurrentX(Vp()->CurrentX().toDouble() + DescriptionLM);
    PrintDescription(buyerKind, buyerDescription);
    Vp()->setCurrentX(PageOneBuyerColDecTab);
    addToTotal(buyerTotal, buyerAmount);
    PrintAmountAtDecimal(buyerAmount);
    Vp()->setCurrentX(MiddleX() + ColumnNumberLM);
    Vp()->setText(sellerLabel);
    if (style == 2) BoldRestore();
    Vp()->setCurrentX(Vp()->CurrentX().toDouble() + DescriptionLM);
    PrintDescription(sellerKind, sellerDescription);
    Vp()->setCurrentX(PageOneSellerColDecTab);
    addToTotal(sellerTotal, sellerAmount);
    PrintAmountAtDecimal(sellerAmount);
    closeStatementRow(*this, style);
}

void PrintDisplay::PrintChargeLine(const QString& label, QString description, int kind, const QString& buyerAmount,
                                   const QString& sellerAmount, int& style, bool fullWidth, Currency* buyerTotal,
                                   Currency* sellerTotal) {
    const bool hud1A = Module1().Hud1AMode;
    openStatementRow(*this, style, LeftEdge(), hud1A && !fullWidth ? DividerX() : RightEdge());
    Vp()->setText(label);
    Vp()->setCurrentX(LeftEdge() + CaptionIndent2);
    PrintDescription(kind, description);
    Vp()->setCurrentX(hud1A ? DividerX() - ColumnNumberLM : RightEdge() - ColumnNumberLM - AmountColWidth2);
    addToTotal(buyerTotal, buyerAmount);
    int right = 1;
    PrintValue(buyerAmount, right);
    Vp()->setCurrentX(RightEdge() - 1);
    if (!hud1A) {
        addToTotal(sellerTotal, sellerAmount);
        PrintValue(sellerAmount, right);
    }
    closeStatementRow(*this, style);
}

void PrintDisplay::PrintDisbursementLine(const QString& label, QString description, int kind, const QString& amount,
                                         int& style, Currency* total) {
    openStatementRow(*this, style, DividerX(), RightEdge());
    Vp()->setCurrentX(DividerX() + ColumnNumberLM);
    Vp()->setText(label + QLatin1Char(' '));
    PrintDescription(kind, description);
    Vp()->setCurrentX(RightEdge() - modPrint::ScaleToPage(10));
    addToTotal(total, amount);
    int right = 1;
    PrintValue(amount, right);
    Vp()->setCurrentX(RightEdge() - 1);
    yPos->Move(MyBoxHeight);
    closeStatementRow(*this, style);
}

namespace {

// The heading rows: the description from the indent, and the two column
// texts as headings inside the columns (style 4) or as amounts.
void printStatementHeading(PrintDisplay& p, const QString& label, QString description, int kind,
                           const QString& buyerText, const QString& sellerText, int style) {
    PrintDocument* vp = p.Vp();
    vp->setText(label);
    vp->setCurrentX(p.LeftEdge() + p.CaptionIndent2);
    p.PrintDescription(kind, description);
    int right = 1;
    if (style == 4) {
        vp->setCurrentX(p.RightEdge() - 2 * p.AmountColWidth2 + 2 * p.ColumnNumberLM);
        vp->setText(buyerText);
        vp->setCurrentX(p.RightEdge() - p.AmountColWidth2 + 2 * p.ColumnNumberLM);
        vp->setText(sellerText);
    } else {
        vp->setCurrentX(p.RightEdge() - p.ColumnNumberLM - p.AmountColWidth2);
        p.PrintValue(buyerText, right);
        vp->setCurrentX(p.RightEdge() - 1);
        p.PrintValue(sellerText, right);
    }
}

}  // namespace

void PrintDisplay::PrintHeadingLine(const QString& label, const QString& description, int kind,
                                    const QString& buyerText, const QString& sellerText, int& style) {
    openStatementRow(*this, style, LeftEdge(), RightEdge() - 2 * AmountColWidth2);
    printStatementHeading(*this, label, description, kind, buyerText, sellerText, style);
    closeStatementRow(*this, style);
}

void PrintDisplay::PrintHeadingLineThick(const QString& label, const QString& description, int kind,
                                         const QString& buyerText, const QString& sellerText, int& style) {
    openStatementRow(*this, style, LeftEdge(), RightEdge(), true);
    printStatementHeading(*this, label, description, kind, buyerText, sellerText, style);
    closeStatementRow(*this, style);
}

}  // namespace brindle::ledra
