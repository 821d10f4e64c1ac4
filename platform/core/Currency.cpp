#include "platform/core/Currency.h"

#include "platform/core/VbError.h"

namespace brindle {
namespace {

using i128 = __int128;

constexpr int DivisionByZero = 11;  // VB: "Division by zero"

constexpr i128 pow10(int p) {
    i128 v = 1;
    for (int i = 0; i < p; ++i) v *= 10;
    return v;
}

// n / d rounded to a whole number: halves away from zero, or to the even
// neighbour. d must not be zero.
i128 divRound(i128 n, i128 d, bool halfEven) {
    const bool negative = (n < 0) != (d < 0);
    const i128 an = n < 0 ? -n : n;
    const i128 ad = d < 0 ? -d : d;
    i128 q = an / ad;
    const i128 twice = (an % ad) * 2;
    if (twice > ad || (twice == ad && (!halfEven || (q % 2) != 0))) ++q;
    return negative ? -q : q;
}

bool isDirected(Currency::Rounding r) { return r == Currency::Rounding::Up || r == Currency::Rounding::Down; }

std::int64_t checkedRaw(i128 r) {
    if (r > Currency::MaxRaw || r < Currency::MinRaw) raiseVb(vberr::Overflow);
    return static_cast<std::int64_t>(r);
}

// numerator / denominator in ten-thousandths, rounded once as asked.
std::int64_t roundQuotient(i128 numerator, i128 denominator, Currency::Rounding rounding) {
    // Up and Down need the places they round at.
    if (isDirected(rounding)) raiseVb(vberr::InvalidProcedureCall);
    i128 r;
    if (rounding == Currency::Rounding::CentsHalfAwayFromZero)
        r = divRound(numerator, denominator * 100, false) * 100;
    else
        r = divRound(numerator, denominator, true);
    return checkedRaw(r);
}

// numerator / denominator, rounded towards plus (Up) or minus (Down)
// infinity to a whole number. denominator is positive.
i128 divDirected(i128 numerator, i128 denominator, Currency::Rounding direction) {
    i128 q = numerator / denominator;  // truncates toward zero
    if (numerator % denominator != 0) {
        if (direction == Currency::Rounding::Up && numerator > 0) ++q;
        if (direction == Currency::Rounding::Down && numerator < 0) --q;
    }
    return q;
}

// numerator / denominator in ten-thousandths, rounded Up or Down at `places`
// decimals. denominator is not zero. Rounding first to the tick and then to
// the kept place gives the same result as rounding once (a ceiling of a
// ceiling over a whole divisor is the ceiling over both), and keeps every
// intermediate within 128 bits.
std::int64_t roundDirected(i128 numerator, i128 denominator, Currency::Rounding direction, int places) {
    if (!isDirected(direction)) raiseVb(vberr::InvalidProcedureCall);
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // One unit of the last kept place, in ten-thousandths. Units of 10^19
    // and coarser all exceed the range, so every non-zero result at them
    // overflows alike: 10^19 stands for them all.
    const int coarser = places >= 4 ? 0 : places <= 4 - 19 ? 19 : 4 - places;
    const i128 unit = pow10(coarser);
    return checkedRaw(divDirected(divDirected(numerator, denominator, direction), unit, direction) * unit);
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QStringView trimBlanks(QStringView t) {
    while (!t.isEmpty() && isBlank(t.front())) t = t.mid(1);
    while (!t.isEmpty() && isBlank(t.back())) t.chop(1);
    return t;
}

// A plain decimal "[sign] digits [. digits]" as numerator / 10^power, with
// trailing fractional zeros dropped. False when the text is not of that form.
// Values too long for the arithmetic raise 6.
bool parseRate(QStringView t, std::int64_t& numerator, int& power) {
    t = trimBlanks(t);
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    const qsizetype dot = t.indexOf(u'.');
    QStringView whole = dot < 0 ? t : t.left(dot);
    QStringView frac = dot < 0 ? QStringView() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty()) return false;
    for (QChar c : whole)
        if (!isDigit(c)) return false;
    for (QChar c : frac)
        if (!isDigit(c)) return false;
    while (!frac.isEmpty() && frac.back() == u'0') frac.chop(1);
    if (frac.size() > 18) raiseVb(vberr::Overflow);
    i128 n = 0;
    for (QChar c : whole) {
        n = n * 10 + (c.unicode() - u'0');
        if (n > Currency::MaxRaw) raiseVb(vberr::Overflow);
    }
    for (QChar c : frac) {
        n = n * 10 + (c.unicode() - u'0');
        if (n > Currency::MaxRaw) raiseVb(vberr::Overflow);
    }
    numerator = static_cast<std::int64_t>(negative ? -n : n);
    power = static_cast<int>(frac.size());
    return true;
}

enum class ParseResult { Ok, NotAnAmount, Overflow };

ParseResult parseAmount(QStringView t, std::int64_t& out) {
    t = trimBlanks(t);
    int sign = 0;
    auto takeSign = [&]() {
        if (sign == 0 && !t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
            sign = t.front() == u'-' ? -1 : 1;
            t = t.mid(1);
        }
    };
    takeSign();
    if (!t.isEmpty() && t.front() == u'$') t = t.mid(1);
    takeSign();

    const qsizetype dot = t.indexOf(u'.');
    const QStringView whole = dot < 0 ? t : t.left(dot);
    const QStringView frac = dot < 0 ? QStringView() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty()) return ParseResult::NotAnAmount;

    // The whole part: digits, with commas only between groups of three.
    i128 value = 0;
    bool overflow = false;
    const qsizetype firstComma = whole.indexOf(u',');
    if (firstComma >= 0) {
        if (firstComma == 0 || firstComma > 3) return ParseResult::NotAnAmount;
        if ((whole.size() - firstComma) % 4 != 0) return ParseResult::NotAnAmount;
    }
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole[i];
        if (firstComma >= 0 && i >= firstComma && (i - firstComma) % 4 == 0) {
            if (c != u',') return ParseResult::NotAnAmount;
            continue;
        }
        if (!isDigit(c)) return ParseResult::NotAnAmount;
        if (!overflow) {
            value = value * 10 + (c.unicode() - u'0');
            if (value > Currency::MaxRaw) overflow = true;
        }
    }
    for (QChar c : frac)
        if (!isDigit(c)) return ParseResult::NotAnAmount;
    if (overflow) return ParseResult::Overflow;

    value *= Currency::Scale;
    for (qsizetype i = 0; i < 4; ++i) {
        const int d = i < frac.size() ? frac[i].unicode() - u'0' : 0;
        value += d * static_cast<i128>(pow10(3 - static_cast<int>(i)));
    }
    // Beyond four places: halves to even, as VB's CCur.
    if (frac.size() > 4) {
        const int first = frac[4].unicode() - u'0';
        bool restNonZero = false;
        for (qsizetype i = 5; i < frac.size(); ++i)
            if (frac[i] != u'0') restNonZero = true;
        if (first > 5 || (first == 5 && (restNonZero || value % 2 != 0))) ++value;
    }
    if (value > Currency::MaxRaw) return ParseResult::Overflow;
    out = static_cast<std::int64_t>(sign < 0 ? -value : value);
    return ParseResult::Ok;
}

QString format(std::int64_t cents, bool separators) {
    if (cents == 0) return QStringLiteral("0.00");
    const bool negative = cents < 0;
    const std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const QString whole = QString::number(a / 100);
    QString out;
    out.reserve(whole.size() + whole.size() / 3 + 5);
    if (negative) out += u'-';
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (separators && i > 0 && (whole.size() - i) % 3 == 0) out += u',';
        out += whole[i];
    }
    out += u'.';
    const unsigned frac = static_cast<unsigned>(a % 100);
    out += QChar(u'0' + frac / 10);
    out += QChar(u'0' + frac % 10);
    return out;
}

}  // namespace

void Currency::overflow() { raiseVb(vberr::Overflow); }

Currency Currency::fromRaw(std::int64_t tenThousandths) {
    if (tenThousandths < MinRaw) overflow();
    return Currency(tenThousandths);
}

Currency Currency::fromCents(std::int64_t cents) {
    std::int64_t r;
    if (__builtin_mul_overflow(cents, std::int64_t{100}, &r) || r < MinRaw) overflow();
    return Currency(r);
}

std::optional<Currency> Currency::tryParse(QStringView text) {
    std::int64_t raw = 0;
    if (parseAmount(text, raw) != ParseResult::Ok) return std::nullopt;
    return Currency(raw);
}

Currency Currency::parse(QStringView text) {
    std::int64_t raw = 0;
    switch (parseAmount(text, raw)) {
    case ParseResult::Ok: return Currency(raw);
    case ParseResult::Overflow: overflow();
    case ParseResult::NotAnAmount: break;
    }
    raiseVb(vberr::TypeMismatch);
}

std::int64_t Currency::cents() const noexcept {
    return static_cast<std::int64_t>(divRound(m_raw, 100, false));
}

std::int64_t Currency::centsHalfEven() const noexcept {
    return static_cast<std::int64_t>(divRound(m_raw, 100, true));
}

Currency& Currency::operator+=(Currency other) {
    std::int64_t r;
    if (__builtin_add_overflow(m_raw, other.m_raw, &r) || r < MinRaw) overflow();
    m_raw = r;
    return *this;
}

Currency& Currency::operator-=(Currency other) {
    std::int64_t r;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &r) || r < MinRaw) overflow();
    m_raw = r;
    return *this;
}

Currency Currency::times(std::int64_t n) const {
    std::int64_t r;
    if (__builtin_mul_overflow(m_raw, n, &r) || r < MinRaw) overflow();
    return Currency(r);
}

Currency Currency::timesRate(std::int64_t numerator, int powerOfTen, Rounding rounding) const {
    if (powerOfTen < 0 || powerOfTen > 18) raiseVb(vberr::InvalidProcedureCall);
    // |m_raw| and |numerator| are below 2^63, so the product fits 127 bits.
    return Currency(roundQuotient(static_cast<i128>(m_raw) * numerator, pow10(powerOfTen), rounding));
}

Currency Currency::timesRate(QStringView rate, Rounding rounding) const {
    std::int64_t numerator = 0;
    int power = 0;
    if (!parseRate(rate, numerator, power)) raiseVb(vberr::TypeMismatch);
    return timesRate(numerator, power, rounding);
}

Currency Currency::dividedBy(std::int64_t divisor, Rounding rounding) const {
    if (divisor == 0) raiseVb(DivisionByZero);
    return Currency(roundQuotient(m_raw, divisor, rounding));
}

Currency Currency::rounded(Rounding direction, int places) const {
    return Currency(roundDirected(m_raw, 1, direction, places));
}

Currency Currency::timesRate(std::int64_t numerator, int powerOfTen, Rounding direction, int places) const {
    if (powerOfTen < 0 || powerOfTen > 18) raiseVb(vberr::InvalidProcedureCall);
    return Currency(roundDirected(static_cast<i128>(m_raw) * numerator, pow10(powerOfTen), direction, places));
}

Currency Currency::timesRate(Rate rate, Rounding direction, int places) const {
    return timesRate(rate.numerator, rate.powerOfTen, direction, places);
}

Currency Currency::timesRate(QStringView rate, Rounding direction, int places) const {
    std::int64_t numerator = 0;
    int power = 0;
    if (!parseRate(rate, numerator, power)) raiseVb(vberr::TypeMismatch);
    return timesRate(numerator, power, direction, places);
}

Currency Currency::timesRateOver(Rate rate, std::int64_t divisor, Rounding direction, int places) const {
    if (rate.powerOfTen < 0 || rate.powerOfTen > 18) raiseVb(vberr::InvalidProcedureCall);
    if (divisor == 0) raiseVb(DivisionByZero);
    // |divisor| x 10^18 stays below 2^123.
    return Currency(roundDirected(static_cast<i128>(m_raw) * rate.numerator,
                                  pow10(rate.powerOfTen) * static_cast<i128>(divisor), direction, places));
}

Currency Currency::timesRateOver(Rate rate, std::int64_t divisor, Rounding rounding) const {
    if (rate.powerOfTen < 0 || rate.powerOfTen > 18) raiseVb(vberr::InvalidProcedureCall);
    if (divisor == 0) raiseVb(DivisionByZero);
    // Rounding to cents multiplies the denominator by 100 once more:
    // 10^20 x 2^60 still fits 128 bits.
    constexpr std::int64_t kLargestDivisor = (std::int64_t{1} << 60) - 1;
    if (divisor > kLargestDivisor || divisor < -kLargestDivisor) raiseVb(vberr::InvalidProcedureCall);
    return Currency(roundQuotient(static_cast<i128>(m_raw) * rate.numerator,
                                  pow10(rate.powerOfTen) * static_cast<i128>(divisor), rounding));
}

Currency Currency::dividedBy(std::int64_t divisor, Rounding direction, int places) const {
    if (divisor == 0) raiseVb(DivisionByZero);
    return Currency(roundDirected(m_raw, divisor, direction, places));
}

Currency Currency::quotientCeiling(Currency divisor) const {
    if (divisor.m_raw == 0) raiseVb(DivisionByZero);
    // this / divisor is a plain number; in ten-thousandths it is
    // raw * Scale / divisor.raw, taken up to the whole unit.
    return Currency(roundDirected(static_cast<i128>(m_raw) * Scale, divisor.m_raw, Rounding::Up, 0));
}

QString Currency::toString() const { return format(cents(), true); }
QString Currency::toPlain() const { return format(cents(), false); }

QString Currency::toNumberText() const {
    if (m_raw == 0) return QStringLiteral("0");
    const std::uint64_t a = m_raw < 0 ? 0 - static_cast<std::uint64_t>(m_raw) : static_cast<std::uint64_t>(m_raw);
    QString out;
    if (m_raw < 0) out += u'-';
    out += QString::number(a / Scale);
    std::uint64_t frac = a % Scale;
    if (frac != 0) {
        int digits = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        out += u'.';
        out += QString::number(frac).rightJustified(digits, u'0');
    }
    return out;
}

}  // namespace brindle
