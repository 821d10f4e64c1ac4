#include "platform/resizer/ScreenFacts.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace brindle::screen {
namespace {

std::function<ScreenFacts()>& source() {
    static std::function<ScreenFacts()> s;
    return s;
}

double twipsPerPixel(double dpi) {
    return (std::isfinite(dpi) && dpi > 0) ? TwipsPerInch / dpi : 15.0;
}

int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

ScreenFacts facts() {
    if (source()) return source()();
    ScreenFacts f;
    const QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (s) {
        f.widthPixels = s->geometry().width();
        f.heightPixels = s->geometry().height();
        f.logicalDpiX = s->logicalDotsPerInchX();
        f.logicalDpiY = s->logicalDotsPerInchY();
    }
    return f;
}

void setSource(std::function<ScreenFacts()> s) { source() = std::move(s); }

double twipsPerPixelX(const ScreenFacts& f) { return twipsPerPixel(f.logicalDpiX); }
double twipsPerPixelY(const ScreenFacts& f) { return twipsPerPixel(f.logicalDpiY); }
double twipsPerPixelX() { return twipsPerPixelX(facts()); }
double twipsPerPixelY() { return twipsPerPixelY(facts()); }

double widthTwips() {
    const ScreenFacts f = facts();
    return f.widthPixels * twipsPerPixelX(f);
}

double heightTwips() {
    const ScreenFacts f = facts();
    return f.heightPixels * twipsPerPixelY(f);
}

int xPixels(double twips) { return roundHalfAway(twips / twipsPerPixelX()); }
int yPixels(double twips) { return roundHalfAway(twips / twipsPerPixelY()); }
double xTwips(int pixels) { return pixels * twipsPerPixelX(); }
double yTwips(int pixels) { return pixels * twipsPerPixelY(); }

QRect toPixels(const QRectF& twips) {
    const ScreenFacts f = facts();
    const double tx = twipsPerPixelX(f), ty = twipsPerPixelY(f);
    const int left = roundHalfAway(twips.left() / tx);
    const int top = roundHalfAway(twips.top() / ty);
    const int right = roundHalfAway((twips.left() + twips.width()) / tx);
    const int bottom = roundHalfAway((twips.top() + twips.height()) / ty);
    return QRect(left, top, right - left, bottom - top);
}

QRectF toTwips(const QRect& pixels) {
    const ScreenFacts f = facts();
    const double tx = twipsPerPixelX(f), ty = twipsPerPixelY(f);
    return QRectF(pixels.x() * tx, pixels.y() * ty, pixels.width() * tx, pixels.height() * ty);
}

}  // namespace brindle::screen
