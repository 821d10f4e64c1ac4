// The HUD-1A, the one-page statement of a transaction without sellers: the
// title block and the header boxes, section L (lines 800 to 1400, the
// borrower's amounts only) left of the divider, the borrower's
// certification, the warning and the footer across the bottom, then, back at
// the top, section M (lines 1501-1520) right of the divider and section N
// (lines 1600-1604) level with line 1108, and the settlement agent's
// certification. From the thick rule above section L on, every row is
// squeezed to 0.95.
#include "statement/print/PrintDisplay.h"

#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/CashAdjustment.h"
#include "statement/calc/PocRoom.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/HudFormTexts.h"
#include "statement/print/clsPOS.h"
#include "statement/print/modPrint.h"

namespace brindle::ledra {

namespace {

// Section M has room for five lines with an amount paid outside closing
// (kHud1APocRoom): a sixth would put its closing rule on section N's
// heading rule.
constexpr int kHud1AUnderscores = 61;
// The squeeze of everything below the header boxes.
constexpr double kHud1AVerticalScale = 0.95;
// Where lines 801 and 802 put the percentage's decimal point and its "%".
constexpr double kHud1APercentDecimalX = 1500;
constexpr double kHud1APercentSignX = 1900;
// The section-1500 screen's refusal of a sixth POC amount on a HUD-1A.
constexpr char kHud1APocLimitText[] =
    "You cannot enter more than 5 POC items for the 1500's section for Form Hud-1A due to insufficient room on the "
    "printed form.";

QString hud1ALine(int line) { return QString::number(line); }

// The POC amounts of lines 1501-1515 that take a row of section M.
int hud1APocLineCount() {
    return Hud1APocRows([](int line) {
        return ControlPropertyOnForm(QStringLiteral("frmHud1P2D"), QStringLiteral("ztPOC"), hud1ALine(line));
    });
}

}  // namespace

void PrintDisplay::PrintDisbursementToOthers(const QString& lineNumber, PrintDocument* vp, Currency* total) {
    const QString description = FieldText(QStringLiteral("LD") + lineNumber);
    const QString amount = FieldText(QStringLiteral("B") + lineNumber);
    int style = 1;
    PrintDisbursementLine(lineNumber + QLatin1Char('.'), description, 2, amount, style, total);
    vp->setCurrentY(yPos->value() + MyBoxMarginTop);
    PrintLinePayee(lineNumber);
    const QString form = QStringLiteral("frmHud1P2D");
    const QString poc = ControlPropertyOnForm(form, QStringLiteral("ztPOC"), lineNumber);
    if (MoneyToCurrency(poc) == Currency()) return;
    yPos->Move(MyBoxHeight);
    vp->setCurrentY(yPos->value() + MyBoxMarginTop);
    PrintPocAmount1A(poc, true);
    PrintValue(ControlPropertyOnForm(form, QStringLiteral("cmbPoc"), lineNumber).left(1), 2);
}

void PrintDisplay::DrawHud1A() {
    using namespace hudtext;
    using modPrint::ScaleToPage;
    PrintDocument* vp = Vp();
    auto text = [vp](const QString& t) { vp->setText(t); };
    auto value = [this](const QString& t) { PrintValue(t, 2); };
    auto field = [this](const QString& name) { return FieldText(name); };
    auto box = [](const QString& form, const char* control, int line) {
        return ControlPropertyOnForm(form, QString::fromLatin1(control), hud1ALine(line));
    };
    const QString p2 = QStringLiteral("frmHud1P2");
    const QString p2c = QStringLiteral("frmHud1P2C");
    auto screenBox = [](const char* control) {
        return ControlPropertyOnForm(QStringLiteral("frmHud1"), QString::fromLatin1(control), QString());
    };

    if (hud1APocLineCount() > kHud1APocRoom) {
        ledra::MsgBox(QString::fromLatin1(kHud1APocLimitText), vbExclamation | vbOKOnly,
                      QStringLiteral("POC Entry Not Allowed"));
        throw StatementBuildStopped{};
    }

    // Start of the document: half-inch margins but at the bottom.
    vp->setMarginTop(QStringLiteral(".375in"));
    vp->setMarginBottom(0);
    SetCaptionFontName();
    vp->StartDoc();
    vp->setMarginRight(vp->MarginRight().toDouble() - 180);
    vp->setMarginLeft(vp->MarginLeft().toDouble() - 180);
    FormWidth = MyPageWidth - vp->MarginLeft().toDouble() - vp->MarginRight().toDouble();
    modPrint::state().FormLeft = vp->MarginLeft().toDouble();
    yStart = vp->MarginTop().toDouble();
    const double L = LeftEdge();
    xPos->setValue(L);

    // Title block.
    vp->setCurrentY(yStart - 20);
    vp->setFontBold(true);
    vp->setFontSize(12);
    vp->setCurrentX(L);
    text(QString::fromLatin1(kSettlementStatement));
    vp->setFontSize(8);
    IndentTo(QStringLiteral("2.5 in"));
    text(QString::fromLatin1(kHud1ADepartment));
    vp->setTextAlign(2);
    vp->setFontBold(false);
    if (PrintDraftOn)
        PrintDraftStamp(1);
    else
        text(QString::fromLatin1(kOmbApproval));
    vp->setTextAlign(0);
    PrintLineBreak();
    vp->setIndentLeft(0);
    GoToLeftMargin();
    vp->setCurrentY(vp->CurrentY().toDouble() + 100);
    text(QString::fromLatin1(kHud1ASubtitle));
    GoToLeftMargin();
    SetCaptionFontSize();
    const double y0 = vp->CurrentY().toDouble();
    yPos->setValue(y0);
    yPos->setExpansion(modPrint::state().VerticalScale);
    xPos->setExpansion(modPrint::state().HorizontalScale);
    const double W = ScaleToPage(FormWidth);
    const double R = RightEdge();
    modPrint::state().FormMiddle = W / 2 + L;

    // A caption at the top of a box, and the value lines below it, each
    // starting at x.
    auto caption = [&](const char* words, double x, double top) {
        vp->setCurrentX(x);
        vp->setCurrentY(top + CaptionMarginTop);
        text(QString::fromLatin1(words));
        vp->setCurrentX(x);
        vp->setCurrentY(vp->CurrentY().toDouble() + UnderCaptionMargin);
    };
    auto valueLines = [&](std::initializer_list<const char*> names, double x) {
        bool first = true;
        for (const char* name : names) {
            if (!first) PrintLineBreak();
            first = false;
            vp->setCurrentX(x);
            value(field(QString::fromLatin1(name)));
        }
    };

    // Header, first row of boxes: borrower, loan number, lender.
    vp->setPenWidth(MyPenWidth);
    yPos->GoToPos(y0 + UnderCaptionMargin);
    const double y1 = yPos->value();
    xPos->GoToPos(L + FormWidth);
    vp->DrawLine(L, y1, R, y1);
    const double margin = vp->MarginLeft().toDouble();
    caption(kHud1ABorrowerBox, margin, y1);
    valueLines({"Borrower1 Name", "Borrower2 Name", "Borrower Address1", "Borrower Address2", "Borrower Address3"},
               margin);
    xPos->setValue(L);
    xPos->Move(3600);
    NewBoxHeight = 1250;
    TempYPos = y1;
    yPos->Move(NewBoxHeight);
    yPos->Move(MyBoxHeight);
    QObject* hub = Module1().Host.data();
    if (!hub) raiseVb(vberr::ObjectNotSet);
    const double lineHeight = callRequired(hub, u"LineHeight", {vp->FontSize()}).toDouble();
    yPos->Move(-1.4 * lineHeight);
    yPos->Move(-50);
    const double y2 = yPos->value();
    vp->DrawLine(xPos->value(), TempYPos, xPos->value(), y2);
    caption(kHud1ALoanNumber, xPos->value() + CaptionMarginLeft, TempYPos);
    value(field(QStringLiteral("Loan Number")));
    PrintLineBreak();
    xPos->Move(3400);
    vp->DrawLine(xPos->value(), TempYPos, xPos->value(), y2);
    caption(kHud1ALenderBox, xPos->value() + CaptionMarginLeft, TempYPos);
    valueLines({"Lender Name", "Lender Address1", "Lender Address2", "Lender Address3"},
               xPos->value() + CaptionMarginLeft);
    xPos->GoToPos(L + FormWidth);
    vp->DrawLine(L, y2, R, y2);

    // Header, second row: property, settlement agent and place, dates.
    caption(kHud1APropertyBox, margin, y2);
    vp->setIndentRight(vp->PageWidth() - vp->CurrentX().toDouble() - 5270 - vp->MarginRight().toDouble());
    value(field(QStringLiteral("Property")));
    vp->setIndentRight(0);
    NewBoxHeight = 1700;
    xPos->GoToPos(MiddleX());
    TempYPos = y2;
    yPos->Move((NewBoxHeight - ScaleVertical(270)) - 100);
    const double y3 = yPos->value();
    vp->DrawLine(xPos->value(), y2, xPos->value(), y3);
    caption(kHud1AAgentBox, xPos->value() + CaptionMarginLeft, y2);
    value(field(QStringLiteral("Settlement Agent")));
    HorizLineJ = ScaleVertical(1100 - 270);
    yPos->Move(-HorizLineJ);
    const double y4 = yPos->value();
    vp->DrawLine(xPos->value(), y4, R, y4);
    vp->setCurrentX(xPos->value() + CaptionMarginLeft);
    vp->setCurrentY(y4 + CaptionMarginTop);
    text(QString::fromLatin1(kPlaceOfSettlement));
    PrintLineBreak();
    valueLines({"Settlement Address1", "Settlement Address2", "Settlement Address3"},
               xPos->value() + CaptionMarginLeft);
    NewBoxHeight = 1700;
    xPos->Move(3000);
    TempYPos = y4;
    yPos->Move(HorizLineJ);
    vp->DrawLine(xPos->value(), y4, xPos->value(), y3);
    caption(kHud1ASettlementDateBox, xPos->value() + CaptionMarginLeft, y4);
    value(modDates::MedTextToDateText(screenBox("medSettleDate")));
    const QDate disburse = modDates::MedTextToDate(screenBox("medDisburseDate"));
    if (!modDates::IsSentinel(disburse)) {
        PrintLineBreak();
        PrintLineBreak();
        vp->setCurrentX(xPos->value() + CaptionMarginLeft);
        value(QString::fromLatin1(kDisburseDate));
        value(modPrint::ShortDate(disburse));
    }
    xPos->GoToPos(L + FormWidth);
    vp->setPenWidth(ThickPenWidth);
    modPrint::state().VerticalScale = kHud1AVerticalScale;
    yPos->setExpansion(kHud1AVerticalScale);
    yPos->setValue(y3);
    vp->DrawLine(L, y3, R, y3);
    vp->setPenWidth(MyPenWidth);

    // The section headings and the columns of section L.
    vp->setCurrentY(y3 + CaptionMarginTop);
    GoToLeftMargin();
    BoldOn();
    text(QString::fromLatin1(kHud1ASectionL));
    vp->setCurrentX(DividerX() + CaptionMarginLeft);
    text(QString::fromLatin1(kHud1ASectionM));
    BoldRestore();
    ToPos = L + vp->TextWidth(QStringLiteral("1101. Settlement or closing fee "));
    PayeePos = ToPos + ScaleToPage(220);
    NumberOfMonthsPos = ToPos + ScaleToPage(100);
    MonthsPos = NumberOfMonthsPos + ScaleToPage(100);
    PerMonthsPos = NumberOfMonthsPos + ScaleToPage(2700);
    vp->setCurrentY(y3 + MyBoxMarginTop);
    BoldOn();
    DividerTopPos = y3;
    const double sectionHeadingTextY = vp->CurrentY().toDouble();
    const double sectionHeadingY = y3;

    // Section L.
    auto label = [](int line) { return hud1ALine(line) + QLatin1Char('.'); };
    auto chargeRow = [&](int line, const QString& description, int kind, const QString& amount) {
        int style = 1;
        PrintChargeLine(label(line), description, kind, amount, QString(), style, false, &PrintedL1400BAmount);
    };
    auto plainRow = [&](const QString& rowLabel, const QString& description, int kind, int style) {
        PrintChargeLine(rowLabel, description, kind, QString(), QString(), style, false);
    };
    auto headingRow = [&](int line, const char* heading) {
        plainRow(label(line), QString::fromLatin1(heading), 1, 2);
        DrawVerticalColumn1A(AmountColWidth2);
    };
    auto pocAndPayer = [&](const QString& form, int line) {
        PrintPocAmount1A(box(form, "ztPoc", line), false);
        value(box(form, "cmbPoc", line).left(1));
    };
    auto payeeAndPoc = [&](int line) {
        PrintLinePayee(hud1ALine(line));
        pocAndPayer(LineForm(line), line);
    };
    // A line described by its "LD" field: as a caption when it holds the
    // standard text `standard` (-1: always as a value).
    auto describedRow = [&](int line, int standard) {
        const QString description = field(QStringLiteral("LD") + hud1ALine(line));
        const int kind = standard >= 0 ? DefaultLineDescription(description, standard) : 2;
        chargeRow(line, description, kind, field(QStringLiteral("B") + hud1ALine(line)));
        payeeAndPoc(line);
    };
    auto sumText = [&](const QString& buyer, const QString& seller) {
        return BlankIfZero((MoneyToCurrency(field(buyer)) + MoneyToCurrency(field(seller))).toNumberText().trimmed());
    };

    {
        int style = 4;
        PrintChargeLine(QStringLiteral("800."), QStringLiteral("Items Payable In Connection With Loan"), 1, QString(),
                        QString(), style, false);
        BoldRestore();
    }
    PrintedL1400BAmount = Currency();
    for (const PercentLine& p : kPercentLines) {
        chargeRow(p.line, QString::fromLatin1(p.description), 1, field(QString::fromLatin1(p.buyer)));
        if (p.line == 801) AmountColStart = yPos->value();
        PrintPayee(box(p2, "ztPayTo", p.line),
                   sumText(QString::fromLatin1(p.buyer), QString::fromLatin1(p.seller)),
                   box(p2, "ztPoc", p.line));
        pocAndPayer(p2, p.line);
        vp->setCurrentX(ToPos);
        text(QStringLiteral("to"));
        PrintLineBreak();
        vp->setCurrentX(kHud1APercentDecimalX);
        PrintAmountAtDecimal(field(QString::fromLatin1(p.percent)));
        vp->setCurrentX(kHud1APercentSignX);
        text(QStringLiteral("%"));
        yPos->Move(MyBoxHeight);
    }
    const int standard800[] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i) describedRow(803 + i, standard800[i]);
    for (int line = 808; line <= 811; ++line) describedRow(line, -1);

    // Section 900.
    headingRow(900, "Items Required By Lender To Be Paid In Advance");
    chargeRow(901, QStringLiteral("Interest from"), 1, field(QStringLiteral("Prepaid Interest")));
    PrintInterestPeriod();
    AmountColStart = yPos->value();
    struct AdvanceLine {
        int line;
        const char* description;
        const char* months;
        const char* unit;
    };
    const AdvanceLine advance[] = {{902, "Mortg Ins Prem for", "MIP Months Advance", "mos."},
                                   {903, "Hazard Ins Prem for", "HIP Months Advance", "yrs."}};
    for (const AdvanceLine& a : advance) {
        const QString description = QString::fromLatin1(a.description);
        chargeRow(a.line, description, 1, field(QStringLiteral("B") + hud1ALine(a.line)));
        // The months stand one blank after the description.
        vp->setCurrentX(L + CaptionIndent2 + vp->TextWidth(description + QLatin1Char(' ')));
        const QString months = field(QString::fromLatin1(a.months));
        text(months.isEmpty() ? QStringLiteral("  ") : months);
        vp->setCurrentX(ToPos);
        text(QString::fromLatin1(a.unit));
        text(QStringLiteral(" to "));
        const QString poc = BlankIfZero(box(p2c, "ztPoc", a.line).trimmed());
        const QString sum = sumText(QStringLiteral("B") + hud1ALine(a.line), QStringLiteral("S") + hud1ALine(a.line));
        if (!poc.isEmpty() || !sum.isEmpty()) {
            QString payee = box(p2c, "ztPayTo", a.line);
            // The payee starts after the months and "to", so beside an
            // amount paid outside closing it has only the room left before
            // "poc", a blank's width kept clear.
            const double room = PocTextX1A(false) - vp->CurrentX().toDouble() - vp->TextWidth(QStringLiteral(" "));
            const QVariant size = FitTextToWidth(payee, poc.isEmpty() ? 3240 : room);
            PrintValue(payee, 2, size);
        }
        pocAndPayer(p2c, a.line);
    }
    chargeRow(904, box(p2c, "ztLD", 904), 2, field(QStringLiteral("B904")));
    payeeAndPoc(904);

    // Section 1000: the reserves.
    headingRow(1000, "Reserves Deposited With Lender");
    PrintReserveRows(true, &PrintedL1400BAmount);

    // Section 1100: title charges; section N stands level with line 1108.
    headingRow(1100, "Title Charges");
    AmountColStart = yPos->value();
    chargeRow(1101, QStringLiteral("Settlement or closing fee"), 1, field(QStringLiteral("B1101")));
    payeeAndPoc(1101);
    AmountColStart = yPos->value();
    const int standard1100[] = {6, 7, 9, 10, 11, 8};
    for (int i = 0; i < 6; ++i) describedRow(1102 + i, standard1100[i]);
    const double itemsCloseX = DividerX() - AmountColWidth2 - ScaleToPage(150);
    auto itemNumbers = [&](const char* numbersField) { PrintItemNumbersRow(numbersField, itemsCloseX); };
    itemNumbers("Attorney Fee Item Numbers");
    chargeRow(1108, QStringLiteral("Title insurance"), 1, field(QStringLiteral("B1108")));
    payeeAndPoc(1108);
    const double netSettlementAnchorY = yPos->value();
    itemNumbers("Title Ins Item Numbers");
    PrintCoverageRows();
    for (int line = 1111; line <= 1113; ++line) describedRow(line, -1);

    // Section 1200: recording and transfer charges.
    headingRow(1200, "Government Recording and Transfer Charges");
    AmountColStart = yPos->value();
    chargeRow(1201, QStringLiteral("Recording fees:"), 1, field(QStringLiteral("B1201")));
    AmountColStart = yPos->value();
    chargeRow(1202, QStringLiteral("City/county tax/stamps:"), 1, field(QStringLiteral("B1202")));
    chargeRow(1203, QStringLiteral("State tax/stamps:"), 1, field(QStringLiteral("B1203")));
    for (int line : {1204, 1205}) describedRow(line, -1);

    // Section 1300 and the total 1400.
    headingRow(1300, "Additional Settlement Charges");
    AmountColStart = yPos->value();
    describedRow(1301, 12);
    AmountColStart = yPos->value();
    describedRow(1302, 13);
    describedRow(1303, 14);
    describedRow(1304, 15);
    for (int line = 1305; line <= 1307; ++line) describedRow(line, -1);
    plainRow(QString(), QString(), 2, 1);
    yPos->Move(-MyBoxHeight / 2);
    {
        int style = 3;
        PrintChargeLine(QString::fromLatin1(kHud1ALine1400), QString(), 1, field(QStringLiteral("L103")), QString(),
                        style, false);
    }
    {
        int style = 1;
        PrintChargeLine(QString(), QString(), 2, QString(), QString(), style, true);
    }
    DrawVerticalColumn1A(AmountColWidth2);
    DrawVerticalDivider1A();

    // The borrower's certification, begun at the closing row's right end:
    // it starts on the next line.
    vp->setFontSize(7);
    vp->setCurrentY(vp->CurrentY().toDouble() - 180);
    text(QString::fromLatin1(kCertification));
    for (int i = 0; i < 3; ++i) PrintLineBreak();
    const QString underscores(kHud1AUnderscores, QLatin1Char('_'));
    const double half = (W + L) / 2;
    text(underscores);
    vp->setCurrentX(half);
    text(underscores);
    PrintLineBreak();
    yPos->setValue(vp->CurrentY());
    yPos->Move(25);
    vp->setCurrentY(yPos->value());
    TempYPos = vp->CurrentY().toDouble();
    text(QStringLiteral("Buyer/Borrower    "));
    value(field(QStringLiteral("Borrower1 Name")));
    vp->setCurrentX(half);
    vp->setCurrentY(TempYPos);
    yPos->GoToPos(vp->CurrentY().toDouble());
    text(QStringLiteral("Buyer/Borrower    "));
    value(field(QStringLiteral("Borrower2 Name")));

    // Warning and footer.
    PrintLineBreak();
    PrintLineBreak();
    vp->setFontSize(7);
    text(QString::fromLatin1(kWarning));
    PrintLineBreak();
    // The rule stands two points below the warning's descenders.
    yPos->GoToPos(vp->CurrentY().toDouble() - 190);
    yPos->Move(ScaleVertical(12) + MyBoxHeight);
    vp->setPenWidth(0.8 * ThickPenWidth);
    vp->DrawLine(L, yPos->value(), R, yPos->value());
    vp->setPenWidth(MyPenWidth);
    vp->setCurrentY(yPos->value() + MyBoxMarginTop - ScaleVertical(12));
    text(QString::fromLatin1(kFooterCredit));
    vp->setFontSize(8);
    vp->setTextAlign(2);
    text(QString::fromLatin1(kHud1AFormEdition));
    vp->setTextAlign(0);
    SetCaptionFontSize();

    // Section M, back at the top right of the divider.
    vp->setCurrentY(sectionHeadingTextY);
    yPos->setValue(sectionHeadingY);
    AmountColStart = yPos->value() + MyBoxHeight;
    ToPos = DividerX() + ColumnNumberLM + ScaleToPage(300);
    PrintedL1520BAmount = Currency();
    for (int line = 1501; line <= 1515; ++line) PrintDisbursementToOthers(hud1ALine(line), vp, &PrintedL1520BAmount);
    const QString line1520 = HudTotals().L1520Text();
    auto sectionRow = [&](const QString& rowLabel, const QString& description, int kind, const QString& amount,
                          int style) { PrintDisbursementLine(rowLabel, description, kind, amount, style); };
    // A continuation text at ToPos on the top of the entry's current row.
    auto continuation = [&](const char* words) {
        vp->setCurrentX(ToPos);
        vp->setCurrentY(yPos->value());
        text(QString::fromLatin1(words));
    };
    sectionRow(QString(), QString(), 2, QString(), 1);
    yPos->Move(-2 * MyBoxHeight);
    sectionRow(QStringLiteral("1520."), QString::fromLatin1(kHud1ATotalDisbursed), 1, line1520, 3);
    continuation("    (enter on line 1603)");
    yPos->Move(MyBoxHeight);
    DrawVerticalColumn1aM();
    vp->setPenWidth(ThickPenWidth);
    vp->DrawLine(DividerX(), yPos->value(), R, yPos->value());
    vp->setPenWidth(MyPenWidth);

    // Section N, level with line 1108.
    yPos->setValue(netSettlementAnchorY);
    sectionRow(QStringLiteral("N."), QString::fromLatin1(kHud1ANetSettlement), 1, QString(), 2);
    AmountColStart = yPos->value() + MyBoxHeight;
    yPos->Move(-MyBoxHeight);
    AmountColStart = yPos->value() + MyBoxHeight;
    const double dollarX = R - AmountColWidth2 - 120;
    sectionRow(QStringLiteral("1600"), QStringLiteral("Loan Amount"), 1, FieldValue(QStringLiteral("L1600")), 1);
    vp->setCurrentX(dollarX);
    text(QStringLiteral("$"));
    yPos->Move(-MyBoxHeight / 2);
    // The cash split as the adjustment window would show it; a failure is
    // the model's to tell, and a statement without its cash lines is no
    // statement to print.
    CashAdjustment cash;
    try {
        cash.Load();
    } catch (...) {
        ledra::MsgBox(cashFailureText(kCashLoadFailure, currentVbFailure(), cash.Step()), vbCritical,
                      QStringLiteral("Error"));
        throw StatementBuildStopped{};
    }
    sectionRow(QStringLiteral("1601"), QStringLiteral("Plus Cash/check from borrower"), 1, cash.Amount1601(), 1);
    yPos->Move(-MyBoxHeight / 2);
    sectionRow(QStringLiteral("1602"), QStringLiteral("Minus Total settlement charges"), 1,
               field(QStringLiteral("L103")), 1);
    continuation("    (line 1400)");
    sectionRow(QStringLiteral("1603"), QStringLiteral("Minus Total Disbursements"), 1, line1520, 1);
    continuation("    to Others (line 1520)");
    sectionRow(QStringLiteral("1604"), QStringLiteral("EQUALS Disbursements to "), 1, cash.Amount1604(), 1);
    vp->setCurrentX(dollarX);
    text(QStringLiteral("$"));
    continuation("    Borrower (after expiration of");
    yPos->Move(MyBoxHeight);
    continuation("    any applicable rescission");
    yPos->setValue(yPos->value() + MyBoxHeight);
    continuation("    period required by law)");
    yPos->Move(MyBoxHeight);
    vp->DrawLine(DividerX(), yPos->value(), R, yPos->value());

    // The settlement agent's certification, date and signature.
    const double agentX = DividerX() + CaptionMarginLeft;
    yPos->Move(CaptionMarginTop);
    vp->setCurrentY(yPos->value());
    vp->setIndentLeft(DividerX() - vp->MarginLeft().toDouble() + CaptionMarginLeft);
    vp->setCurrentX(agentX);
    text(QString::fromLatin1(kHud1AAgentCertification));
    GoToLeftMargin();
    DrawVerticalColumn1aM();
    yPos->GoToPos(vp->CurrentY().toDouble());
    yPos->Move(3 * MyBoxHeight);
    vp->setCurrentY(yPos->value() - ScaleVertical(200));
    vp->setCurrentX(agentX);
    text(QStringLiteral("Date:"));
    vp->DrawLine(agentX, yPos->value(), agentX + ScaleToPage(2200), yPos->value());
    yPos->Move(3 * MyBoxHeight);
    vp->setCurrentX(agentX);
    vp->setCurrentY(yPos->value() - ScaleVertical(200));
    text(QStringLiteral("X"));
    vp->DrawLine(agentX, yPos->value(), L + ScaleToPage(FormWidth - 100), yPos->value());
    vp->setCurrentX(agentX);
    vp->setCurrentY(yPos->value());
    text(QString::fromLatin1(kHud1AAgentBox));
    PrintLineBreak();
    vp->EndDoc();
}

}  // namespace brindle::ledra
