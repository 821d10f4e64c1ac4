// Page 3 of the HUD-1, the attachment: the parties, section 1500 with its
// lines 1501 to 1515 (in the page's running totals) and the total 1520,
// the warning and the footer. It ends the document.
#include "statement/print/PrintDisplay.h"

#include "host/hub/HostContract.h"
#include "platform/printdoc/PrintDocument.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/print/HudFormTexts.h"
#include "statement/print/clsPOS.h"
#include "statement/print/modPrint.h"

namespace brindle::ledra {

void PrintDisplay::DrawForm1500() {
    using namespace hudtext;
    using modPrint::ScaleToPage;
    PrintDocument* vp = Vp();
    auto text = [vp](const QString& t) { vp->setText(t); };
    auto value = [this](const QString& t) {
        int left = 2;
        PrintValue(t, left);
    };
    auto lineBreaks = [this](int count) {
        for (int i = 0; i < count; ++i) PrintLineBreak();
    };

    SetCaptionFontName();
    modPrint::state().FormLeft = vp->MarginLeft().toDouble();
    const double L = LeftEdge();
    SetCaptionFontSize();
    SetPayeeColumns();
    PrintLineBreak();
    yStart = vp->CurrentY().toDouble();
    vp->setCurrentY(vp->CurrentY().toDouble() + 1100);
    xPos->setValue(L);
    xPos->setExpansion(modPrint::state().HorizontalScale);
    yPos->setExpansion(modPrint::state().VerticalScale);
    vp->setPenWidth(ThickPenWidth);
    xPos->Move(FormWidth);
    PrintLineBreak();
    yPos->setValue(vp->CurrentY());
    vp->DrawLine(L, yPos->value(), xPos->value(), yPos->value());
    PrintLineBreak();
    vp->setPenWidth(MyPenWidth);
    vp->setCurrentY(yPos->value() + 2 * CaptionMarginTop);
    BoldOn();
    PrintLineBreak();
    vp->setTextAlign(1);
    vp->setFontSize(10);
    text(QString::fromLatin1(kAttachmentTitle));
    vp->setTextAlign(0);
    lineBreaks(2);
    SetCaptionFontSize();
    PrintLineBreak();

    // The parties, their values at 2300 twips from the paper's edge.
    auto party = [&](const char* caption, const QString& name, const QString& second) {
        BoldOn();
        text(QString::fromLatin1(caption));
        vp->setCurrentX(ScaleToPage(2300));
        BoldRestore();
        value(name);
        if (!second.isEmpty()) text(QStringLiteral(" and ") + second);
    };
    party("Borrower: ", FieldText(QStringLiteral("Borrower1 Name")), FieldText(QStringLiteral("Borrower2 Name")));
    lineBreaks(2);
    party("Seller: ", FieldText(QStringLiteral("Seller1 Name")), FieldText(QStringLiteral("Seller2 Name")));
    lineBreaks(2);
    party("Lender: ", FieldText(QStringLiteral("Lender Name")), QString());
    lineBreaks(2);
    party("Settlement Date: ",
          modDates::MedTextToDateText(
              ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medSettleDate"), QString())),
          QString());
    lineBreaks(4);
    yPos->setValue(vp->CurrentY());
    PrintDraftStamp(2);
    BoldRestore();
    yPos->Move(0.5 * MyBoxHeight);

    // Section 1500.
    BoldOn();
    {
        int style = 4;
        PrintHeadingLineThick(QStringLiteral("1500."), QString::fromLatin1(kAdditionalSettlementItems), 1,
                              QStringLiteral("Borrower"), QStringLiteral("Seller"), style);
    }
    AmountColStart = yPos->value();
    BoldRestore();
    PrintedL1520BAmount = Currency();
    PrintedL1520SAmount = Currency();
    const QString p2d = QStringLiteral("frmHud1P2D");
    for (int n = 1501; n <= 1515; ++n) {
        const QString line = QString::number(n);
        int style = 1;
        PrintChargeLine(line + QLatin1Char('.'), FieldText(QStringLiteral("LD") + line), 2,
                        FieldText(QStringLiteral("B") + line), FieldText(QStringLiteral("S") + line), style, false,
                        &PrintedL1520BAmount, &PrintedL1520SAmount);
        PrintLinePayee(line);
        PrintPocAmount(ControlPropertyOnForm(p2d, QStringLiteral("ztPoc"), line));
        value(ControlPropertyOnForm(p2d, QStringLiteral("cmbPoc"), line).left(1));
    }
    auto emptyRow = [&]() {
        int style = 1;
        PrintChargeLine(QString(), QString(), 2, QString(), QString(), style, false);
    };
    emptyRow();
    yPos->Move(-MyBoxHeight / 2);
    {
        clsHud& totals = HudTotals();
        QVariant buyer = totals.Total1500B().toNumberText();
        QVariant seller = totals.Total1500S().toNumberText();
        int style = 3;
        PrintChargeLine(QString::fromLatin1(kLine1520), QString(), 1, host().FormatCurrency(buyer),
                        host().FormatCurrency(seller), style, false);
    }
    emptyRow();
    DrawVerticalColumn2(AmountColWidth2);

    // Warning and footer.
    vp->setFontSize(7);
    vp->setCurrentY(vp->CurrentY().toDouble() - 180);
    lineBreaks(9);
    text(QString::fromLatin1(kWarning));
    lineBreaks(2);
    yPos->GoToPos(vp->CurrentY().toDouble() - 230);
    vp->setFontSize(4);
    {
        int style = 2;
        PrintChargeLine(QString(), QString(), 1, QString(), QString(), style, false);
    }
    lineBreaks(7);
    PrintHudFooter(3, 21);
    SetCaptionFontSize();
    vp->EndDoc();
}

}  // namespace brindle::ledra
