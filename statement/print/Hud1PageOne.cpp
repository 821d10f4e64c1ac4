// Page 1 of the HUD-1: the title block, sections A to I, the summaries of
// the borrower's and the seller's transactions (sections J and K) with
// their running totals, the seller's notices and the footer. Drawn in one
// pass from top to bottom; it starts the document and ends by beginning
// page 2.
#include "statement/print/PrintDisplay.h"

#include "platform/printdoc/PrintDocument.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/LayoutSwitch.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/HudFormTexts.h"
#include "statement/print/clsPOS.h"
#include "statement/print/modPrint.h"

#include <algorithm>

namespace brindle::ledra {

namespace {

// The from-date and to-date of a page-1 line's proration; "" without one.
// Only a line whose own proration or its borrower's line's is kept can have
// dates (a seller's line linked to its borrower's line shows that line's),
// so the others skip the look-up of the link box; and the box name the
// first look-up resolves serves the second.
struct ProrationDates {
    QString from, to;
};
ProrationDates pageOneProrationDates(int line) {
    clsProrate* prorations = Prorations();
    if (!prorations) prorations = &EnsureProrations();
    const QString own = QStringLiteral("L") + QString::number(line);
    const QString borrowers = QStringLiteral("L") + QString::number(line > 300 ? line - 300 : line);
    const QList<clsProration>& kept = prorations->records();
    const bool any = std::any_of(kept.begin(), kept.end(), [&](const clsProration& r) {
        return r.Index.compare(own, Qt::CaseInsensitive) == 0 || r.Index.compare(borrowers, Qt::CaseInsensitive) == 0;
    });
    if (!any) return {};
    QString box = own;
    ProrationDates dates;
    dates.from = prorations->ProrateDate(box, 0);
    dates.to = prorations->ProrateDate(box, 1);
    return dates;
}

// One line row of sections J and K: the form's own description (mode 1)
// or the statement's "LD" field (mode 2).
struct SummaryRow {
    int buyerLine;
    const char* buyerText;   // nullptr: the line's description field
    const char* sellerText;  // nullptr: the line's description field
};

}  // namespace

void PrintDisplay::SetPayeeColumns() {
    ToPos = LeftEdge() + CaptionIndent2 + Vp()->TextWidth(Line806Description() + QStringLiteral("   "));
    PayeePos = ToPos + modPrint::ScaleToPage(240);
}

void PrintDisplay::PrintHudFooter(int page, int blanks) {
    PrintDocument* vp = Vp();
    vp->setFontSize(7);
    vp->setText(QString::fromLatin1(hudtext::kFooterCredit) + QString(blanks, QLatin1Char(' ')));
    vp->setFontSize(8);
    vp->setText(QStringLiteral("Page %1 of %2").arg(page).arg(HasAttachmentPage ? 3 : 2));
    vp->setTextAlign(2);
    vp->setText(QString::fromLatin1(hudtext::kFormEdition));
    vp->setTextAlign(0);
}

void PrintDisplay::DrawForm1() {
    using namespace hudtext;
    using modPrint::ScaleToPage;
    PrintDocument* vp = Vp();
    auto text = [vp](const QString& t) { vp->setText(t); };
    auto field = [this](const char* name) { return FieldText(QString::fromLatin1(name)); };
    auto value = [this](const QString& t) {
        int left = 2;
        PrintValue(t, left);
    };
    auto rule = [this, vp](double y) { vp->DrawLine(LeftEdge(), y, RightEdge(), y); };
    auto vertical = [vp](double x, double y1, double y2) { vp->DrawLine(x, y1, x, y2); };

    // Document start.
    vp->setPaperSize(5);
    vp->setOrientation(0);
    SetCaptionFontName();
    vp->StartDoc();
    vp->setPaperSize(5);
    vp->setOrientation(0);
    modPrint::state().FormLeft = vp->MarginLeft().toDouble();
    const double L = LeftEdge();
    yStart = vp->MarginTop().toDouble();
    DateFromPos = ScaleToPage(1960);
    DateToPos = ScaleToPage(2910);
    xPos->setValue(L);

    // Title block.
    vp->setCurrentY(yStart + 20);
    vp->setFontBold(true);
    text(QString::fromLatin1(kFormLetterA));
    vp->setCurrentY(yStart - 20);
    vp->setFontSize(12);
    text(QString::fromLatin1(kSettlementStatement));
    vp->setFontSize(9);
    IndentTo(QStringLiteral("3 in"));
    text(QString::fromLatin1(kDepartmentLine1));
    vp->setTextAlign(2);
    vp->setFontSize(9);
    vp->setFontBold(false);
    if (PrintDraftOn)
        PrintDraftStamp(1);
    else
        text(QString::fromLatin1(kOmbApproval));
    vp->setFontSize(9);
    vp->setTextAlign(0);
    PrintLineBreak();
    vp->setFontBold(true);
    text(QString::fromLatin1(kDepartmentLine2));
    PrintLineBreak();
    vp->setFontBold(false);
    vp->setIndentLeft(0);
    vp->setCurrentX(vp->MarginLeft());
    SetCaptionFontSize();
    vp->setCurrentY(vp->CurrentY().toDouble() + 240);
    yPos->setValue(vp->CurrentY());
    yPos->setExpansion(modPrint::state().VerticalScale);
    xPos->setExpansion(modPrint::state().HorizontalScale);
    modPrint::state().FormMiddle = L + ScaleToPage(FormWidth) / 2;
    const double M = MiddleX();
    const double R = RightEdge();
    PageOneBuyerColDecTab = M - ScaleToPage(325);
    PageOneSellerColDecTab = R - ScaleToPage(325);

    // Section B and boxes 6 to 8.
    const double yb = yPos->value();
    vp->setPenWidth(ThickPenWidth);
    rule(yb);
    vp->setPenWidth(MyPenWidth);
    vp->setCurrentY(yb + CaptionMarginTop);
    vp->setCurrentX(L);
    text(QString::fromLatin1(kTypeOfLoan));
    yPos->Move(MyBoxHeight);
    rule(yPos->value());
    struct LoanBox {
        const char* caption;
        double captionX, boxX, y;
    };
    const LoanBox loanBoxes[] = {
        {kLoanType1, 0, 200, 50},   {kLoanType2, 1100, 1300, 50}, {kLoanType3, 2300, 2500, 50},
        {kLoanType4, 0, 200, 400},  {kLoanType5, 1100, 1300, 400},
    };
    for (int i = 0; i < 5; ++i) {
        const LoanBox& b = loanBoxes[i];
        const double y = yPos->value() + ScaleVertical(b.y);
        vp->setCurrentX(L + ScaleToPage(b.captionX));
        vp->setCurrentY(y);
        text(QString::fromLatin1(b.caption));
        DrawCheckBox(L + ScaleToPage(b.boxX), y,
                     ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("optLoanType"), QString::number(i)));
    }
    NewBoxHeight = 650;
    TempYPos = yPos->value();
    yPos->Move(650);
    struct NumberBox {
        const char* caption;
        const char* field;
    };
    const NumberBox numberBoxes[] = {{kFileNumber, "File Number"},
                                     {kLoanNumber, "Loan Number"},
                                     {kCaseNumber, "Mortgage Insurance Case Number"}};
    double x = L + ScaleToPage(3800);
    for (const NumberBox& b : numberBoxes) {
        vertical(x, TempYPos, yPos->value());
        vp->setCurrentX(x + CaptionMarginLeft);
        vp->setCurrentY(TempYPos + CaptionMarginTop);
        text(QString::fromLatin1(b.caption));
        vp->setCurrentX(x + CaptionMarginLeft);
        vp->setCurrentY(TempYPos + CaptionMarginTop + UnderCaptionMargin);
        value(field(b.field));
        x += ScaleToPage(1900);
    }
    rule(yPos->value());

    // Section C.
    vp->setCurrentY(yPos->value() + CaptionMarginTop);
    vp->setCurrentX(L);
    BoldOn();
    text(QString::fromLatin1(kNoteLabel));
    BoldRestore();
    text(QString::fromLatin1(kNoteText));
    yPos->GoToPos(vp->CurrentY().toDouble() + ScaleVertical(200));
    const double yd = yPos->value();
    rule(yd);

    // Sections D, E and F.
    vp->setCurrentY(yd + CaptionMarginTop);
    vp->setCurrentX(L);
    text(QString::fromLatin1(kBorrowerBox));
    vp->setCurrentX(L);
    vp->setCurrentY(vp->CurrentY().toDouble() + UnderCaptionMargin);
    const char* borrower[] = {"Borrower1 Name", "Borrower2 Name", "Borrower Address1", "Borrower Address2",
                              "Borrower Address3"};
    for (int i = 0; i < 5; ++i) {
        value(field(borrower[i]));
        if (i < 4) PrintLineBreak();
    }
    NewBoxHeight = 1250;
    x = L + ScaleToPage(3600);
    TempYPos = yd;
    yPos->Move(1250);
    yPos->Move(MyBoxHeight);
    vertical(x, yd, yPos->value());
    vp->setCurrentX(x + CaptionMarginLeft);
    vp->setCurrentY(yd + CaptionMarginTop);
    text(QString::fromLatin1(kSellerBox));
    vp->setCurrentY(vp->CurrentY().toDouble() + UnderCaptionMargin);
    for (const char* name :
         {"Seller1 Name", "Seller2 Name", "Seller Address1", "Seller Address2", "Seller Address3"}) {
        vp->setCurrentX(x + CaptionMarginLeft);
        value(field(name));
        PrintLineBreak();
    }
    vp->setCurrentX(x + CaptionMarginLeft);
    const QString tin = field("SellerTIN");
    if (!tin.isEmpty()) {
        text(QString::fromLatin1(kTinLabel));
        value(tin);
    }
    x += ScaleToPage(3400);
    vertical(x, yd, yPos->value());
    vp->setCurrentX(x + CaptionMarginLeft);
    vp->setCurrentY(yd + CaptionMarginTop);
    text(QString::fromLatin1(kLenderBox));
    vp->setCurrentY(vp->CurrentY().toDouble() + UnderCaptionMargin);
    for (const char* name : {"Lender Name", "Lender Address1", "Lender Address2"}) {
        vp->setCurrentX(x + CaptionMarginLeft);
        value(field(name));
        PrintLineBreak();
    }
    vp->setCurrentX(x + CaptionMarginLeft);
    value(field("Lender Address3"));
    const double yg = yPos->value();
    rule(yg);

    // Sections G, H and I.
    vp->setCurrentY(yg + CaptionMarginTop);
    vp->setCurrentX(L);
    text(QString::fromLatin1(kPropertyBox));
    vp->setCurrentX(L);
    vp->setCurrentY(vp->CurrentY().toDouble() + UnderCaptionMargin);
    vp->setIndentRight(vp->PageWidth() - vp->CurrentX().toDouble() - ScaleToPage(5270) -
                       vp->MarginRight().toDouble());
    value(field("Property"));
    vp->setIndentRight(0);
    NewBoxHeight = 1700;
    TempYPos = yg;
    yPos->Move(1700 - ScaleVertical(270));
    vertical(M, yg, yPos->value());
    vp->setCurrentX(M + CaptionMarginLeft);
    vp->setCurrentY(yg + CaptionMarginTop);
    text(QString::fromLatin1(kSettlementAgentBox));
    vp->setCurrentY(vp->CurrentY().toDouble() + UnderCaptionMargin);
    vp->setCurrentX(M + CaptionMarginLeft);
    value(field("Settlement Agent"));
    HorizLineJ = ScaleVertical(1200 - 270);
    yPos->Move(-HorizLineJ);
    vp->DrawLine(M, yPos->value(), R, yPos->value());
    vp->setCurrentX(M + CaptionMarginLeft);
    vp->setCurrentY(yPos->value() + CaptionMarginTop);
    text(QString::fromLatin1(kPlaceOfSettlement));
    PrintLineBreak();
    const char* place[] = {"Settlement Address1", "Settlement Address2", "Settlement Address3"};
    for (int i = 0; i < 3; ++i) {
        vp->setCurrentX(M + CaptionMarginLeft);
        value(field(place[i]));
        if (i < 2) PrintLineBreak();
    }
    x = M + ScaleToPage(3000);
    TempYPos = yPos->value();
    yPos->Move(HorizLineJ);
    vertical(x, TempYPos, yPos->value());
    vp->setCurrentX(x + CaptionMarginLeft);
    vp->setCurrentY(TempYPos + CaptionMarginTop);
    text(QString::fromLatin1(kSettlementDateBox));
    vp->setCurrentY(vp->CurrentY().toDouble() + UnderCaptionMargin);
    vp->setCurrentX(x + CaptionMarginLeft);
    value(modDates::MedTextToDateText(
        ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medSettleDate"), QString())));
    const QDate disburse = modDates::MedTextToDate(
        ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString()));
    if (!modDates::IsSentinel(disburse)) {
        PrintLineBreak();
        PrintLineBreak();
        vp->setCurrentX(x + CaptionMarginLeft);
        value(QString::fromLatin1(kDisburseDate));
        value(modPrint::ShortDate(disburse));
    }
    const double yj = yPos->value();
    vp->setPenWidth(ThickPenWidth);
    rule(yj);
    vp->setPenWidth(MyPenWidth);

    // Sections J and K.
    vp->setCurrentY(yj + CaptionMarginTop);
    vp->setCurrentX(L);
    BoldOn();
    ColumnDividerYStart = yj;
    text(QString::fromLatin1(kSectionJ));
    vp->setCurrentX(M + ColumnNumberLM);
    text(QString::fromLatin1(kSectionK));
    yPos->Move(MyBoxHeight);
    rule(yPos->value());
    vp->setCurrentX(L);
    vp->setCurrentY(yPos->value() + MyBoxMarginTop);
    text(QStringLiteral("100."));
    vp->setCurrentX(vp->CurrentX().toDouble() + DescriptionLM);
    text(QString::fromLatin1(kGrossDueFromBorrowerHeading));
    vp->setCurrentX(M + ColumnNumberLM);
    text(QStringLiteral("400."));
    vp->setCurrentX(vp->CurrentX().toDouble() + DescriptionLM);
    text(QString::fromLatin1(kGrossDueToSellerHeading));
    BoldRestore();

    // Lines 101 and 401 on the row below, without a row entry of their own.
    yPos->Move(MyBoxHeight);
    rule(yPos->value());
    AmountColStart = yPos->value();
    {
        QString l101 = field("L101");
        QString l401 = field("L401");
        vp->setCurrentX(L);
        vp->setCurrentY(yPos->value() + MyBoxMarginTop);
        text(QStringLiteral("101."));
        vp->setCurrentX(vp->CurrentX().toDouble() + DescriptionLM);
        text(QString::fromLatin1(kContractSalesPrice));
        vp->setCurrentX(PageOneBuyerColDecTab);
        PrintedL120Amount = MoneyToCurrency(l101);
        PrintAmountAtDecimal(l101);
        vp->setCurrentX(M + ColumnNumberLM);
        text(QStringLiteral("401."));
        vp->setCurrentX(vp->CurrentX().toDouble() + DescriptionLM);
        text(QString::fromLatin1(kContractSalesPrice));
        vp->setCurrentX(PageOneSellerColDecTab);
        PrintedL420Amount = MoneyToCurrency(l401);
        PrintAmountAtDecimal(l401);
    }

    auto label = [](int line) { return QString::number(line) + QLatin1Char('.'); };
    // A line row; its description is the form's text or the "LD" field.
    auto lineRow = [&](int line, const char* buyerText, const char* sellerText, Currency* buyerTotal,
                       Currency* sellerTotal, int sellerKind = 0) {
        const int seller = line + 300;
        const QString buyerDescription =
            buyerText ? QString::fromLatin1(buyerText) : FieldText(QStringLiteral("LD") + QString::number(line));
        const QString sellerDescription =
            sellerText ? QString::fromLatin1(sellerText) : FieldText(QStringLiteral("LD") + QString::number(seller));
        int style = 1;
        PrintSummaryLine(label(line), buyerDescription, buyerText ? 1 : 2, label(seller), sellerDescription,
                         sellerKind ? sellerKind : (sellerText ? 1 : 2),
                         FieldText(QStringLiteral("L") + QString::number(line)),
                         FieldText(QStringLiteral("L") + QString::number(seller)), style, buyerTotal, sellerTotal);
    };
    auto prorationDates = [&](int line) {
        const ProrationDates buyer = pageOneProrationDates(line);
        const ProrationDates seller = pageOneProrationDates(line + 300);
        ProrateTo(buyer.from, buyer.to, seller.from, seller.to);
    };
    // Heading rows carry their texts in the line-number slots, so both
    // halves print bold.
    auto headingRow = [&](const char* buyerHeading, const char* sellerHeading) {
        int style = 2;
        PrintSummaryLine(QString::fromLatin1(buyerHeading), QString(), 1, QString::fromLatin1(sellerHeading),
                         QString(), 1, QString(), QString(), style);
        DrawVerticalColumn(AmountColWidth);
    };
    auto spacerRow = [&]() {
        int style = 1;
        PrintSummaryLine(QString(), QString(), 1, QString(), QString(), 1, QString(), QString(), style);
    };
    auto totalRow = [&](const QString& buyerLabel, const QString& sellerLabel, const QString& buyerAmount,
                        const QString& sellerAmount) {
        int style = 3;
        PrintSummaryLine(buyerLabel, QString(), 1, sellerLabel, QString(), 1, buyerAmount, sellerAmount, style);
    };

    clsHud& totals = HudTotals();
    lineRow(102, kPersonalProperty, kPersonalProperty, &PrintedL120Amount, &PrintedL420Amount);
    lineRow(103, kSettlementChargesToBorrower, nullptr, &PrintedL120Amount, &PrintedL420Amount);
    for (int line : {104, 105}) lineRow(line, nullptr, nullptr, &PrintedL120Amount, &PrintedL420Amount);
    headingRow(kPaidInAdvanceHeading, kPaidInAdvanceHeading);
    const SummaryRow advance[] = {{106, kCityTownTaxes, kCityTownTaxes},
                                  {107, kCountyTaxes, kCountyTaxes},
                                  {108, kAssessments, kAssessments},
                                  {109, nullptr, nullptr},
                                  {110, nullptr, nullptr},
                                  {111, nullptr, nullptr},
                                  {112, nullptr, nullptr}};
    for (const SummaryRow& r : advance) {
        lineRow(r.buyerLine, r.buyerText, r.sellerText, &PrintedL120Amount, &PrintedL420Amount);
        prorationDates(r.buyerLine);
        if (r.buyerLine == 106) AmountColStart = yPos->value();
    }
    spacerRow();
    yPos->Move(-MyBoxHeight / 2);
    totalRow(QString::fromLatin1(kLine120), QString::fromLatin1(kLine420), BlankIfZero(totals.L120Text()),
             BlankIfZero(totals.L420Text()));
    headingRow(kLine200Heading, kLine500Heading);
    PrintedL220Amount = Currency();
    PrintedL520Amount = Currency();
    const SummaryRow paid[] = {{201, kDepositOrEarnestMoney, kExcessDeposit},
                               {202, kPrincipalOfNewLoans, kSettlementChargesToSeller},
                               {203, kExistingLoansTakenSubject, kExistingLoansTakenSubject},
                               {204, nullptr, nullptr},
                               {205, nullptr, nullptr},
                               {206, nullptr, nullptr},
                               {207, nullptr, nullptr},
                               {208, nullptr, nullptr},
                               {209, nullptr, nullptr}};
    for (const SummaryRow& r : paid) {
        int sellerKind = 0;
        if (r.buyerLine == 204) {
            QString description = FieldText(QStringLiteral("LD504"));
            int index = 0;
            sellerKind = DefaultLineDescription(description, index);
        }
        lineRow(r.buyerLine, r.buyerText, r.sellerText, &PrintedL220Amount, &PrintedL520Amount, sellerKind);
        if (r.buyerLine == 201) AmountColStart = yPos->value();
    }
    headingRow(kUnpaidBySellerHeading, kUnpaidBySellerHeading);
    const SummaryRow unpaid[] = {{210, kCityTownTaxes, kCityTownTaxes},
                                 {211, kCountyTaxes, kCountyTaxes},
                                 {212, kAssessments, kAssessments}};
    for (const SummaryRow& r : unpaid) {
        lineRow(r.buyerLine, r.buyerText, r.sellerText, &PrintedL220Amount, &PrintedL520Amount);
        prorationDates(r.buyerLine);
        if (r.buyerLine == 210) AmountColStart = yPos->value();
    }
    for (int line = 213; line <= 219; ++line)
        lineRow(line, nullptr, nullptr, &PrintedL220Amount, &PrintedL520Amount);
    spacerRow();
    yPos->Move(-MyBoxHeight / 2);
    totalRow(QString::fromLatin1(kLine220), QString::fromLatin1(kLine520), BlankIfZero(totals.L220Text()),
             BlankIfZero(totals.L520Text()));
    headingRow(kLine300Heading, kLine600Heading);
    {
        int style = 1;
        PrintSummaryLine(label(301), QString::fromLatin1(kGrossDueFromBorrower), 1, label(601),
                         QString::fromLatin1(kGrossDueToSeller), 1, totals.L120Text(), totals.L420Text(), style);
        AmountColStart = yPos->value();
        PrintSummaryLine(label(302), QString::fromLatin1(kLessPaidByBorrower), 1, label(602),
                         QString::fromLatin1(kLessReductionSeller), 1, totals.L220Text(), totals.L520Text(), style);
    }
    spacerRow();
    const QString cash303 = totals.L303Dollars();
    const QString cash603 = totals.L603Dollars();
    totalRow(QString::fromLatin1(cash303.contains(QLatin1Char(')')) ? kCashToBorrower : kCashFromBorrower),
             QString::fromLatin1(cash603.contains(QLatin1Char(')')) ? kCashFromSeller : kCashToSeller), cash303,
             cash603);
    // The dollar signs stand 20 twips inside each amount column, or 160
    // twips left of it for an amount of ten million or more.
    const Currency tenMillion = Currency::fromCents(1'000'000'000);
    auto dollarSign = [&](const QString& cash, double columnRight) {
        if (cash.isEmpty()) return;
        Currency amount = MoneyToCurrency(cash);
        if (amount < Currency()) amount = -amount;
        vp->setCurrentX(columnRight - AmountColWidth + ScaleToPage(amount >= tenMillion ? -160 : 20));
        text(QStringLiteral("$"));
    };
    dollarSign(cash303, M);
    dollarSign(cash603, R);
    spacerRow();
    DrawVerticalColumn(AmountColWidth);
    vertical(M, ColumnDividerYStart, yPos->value());

    // The seller's notices, from the seller's decimal tab: the first word
    // wraps to the margin one line lower.
    vp->setCurrentY(vp->CurrentY().toDouble() - ScaleVertical(125));
    vp->setFontSize(7);
    text(QString::fromLatin1(kSellerInstructions));
    PrintLineBreak();
    text(QString::fromLatin1(kSubstitute1099));
    for (int i = 0; i < 7; ++i) PrintLineBreak();
    vp->setFontSize(5);
    PrintLineBreak();
    PrintLineBreak();
    vp->setFontSize(7);
    PrintLineBreak();
    PrintLineBreak();
    yPos->GoToPos(vp->CurrentY().toDouble() - ScaleVertical(150));
    vp->setFontSize(3);
    {
        int style = 2;
        PrintChargeLine(QString(), QString(), 1, QString(), QString(), style, false);
    }
    PrintLineBreak();

    vp->setFontSize(8);
    PrintHudFooter(1, 22);
    vp->setMarginTop(360);
    vp->NewPage();
}

}  // namespace brindle::ledra
