#pragma once
// Colour values as the forms and the stored settings hold them: one 32-bit
// number. With the top bit set it names a system colour by the index in its
// low byte, resolved when it is painted (so it follows the desktop's
// palette); otherwise the low three bytes are blue, green and red, red in
// the lowest (&HBBGGRR). The byte above them is ignored, as Windows ignores
// it for such values (the stored field colour &H2C0FFFF is a light yellow).
#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace brindle {

// System colour indexes the program uses.
namespace syscolor {
constexpr int InactiveCaption = 3;   // grey of disabled and locked boxes (MyGrey)
constexpr int Menu = 4;
constexpr int Window = 5;            // background of open boxes (MyWhite)
constexpr int WindowText = 8;        // text of boxes (the default ForeColor)
constexpr int AppWorkspace = 12;     // background of the main window's client area
constexpr int Highlight = 13;        // background of selected text
constexpr int HighlightText = 14;    // selected text
constexpr int ButtonFace = 15;       // closed fields in the group scheme (MyGreyLight)
constexpr int GrayText = 17;         // text of disabled controls
constexpr int ButtonText = 18;       // captions of buttons, check boxes and labels
}  // namespace syscolor

class OleColor {
public:
    constexpr OleColor() = default;
    constexpr explicit OleColor(quint32 value) : m_value(value) {}

    // A value as the program passes it around: a signed 32-bit number
    // (&H80000005 is -2147483643).
    static constexpr OleColor fromLong(qint32 value) { return OleColor(static_cast<quint32>(value)); }
    static constexpr OleColor system(int index) { return OleColor(0x80000000u | quint32(index & 0xFF)); }
    static constexpr OleColor fromRgb(int red, int green, int blue) {
        return OleColor(quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16));
    }
    // The colour's red, green and blue; the alpha is dropped.
    static OleColor fromQColor(const QColor& color);

    constexpr quint32 value() const { return m_value; }
    constexpr qint32 toLong() const { return static_cast<qint32>(m_value); }
    constexpr bool isSystemColor() const { return (m_value & 0x80000000u) != 0; }
    constexpr int systemIndex() const { return int(m_value & 0xFF); }
    constexpr int red() const { return int(m_value & 0xFF); }
    constexpr int green() const { return int((m_value >> 8) & 0xFF); }
    constexpr int blue() const { return int((m_value >> 16) & 0xFF); }

    // The colour to paint with: a system colour through the palette's role
    // for it (the application's palette when none is given).
    QColor toQColor(const QPalette& palette) const;
    QColor toQColor() const;

    // The palette role that stands for a system colour index. Indexes the
    // program does not use paint as the window background.
    static QPalette::ColorRole roleOfSystemColor(int index);

    friend constexpr bool operator==(OleColor a, OleColor b) { return a.m_value == b.m_value; }

private:
    quint32 m_value = 0;
};

}  // namespace brindle
