#include "platform/core/VbConv.h"

#include "platform/core/VbError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace brindle::vb {
namespace {

// A number as read from text, before it becomes a double or a Currency.
struct Number {
    bool isInteger = false;   // an "&H"/"&O" value, held in `integer`
    std::int64_t integer = 0;
    bool negative = false;
    std::string digits;       // significant digits, no leading zeros ("" is zero)
    long long exponent = 0;   // the value is 0.<digits> x 10^exponent
};

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

int digitValue(QChar c, int radix) {
    int v = -1;
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') v = u - u'0';
    else if (u >= u'a' && u <= u'f') v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F') v = u - u'A' + 10;
    return v >= 0 && v < radix ? v : -1;
}

// True when t[pos] starts "&H" or "&O".
bool atRadixPrefix(QStringView t, qsizetype pos) {
    if (pos + 1 >= t.size() || t[pos] != u'&') return false;
    const QChar k = t[pos + 1];
    return k == u'H' || k == u'h' || k == u'O' || k == u'o';
}

// Reads "&H..." or "&O..." from t[pos] (which atRadixPrefix accepted) as VB
// types such a literal: 16-bit up to FFFF, else 32-bit; a trailing "&" asks
// for 32 bits. Sets `count` to the number of digits read. Raises 6 beyond
// 32 bits.
std::int64_t readRadix(QStringView t, qsizetype& pos, int& count) {
    const int radix = (t[pos + 1] == u'H' || t[pos + 1] == u'h') ? 16 : 8;
    pos += 2;
    std::uint64_t v = 0;
    bool tooBig = false;
    count = 0;
    for (int d; pos < t.size() && (d = digitValue(t[pos], radix)) >= 0; ++pos, ++count) {
        v = v * radix + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFull) {
            tooBig = true;
            v = 0xFFFFFFFFull;  // keeps the loop from wrapping; the value is refused below
        }
    }
    if (tooBig) raiseVb(vberr::Overflow);
    bool asLong = false;
    if (count > 0 && pos < t.size() && t[pos] == u'&') {
        asLong = true;
        ++pos;
    }
    if (!asLong && v <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Appends one mantissa digit, keeping `digits` free of leading zeros.
void addDigit(Number& n, QChar c, bool beforePoint) {
    if (n.digits.empty() && c == u'0') {
        if (!beforePoint) --n.exponent;  // 0.0x: the first significant digit is one place further down
        return;
    }
    n.digits.push_back(static_cast<char>(c.unicode()));
    if (beforePoint) ++n.exponent;
}

// Reads an exponent ("E"/"D", optional sign, at least one digit) at t[pos];
// leaves pos alone and returns false when there is none.
bool readExponent(QStringView t, qsizetype& pos, long long& exponent) {
    qsizetype p = pos;
    if (p >= t.size()) return false;
    const QChar e = t[p];
    if (e != u'E' && e != u'e' && e != u'D' && e != u'd') return false;
    ++p;
    bool negative = false;
    if (p < t.size() && (t[p] == u'+' || t[p] == u'-')) negative = t[p++] == u'-';
    if (p >= t.size() || !isDigit(t[p])) return false;
    long long v = 0;
    for (; p < t.size() && isDigit(t[p]); ++p) {
        if (v < 100000000) v = v * 10 + (t[p].unicode() - u'0');  // far past any double; no wrap
    }
    exponent = negative ? -v : v;
    pos = p;
    return true;
}

// Val's reading: the leading number of the text, blanks, tabs and line feeds
// dropped first.
Number scanVal(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') s += c;
    const QStringView t(s);

    Number n;
    qsizetype pos = 0;
    if (atRadixPrefix(t, 0)) {
        int count = 0;
        n.isInteger = true;
        n.integer = readRadix(t, pos, count);
        return n;
    }
    if (pos < t.size() && (t[pos] == u'+' || t[pos] == u'-')) n.negative = t[pos++] == u'-';
    bool any = false;
    for (; pos < t.size() && isDigit(t[pos]); ++pos, any = true) addDigit(n, t[pos], true);
    if (pos < t.size() && t[pos] == u'.') {
        for (++pos; pos < t.size() && isDigit(t[pos]); ++pos, any = true) addDigit(n, t[pos], false);
    }
    long long e = 0;
    if (any && readExponent(t, pos, e)) n.exponent += e;
    return n;
}

// A whole numeric text as VB's coercion reads it in the US form; false when
// the text is not one.
bool scanNumericText(QStringView t, Number& n) {
    while (!t.isEmpty() && isBlank(t.front())) t = t.mid(1);
    while (!t.isEmpty() && isBlank(t.back())) t.chop(1);
    n = Number();
    qsizetype pos = 0;
    if (atRadixPrefix(t, 0)) {
        int count = 0;
        n.isInteger = true;
        n.integer = readRadix(t, pos, count);
        return count > 0 && pos == t.size();
    }
    bool signed_ = false;
    auto takeSign = [&]() {
        if (!signed_ && pos < t.size() && (t[pos] == u'+' || t[pos] == u'-')) {
            signed_ = true;
            n.negative = t[pos++] == u'-';
        }
    };
    takeSign();
    if (pos < t.size() && t[pos] == u'$') ++pos;
    takeSign();

    // Whole part; commas only in the US places.
    const qsizetype start = pos;
    qsizetype end = pos;
    while (end < t.size() && (isDigit(t[end]) || t[end] == u',')) ++end;
    const QStringView whole = t.mid(start, end - start);
    const qsizetype firstComma = whole.indexOf(u',');
    if (firstComma >= 0 && (firstComma == 0 || firstComma > 3 || (whole.size() - firstComma) % 4 != 0))
        return false;
    bool any = false;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const bool commaPlace = firstComma >= 0 && i >= firstComma && (i - firstComma) % 4 == 0;
        if (commaPlace != (whole[i] == u',')) return false;
        if (!commaPlace) {
            addDigit(n, whole[i], true);
            any = true;
        }
    }
    pos = end;
    if (pos < t.size() && t[pos] == u'.') {
        for (++pos; pos < t.size() && isDigit(t[pos]); ++pos, any = true) addDigit(n, t[pos], false);
    }
    if (!any) return false;
    long long e = 0;
    if (readExponent(t, pos, e)) n.exponent += e;
    return pos == t.size();
}

double toDouble(const Number& n) {
    if (n.isInteger) return static_cast<double>(n.integer);
    if (n.digits.empty()) return 0.0;
    // Clear of double's range either way: skip the parse.
    if (n.exponent > 310) raiseVb(vberr::Overflow);
    if (n.exponent < -340) return 0.0;
    const std::string s = "0." + n.digits + "e" + std::to_string(n.exponent);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range) {
        if (n.exponent > 0) raiseVb(vberr::Overflow);
        return 0.0;
    }
    if (ec != std::errc() || std::isinf(v)) raiseVb(vberr::Overflow);
    return n.negative ? -v : v;
}

Currency toCurrency(const Number& n) {
    if (n.isInteger) return Currency::fromRaw(n.integer * Currency::Scale);
    if (n.digits.empty()) return Currency();
    // Ten-thousandths: the first `keep` digits are the whole part.
    const long long keep = n.exponent + 4;
    const long long size = static_cast<long long>(n.digits.size());
    if (keep > 19) raiseVb(vberr::Overflow);
    __int128 raw = 0;
    for (long long i = 0; i < keep; ++i) raw = raw * 10 + (i < size ? n.digits[i] - '0' : 0);
    if (keep >= 0 && keep < size) {
        const int first = n.digits[keep] - '0';
        bool restNonZero = false;
        for (long long i = keep + 1; i < size; ++i)
            if (n.digits[i] != '0') restNonZero = true;
        if (first > 5 || (first == 5 && (restNonZero || raw % 2 != 0))) ++raw;
    }
    if (raw > Currency::MaxRaw) raiseVb(vberr::Overflow);
    return Currency::fromRaw(static_cast<std::int64_t>(n.negative ? -raw : raw));
}

Currency::Rate toRate(const Number& n) {
    if (n.isInteger) return {n.integer, 0};
    if (n.digits.empty()) return {};
    constexpr long long kMaxDigits = 18;  // what timesRate takes exactly
    const long long size = static_cast<long long>(n.digits.size());
    // Digits kept: no more than 18 in all and none below the 18th decimal.
    const long long keep = std::min({size, kMaxDigits, n.exponent + kMaxDigits});
    if (keep < 0) return {};
    __int128 numerator = 0;
    for (long long i = 0; i < keep; ++i) numerator = numerator * 10 + (n.digits[i] - '0');
    if (keep < size) {
        const int first = n.digits[keep] - '0';
        bool restNonZero = false;
        for (long long i = keep + 1; i < size; ++i)
            if (n.digits[i] != '0') restNonZero = true;
        if (first > 5 || (first == 5 && (restNonZero || numerator % 2 != 0))) ++numerator;
    }
    // value = numerator x 10^(exponent - keep)
    long long power = keep - n.exponent;
    for (; power < 0; ++power) {
        numerator *= 10;
        if (numerator > Currency::MaxRaw) raiseVb(vberr::Overflow);
    }
    if (numerator > Currency::MaxRaw) raiseVb(vberr::Overflow);
    while (power > 0 && numerator != 0 && numerator % 10 == 0) {
        numerator /= 10;
        --power;
    }
    if (numerator == 0) power = 0;
    const auto value = static_cast<std::int64_t>(numerator);
    return {n.negative ? -value : value, static_cast<int>(power)};
}

double numericText(const QString& text) {
    Number n;
    if (!scanNumericText(text, n)) raiseVb(vberr::TypeMismatch);
    return toDouble(n);
}

// Whole number nearest to v, halves to the even neighbour.
double roundHalfEven(double v) {
    const double fl = std::floor(v);
    const double diff = v - fl;  // exact for every double
    if (diff > 0.5) return fl + 1;
    if (diff < 0.5) return fl;
    return std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
}

std::int64_t roundInRange(double v, std::int64_t lo, std::int64_t hi) {
    if (!std::isfinite(v)) raiseVb(vberr::Overflow);
    const double r = roundHalfEven(v);
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) raiseVb(vberr::Overflow);
    return static_cast<std::int64_t>(r);
}

}  // namespace

double Val(const QString& text) { return toDouble(scanVal(text)); }

Currency ValCurrency(const QString& text) { return toCurrency(scanVal(text)); }

Currency::Rate ValRate(const QString& text) { return toRate(scanVal(text)); }

bool CBool(const QString& text) {
    QStringView t(text);
    while (!t.isEmpty() && isBlank(t.front())) t = t.mid(1);
    while (!t.isEmpty() && isBlank(t.back())) t.chop(1);
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    return numericText(text) != 0.0;
}

int CInt(double value) { return static_cast<int>(roundInRange(value, -32768, 32767)); }
int CInt(const QString& text) { return CInt(numericText(text)); }

std::int32_t CLng(double value) {
    return static_cast<std::int32_t>(roundInRange(value, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}
std::int32_t CLng(const QString& text) { return CLng(numericText(text)); }

QString Str(long long value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

}  // namespace brindle::vb
