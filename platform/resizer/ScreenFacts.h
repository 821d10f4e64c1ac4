#pragma once
// What the program knows of the screen: the primary screen's size in pixels
// and its logical resolution, from which twips (1440 to the inch) and
// pixels convert. Every screen question of the program (screen size,
// twips per pixel, the font-size test, the form sizer) asks this one
// source, so a test that puts its own facts in place sees them everywhere.
#include <QRect>
#include <QRectF>
#include <functional>

namespace brindle::screen {

inline constexpr double TwipsPerInch = 1440.0;
// Twips per pixel at 96 dpi, the resolution the windows were laid out in.
inline constexpr int DesignTwipsPerPixel = 15;

struct ScreenFacts {
    int widthPixels = 0;
    int heightPixels = 0;
    double logicalDpiX = 96.0;   // 96 gives 15 twips per pixel ("small fonts")
    double logicalDpiY = 96.0;
};

// The facts of the source in place, else of the primary screen (0 by 0 at
// 96 dpi when there is none).
ScreenFacts facts();
// Tests put their own facts in place; an empty function restores the screen.
void setSource(std::function<ScreenFacts()> source);

// 1440 / logical dpi; 15 when the resolution is unknown.
double twipsPerPixelX();
double twipsPerPixelY();
double twipsPerPixelX(const ScreenFacts& f);
double twipsPerPixelY(const ScreenFacts& f);

// The screen's size in twips.
double widthTwips();
double heightTwips();

// Twips to whole pixels (half away from zero) and back, on the x and y axes.
int xPixels(double twips);
int yPixels(double twips);
double xTwips(int pixels);
double yTwips(int pixels);
// A rectangle in twips placed on whole pixels: each edge is rounded, so
// rectangles that meet in twips still meet in pixels.
QRect toPixels(const QRectF& twips);
QRectF toTwips(const QRect& pixels);

}  // namespace brindle::screen
