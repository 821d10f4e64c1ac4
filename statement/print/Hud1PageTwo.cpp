// Page 2 of the HUD-1, section L: the commission (700), the charges of
// sections 800 to 1300 with their payees, amounts paid outside closing,
// reserves and recording details, the total 1400, the certifications with
// the signature lines, the warning and the footer. The borrower's and the
// seller's amounts of lines 703 to 1305 go into the page's running totals.
// The page stays open when the drawer returns.
#include "statement/print/PrintDisplay.h"

#include "platform/printdoc/PrintDocument.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/HudFormTexts.h"
#include "statement/print/clsPOS.h"
#include "statement/print/modPrint.h"

namespace brindle::ledra {

namespace {

constexpr int kPageTwoUnderscores = 61;

QString lineNumberText(int line) { return QString::number(line); }

}  // namespace

void PrintDisplay::DrawForm2() {
    using namespace hudtext;
    using modPrint::ScaleToPage;
    PrintDocument* vp = Vp();
    auto text = [vp](const QString& t) { vp->setText(t); };
    auto value = [this](const QString& t) {
        int left = 2;
        PrintValue(t, left);
    };
    auto field = [this](const QString& name) { return FieldText(name); };
    auto box = [](const QString& form, const char* control, int line) {
        return ControlPropertyOnForm(form, QString::fromLatin1(control), lineNumberText(line));
    };

    // Page start.
    MonthsPos = ScaleToPage(3800);
    NumberOfMonthsPos = ScaleToPage(3700);
    PerMonthsPos = ScaleToPage(6400);
    SetCaptionFontName();
    modPrint::state().FormLeft = vp->MarginLeft().toDouble();
    const double L = LeftEdge();
    yStart = vp->MarginTop().toDouble();
    SetCaptionFontSize();
    SetPayeeColumns();
    PrintLineBreak();
    yStart = vp->CurrentY().toDouble();
    xPos->setValue(L);
    yPos->setValue(yStart);
    yPos->setExpansion(modPrint::state().VerticalScale);
    xPos->setExpansion(modPrint::state().HorizontalScale);
    const double R = RightEdge();

    // Title.
    vp->setPenWidth(ThickPenWidth);
    xPos->Move(FormWidth);
    vp->DrawLine(L, yPos->value(), xPos->value(), yPos->value());
    vp->setPenWidth(MyPenWidth);
    vp->setCurrentY(yPos->value() + 2 * CaptionMarginTop);
    BoldOn();
    GoToLeftMargin();
    text(QString::fromLatin1(kSettlementCharges));
    PrintDraftStamp(2);
    BoldRestore();

    // Line 700: the commission on its caption's blanks.
    yPos->Move(1.3 * MyBoxHeight);
    const double y7 = yPos->value();
    GoToLeftMargin();
    DrawHorizontalRule();
    BoldOn();
    vp->setCurrentY(y7 + CaptionMarginTop);
    text(QStringLiteral("700."));
    vp->setCurrentX(L + CaptionIndent);
    text(QString::fromLatin1(kCommissionCaption));
    vp->setCurrentX(R - 2 * AmountColWidth2 + 2 * ColumnNumberLM);
    BoldRestore();
    text(QString::fromLatin1(kPaidFrom));
    vp->setCurrentX(R - AmountColWidth2 + 2 * ColumnNumberLM);
    text(QString::fromLatin1(kPaidFrom));
    const QString pricePrefix = QStringLiteral("Total Sales/Broker's Commission based on price $");
    BoldOn();
    vp->setCurrentX(L + CaptionIndent + vp->TextWidth(pricePrefix + QString(3, QLatin1Char(' '))));
    BoldRestore();
    value(field(QStringLiteral("Commission Price")));
    const QString afterPrice = pricePrefix + QString(28, QLatin1Char(' ')) + QLatin1Char('@');
    vp->setCurrentX(L + CaptionIndent + vp->TextWidth(afterPrice + QString(12, QLatin1Char(' '))));
    value(field(QStringLiteral("Commission Total Percent")));
    vp->setCurrentX(L + CaptionIndent + vp->TextWidth(afterPrice + QString(21, QLatin1Char(' ')) +
                                                      QStringLiteral("%   =") + QString(8, QLatin1Char(' '))));
    value(QStringLiteral(" $"));
    value(field(QStringLiteral("Commission Total")));
    AmountColStart = y7;

    // The POC and payer letter of a line, after its payee.
    auto pocAndPayer = [&](const QString& form, int line) {
        PrintPocAmount(box(form, "ztPoc", line));
        value(box(form, "cmbPoc", line).left(1));
    };
    const QString p2 = QStringLiteral("frmHud1P2");
    const QString p2b = QStringLiteral("frmHud1P2B");
    const QString p2c = QStringLiteral("frmHud1P2C");

    // Lines 701 and 702: the division of the commission.
    {
        int style = 4;
        PrintHeadingLine(QString(), QString::fromLatin1(kDivisionOfCommission), 1, QStringLiteral("Borrower's"),
                         QStringLiteral("Seller's"), style);
        struct Division {
            int line;
            const char* column;
            const char* amount;
            const char* payee;
        };
        const Division divisions[] = {{701, "Funds at", "Commission1 Amount", "Commission1 To"},
                                      {702, "Settlement", "Commission2 Amount", "Commission2 To"}};
        for (const Division& d : divisions) {
            style = 4;
            PrintHeadingLine(lineNumberText(d.line) + QLatin1Char('.'), QStringLiteral("$"), 1,
                             QString::fromLatin1(d.column), QString::fromLatin1(d.column), style);
            vp->setCurrentX(L + CaptionIndent + ScaleToPage(1640));
            const QString amount = field(QString::fromLatin1(d.amount));
            int right = 1;
            PrintValue(amount, right);
            PrintPayeeTo(field(QString::fromLatin1(d.payee)), amount, box(p2, "ztPoc", d.line));
            pocAndPayer(p2, d.line);
        }
    }
    PrintedL1400BAmount = Currency();
    PrintedL1400SAmount = Currency();

    auto label = [](int line) { return lineNumberText(line) + QLatin1Char('.'); };
    // A charge row of lines 703 to 1305, its amounts in the running totals.
    auto chargeRow = [&](int line, const QString& description, int kind, const QString& buyerAmount,
                         const QString& sellerAmount) {
        int style = 1;
        PrintChargeLine(label(line), description, kind, buyerAmount, sellerAmount, style, false,
                        &PrintedL1400BAmount, &PrintedL1400SAmount);
    };
    auto amountsOf = [&](int line, const QString& description, int kind) {
        chargeRow(line, description, kind, field(QStringLiteral("B") + lineNumberText(line)),
                  field(QStringLiteral("S") + lineNumberText(line)));
    };
    // A row without amounts; nothing is added.
    auto plainRow = [&](const QString& lineLabel, const QString& description, int kind, int style) {
        PrintChargeLine(lineLabel, description, kind, QString(), QString(), style, false);
    };
    auto headingRow = [&](int line, const char* heading) {
        plainRow(label(line), QString::fromLatin1(heading), 1, 2);
        DrawVerticalColumn2(AmountColWidth2);
    };
    auto payeeAndPoc = [&](int line) {
        PrintLinePayee(lineNumberText(line));
        pocAndPayer(LineForm(line), line);
    };
    // A line described by its "LD" field, in the form's font when it holds
    // the standard text `standard` (-1: always the statement's font).
    auto describedRow = [&](int line, int standard) {
        QString description = field(QStringLiteral("LD") + lineNumberText(line));
        int kind = 2;
        if (standard >= 0) kind = DefaultLineDescription(description, standard);
        amountsOf(line, description, kind);
        payeeAndPoc(line);
    };
    auto sumText = [&](int line) {
        const Currency sum = MoneyToCurrency(field(QStringLiteral("B") + lineNumberText(line))) +
                             MoneyToCurrency(field(QStringLiteral("S") + lineNumberText(line)));
        return BlankIfZero(sum.toNumberText().trimmed());
    };

    // Lines 703 and 704.
    amountsOf(703, QString::fromLatin1(kCommissionPaidAtSettlement), 1);
    {
        const QString b704 = field(QStringLiteral("B704"));
        const QString s704 = field(QStringLiteral("S704"));
        chargeRow(704, field(QStringLiteral("LD704")), 2, b704, s704);
        PrintPayeeTo(box(p2, "ztPayTo", 704), (MoneyToCurrency(b704) + MoneyToCurrency(s704)).toNumberText(),
                     box(p2, "ztPoc", 704));
        pocAndPayer(p2, 704);
    }

    // Line 800.
    headingRow(800, "Items Payable In Connection With Loan");
    for (const PercentLine& p : kPercentLines) {
        chargeRow(p.line, QString::fromLatin1(p.description), 1, field(QString::fromLatin1(p.buyer)),
                  field(QString::fromLatin1(p.seller)));
        vp->setCurrentX(ToPos - ScaleToPage(450));
        QString percent = field(QString::fromLatin1(p.percent));
        PrintAmountAtDecimal(percent);
        vp->setCurrentX(ToPos);
        text(QStringLiteral("%"));
        const Currency sum = MoneyToCurrency(field(QString::fromLatin1(p.buyer))) +
                             MoneyToCurrency(field(QString::fromLatin1(p.seller)));
        PrintPayee(box(p2, "ztPayTo", p.line), BlankIfZero(sum.toNumberText().trimmed()), box(p2, "ztPoc", p.line));
        pocAndPayer(p2, p.line);
        if (p.line == 801) AmountColStart = yPos->value();
    }
    const int standard800[] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i) describedRow(803 + i, standard800[i]);
    for (int line = 808; line <= 811; ++line) describedRow(line, -1);

    // Line 900.
    headingRow(900, "Items Required By Lender To Be Paid In Advance");
    chargeRow(901, QStringLiteral("Interest from"), 1, field(QStringLiteral("Prepaid Interest")),
              field(QStringLiteral("S901")));
    PrintInterestPeriod();
    AmountColStart = yPos->value();
    struct AdvanceLine {
        int line;
        const char* description;
        const char* months;
        const char* unit;
    };
    const AdvanceLine advance[] = {
        {902, "Mortgage Insurance Premium for    ", "MIP Months Advance", "months to  "},
        {903, "Hazard Insurance Premium for    ", "HIP Months Advance", "years to  "}};
    for (const AdvanceLine& a : advance) {
        amountsOf(a.line, QString::fromLatin1(a.description), 1);
        vp->setCurrentX(L + ScaleToPage(3400));
        QString months = field(QString::fromLatin1(a.months));
        PrintAmountAtDecimal(months);
        vp->setCurrentX(L + ScaleToPage(3700));
        text(QString::fromLatin1(a.unit));
        const QString poc = BlankIfZero(box(p2c, "ztPoc", a.line).trimmed());
        if (!sumText(a.line).isEmpty() || !poc.isEmpty()) {
            QString payee = box(p2c, "ztPayTo", a.line);
            int left = 2;
            if (!poc.isEmpty()) {
                const QVariant size = FitTextToWidth(payee, 2340);
                PrintValue(payee, left, size);
            } else {
                PrintValue(payee, left);
            }
        }
        pocAndPayer(p2c, a.line);
    }
    for (int line : {904, 905}) {
        amountsOf(line, box(p2c, "ztLD", line), 2);
        payeeAndPoc(line);
    }

    // Line 1000: the reserves.
    headingRow(1000, "Reserves Deposited With Lender");
    AmountColStart = yPos->value();
    PrintReserveRows(false, &PrintedL1400BAmount, &PrintedL1400SAmount);

    // Line 1100: title charges.
    headingRow(1100, "Title Charges");
    AmountColStart = yPos->value();
    amountsOf(1101, QStringLiteral("Settlement or closing fee"), 1);
    payeeAndPoc(1101);
    const int standard1100[] = {6, 7, 9, 10, 11, 8};
    for (int i = 0; i < 6; ++i) describedRow(1102 + i, standard1100[i]);
    const double itemsCloseX = R - ColumnNumberLM - 2 * AmountColWidth2 - ScaleToPage(100);
    auto itemNumbers = [&](const char* numbersField) { PrintItemNumbersRow(numbersField, itemsCloseX); };
    itemNumbers("Attorney Fee Item Numbers");
    amountsOf(1108, QStringLiteral("Title insurance"), 1);
    payeeAndPoc(1108);
    itemNumbers("Title Ins Item Numbers");
    PrintCoverageRows();
    for (int line = 1111; line <= 1113; ++line) describedRow(line, -1);

    // Line 1200: recording and transfer charges, with their items at three
    // places on the paper.
    headingRow(1200, "Government Recording and Transfer Charges");
    AmountColStart = yPos->value();
    const double x1 = ScaleToPage(3000);
    const double x2 = x1 + ScaleToPage(1600);
    const double x3 = x1 + ScaleToPage(3600);
    struct Recording {
        int line;
        const char* description;
        const char* deed;
        const char* mortgage;
    };
    const Recording recordings[] = {{1201, "Recording fees:", "Record Deed", "Record Mortgage"},
                                    {1202, "City/county tax/stamps:", "City Stamps Deed", "City Stamps Mortgage"},
                                    {1203, "State tax/stamps:", "State Stamps Deed", "State Stamps Mortgage"}};
    for (const Recording& r : recordings) {
        amountsOf(r.line, QString::fromLatin1(r.description), 1);
        vp->setCurrentX(x1);
        text(QStringLiteral("Deed  $   "));
        value(field(QString::fromLatin1(r.deed)));
        vp->setCurrentX(x2);
        text(QStringLiteral(";  Mortgage  $   "));
        value(field(QString::fromLatin1(r.mortgage)));
        if (r.line == 1201) {
            vp->setCurrentX(x3);
            text(QStringLiteral(";  Releases  $   "));
            value(field(QStringLiteral("Record Releases")));
        }
    }
    for (int line : {1204, 1205}) describedRow(line, -1);

    // Line 1300 and the total 1400, one and a half rows high.
    headingRow(1300, "Additional Settlement Charges");
    AmountColStart = yPos->value();
    describedRow(1301, 12);
    describedRow(1302, 13);
    for (int line = 1303; line <= 1305; ++line) describedRow(line, -1);
    plainRow(QString(), QString(), 2, 1);
    yPos->Move(-MyBoxHeight / 2);
    {
        int style = 3;
        PrintChargeLine(QString::fromLatin1(kLine1400), QString(), 1, field(QStringLiteral("L103")),
                        field(QStringLiteral("L502")), style, false);
    }
    plainRow(QString(), QString(), 2, 1);
    DrawVerticalColumn2(AmountColWidth2);

    // Certifications and signatures, from the closing row's right end: the
    // first word wraps to the margin one line lower.
    vp->setFontSize(7);
    vp->setCurrentY(vp->CurrentY().toDouble() - ScaleVertical(180));
    text(QString::fromLatin1(kCertification));
    const QString underscores(kPageTwoUnderscores, QLatin1Char('_'));
    const double half = R / 2;
    auto signatureLines = [&]() {
        for (int i = 0; i < 3; ++i) PrintLineBreak();
        text(underscores);
        vp->setCurrentX(half);
        text(underscores);
        PrintLineBreak();
    };
    auto signatureNames = [&](const char* borrowerField, const char* sellerField) {
        yPos->setValue(vp->CurrentY());
        yPos->Move(25);
        vp->setCurrentY(yPos->value());
        TempYPos = vp->CurrentY().toDouble();
        text(QStringLiteral("Buyer/Borrower    "));
        value(field(QString::fromLatin1(borrowerField)));
        vp->setCurrentX(half);
        vp->setCurrentY(TempYPos);
        yPos->GoToPos(vp->CurrentY().toDouble());
        text(QStringLiteral("Seller    "));
        value(field(QString::fromLatin1(sellerField)));
    };
    signatureLines();
    signatureNames("Borrower1 Name", "Seller1 Name");
    signatureLines();
    signatureNames("Borrower2 Name", "Seller2 Name");
    vp->setFontSize(5);
    PrintLineBreak();
    PrintLineBreak();
    vp->setFontSize(7);
    text(QString::fromLatin1(kAgentCertification));
    PrintLineBreak();
    PrintLineBreak();
    text(underscores);
    vp->setCurrentX(half);
    TempXPos = vp->CurrentX().toDouble();
    text(underscores);
    vp->setCurrentX(TempXPos);
    TempYPos = vp->CurrentY().toDouble();
    vp->setCurrentY(vp->CurrentY().toDouble() - ScaleVertical(50));
    yPos->GoToPos(vp->CurrentY().toDouble());
    value(modDates::MedTextToDateText(
        ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medSettleDate"), QString())));
    vp->setCurrentY(TempYPos);
    yPos->GoToPos(TempYPos);
    PrintLineBreak();
    text(QStringLiteral("Settlement Agent  "));
    value(field(QStringLiteral("Settlement Agent")));
    vp->setCurrentX(half);
    text(QStringLiteral("Date"));

    // Warning and footer.
    vp->setFontSize(1);
    for (int i = 0; i < 10; ++i) PrintLineBreak();
    vp->setFontSize(7);
    text(QString::fromLatin1(kWarning));
    PrintLineBreak();
    yPos->GoToPos(vp->CurrentY().toDouble() - ScaleVertical(230));
    vp->setFontSize(4);
    plainRow(QString(), QString(), 1, 2);
    PrintLineBreak();
    vp->setFontSize(8);
    PrintHudFooter(2, 21);
}

void PrintDisplay::PrintInterestPeriod() {
    PrintDocument* vp = Vp();
    auto date = [](int index) {
        return modDates::MedTextToDateText(ControlPropertyOnForm(
            QStringLiteral("frmHud1P2C"), QStringLiteral("medAdvanceInterestDate"), QString::number(index)));
    };
    vp->setCurrentX(LeftEdge() + CaptionIndent + vp->TextWidth(QStringLiteral("Interest from    ")));
    const QString blanks(4, QLatin1Char(' '));
    PrintValue(date(0) + blanks, 2);
    vp->setText(QStringLiteral("to    "));
    PrintValue(date(1) + blanks, 2);
    vp->setText(QStringLiteral("@ $    "));
    PrintValue(FieldText(QStringLiteral("Daily Interest")), 2);
    vp->setText(QStringLiteral("    / day"));
}

}  // namespace brindle::ledra
