#include "statement/fields/KeyRules.h"

#include "platform/core/Codec.h"
#include "platform/core/VbConv.h"
#include "statement/fields/MoneyText.h"

namespace brindle::ledra::keyrules {

namespace {

constexpr qint16 kCtrlC = 3;
constexpr qint16 kCtrlV = 22;
constexpr qint16 kCtrlX = 24;
constexpr qint16 kEscape = 27;
constexpr double kTwipsPerInch = 1440;

QChar charOf(qint16 keyAscii) { return QChar(static_cast<char16_t>(static_cast<quint16>(keyAscii))); }

// A key that puts a character into the box; control keys (Ctrl+C, Esc...)
// add nothing and so never fill it.
bool addsCharacter(qint16 keyAscii) { return keyAscii >= 32 || keyAscii < 0; }

// The text as it is left when the typed key has replaced the selection.
QString outsideSelection(const BoxState& s) { return s.text.left(s.selStart) + s.text.mid(s.selStart + s.selLength); }

// True for a number box whose kind holds no figure below zero. A Dollars
// box that was never declared keeps its minus (SignedAmount by default).
bool refusesMinus(const BoxKind& kind) {
    return (kind.boxStyle == Numbers || kind.boxStyle == Dollars) && !vbctl::takesMinus(kind.takes);
}

// A key typed at the very start of a negative amount would stand before
// its sign.
bool beforeSign(const QString& rest, int caret) { return caret == 0 && rest.startsWith(QLatin1Char('-')); }

void refuse(KeyResult& r) {
    r.keyAscii = 0;
    ++r.beeps;
}

// The first character of pasted text that typing refuses in any number
// box (anything but a digit, a point or a minus); empty when there is none.
QString firstRefusedInNumber(const QString& text) {
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && c != QLatin1Char('.') && c != QLatin1Char('-')) return QString(c);
    }
    return {};
}

void capacityPass(const BoxKind& kind, const BoxState& s, const WidthMeasure& width, KeyResult& r) {
    if (r.keyAscii == kEnter) {
        if (!kind.keepsLineKeys) {
            r.keyAscii = 0;
            r.tabForward = true;
        }
        return;
    }
    if (r.keyAscii == kBackspace || !addsCharacter(r.keyAscii) || s.selLength != 0) return;
    const Capacity cap = keyCapacity(kind.maxLength);
    if (measure(s.text, cap, width) >= cap.limit) {
        refuse(r);
        r.full = true;
    }
}

void numberPass(Handler handler, const BoxKind& kind, const BoxState& s, KeyResult& r) {
    const QString rest = outsideSelection(s);
    const int caret = s.selStart;
    const qint16 key = r.keyAscii;
    if (key == kEnter) {
        if (!kind.keepsLineKeys) {
            r.keyAscii = 0;
            r.tabForward = true;
        }
        return;
    }
    if (key == kBackspace) return;
    if (key == kCtrlC || key == kCtrlV || key == kCtrlX || key == kEscape) {
        // Their KeyDown did the box's work (the clipboard, the old value).
        r.keyAscii = 0;
        return;
    }
    if (key == kPoint) {
        if (kind.boxStyle == Numbers && kind.takes == NumberKind::Count) {
            r.notAnAmount = true;
            refuse(r);
            return;
        }
        if (beforeSign(rest, caret)) {
            refuse(r);
            return;
        }
        const int point = static_cast<int>(rest.indexOf(QLatin1Char('.')));
        if (point < 0) return;
        // The point moves to the caret: the old one goes, and the caret
        // follows the text it stood in.
        QString moved = rest;
        moved.remove(point, 1);
        r.state = {moved, point < caret ? caret - 1 : caret, 0};
        r.stateChanged = true;
        return;
    }
    if (key == kMinus) {
        // A count, a share, a rate or an amount that is never a credit is
        // never below nothing: the box takes no sign, and says so.
        if (refusesMinus(kind)) {
            r.belowZero = true;
            refuse(r);
            return;
        }
        if (caret == 0 && !rest.contains(QLatin1Char('-'))) return;
        r.keyAscii = 0;
        // A statement box turns a negative amount positive; a dialog's
        // keeps its sign.
        if (handler == Handler::Statement && caret == 0 && s.selLength == 0 && s.text.contains(QLatin1Char('-'))) {
            QString positive = s.text.startsWith(QLatin1Char('-')) ? s.text.mid(1) : s.text;
            positive.remove(QLatin1Char('-'));
            r.state = {positive, 0, 0};
            r.stateChanged = true;
        }
        return;
    }
    if (key >= '0' && key <= '9') {
        if (beforeSign(rest, caret)) refuse(r);
        return;
    }
    r.notAnAmount = addsCharacter(key);
    refuse(r);
}

}  // namespace

Capacity keyCapacity(const QString& maxLength) {
    QString number = maxLength;
    number.remove(QLatin1Char('i'));
    return {vb::Val(number), maxLength.contains(QLatin1Char('i'))};
}

Capacity changeCapacity(const QString& maxLength) {
    return {vb::Val(maxLength), maxLength.contains(QLatin1Char('i'))};
}

double measure(const QString& text, const Capacity& capacity, const WidthMeasure& width) {
    if (!capacity.inches) return static_cast<double>(text.size());
    return width ? width(text) / kTwipsPerInch : 0.0;
}

bool isSeparator(QChar c) {
    const char16_t u = c.unicode();
    return u == cp1252::RecordFieldEnd || u == cp1252::FieldEndYen || u == cp1252::RecordEndOE ||
           u == cp1252::NestedFieldEnd || u == cp1252::LocalRecordEnd || u == cp1252::NestedRecordEnd;
}

bool refusedEverywhere(QChar c) {
    if (isSeparator(c)) return true;
    return c.unicode() >= 0x80 && cp1252::toByte(c) < 0;
}

KeyResult filterKey(Handler handler, const BoxKind& kind, const BoxState& state, qint16 keyAscii,
                    const WidthMeasure& width) {
    KeyResult r;
    r.keyAscii = keyAscii;
    r.state = state;
    if (addsCharacter(keyAscii) && refusedEverywhere(charOf(keyAscii))) {
        refuse(r);
        return r;
    }
    if (kind.boxStyle != Dollars) capacityPass(kind, state, width, r);
    if (kind.boxStyle == Dollars || kind.boxStyle == Numbers) numberPass(handler, kind, r.state, r);
    if (r.full && kind.boxStyle == Numbers) {
        // A full number box says why it refuses a character it never takes
        // (a letter, a point in a count, a minus), not that it is full.
        KeyResult unfull;
        unfull.keyAscii = keyAscii;
        unfull.state = state;
        numberPass(handler, kind, state, unfull);
        if (unfull.notAnAmount || unfull.belowZero) {
            r.full = false;
            r.notAnAmount = unfull.notAnAmount;
            r.belowZero = unfull.belowZero;
        }
    }
    return r;
}

BoxState typeInto(const BoxState& s, QChar c) {
    return {s.text.left(s.selStart) + c + s.text.mid(s.selStart + s.selLength), s.selStart + 1, 0};
}

InsertResult filterInsertion(Handler handler, const BoxKind& kind, const BoxState& state, const QString& text,
                             const WidthMeasure& width) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    InsertResult out;

    if (kind.boxStyle == Dollars || kind.boxStyle == Numbers) {
        // Whole or nothing: the box must hold a number afterwards, and a
        // Numbers box must not take more than typing would have let in.
        const Capacity cap = keyCapacity(kind.maxLength);
        BoxState s = state;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool replacesSelection = i == 0 && state.selLength > 0;
            if (kind.boxStyle == Numbers && !replacesSelection && measure(s.text, cap, width) >= cap.limit) {
                out.refused = out.full = true;
                return out;
            }
            s = typeInto(s, lines.at(i));
        }
        const bool pointInWhole = kind.boxStyle == Numbers && kind.takes == NumberKind::Count &&
                                  lines.contains(QLatin1Char('.'));
        const bool signRefused = refusesMinus(kind) && lines.contains(QLatin1Char('-'));
        // A lone sign or point goes in as typed, to read as no figure (0).
        const bool figure = IsNumberText(s.text) || vbctl::isLoneSign(s.text);
        if (lines.isEmpty() || !figure || pointInWhole || signRefused) {
            out.refused = true;
            out.refusedCharacter = firstRefusedInNumber(lines);
            if (out.refusedCharacter.isEmpty()) {
                if (signRefused)
                    out.belowZero = true;
                else if (pointInWhole)
                    out.refusedCharacter = QStringLiteral(".");
                else if (!lines.isEmpty())
                    // Figures alone that make no number: a second sign or point.
                    out.refusedCharacter =
                        lines.contains(QLatin1Char('-')) ? QStringLiteral("-") : QStringLiteral(".");
            }
            return out;
        }
        out.accepted = lines;
        return out;
    }

    BoxState s = state;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QChar c = lines.at(i);
        if (c == QLatin1Char('\n')) {
            // A line break goes into a box that keeps its line keys; a
            // single-line box takes the lines run together.
            if (!kind.keepsLineKeys) continue;
            out.accepted += QLatin1String("\r\n");
            s = {s.text.left(s.selStart) + QLatin1String("\r\n") + s.text.mid(s.selStart + s.selLength),
                 s.selStart + 2, 0};
            continue;
        }
        if (c.unicode() < 32) continue;
        if (c.isHighSurrogate() && i + 1 < lines.size() && lines.at(i + 1).isLowSurrogate()) {
            // One character the code page lacks, in two units.
            out.refused = true;
            ++i;
            continue;
        }
        const KeyResult k = filterKey(handler, kind, s, static_cast<qint16>(c.unicode()), width);
        if (k.keyAscii == 0) {
            out.refused = true;
            out.full = out.full || k.full;
            continue;
        }
        out.accepted += c;
        s = typeInto(s, c);
    }
    return out;
}

}  // namespace brindle::ledra::keyrules
