#pragma once
// The key rules of the statement boxes, without a box: what a typed
// character does to a box holding a given text, caret and selection, by
// the box's kind (BoxStyle) and capacity (MaxLength). The field-event
// handlers (FieldEventHandler.h) read the box, ask here and write back.
//
// A key passes, in order:
//  - the refusals of every box: the characters that separate the values the
//    statement packs into one text ("¤", "¥", "Œ", "»", "‡", "Š") and those
//    Windows-1252 cannot hold, each with a beep;
//  - the capacity pass (every kind but Dollars): Enter moves to the next box
//    unless the box keeps its line keys; a character is refused, with a beep
//    and the capacity message, when nothing is selected and the text before
//    it already measures the capacity;
//  - the number pass (Dollars and Numbers): digits, one point and a leading
//    minus; a second point moves the point to the caret; anything else beeps
//    (also a key the capacity pass dropped, so a refusal there beeps twice
//    in a Numbers box, and Enter there moves on and beeps); a count refuses
//    the point too, and a box whose kind holds no figure below zero (a
//    count, a percentage, a rate, an amount that is never a credit) the
//    minus. A character an amount or number box refuses so is marked, for
//    the word that says what the box takes.
// A typed key replaces the selection, so the point and minus rules look at
// the text outside it. The minus sign stays in front: a digit or point typed
// before it is refused with a beep; "-" typed there on a negative amount
// makes it positive in a statement box and is dropped in a dialog's.
//
// Capacity: MaxLength with every "i" removed is the number ("2.5i" 2.5,
// "20" 20, empty 0); with a lower-case "i" it is inches of the text printed
// in the statement print font (twips / 1440), else characters.
#include "platform/controls/BoxKind.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace brindle::ledra::keyrules {

// The kinds of box (BoxStyle).
inline constexpr int PlainText = 1;
inline constexpr int Dollars = 2;
inline constexpr int FormatIfNumber = 3;
inline constexpr int Unknown = 4;
inline constexpr int Numbers = 5;

// Key codes the rules name.
inline constexpr qint16 kBackspace = 8;
inline constexpr qint16 kEnter = 13;
inline constexpr qint16 kMinus = 45;
inline constexpr qint16 kPoint = 46;

// The statement forms' handler and the dialogs' differ in two rules.
enum class Handler { Statement, Dialog };

struct BoxState {
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// What a number box takes, for the word its refused characters get: the
// one list of kinds of both editions (a count takes no point).
using NumberKind = vbctl::BoxKind;

struct BoxKind {
    int boxStyle = PlainText;
    QString maxLength;
    // A multi-line box of a statement form keeps Enter and the arrow keys.
    bool keepsLineKeys = false;
    // A box nobody declared keeps the minus an amount box always took.
    NumberKind takes = NumberKind::SignedAmount;
};

// The width of a text in twips, in the statement print font.
using WidthMeasure = std::function<double(const QString&)>;

struct Capacity {
    double limit = 0;
    bool inches = false;
};
// The capacity of the key pass ("2.5i" -> 2.5 inches).
Capacity keyCapacity(const QString& maxLength);
// The capacity of the change check: the leading number of MaxLength.
Capacity changeCapacity(const QString& maxLength);
// The text's measure in the capacity's unit.
double measure(const QString& text, const Capacity& capacity, const WidthMeasure& width);

// True for the characters that separate packed values.
bool isSeparator(QChar c);
// True for a character the box refuses whatever its kind: a separator or
// one Windows-1252 cannot hold.
bool refusedEverywhere(QChar c);

struct KeyResult {
    qint16 keyAscii = 0;      // 0: dropped
    bool stateChanged = false;
    BoxState state;           // the box as the key finds it (a point moved, a sign taken off)
    int beeps = 0;
    bool tabForward = false;
    bool full = false;        // show the capacity message
    bool notAnAmount = false; // a character a number box refuses: say what the box takes
    bool belowZero = false;   // a minus in a box whose figure is never below zero: say so
};

KeyResult filterKey(Handler handler, const BoxKind& kind, const BoxState& state, qint16 keyAscii,
                    const WidthMeasure& width);

// The box after a kept character goes in over the selection.
BoxState typeInto(const BoxState& state, QChar c);

// Text pasted or dropped at the selection. Amount and number boxes take the
// whole text when the box then holds a number (and, for Numbers, the text
// fits as typing would let it: no point in a count, no sign where the
// kind holds no figure below zero), else nothing; other boxes take what typing
// it would let in, leaving out line breaks of a single-line box.
// A refused number carries the word typing it would get: the first
// character typing refuses there (`refusedCharacter`), or a minus the box
// never takes (`belowZero`).
struct InsertResult {
    QString accepted;
    bool refused = false;
    bool full = false;
    QString refusedCharacter;
    bool belowZero = false;
};
InsertResult filterInsertion(Handler handler, const BoxKind& kind, const BoxState& state, const QString& text,
                             const WidthMeasure& width);

}  // namespace brindle::ledra::keyrules
