/*
 * Breaks field text into printed lines and counts the lines it needs. The four Trim functions
 * differ only in widths, message and box style: each goes through one helper that converts the
 * variant, calls SplitLines and turns a VbError into a message box. Parse14 instead lets its
 * VbErrors reach the caller. It counts by width alone and ignores blanks, so its count can differ
 * from the lines SplitLines fills.
 */
#include "host/data/TextFit.h"

#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <cstddef>
#include <limits>

namespace brindle::textfit {
namespace {

constexpr int InvalidUseOfNull = 94;
constexpr int DivisionByZero = 11;

// The text of a by-name argument, as VB's conversion to String reads it.
QString argumentText(const QVariant& v) {
    if (!v.isValid()) return QString();
    // Null is tested ahead of the general conversion check so that it gets its own error, 94,
    // while an unset variant has already passed as empty text.
    if (v.metaType() == QMetaType::fromType<std::nullptr_t>()) raiseVb(InvalidUseOfNull);
    if (!v.canConvert<QString>()) raiseVb(vberr::TypeMismatch);
    return v.toString();
}

enum class BoxKind { Critical, Condo };

void trimWith(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3,
              const std::array<int, 3>& widths, const QString& message, BoxKind kind) {
    try {
        // The split finishes before any output is assigned, so a conversion error leaves all three
        // lines untouched.
        const std::array<QString, 3> lines = SplitLines(argumentText(MyText), widths);
        Line1 = lines[0];
        Line2 = lines[1];
        Line3 = lines[2];
    } catch (const VbError& e) {
        if (kind == BoxKind::Condo)
            MsgBox(message + QStringLiteral("\r\n") + errorTailNoLine(e.description(), e.number()), vbExclamation,
                   QStringLiteral("Error"));
        else
            MsgBox(message + QStringLiteral("\r\nError : ") + e.description() + QStringLiteral(" Error Number:  ") +
                       QString::number(e.number()),
                   vbCritical, QStringLiteral("Error"));
    }
}

}  // namespace

std::array<QString, 3> SplitLines(const QString& text, const std::array<int, 3>& widths) {
    std::array<QString, 3> lines;
    qsizetype pos = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const qsizetype width = widths[i];
        // One character beyond the width is taken so that a blank just after a full line can end
        // it: at width 5, "abcde fgh" gives the piece "abcde ", a blank at 5 and n = 6, leaving
        // "fgh".
        const QString piece = text.mid(pos, width + 1);
        qsizetype n = width;
        if (piece.size() > width) {
            const qsizetype blank = piece.lastIndexOf(u' ');
            if (blank >= 0) n = blank + 1;
        }
        lines[i] = piece.left(n);
        // After a piece that fits whole, pos may lie past the end of the text; mid then returns
        // empty text for the remaining lines.
        pos += n;
    }
    return lines;
}

void TrimLegal(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3) {
    trimWith(MyText, Line1, Line2, Line3, LegalWidths, QStringLiteral("System Error [TrimLegal]. "), BoxKind::Critical);
}

void TrimRiderDescription(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3) {
    trimWith(MyText, Line1, Line2, Line3, RiderDescriptionWidths, QStringLiteral("System Error [TrimRider]. "),
             BoxKind::Critical);
}

void TrimPP(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3) {
    trimWith(MyText, Line1, Line2, Line3, PPWidths, QStringLiteral("System Error [TrimPP]. "), BoxKind::Critical);
}

void TrimCondo(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3) {
    trimWith(MyText, Line1, Line2, Line3, CondoWidths,
             QStringLiteral("There was a system error [TrimCondo]. Try again. If that does not work then please "
                            "reinstall this software."),
             BoxKind::Condo);
}

qint16 Parse14(const QString& StringToParse, int MaxLineWidth) {
    if (MaxLineWidth < 0) raiseVb(vberr::InvalidProcedureCall);
    long long total = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = StringToParse.indexOf(QStringLiteral("\r\n"), start);
        const qsizetype length = (end < 0 ? StringToParse.size() : end) - start;
        if (length == 0) {
            ++total;
        } else {
            // A width of 0 would be a division by zero; it is the caller's
            // error, never a crash.
            if (MaxLineWidth == 0) raiseVb(DivisionByZero);
            // Rounds up in integers: 11 characters at width 10 give (11 + 9) / 10 = 2 lines.
            total += (length + MaxLineWidth - 1) / MaxLineWidth;
        }
        // Tested after each paragraph, so the narrowing cast on return never loses digits.
        if (total > std::numeric_limits<qint16>::max()) raiseVb(vberr::Overflow);
        if (end < 0) break;
        start = end + 2;
    }
    return static_cast<qint16>(total);
}

qsizetype FittingStart(const QString& text, double width, const std::function<double(const QString&)>& measure) {
    qsizetype fit = 1;
    while (fit < text.size() && measure(text.left(fit + 1)) <= width) ++fit;
    if (fit >= text.size()) return fit;
    // The search starts at index fit, the first character that did not fit, so a blank there still
    // ends the line: "ab cd" with room for two characters returns 3. A blank at index 0 is not
    // used as a break.
    const qsizetype blank = text.lastIndexOf(u' ', fit);
    return blank > 0 ? blank + 1 : fit;
}

}  // namespace brindle::textfit
