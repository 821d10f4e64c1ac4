#pragma once
// Keyboard and mouse events as the forms' handlers receive them: a key as
// its virtual-key code (KeyCode, the VK_ number the keyboard layout gives the
// key, letters as their capitals 65-90) and the modifier bits (Shift), a
// typed character as its character code (KeyAscii), mouse buttons as their
// button bits. Every control that raises these events maps Qt's events here,
// so that all fields see the same numbers.
#include <Qt>
#include <QtGlobal>

class QKeyEvent;

namespace brindle::vbkeys {

// Modifier bits of Shift arguments.
inline constexpr qint16 ShiftMask = 1;
inline constexpr qint16 CtrlMask = 2;
inline constexpr qint16 AltMask = 4;

// Mouse button bits of Button arguments.
inline constexpr qint16 LeftButton = 1;
inline constexpr qint16 RightButton = 2;
inline constexpr qint16 MiddleButton = 4;

// Key codes the program refers to by name.
inline constexpr qint16 vbKeyBack = 8;
inline constexpr qint16 vbKeyTab = 9;
inline constexpr qint16 vbKeyClear = 12;
inline constexpr qint16 vbKeyReturn = 13;
inline constexpr qint16 vbKeyShift = 16;
inline constexpr qint16 vbKeyControl = 17;
inline constexpr qint16 vbKeyMenu = 18;   // Alt
inline constexpr qint16 vbKeyPause = 19;
inline constexpr qint16 vbKeyCapital = 20;
inline constexpr qint16 vbKeyEscape = 27;
inline constexpr qint16 vbKeySpace = 32;
inline constexpr qint16 vbKeyPageUp = 33;
inline constexpr qint16 vbKeyPageDown = 34;
inline constexpr qint16 vbKeyEnd = 35;
inline constexpr qint16 vbKeyHome = 36;
inline constexpr qint16 vbKeyLeft = 37;
inline constexpr qint16 vbKeyUp = 38;
inline constexpr qint16 vbKeyRight = 39;
inline constexpr qint16 vbKeyDown = 40;
inline constexpr qint16 vbKeyPrint = 44;
inline constexpr qint16 vbKeyInsert = 45;
inline constexpr qint16 vbKeyDelete = 46;
inline constexpr qint16 vbKeyHelp = 47;
inline constexpr qint16 vbKey0 = 48;      // ... vbKey9 = 57
inline constexpr qint16 vbKeyA = 65;      // ... vbKeyZ = 90
inline constexpr qint16 vbKeyNumpad0 = 96;  // ... vbKeyNumpad9 = 105
inline constexpr qint16 vbKeyMultiply = 106;
inline constexpr qint16 vbKeyAdd = 107;
inline constexpr qint16 vbKeySubtract = 109;
inline constexpr qint16 vbKeyDecimal = 110;
inline constexpr qint16 vbKeyDivide = 111;
inline constexpr qint16 vbKeyF1 = 112;    // ... vbKeyF24 = 135
inline constexpr qint16 vbKeyNumlock = 144;
inline constexpr qint16 vbKeyScrollLock = 145;

// The Shift argument of the modifiers: Shift 1, Ctrl 2, Alt 4 (the keypad
// and the other modifiers add nothing).
qint16 shiftOf(Qt::KeyboardModifiers modifiers);

// The key code of a Qt key with its modifiers; 0 for keys without one. The
// shifted punctuation Qt reports (":" for Shift+";", "!" for Shift+"1") maps
// to the key that was pressed; keys of the keypad (KeypadModifier) map to
// the keypad's codes.
qint16 keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
qint16 keyCodeOf(const QKeyEvent& event);

// The character code a key press types, as KeyPress receives it; 0 when it
// types none. Backspace 8, Return and Enter 13, Escape 27, Ctrl with a letter
// 1-26, Ctrl+Backspace 127; otherwise the UTF-16 code of the event's one
// typed character (negative above 0x7FFF, as a 16-bit integer holds it).
// Keys held with Alt type nothing (they are menu keys), nor does Tab, which
// moves the focus.
qint16 keyAsciiOf(const QKeyEvent& event);

// The Qt key of a key code, for handing a changed KeyCode on; Qt::Key_unknown
// for codes without one.
int qtKeyOf(qint16 keyCode);

// The Button argument: the bits of the buttons given.
qint16 buttonOf(Qt::MouseButtons buttons);

// Pixels to twips at a logical resolution in dots per inch (1440 twips to
// the inch).
float pixelsToTwips(qreal pixels, qreal dotsPerInch);

}  // namespace brindle::vbkeys
