#include "platform/core/OleColor.h"

#include <QGuiApplication>

namespace brindle {

OleColor OleColor::fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return fromRgb(rgb.red(), rgb.green(), rgb.blue());
}

QPalette::ColorRole OleColor::roleOfSystemColor(int index) {
    switch (index) {
    case syscolor::Window: return QPalette::Base;          // the white of edit boxes
    case syscolor::AppWorkspace: return QPalette::Dark;    // what an MDI area paints by default
    case syscolor::ButtonFace: return QPalette::Button;
    case syscolor::WindowText: return QPalette::Text;      // text in edit boxes
    case syscolor::Highlight: return QPalette::Highlight;
    case syscolor::HighlightText: return QPalette::HighlightedText;
    case syscolor::ButtonText: return QPalette::ButtonText;
    case syscolor::InactiveCaption:                        // a quiet grey
    case syscolor::Menu:
    default: return QPalette::Window;
    }
}

QColor OleColor::toQColor(const QPalette& palette) const {
    if (!isSystemColor()) return QColor(red(), green(), blue());
    const int index = systemIndex();
    // The inactive caption is the colour of things that are not in use.
    if (index == syscolor::GrayText) return palette.color(QPalette::Disabled, QPalette::Text);
    const QPalette::ColorGroup group =
        index == syscolor::InactiveCaption ? QPalette::Inactive : QPalette::Active;
    return palette.color(group, roleOfSystemColor(index));
}

QColor OleColor::toQColor() const {
    return toQColor(QGuiApplication::instance() ? QGuiApplication::palette() : QPalette());
}

}  // namespace brindle
