// Measuring text and reading the values callers hand over.
#include "MemberAccess.h"

#include <QFontDatabase>
#include <QLocale>
#include <clocale>

using namespace brindle;
using namespace brindle::test;

namespace {

// Sets the font and size on the document itself and leaves them there, so whatever is measured
// next on the same document uses this font. The tests below lean on that.
double widthOf(PrintDocument& d, const char* font, double size, const QString& text) {
    set(&d, "FontName", font);
    set(&d, "FontSize", size);
    return call(&d, "TextWidth", {text}).toDouble();
}

}  // namespace

TEST(PrintDocMetrics, LiberationFontsAreInstalled) {
    // Without them every width below is wrong: the README's install command
    // brings fonts-liberation2.
    const QStringList families = QFontDatabase::families();
    // The Liberation families share their advance widths with Arial, Times New Roman and Courier
    // New, which is why they can stand in for those fonts in the expected widths.
    for (const char* f : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
        EXPECT_TRUE(families.contains(QLatin1String(f))) << f << " is missing";
}

TEST(PrintDocMetrics, WidthsAreThoseOfTheWindowsFonts) {
    // Widths are in twips, 20 to the point. Ten Courier New digits at 10 points are 6 points each,
    // so 60 points or 1200 twips. The Times row is four digits of 4.5 points and a comma of 2.25,
    // 20.25 points or 405 twips.
    struct Case {
        const char* font;
        double size;
        const char* text;
        double twips;
        double tolerance;
    } cases[] = {
        {"Courier New", 10, "0123456789", 1200, 0.5},
        {"Times New Roman", 9, "1,234", 405, 1},
        {"Arial", 10, "1,234", 500.5, 0.5},
        {"courier", 10, "0123456789", 1200, 0.5},
    };
    PrintDocument d;
    for (const Case& c : cases) EXPECT_NEAR(widthOf(d, c.font, c.size, c.text), c.twips, c.tolerance) << c.font;
    // The widest line counts.
    set(&d, "FontName", "Courier New");
    set(&d, "FontSize", 10);
    // The three lines hold 5, 10 and 1 characters, so the middle one decides and gives the same
    // 1200 as above. Text run together without breaks would come out wider.
    EXPECT_NEAR(call(&d, "TextWidth", {"01234\r\n0123456789\n0"}).toDouble(), 1200, 0.5);
}

TEST(PrintDocMetrics, WidthAndHeightScaleWithTheSize) {
    PrintDocument d;
    const QString t = QStringLiteral("SETTLEMENT STATEMENT, Seller's Transaction");
    const double w9 = widthOf(d, "Arial", 9, t);
    // The height has to be read here, before the next widthOf call switches the document to 18
    // points.
    const double h9 = call(&d, "TextHeight", {"x"}).toDouble();
    const double w18 = widthOf(d, "Arial", 18, t);
    const double h18 = call(&d, "TextHeight", {"x"}).toDouble();
    EXPECT_NEAR(w18, 2 * w9, 0.5);
    EXPECT_NEAR(h18, 2 * h9, 0.5);
    // Lines times the single height.
    EXPECT_NEAR(call(&d, "TextHeight", {"a\r\nb\rc"}).toDouble(), 3 * h18, 1e-6);
}

TEST(PrintDocMetrics, UnknownFontIsRefusedAndTheFontKept) {
    PrintDocument d;
    set(&d, "FontName", "Times New Roman");
    set(&d, "FontSize", 9);
    const double before = call(&d, "TextWidth", {"1,234"}).toDouble();
    // A refused name must leave no half-made change: the error is raised, the old name reads back,
    // and the width shows that measuring still uses the old font too.
    for (const char* bad : {"", "NoSuchFont"}) {
        EXPECT_EQ(vbErrorOf([&] { set(&d, "FontName", bad); }), 380) << bad;
        EXPECT_EQ(get(&d, "FontName").toString(), "Times New Roman");
        EXPECT_DOUBLE_EQ(call(&d, "TextWidth", {"1,234"}).toDouble(), before);
    }
    // Any letter case; read back as set.
    set(&d, "FontName", "ARIAL");
    EXPECT_EQ(get(&d, "FontName").toString(), "ARIAL");
    // The size is still 9 from the start of the test, so the 10 point Arial width scales to
    // 450.45. Times would give 405, so this also proves that the upper-case name switched the
    // font.
    EXPECT_NEAR(call(&d, "TextWidth", {"1,234"}).toDouble(), 500.5 * 9 / 10, 0.5);
}

TEST(PrintDocValues, MeasuresReadTheSameInEveryLocale) {
    // An inch is 1440 twips, so .375in is 540 and -0.5in is -720; a number without a unit is
    // already twips. A comma is refused as a decimal sign even under the German locale, where it
    // is the usual one.
    struct Case {
        const char* text;
        bool accepted;
        double twips;
    } cases[] = {
        {"3 in", true, 4320},   {".375in", true, 540}, {"1.2i", true, 1728}, {"264.825twip", true, 264.825},
        {"3 IN", true, 4320},   {"720", true, 720},    {"-0.5in", true, -720}, {"3 cm", false, 0},
        {"abc", false, 0},      {"", false, 0},        {"3,5in", false, 0},  {"1.2.3", false, 0},
    };
    // Copies the default locale before the loop replaces it.
    const QLocale saved;
    for (const char* locale : {"C", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        std::setlocale(LC_ALL, std::string(locale).append(".UTF-8").c_str());
        PrintDocument d;
        // The margin goes back to 100 before each text, so a refused one must still read 100 and
        // an accepted one cannot pass on a value left by the case before it.
        for (const Case& c : cases) {
            set(&d, "MarginLeft", 100);
            const int err = vbErrorOf([&] { set(&d, "MarginLeft", QString::fromLatin1(c.text)); });
            if (!c.accepted) {
                EXPECT_EQ(err, 380) << locale << " " << c.text;
                EXPECT_DOUBLE_EQ(get(&d, "MarginLeft").toDouble(), 100) << c.text;
            } else {
                EXPECT_EQ(err, 0) << locale << " " << c.text;
                EXPECT_DOUBLE_EQ(get(&d, "MarginLeft").toDouble(), c.twips) << locale << " " << c.text;
            }
        }
    }
    // Both locales belong to the whole process, so they are put back for the tests that run
    // afterwards.
    QLocale::setDefault(saved);
    std::setlocale(LC_ALL, "C");
}

TEST(PrintDocValues, CodesAndSizesComeAsTextAndReadAsNumbers) {
    PrintDocument d;
    set(&d, "PaperSize", "5");
    EXPECT_EQ(get(&d, "PaperSize").toInt(), 5);
    // 20160 twips are 14 inches, which shows that the text "5" selected a paper and was not merely
    // stored.
    EXPECT_DOUBLE_EQ(get(&d, "PageHeight").toDouble(), 20160);
    set(&d, "FontSize", "7.12");
    EXPECT_DOUBLE_EQ(get(&d, "FontSize").toDouble(), 7.12);
    set(&d, "TextColor", 255);
    EXPECT_EQ(get(&d, "TextColor").toInt(), 255);
    set(&d, "LineSpacing", "264.825twip");
    // A spacing given with a unit reads back as its text, while the plain number below reads back
    // as a number.
    EXPECT_EQ(get(&d, "LineSpacing").toString(), "264.825twip");
    set(&d, "LineSpacing", 92);
    EXPECT_DOUBLE_EQ(get(&d, "LineSpacing").toDouble(), 92);
    // A print cursor passed where a coordinate is expected gives its Value.
    QObject cursor;
    cursor.setProperty("Value", "1.5in");
    set(&d, "CurrentY", QVariant::fromValue(&cursor));
    EXPECT_DOUBLE_EQ(get(&d, "CurrentY").toDouble(), 2160);
    set(&d, "IndentTab", "0.5in; 2880, 4320");
    // Semicolons and commas both separate tab stops, units may be mixed, and the list reads back
    // in twips joined by spaces: 0.5in becomes 720.
    EXPECT_EQ(get(&d, "IndentTab").toString(), "720 2880 4320");

    struct Bad {
        const char* member;
        QVariant value;
    } bad[] = {{"PaperSize", 3}, {"PaperSize", "x"}, {"Orientation", 2}, {"FontSize", 0},
               {"FontSize", "big"}, {"TextColor", -1}, {"TextColor", 0x1000000}, {"PenStyle", 1},
               {"BrushStyle", 2}, {"LineSpacing", 0}, {"Columns", 0}, {"IndentTab", "0"}};
    // Each value is compared with what the property held just before, so a refusal must change
    // nothing. 0x1000000 is one past 0xFFFFFF, the largest 24-bit colour.
    for (const Bad& b : bad) {
        const QVariant before = get(&d, b.member);
        EXPECT_EQ(vbErrorOf([&] { set(&d, b.member, b.value); }), 380) << b.member << " " << b.value.toString().toStdString();
        EXPECT_EQ(get(&d, b.member), before) << b.member;
    }
}
