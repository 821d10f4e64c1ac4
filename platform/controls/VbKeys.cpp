#include "platform/controls/VbKeys.h"

#include <QKeyEvent>

namespace brindle::vbkeys {
namespace {

struct KeyPair {
    int qtKey;
    qint16 keyCode;
};

// Keys outside the letter, digit and function-key ranges. The shifted
// punctuation of a US keyboard maps to the key it is typed on.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vbKeyBack},
    {Qt::Key_Tab, vbKeyTab},
    {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Clear, vbKeyClear},
    {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl},
    {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, vbKeyPause},
    {Qt::Key_CapsLock, vbKeyCapital},
    {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},
    {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome},
    {Qt::Key_Left, vbKeyLeft},
    {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},
    {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Print, vbKeyPrint},
    {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_Help, vbKeyHelp},
    {Qt::Key_Meta, 91},   // the left Windows key
    {Qt::Key_Menu, 93},   // the application key
    {Qt::Key_NumLock, vbKeyNumlock},
    {Qt::Key_ScrollLock, vbKeyScrollLock},
    // Shifted digits.
    {Qt::Key_ParenRight, 48},
    {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54},
    {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
    // Punctuation keys and their shifted characters.
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// Keys of the keypad, when Qt marks them with KeypadModifier.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, vbKeyMultiply}, {Qt::Key_Plus, vbKeyAdd},     {Qt::Key_Minus, vbKeySubtract},
    {Qt::Key_Period, vbKeyDecimal},    {Qt::Key_Comma, vbKeyDecimal}, {Qt::Key_Slash, vbKeyDivide},
    {Qt::Key_Enter, vbKeyReturn},
};

// Keys whose code reverses to one Qt key (the first pair that names it).
int firstQtKeyOf(qint16 keyCode) {
    for (const KeyPair& p : kKeys)
        if (p.keyCode == keyCode) return p.qtKey;
    return Qt::Key_unknown;
}

}  // namespace

qint16 shiftOf(Qt::KeyboardModifiers modifiers) {
    qint16 bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= ShiftMask;
    if (modifiers & Qt::ControlModifier) bits |= CtrlMask;
    if (modifiers & Qt::AltModifier) bits |= AltMask;
    return bits;
}

qint16 keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qint16(vbKeyNumpad0 + (qtKey - Qt::Key_0));
        for (const KeyPair& p : kKeypad)
            if (p.qtKey == qtKey) return p.keyCode;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qint16(vbKeyA + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qint16(vbKey0 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return qint16(vbKeyF1 + (qtKey - Qt::Key_F1));
    for (const KeyPair& p : kKeys)
        if (p.qtKey == qtKey) return p.keyCode;
    return 0;
}

qint16 keyCodeOf(const QKeyEvent& event) { return keyCodeOf(event.key(), event.modifiers()); }

qint16 keyAsciiOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const int key = event.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return 0;
    // Alt alone makes menu keys; Ctrl with Alt is how AltGr arrives on some
    // systems, and then the typed character counts.
    if (alt && !ctrl) return 0;
    if (key == Qt::Key_Backspace) return ctrl ? 127 : 8;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return 13;
    if (key == Qt::Key_Escape) return 27;
    if (ctrl && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return qint16(1 + (key - Qt::Key_A));
        return 0;
    }
    const QString text = event.text();
    if (text.size() != 1) return 0;
    const QChar c = text.at(0);
    // Control characters come only from the keys above.
    if (c.unicode() < 32 || c.unicode() == 127) return 0;
    return static_cast<qint16>(c.unicode());
}

int qtKeyOf(qint16 keyCode) {
    if (keyCode >= vbKeyA && keyCode <= vbKeyA + 25) return Qt::Key_A + (keyCode - vbKeyA);
    if (keyCode >= vbKey0 && keyCode <= vbKey0 + 9) return Qt::Key_0 + (keyCode - vbKey0);
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad0 + 9) return Qt::Key_0 + (keyCode - vbKeyNumpad0);
    if (keyCode >= vbKeyF1 && keyCode <= vbKeyF1 + 23) return Qt::Key_F1 + (keyCode - vbKeyF1);
    const int key = firstQtKeyOf(keyCode);
    if (key != Qt::Key_unknown) return key;
    for (const KeyPair& p : kKeypad)
        if (p.keyCode == keyCode) return p.qtKey;
    return Qt::Key_unknown;
}

qint16 buttonOf(Qt::MouseButtons buttons) {
    qint16 bits = 0;
    if (buttons & Qt::LeftButton) bits |= LeftButton;
    if (buttons & Qt::RightButton) bits |= RightButton;
    if (buttons & Qt::MiddleButton) bits |= MiddleButton;
    return bits;
}

float pixelsToTwips(qreal pixels, qreal dotsPerInch) {
    const qreal dpi = dotsPerInch > 0 ? dotsPerInch : 96.0;
    return static_cast<float>(pixels * 1440.0 / dpi);
}

}  // namespace brindle::vbkeys
