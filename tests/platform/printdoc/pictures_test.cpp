// Page pictures straight from the display list, the painter's scaling, and
// the printer's font list.
#include "MemberAccess.h"

#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PagePicture.h"
#include "platform/printdoc/Printer.h"

#include <QSvgRenderer>
#include <QTemporaryDir>

using namespace brindle;
using namespace brindle::test;

namespace {

// How many pixels of a column the ink touches.
int inkedPixels(const QImage& img, int x) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 250) ++n;
    return n;
}

// A legal page with a black square from (1440, 1440) to (2880, 2880).
void legalWithSquare(PrintDocument& d) {
    set(&d, "PaperSize", 5);
    call(&d, "StartDoc");
    set(&d, "BrushColor", 0);
    call(&d, "DrawRectangle", {1440, 1440, 2880, 2880});
    call(&d, "EndDoc");
}

}  // namespace

TEST(PagePictures, ALegalPageAt96DpiIs816By1344) {
    PrintDocument d;
    legalWithSquare(d);
    const printdoc::Page& page = d.document().pages.at(0);
    const QImage img = printdoc::renderPageImage(page, 96);
    EXPECT_EQ(img.size(), QSize(816, 1344));
    EXPECT_EQ(img.pixelColor(144, 144), QColor(Qt::black));  // twips scaled by 96 / 1440
    EXPECT_EQ(img.pixelColor(80, 80), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(200, 200), QColor(Qt::white));
    EXPECT_EQ(printdoc::renderPageImage(page, 144).size(), QSize(1224, 2016));
}

TEST(PagePictures, SavedAsSvgOrPngWithoutTheClipboard) {
    QTemporaryDir dir;
    PrintDocument d;
    legalWithSquare(d);
    const printdoc::Page& page = d.document().pages.at(0);
    // A page capture named ".wmf" is written as the same-named ".svg", which
    // is what a picture named ".wmf" loads.
    const QString svg = printdoc::savePagePicture(page, dir.filePath("chkPfForm0.wmf"));
    EXPECT_EQ(svg, dir.filePath("chkPfForm0.svg"));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(816, 1344));
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 816, 1344));
    const QString png = printdoc::savePagePicture(page, dir.filePath("page.png"));
    EXPECT_EQ(QImage(png).size(), QSize(816, 1344));
    EXPECT_EQ(QImage(png).pixelColor(144, 144), QColor(Qt::black));
    EXPECT_EQ(vbErrorOf([&] { printdoc::savePagePicture(page, dir.filePath("page.xyz")); }), 5);
    EXPECT_EQ(vbErrorOf([&] { printdoc::savePagePicture(page, dir.filePath("none/page.png")); }), 76);

    // The picture draws back onto a page at the size it was taken.
    PrintDocument back;
    call(&back, "StartDoc");
    call(&back, "DrawPicture", {dir.filePath("chkPfForm0.wmf"), 0, 0, "100%"});
    const auto* pic = std::get_if<printdoc::PictureItem>(&back.document().pages.at(0).items.at(0));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->format, "svg");
    EXPECT_NEAR(pic->rect.width(), 12240, 1);
    EXPECT_NEAR(pic->rect.height(), 20160, 1);
}

TEST(PagePictures, PenWidthsScaleAndZeroIsTheThinnestLine) {
    struct Case {
        double penWidth;  // twips
        double dpi;
        int minInked, maxInked;
    } cases[] = {
        {0, 96, 1, 2},   {0, 1200, 1, 2},  // a hairline is one device pixel at any resolution
        {30, 480, 10, 10},                  // 30 twips at 480 dpi are 10 pixels
        {30, 96, 2, 2},
    };
    for (const Case& c : cases) {
        // A small sheet keeps the high-resolution pictures small.
        printdoc::Page page;
        page.width = page.height = 1440;
        printdoc::PenSpec pen;
        pen.width = c.penWidth;
        page.items.push_back(printdoc::LineItem{{180, 720}, {1260, 720}, pen});
        const QImage img = printdoc::renderPageImage(page, c.dpi);
        const int n = inkedPixels(img, img.width() / 2);
        EXPECT_GE(n, c.minInked) << c.penWidth << " at " << c.dpi;
        EXPECT_LE(n, c.maxInked) << c.penWidth << " at " << c.dpi;
    }
}

TEST(PrinterFonts, ListStartsWithTheCoreNamesAndNeedsNoPrinter) {
    Printer printer;
    const int count = getRequired(&printer, u"FontCount").toInt();
    ASSERT_GT(count, 3);
    EXPECT_EQ(callRequired(&printer, u"Fonts", {0}).toString(), "Arial");
    EXPECT_EQ(callRequired(&printer, u"Fonts", {1}).toString(), "Courier New");
    EXPECT_EQ(callRequired(&printer, u"Fonts", {2}).toString(), "Times New Roman");
    QStringList rest;
    for (int i = 3; i < count; ++i) rest << callRequired(&printer, u"Fonts", {i}).toString();
    EXPECT_TRUE(rest.contains("Liberation Serif"));
    EXPECT_FALSE(rest.contains("Arial", Qt::CaseInsensitive));  // each name once
    EXPECT_EQ(callByName(&printer, u"Fonts", {count}).number, 380);
    EXPECT_EQ(callByName(&printer, u"Fonts", {-1}).number, 380);
}

TEST(PrinterFonts, TheStatementsTimesNewRomanSearchFindsIt) {
    // The statement's search: upper-cased without blanks, first match wins.
    auto search = [](QObject* printer) {
        const int count = getRequired(printer, u"FontCount").toInt();
        for (int i = 0; i < count; ++i) {
            const QString name = callRequired(printer, u"Fonts", {i}).toString();
            if (name.toUpper().remove(' ') == "TIMESNEWROMAN") return name;
        }
        return QString();
    };
    EXPECT_EQ(search(&Printer::instance()), "Times New Roman");
    // Tests of the searches give the printer lists of their own.
    Printer own(QStringList{"Courier (W1)", "Times New  Roman", "times new roman"});
    EXPECT_EQ(search(&own), "Times New  Roman");
    Printer::setProcessFontList(QStringList{"Symbol"});
    EXPECT_EQ(search(&Printer::instance()), "");
    Printer::setProcessFontList(std::nullopt);
    EXPECT_EQ(search(&Printer::instance()), "Times New Roman");
}
