// The statement print module: the print size, the printer's name of Times
// New Roman (found once and kept), scaling, and the width of printed text.
#include "PrintTestSupport.h"

#include "host/background/frmBackgroundForm.h"
#include "statement/fields/LibraryHelpers.h"

namespace brindle::test {
namespace {

namespace modPrint = ledra::modPrint;

using PrintModule = PrintTest;

TEST_F(PrintModule, TheTimesNameIsThePrintersOwnSpellingFoundOnce) {
    Printer::setProcessFontList(QStringList{"Arial", "Courier New", "TIMES NEW ROMAN", "Times New Roman"});
    EXPECT_EQ(modPrint::TimesNewRomanName(), QStringLiteral("TIMES NEW ROMAN"));
    // Kept: a printer that changes its list is not searched again.
    Printer::setProcessFontList(QStringList{"TimesNewRoman"});
    EXPECT_EQ(modPrint::TimesNewRomanName(), QStringLiteral("TIMES NEW ROMAN"));

    modPrint::resetState();
    EXPECT_EQ(modPrint::TimesNewRomanName(), QStringLiteral("TimesNewRoman"));
}

TEST_F(PrintModule, APrinterWithoutTimesGivesNothingAndIsAskedAgain) {
    Printer::setProcessFontList(QStringList{"Arial", "Courier New"});
    EXPECT_EQ(modPrint::TimesNewRomanName(), QString());
    Printer::setProcessFontList(QStringList{"Arial", "Times New Roman"});
    EXPECT_EQ(modPrint::TimesNewRomanName(), QStringLiteral("Times New Roman"));
}

TEST_F(PrintModule, SizeScaleAndDates) {
    EXPECT_EQ(modPrint::PrintFontSize(), 9);
    EXPECT_EQ(modPrint::ScaleToPage(1250), 1250);
    modPrint::state().HorizontalScale = 0.95;
    EXPECT_DOUBLE_EQ(modPrint::ScaleToPage(1000), 950);
    EXPECT_EQ(modPrint::ShortDate(QDate(2026, 3, 7)), QStringLiteral("3/7/2026"));
    EXPECT_EQ(modPrint::ShortDate(QDate(2026, 11, 24)), QStringLiteral("11/24/2026"));
    EXPECT_EQ(modPrint::Today(), QDate(2026, 3, 7));
}

TEST_F(PrintModule, TextIsMeasuredInTheStatementPrintFont) {
    EXPECT_EQ(modPrint::TextWidth(QString()), 0);
    PrintDocument times;
    times.setFontName(QStringLiteral("Times New Roman"));
    times.setFontSize(9);
    EXPECT_DOUBLE_EQ(modPrint::TextWidth(QStringLiteral("Payoff of first mortgage")),
                     times.TextWidth(QStringLiteral("Payoff of first mortgage")));
    EXPECT_EQ(ledra::LibraryBackgroundForm()->prt()->FontSize().toDouble(), 9);

    // Without Times New Roman on the printer the measuring document keeps
    // the font it had, silently.
    modPrint::resetState();
    Printer::setProcessFontList(QStringList{"Arial"});
    PrintDocument* prt = ledra::LibraryBackgroundForm()->prt();
    prt->setFontName(QStringLiteral("Courier New"));
    PrintDocument courier;
    courier.setFontName(QStringLiteral("Courier New"));
    courier.setFontSize(9);
    EXPECT_DOUBLE_EQ(modPrint::TextWidth(QStringLiteral("2.5 inches")),
                     courier.TextWidth(QStringLiteral("2.5 inches")));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

}  // namespace
}  // namespace brindle::test
