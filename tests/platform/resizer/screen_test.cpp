// The font-size test and the colour values, both resolved from what the
// screen and the palette say.
#include "platform/core/OleColor.h"
#include "platform/resizer/FontSize.h"
#include "platform/resizer/ScreenFacts.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <cmath>
#include <stdexcept>

using namespace brindle;

namespace {

struct ScreenGuard {
    ~ScreenGuard() { screen::setSource({}); }
};

TEST(FontSize, NameAndHeightFollowTheLogicalResolution) {
    ScreenGuard guard;
    struct Case {
        double dpi;
        const char* name;
        int height;
        bool large;
    };
    const Case cases[] = {
        {96, "VGA", 16, false},
        {120, "8514", 20, true},
        {101, "8514", 17, true},   // 16.83 rounds to 17: taller than 16 pixels
        {0, "VGA", 16, false},        // no resolution: small fonts
        {std::nan(""), "VGA", 16, false},
    };
    for (const Case& c : cases) {
        screen::setSource([dpi = c.dpi] { return screen::ScreenFacts{1280, 1024, dpi, dpi}; });
        qint16 height = 0;
        const QString name = modFontSize::FontSizeName(height);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.dpi;
        EXPECT_EQ(height, c.height) << c.dpi;
        EXPECT_EQ(modFontSize::LargeFonts(), c.large) << c.dpi;
    }
}

TEST(FontSize, AFailingScreenReadsAsSmallFonts) {
    ScreenGuard guard;
    screen::setSource([]() -> screen::ScreenFacts { throw std::runtime_error("no display"); });
    qint16 height = 0;
    EXPECT_EQ(modFontSize::FontSizeName(height), QStringLiteral("VGA"));
    EXPECT_EQ(height, 16);
}

TEST(ScreenFacts, TwipsAndPixels) {
    ScreenGuard guard;
    screen::setSource([] { return screen::ScreenFacts{1280, 1024, 96.0, 120.0}; });
    EXPECT_DOUBLE_EQ(screen::twipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(screen::twipsPerPixelY(), 12.0);
    EXPECT_DOUBLE_EQ(screen::widthTwips(), 19200.0);
    EXPECT_DOUBLE_EQ(screen::heightTwips(), 12288.0);
    // Edges are rounded, so rectangles that meet in twips meet in pixels.
    EXPECT_EQ(screen::toPixels(QRectF(1000, 1000, 6500, 6500)), QRect(67, 83, 433, 542));
    EXPECT_EQ(screen::toPixels(QRectF(7500, 0, 100, 6)), QRect(500, 0, 7, 1));
}

TEST(OleColor, SystemColoursResolveThroughThePaletteAndRgbIsBgr) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(250, 251, 252));
    palette.setColor(QPalette::Inactive, QPalette::Window, QColor(200, 201, 202));
    palette.setColor(QPalette::Active, QPalette::Dark, QColor(100, 101, 102));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(230, 231, 232));
    palette.setColor(QPalette::Active, QPalette::Window, QColor(210, 211, 212));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(10, 11, 12));
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(13, 14, 15));
    struct Case {
        quint32 value;
        QColor expected;
    };
    const Case cases[] = {
        {0x80000005u, QColor(250, 251, 252)},   // window: open boxes
        {0x80000003u, QColor(200, 201, 202)},   // inactive caption: locked boxes
        {0x8000000Cu, QColor(100, 101, 102)},   // application workspace
        {0x8000000Fu, QColor(230, 231, 232)},   // button face
        {0x80000004u, QColor(210, 211, 212)},   // menu
        {0x80000008u, QColor(1, 2, 3)},         // window text: the default ForeColor
        {0x8000000Du, QColor(7, 8, 9)},         // highlight
        {0x8000000Eu, QColor(10, 11, 12)},      // highlighted text
        {0x80000011u, QColor(4, 5, 6)},         // grey text
        {0x80000012u, QColor(13, 14, 15)},      // button text
        {0x02C0FFFFu, QColor(255, 255, 192)},   // the stored field colour: light yellow
        {0x000000FFu, QColor(255, 0, 0)},
        {0x00FF0000u, QColor(0, 0, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OleColor(c.value).toQColor(palette), c.expected) << std::hex << c.value;

    EXPECT_EQ(OleColor::system(5).toLong(), qint32(0x80000005u));
    EXPECT_EQ(OleColor::fromQColor(QColor(255, 255, 192)).value(), 0x00C0FFFFu);
    EXPECT_TRUE(OleColor::fromLong(-2147483643).isSystemColor());
    EXPECT_EQ(OleColor::fromLong(-2147483643).systemIndex(), 5);
}

}  // namespace
