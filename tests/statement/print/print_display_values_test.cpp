// Value printing of the statement: the value font and its sizes, amounts on
// their decimal point, fitting a text into a width, zero amounts left blank
// and the loan-type check boxes.
#include "PrintTestSupport.h"

#include "statement/print/clsPOS.h"
#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/PdfWriter.h"
#include "support/GoldenFiles.h"
#include "support/OutputSupport.h"

#include <QTemporaryDir>

namespace brindle::test {
namespace {

// Fixture for the tests below. Its setup leaves a started page with the caption font, Arial at 8
// points, on vp, and several tests check that a display call hands back exactly that pair.
class ValuePrinting : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        startPage();
        vp.setFontName(QStringLiteral("Arial"));
        vp.setFontSize(8);
    }
    // Width of a text in a font of the document's kind.
    static double widthIn(const QString& font, double size, const QString& text, bool bold = false) {
        // Measures in a document of its own, so asking for a width in another font does not
        // disturb the font or cursor of vp, which the tests then check.
        PrintDocument m;
        m.setFontName(font);
        m.setFontSize(size);
        m.setFontBold(bold);
        return m.TextWidth(text);
    }
};

// PrintValue switches to the value font for one text and then puts the caption font back. The size
// is optional: a missing value, an empty text and 4 all print at 9 points, while 4.5 and 7 are
// taken as given. The 4 and 4.5 cases hold the limit between "use the default" and "use this
// size".
TEST_F(ValuePrinting, ValuesPrintInTimesAtTheirSizeAndTheCaptionFontComesBack) {
    struct Case {
        QVariant size;
        double points;
    };
    const Case cases[] = {{QVariant(), 9}, {4, 9}, {4.5, 4.5}, {QStringLiteral(""), 9}, {7, 7}};
    double y = 1000;
    for (const Case& c : cases) {
        vp.setCurrentX(2000);
        vp.setCurrentY(y += 300);
        int align = 2;
        display.PrintValue(QStringLiteral("Value"), align, c.size);
        const printdoc::TextRun r = runs().back();
        EXPECT_EQ(r.font.requested, QStringLiteral("Times New Roman")) << c.size.toString().toStdString();
        EXPECT_EQ(r.font.size, c.points) << c.size.toString().toStdString();
        EXPECT_EQ(r.pos.x(), 2000);
    }
    EXPECT_EQ(vp.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(vp.FontSize().toDouble(), 8);
}

// The alignment is passed by reference and normalized by the call: 0 and -3 come back as 2, while
// 1, 2 and 3 come back unchanged. With 1 the text ends at the cursor, with 2 it starts there, and
// with 3 no run is added, yet the caption font must still be in place afterwards.
TEST_F(ValuePrinting, AlignmentRightEndsAtTheCursorAndOthersPrintNothing) {
    const QString text = QStringLiteral("1,234.56");
    // No size is passed to PrintValue below, so the width is taken at the default value size of 9
    // points and not at the caption's 8.
    const double width = widthIn(QStringLiteral("Times New Roman"), 9, text);
    struct Case {
        int alignment;
        int writtenBack;
        std::optional<double> x;  // where the text starts; none: nothing printed
    };
    const Case cases[] = {{0, 2, 5000}, {-3, 2, 5000}, {1, 1, 5000 - width}, {2, 2, 5000}, {3, 3, std::nullopt}};
    for (const Case& c : cases) {
        const size_t before = runs().size();
        // The cursor is set again for each case, so that the expected start does not depend on
        // where the previous print left it.
        vp.setCurrentX(5000);
        int align = c.alignment;
        display.PrintValue(text, align);
        EXPECT_EQ(align, c.writtenBack) << c.alignment;
        if (c.x) {
            // Stops the test if no run was added, because back() would otherwise return the run of
            // an earlier case.
            ASSERT_EQ(runs().size(), before + 1) << c.alignment;
            EXPECT_NEAR(runs().back().pos.x(), *c.x, 0.01) << c.alignment;
        } else {
            EXPECT_EQ(runs().size(), before) << c.alignment;
        }
        EXPECT_EQ(vp.FontName(), QStringLiteral("Arial")) << c.alignment;
        EXPECT_EQ(vp.FontSize().toDouble(), 8) << c.alignment;
    }
}

TEST_F(ValuePrinting, APrinterWithoutTimesPrintsValuesInTheirTimesOrArial) {
    // The document takes "Times New Roman" itself; the printer's name is
    // missing and refused silently.
    Printer::setProcessFontList(QStringList{"Arial"});
    display.PrintValue(QStringLiteral("Borrower"), 2);
    EXPECT_EQ(runs().back().font.requested, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

// The start is the cursor less the width of the text before the point, measured in Arial 8
// although the amount prints in Times New Roman 9. For "(12.00)" that part is "(12", with the
// bracket counted. "1234" has no point, so its whole width is taken off. Measuring in the value
// font instead would shift the amounts and fail here.
TEST_F(ValuePrinting, AmountsStandOnTheirDecimalPointMeasuredInTheCaptionFont) {
    struct Case {
        const char* amount;
        const char* measured;  // the part before the point, in the caption font
    };
    const Case cases[] = {{"1,234.56", "1,234"}, {"(12.00)", "(12"}, {"1234", "1234"}};
    for (const Case& c : cases) {
        vp.setCurrentX(6000);
        display.PrintAmountAtDecimal(QString::fromLatin1(c.amount));
        const printdoc::TextRun r = runs().back();
        EXPECT_EQ(r.text, QString::fromLatin1(c.amount));
        EXPECT_NEAR(r.pos.x(), 6000 - widthIn(QStringLiteral("Arial"), 8, QString::fromLatin1(c.measured)), 0.01)
            << c.amount;
        EXPECT_EQ(r.font.requested, QStringLiteral("Times New Roman"));
    }
    // An empty amount must leave the cursor where it was, so callers can pass blank columns
    // without testing them first.
    vp.setCurrentX(6000);
    display.PrintAmountAtDecimal(QString());
    EXPECT_EQ(vp.CurrentX().toDouble(), 6000);
}

// FitTextToWidth answers with two results: the returned size, which is invalid when the print size
// already fits, and the text itself, which it may shorten in place. It tries 9, then 8, then 7
// points, and only then cuts characters. It also leaves the caption font name on vp, except for a
// blank text, where it returns before touching the font.
TEST_F(ValuePrinting, FittingShrinksTwoPointsThenCutsNeverBelowTenCharacters) {
    // Blank: nothing measured, the font untouched.
    QString blank = QStringLiteral("   ");
    vp.setFontName(QStringLiteral("Courier New"));
    EXPECT_FALSE(display.FitTextToWidth(blank, 10).isValid());
    EXPECT_EQ(vp.FontName(), QStringLiteral("Courier New"));

    // Fits at the print size: no size, the name left Arial.
    QString shortText = QStringLiteral("Escrow Co");
    // vp still has Courier New from the blank case, so finding Arial afterwards shows that the
    // call set the name itself.
    EXPECT_FALSE(display.FitTextToWidth(shortText, 3240).isValid());
    EXPECT_EQ(vp.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(vp.FontSize().toDouble(), 8);

    // One point less is enough.
    QString payee = QStringLiteral("First Federal Savings Bank");
    const double at9 = widthIn(QStringLiteral("Times New Roman"), 9, payee);
    QString fitsAt8 = payee;
    // The width is one unit short of what the text needs at 9 points, so the first step down must
    // be enough and no character may be lost.
    EXPECT_EQ(display.FitTextToWidth(fitsAt8, at9 - 1).toInt(), 8);
    EXPECT_EQ(fitsAt8, payee);

    // Nine characters that cannot fit: two points less, the text whole.
    QString nine = QStringLiteral("ABCDEFGHI");
    // At nine characters the text is already under the limit for cutting, so the smallest size is
    // returned even though the text is still wider than 100.
    EXPECT_EQ(display.FitTextToWidth(nine, 100).toInt(), 7);
    EXPECT_EQ(nine, QStringLiteral("ABCDEFGHI"));

    // A long text is cut to its longest beginning that fits at 7 points.
    QString longText = QStringLiteral("Southeastern Title Insurance Agency of Central Florida, Inc.");
    EXPECT_EQ(display.FitTextToWidth(longText, 2088).toInt(), 7);
    EXPECT_LE(widthIn(QStringLiteral("Times New Roman"), 7, longText), 2088);
    // One more character of the original must be too wide. Together with the check that the kept
    // text fits, this proves that the cut stops at the longest beginning that fits.
    EXPECT_GT(
        widthIn(
            QStringLiteral("Times New Roman"), 7,
            QStringLiteral("Southeastern Title Insurance Agency of Central Florida, Inc.").left(longText.size() + 1)),
        2088);
    EXPECT_TRUE(QStringLiteral("Southeastern Title Insurance Agency of Central Florida, Inc.").startsWith(longText));
    EXPECT_FALSE(longText.endsWith(QStringLiteral("...")));

    // Nothing under ten characters: the cut stops and the text stays whole.
    QString eleven = QStringLiteral("WWWWWWWWWWW");
    // Even ten of these letters are wider than 50, so no allowed cut fits, and the caller must get
    // back all eleven and not a ten-letter remainder.
    display.FitTextToWidth(eleven, 50);
    EXPECT_EQ(eleven, QStringLiteral("WWWWWWWWWWW"));
}

// The first argument picks the style: 1 prints a caption in Arial, 2 a value in Times New Roman.
TEST_F(ValuePrinting, DescriptionsPrintAsCaptionsOrAsFittedValues) {
    QString caption = QStringLiteral("Abstract or title search and all the rest of it");
    display.PrintDescription(1, caption);
    EXPECT_EQ(runs().back().font.requested, QStringLiteral("Arial"));
    EXPECT_EQ(runs().back().text, caption);

    QString value = QStringLiteral("Survey");
    display.PrintDescription(2, value);
    EXPECT_EQ(runs().back().font.requested, QStringLiteral("Times New Roman"));

    // A HUD-1A fits a value into 1.2 inches, cutting the caller's text.
    ledra::Module1().Hud1AMode = true;
    QString longValue = QStringLiteral("Courier fee for the delivery of the payoff and the recorded documents");
    display.PrintDescription(2, longValue);
    EXPECT_LT(longValue.size(), 70);
    // Compares with the variable as it stands after the call, so the printed text and the caller's
    // text must agree.
    EXPECT_EQ(runs().back().text, longValue);
    EXPECT_EQ(runs().back().font.size, 7);
    // A caption is never fitted, even in a HUD-1A.
    display.PrintDescription(1, caption);
    EXPECT_EQ(runs().back().text, caption);
}

// The test for zero looks at characters, not at the number: a dollar sign, a minus or a leading
// blank is enough to keep the text.
TEST_F(ValuePrinting, OnlyDotsAndZerosAreBlank) {
    struct Case {
        const char* text;
        const char* result;
    };
    const Case cases[] = {{"0.00", ""},       {".00", ""},        {"000", ""},        {"", ""},
                          {"$0.00", "$0.00"}, {"-0.00", "-0.00"}, {"10.00", "10.00"}, {" 0.00", " 0.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(ledra::PrintDisplay::BlankIfZero(QString::fromLatin1(c.text)), QString::fromLatin1(c.result))
            << c.text;

    // FieldText trims before it blanks zeros. "  0.00  " therefore becomes empty here, although
    // BlankIfZero alone keeps " 0.00".
    const Case fields[] = {{"  0.00  ", ""}, {"  12.50  ", "12.50"}, {"", ""}, {" $0.00 ", "$0.00"}};
    for (const Case& c : fields) {
        storeField(QStringLiteral("L101"), QString::fromLatin1(c.text));
        EXPECT_EQ(display.FieldText(QStringLiteral("L101")), QString::fromLatin1(c.result)) << c.text;
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

// The state may be a text, a bool or unset. "True" counts in any of the three spellings tried, and
// a number counts when it is not zero, so "-1" ticks. "yes" is neither and leaves the box empty.
TEST_F(ValuePrinting, CheckBoxesTickOnTrueOrANonZeroNumberAndKeepThePen) {
    struct Case {
        QVariant state;
        bool ticked;
    };
    const Case cases[] = {{QStringLiteral("True"), true},   {QStringLiteral("true"), true},
                          {QStringLiteral("TRUE"), true},   {QStringLiteral("1"), true},
                          {QStringLiteral("-1"), true},     {true, true},
                          {QStringLiteral("False"), false}, {QStringLiteral(""), false},
                          {QStringLiteral("0"), false},     {QVariant(), false},
                          {QStringLiteral("yes"), false}};
    for (const Case& c : cases) {
        // A width other than the box's own 15, so a pen that was not restored would show.
        vp.setPenWidth(7);
        // This count is also the index of the first item the call adds, which must be the box; a
        // tick has to come after it.
        const size_t before = page().items.size();
        display.DrawCheckBox(3000, 4000, c.state);
        EXPECT_EQ(display.MyPenWidth, 7);
        EXPECT_EQ(vp.PenWidth().toDouble(), 7);
        ASSERT_GT(page().items.size(), before);
        const auto* box = std::get_if<printdoc::RectItem>(&page().items.at(before));
        ASSERT_TRUE(box) << c.state.toString().toStdString();
        EXPECT_EQ(box->rect.left(), 3000);
        EXPECT_EQ(box->rect.top(), 4000);
        // At 1440 units to the inch, 180 is an eighth of an inch.
        EXPECT_EQ(box->rect.width(), 180);
        EXPECT_EQ(box->pen.width, 15);
        EXPECT_FALSE(box->brush.filled());
        const bool marked = page().items.size() > before + 1;
        EXPECT_EQ(marked, c.ticked) << c.state.toString().toStdString();
        if (marked) {
            EXPECT_EQ(std::get<printdoc::TextRun>(page().items.back()).text.trimmed(), QStringLiteral("X"));
        }
    }
}

TEST_F(ValuePrinting, CursorAndFontHelpers) {
    vp.setFontName(QStringLiteral("Courier New"));
    vp.setFontSize(12);
    display.SetCaptionFontName();
    display.SetCaptionFontSize();
    EXPECT_EQ(vp.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(vp.FontSize().toDouble(), 8);

    vp.setCurrentX(5000);
    display.GoToLeftMargin();
    EXPECT_EQ(vp.CurrentX().toDouble(), 720);
    // Three inches are 3 * 1440 = 4320. The indent holds that distance alone, while the cursor
    // also includes the left margin: 720 + 4320 = 5040.
    display.IndentTo(QStringLiteral("3 in"));
    EXPECT_EQ(vp.IndentLeft().toDouble(), 4320);
    EXPECT_EQ(vp.CurrentX().toDouble(), 720 + 4320);
    vp.setIndentLeft(0);

    vp.setCurrentY(2000);
    display.PrintLineBreak();
    EXPECT_GT(vp.CurrentY().toDouble(), 2000);

    vp.setFontBold(false);
    display.BoldOn();
    EXPECT_TRUE(vp.FontBold());
    display.BoldRestore();
    EXPECT_FALSE(vp.FontBold());

    ledra::modPrint::state().VerticalScale = 0.95;
    // 400 * 0.95 = 380, compared with a tolerance for floating-point rounding.
    EXPECT_DOUBLE_EQ(display.ScaleVertical(400), 380);
}

// A few rows drawn with the primitives, as the page drawers draw them: the
// draft stamp, captions and values, amounts on their points, check boxes,
// the rules of a block. Checked as the dump, as the PDF's text and as the
// page's picture.
TEST_F(ValuePrinting, ASampleBlockMatchesItsGoldens) {
    const QString goldens = fixturesDir() + QStringLiteral("/statement/print/sample-block");
    display.PrintDraftOn = true;
    ledra::modPrint::state().FormMiddle = 720 + 5400;
    vp.setCurrentX(8500);
    vp.setCurrentY(720);
    display.PrintDraftStamp(1);
    display.SetCaptionFontName();
    display.SetCaptionFontSize();
    display.yPos->setValue(1800);
    // Read before the first Move, so it keeps the top of the block, 1800, while yPos goes down row
    // by row.
    display.AmountColStart = display.RowY();
    const char* rows[][4] = {{"101.", "Contract sales price", "250,000.00", "250,000.00"},
                             {"102.", "Personal property", "1,500.00", ""},
                             {"103.", "Settlement charges to borrower", "(12.00)", "10,000,000.00"}};
    for (const auto& row : rows) {
        // The row position moves first, because the rule and the text of the row are both placed
        // from RowY.
        display.yPos->Move(display.MyBoxHeight);
        display.DrawHorizontalRule();
        display.GoToLeftMargin();
        vp.setCurrentY(display.RowY() + display.MyBoxMarginTop);
        vp.setText(QString::fromLatin1(row[0]));
        vp.setCurrentX(vp.CurrentX().toDouble() + display.DescriptionLM);
        display.PrintDescription(1, QString::fromLatin1(row[1]));
        // Both amount columns put their decimal point 325 units left of an edge, the middle for
        // the first and the right edge for the second. The cursor is set before each call because
        // printing the description or the first amount may have moved it.
        vp.setCurrentX(display.MiddleX() - 325);
        display.PrintAmountAtDecimal(QString::fromLatin1(row[2]));
        vp.setCurrentX(display.RightEdge() - 325);
        display.PrintAmountAtDecimal(QString::fromLatin1(row[3]));
    }
    // One more step down after the last row gives the block its closing rule; the vertical column
    // is drawn only once yPos stands there.
    display.yPos->Move(display.MyBoxHeight);
    display.DrawHorizontalRule();
    display.DrawVerticalColumn(display.AmountColWidth);
    // The first, third and fifth boxes are ticked. They stand 1500 apart, at 1000, 2500, 4000,
    // 5500 and 7000.
    const char* loans[] = {"True", "", "1", "False", "true"};
    for (int i = 0; i < 5; ++i)
        display.DrawCheckBox(1000 + i * 1500, display.RowY() + 400, QString::fromLatin1(loans[i]));
    vp.EndDoc();

    expectGoldenDump(goldens + QStringLiteral(".txt"), printdoc::dumpDocument(vp.document()));
    // The directory is removed when this object goes out of scope, so it must outlive both the
    // text and the picture read from the PDF.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));
    printdoc::writePdfFile(vp.document(), pdf);
    const QString text = pdfPageText(pdf, 1);
    for (const char* word : {"DRAFT", "Printed on: 3/7/2026", "Contract sales price", "(12.00)", "10,000,000.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word << " in " << text.toStdString();
    expectGoldenImage(goldens + QStringLiteral(".png"), pdfPageImage(pdf, 1));
}

}  // namespace
}  // namespace brindle::test
