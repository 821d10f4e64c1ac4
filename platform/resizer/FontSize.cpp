#include "platform/resizer/FontSize.h"

#include "platform/resizer/ScreenFacts.h"

#include <cmath>

namespace brindle::modFontSize {
namespace {
constexpr int kSmallFontHeight = 16;   // pixels at 96 dpi
const QString kVga = QStringLiteral("VGA");
}  // namespace

QString FontSizeName(qint16& height) {
    height = kSmallFontHeight;
    try {
        const double dpi = screen::facts().logicalDpiY;
        if (!std::isfinite(dpi) || dpi <= 0) return kVga;
        const double pixels = std::round(kSmallFontHeight * dpi / 96.0);
        if (pixels < 1 || pixels > 32767) return kVga;
        height = static_cast<qint16>(pixels);
        return height > kSmallFontHeight ? QStringLiteral("8514") : kVga;
    } catch (...) {
        height = kSmallFontHeight;
        return kVga;
    }
}

bool LargeFonts() {
    try {
        qint16 height = 0;
        return FontSizeName(height) != kVga;
    } catch (...) {
        return true;
    }
}

}  // namespace brindle::modFontSize
