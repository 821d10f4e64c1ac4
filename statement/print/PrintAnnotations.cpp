// What the drawers add to a row after its entry, on the row's text line:
// the proration period of a page-1 line, the payee of a charge, an amount
// paid outside closing, and the months and monthly amount of a reserve.
#include "statement/print/PrintDisplay.h"

#include "platform/printdoc/PrintDocument.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/clsPOS.h"
#include "statement/print/modPrint.h"

namespace brindle::ledra {

namespace {

// Widths the HUD-1A fits a payee into: 2.25 and 1.45 inches.
constexpr double kPayeeWidthWide = 3240;
// In twips, 1440 to the inch: 1.45 x 1440 = 2088, and 2.25 x 1440 = 3240 for the wide one. The
// narrow width leaves room for a paid-outside-closing amount on the same line.
constexpr double kPayeeWidthNarrow = 2088;

// The payee as printed: a leading "." forces it (and is dropped); else it
// is left out when the amount and the paid-outside-closing amount are both
// blank or zero. With neither given the payee stays.
QString payeeToPrint(const PrintDisplay& p, QString payee, const QVariant& amount, const QVariant& poc) {
    // Tested first, so a forced payee prints even with no amounts. One dot is dropped: ".County
    // Clerk" prints as "County Clerk".
    if (payee.startsWith(QLatin1Char('.'))) return payee.mid(1);
    // An invalid QVariant means that the caller gave no amount, which is not the same as an empty
    // text. PrintPayee passes strings, which make valid variants even when empty, so its calls go
    // on to the test below.
    if (!amount.isValid() && !poc.isValid()) return payee;
    const QString a = p.BlankIfZero(amount.toString());
    // One non-zero amount is enough to keep the payee: an amount of 0 with 125.00 paid outside
    // closing still shows who was paid.
    if (p.BlankIfZero(poc.toString().trimmed()).isEmpty() && a.isEmpty()) return {};
    return payee;
}

}  // namespace

// Prints a from date and a to date in the borrower's half of the row, then the same in the
// seller's half, which is measured from MiddleX instead of LeftEdge. An empty end date also drops
// its "to".
void PrintDisplay::ProrateTo(const QString& buyerFrom, const QString& buyerTo, const QString& sellerFrom,
                             const QString& sellerTo) {
    int left = 2;
    Vp()->setCurrentX(LeftEdge() + DateFromPos);
    PrintValue(buyerFrom, left);
    // The height is read once, after the first date, and put back after each "to", so that both
    // end dates are printed at that same height.
    const QVariant y = Vp()->CurrentY();
    Vp()->setCurrentX(LeftEdge() + DateToPos);
    Vp()->setText(buyerTo.isEmpty() ? QString() : QStringLiteral("to   "));
    Vp()->setCurrentY(y);
    PrintValue(buyerTo, left);
    Vp()->setCurrentX(MiddleX() + DateFromPos);
    PrintValue(sellerFrom, left);
    Vp()->setCurrentX(MiddleX() + DateToPos);
    Vp()->setText(sellerTo.isEmpty() ? QString() : QStringLiteral("to   "));
    Vp()->setCurrentY(y);
    PrintValue(sellerTo, left);
}

// The word "to" is printed even when the payee is left out. The position is set again after it, so
// payees start at the same column on each row.
void PrintDisplay::PrintPayeeTo(const QString& payee, const QVariant& amount, const QVariant& poc) {
    const QString shown = payeeToPrint(*this, payee, amount, poc);
    Vp()->setCurrentX(ToPos);
    Vp()->setText(QStringLiteral("to"));
    Vp()->setCurrentX(PayeePos);
    int left = 2;
    PrintValue(shown, left);
}

void PrintDisplay::PrintPayee(const QString& payee, const QString& amount, const QString& poc) {
    // Blanked once and used twice: for deciding whether the payee prints, and below for how much
    // width it may take.
    const QString blankedPoc = BlankIfZero(poc.trimmed());
    QString shown = payeeToPrint(*this, payee, amount, blankedPoc);
    Vp()->setCurrentX(PayeePos);
    int left = 2;
    if (Module1().Hud1AMode) {
        // A payee too long for its space gets a font size worked out for the width, instead of
        // running into the amount to its right.
        const QVariant size = FitTextToWidth(shown, blankedPoc.isEmpty() ? kPayeeWidthWide : kPayeeWidthNarrow);
        PrintValue(shown, left, size);
    } else {
        PrintValue(shown, left);
    }
}

QString PrintDisplay::LineForm(int line) {
    if (line >= 1500) return QStringLiteral("frmHud1P2D");
    if (line < 900) return QStringLiteral("frmHud1P2");
    if (line < 1100) return QStringLiteral("frmHud1P2C");
    return QStringLiteral("frmHud1P2B");
}

void PrintDisplay::PrintLinePayee(const QString& lineNumber) {
    // A text that is not a number becomes 0, which LineForm places on frmHud1P2.
    const int line = lineNumber.trimmed().toInt();
    const QString form = LineForm(line);
    QString payee = ControlPropertyOnForm(form, QStringLiteral("ztPayTo"), lineNumber);
    const QString poc = BlankIfZero(ControlPropertyOnForm(form, QStringLiteral("ztPOC"), lineNumber).trimmed());
    if (payee.startsWith(QLatin1Char('.'))) {
        payee = payee.mid(1);
    } else {
        // The seller's and borrower's amounts are found by prefix: line "1101" reads S1101 and
        // B1101. Unlike PrintPayee, this method looks up the amounts itself, so the caller gives
        // just the line number.
        const Currency total = MoneyToCurrency(FieldText(QStringLiteral("S") + lineNumber)) +
                               MoneyToCurrency(FieldText(QStringLiteral("B") + lineNumber));
        if (total == Currency() && poc.isEmpty()) payee.clear();
    }
    Vp()->setCurrentX(ToPos);
    Vp()->setText(QStringLiteral("to"));
    int left = 2;
    if (Module1().Hud1AMode) {
        // On the HUD-1A the payee follows "to" after one space; on the HUD-1 it starts at the
        // fixed PayeePos.
        Vp()->setText(QStringLiteral(" "));
        // Lines from 1500 up get the narrow width even without an amount paid outside closing.
        const bool wide = line < 1500 && poc.isEmpty();
        const QVariant size = FitTextToWidth(payee, wide ? kPayeeWidthWide : kPayeeWidthNarrow);
        PrintValue(payee, left, size);
    } else {
        Vp()->setCurrentX(PayeePos);
        PrintValue(payee, left);
    }
}

void PrintDisplay::PrintPocAmount(const QString& amount) {
    if (BlankIfZero(amount).isEmpty()) return;
    int left = 2;
    // Counted back from the right edge, past both amount columns, so the text stays to the left of
    // them.
    Vp()->setCurrentX(RightEdge() - ColumnNumberLM - 2 * AmountColWidth2 - modPrint::ScaleToPage(1540));
    PrintValue(QStringLiteral("poc $"), left);
    Vp()->setCurrentX(Vp()->CurrentX().toDouble() + modPrint::ScaleToPage(970));
    // Right-aligns the amount: the cursor goes 970 units on from the "$", then back by the width
    // of the text. An amount 400 wide starts 570 units on and one 600 wide starts 370 units on,
    // and both end at the same point.
    Vp()->setCurrentX(Vp()->CurrentX().toDouble() - Vp()->TextWidth(amount));
    // The space is added after the width was measured, so it falls beyond the alignment point and
    // does not shift the digits.
    PrintValue(amount + QLatin1Char(' '), left);
}

double PrintDisplay::PocTextX1A(bool rightTable) const {
    // The left table ends at the divider and the right one at the page edge; in both, one amount
    // column is stepped over.
    const double column = rightTable ? RightEdge() - AmountColWidth2 : DividerX() - AmountColWidth2;
    return column - ColumnNumberLM - modPrint::ScaleToPage(1300);
}

void PrintDisplay::PrintPocAmount1A(const QString& amount, bool rightTable) {
    if (BlankIfZero(amount).isEmpty()) return;
    int left = 2;
    Vp()->setCurrentX(PocTextX1A(rightTable));
    PrintValue(QStringLiteral("poc"), left);
    PrintValue(QStringLiteral("$"), left);
    // The same right alignment as in PrintPocAmount, with a shorter distance of 830 units.
    Vp()->setCurrentX(Vp()->CurrentX().toDouble() + modPrint::ScaleToPage(830));
    Vp()->setCurrentX(Vp()->CurrentX().toDouble() - Vp()->TextWidth(amount));
    PrintValue(amount, left);
}

void PrintDisplay::PrintReserveMonths(QString months, QString amount, bool skipWhenEmpty) {
    // A row with either value filled in is still printed. When skipWhenEmpty is false, the words
    // "months @ $" and "per month" appear even with no figures.
    if (skipWhenEmpty && months.trimmed().isEmpty() && amount.trimmed().isEmpty()) return;
    Vp()->setCurrentX(NumberOfMonthsPos);
    PrintAmountAtDecimal(months);
    Vp()->setCurrentX(MonthsPos);
    Vp()->setText(QStringLiteral("months @  $  "));
    Vp()->setCurrentX(Vp()->CurrentX().toDouble() + modPrint::ScaleToPage(1200));
    PrintAmountAtDecimal(amount);
    Vp()->setCurrentX(PerMonthsPos);
    Vp()->setText(QStringLiteral("per month"));
}

void PrintDisplay::PrintReserveRows(bool columnFromFirstLine, Currency* buyerTotal, Currency* sellerTotal) {
    struct Reserve {
        int line;
        const char* description;
        const char* months;
    };
    // The month fields of these lines follow no common pattern, so their names are listed. The
    // monthly amounts do follow one, "Monthly Escrow " and the line number, and are built in the
    // loop.
    static constexpr Reserve reserves[] = {{1001, "Hazard Insurance", "HIP Months"},
                                           {1002, "Mortgage Insurance", "MIP Months"},
                                           {1003, "City Property Taxes", "City Tax Months"},
                                           {1004, "County Property Taxes", "County Tax Months"},
                                           {1005, "Assessments", "Assessments Months"}};
    auto row = [&](int line, const QString& description, int kind) {
        const QString number = QString::number(line);
        int style = 1;
        PrintChargeLine(number + QLatin1Char('.'), description, kind, FieldText(QStringLiteral("B") + number),
                        FieldText(QStringLiteral("S") + number), style, false, buyerTotal, sellerTotal);
    };
    for (const Reserve& r : reserves) {
        row(r.line, QString::fromLatin1(r.description), 1);
        PrintReserveMonths(FieldText(QString::fromLatin1(r.months)),
                           FieldText(QStringLiteral("Monthly Escrow ") + QString::number(r.line)), false);
        if (columnFromFirstLine && r.line == 1001) AmountColStart = yPos->value();
    }
    for (int line = 1006; line <= 1008; ++line) {
        const QString number = QString::number(line);
        // The description comes from field LD1006 to LD1008 and is passed as kind 2, where the
        // fixed ones above pass 1. An unused line prints no months text, because skipWhenEmpty is
        // true here.
        row(line, FieldText(QStringLiteral("LD") + number), 2);
        PrintReserveMonths(FieldText(QStringLiteral("Months") + number),
                           FieldText(QStringLiteral("Monthly Escrow ") + number), true);
    }
}

void PrintDisplay::PrintItemNumbersRow(const char* numbersField, double closeX) {
    int style = 1;
    PrintChargeLine(QString(), QStringLiteral("(Includes above line numbers:  "), 1, QString(), QString(), style, false);
    // The text measured has more spaces at its end than the text printed, which leaves a gap
    // before the numbers. If the caption changes, both copies must change together.
    Vp()->setCurrentX(LeftEdge() + CaptionIndent + Vp()->TextWidth(QStringLiteral("(Includes above line numbers:     ")));
    PrintValue(FieldText(QString::fromLatin1(numbersField)), 2);
    // The closing bracket goes where the caller says, whatever the length of the list, so closeX
    // has to lie beyond the longest list expected.
    Vp()->setCurrentX(closeX);
    Vp()->setText(QStringLiteral(")"));
}

void PrintDisplay::PrintCoverageRows() {
    struct Coverage {
        int line;
        const char* description;
        const char* amount;
    };
    static constexpr Coverage coverages[] = {{1109, "Lender's coverage", "Lenders Coverage"},
                                             {1110, "Owner's coverage", "Owners Coverage"}};
    for (const Coverage& c : coverages) {
        int style = 1;
        // The amounts are passed empty and no totals are given: a coverage is the sum insured, not
        // a charge, so it is printed in the payee area and stays out of both columns.
        PrintChargeLine(QString::number(c.line) + QLatin1Char('.'), QString::fromLatin1(c.description), 1, QString(),
                        QString(), style, false);
        Vp()->setCurrentX(ToPos);
        Vp()->setText(QStringLiteral("$ "));
        Vp()->setCurrentX(PayeePos + modPrint::ScaleToPage(800));
        PrintAmountAtDecimal(FieldText(QString::fromLatin1(c.amount)));
    }
}

}  // namespace brindle::ledra
