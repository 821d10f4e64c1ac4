/*
 * Turns amounts and dates typed into fields into checked, formatted text, and such text back into
 * values. Most amounts pass through Decimal, an exact string of digits with a scale, so rounding
 * works on decimal digits; amountText writes the result and toCurrency packs it into a Currency.
 * The TTN functions go another way: they strip signs and symbols, then read the leading number.
 * The field checks answer through their reference arguments, chiefly Cancel, and turn a VbError
 * from the helpers into a refusal or into text left as typed, while FormatCurrency, RoundUp and
 * the date functions let it reach the caller.
 */
#include "host/data/Formats.h"

#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace brindle::formats {
namespace {

using i128 = __int128;

// An exact decimal of any size: magnitude `digits` x 10^-scale. `digits` has
// no leading zeros ("" is zero); `scale` may be negative (1e20 is "1" with
// scale -20).
struct Decimal {
    // Zero carries no sign: the functions that build a Decimal return a default one for zero, so
    // "-0" and "0" compare and print alike.
    bool negative = false;
    std::string digits;
    // 12.34 is held as "1234" with scale 2.
    long long scale = 0;

    bool isZero() const { return digits.empty(); }
};

// Beyond this the value leaves double's range, as VB's conversion would.
constexpr long long MaxDecimalExponent = 308;
// Values whose first digit lies further down are nil at any decimals a
// field can ask for.
constexpr long long MinDecimalExponent = -400;

// Only the ASCII digits count, because the callers subtract u'0' or cast the character to char;
// QChar::isDigit would also let in digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A text of zeros alone ends up empty, which is how Decimal spells zero.
void stripLeadingZeros(std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == '0') ++i;
    s.erase(0, i);
}

// Decimal exponent of the first significant digit (1234 -> 3, 0.05 -> -2).
long long leadExponent(const Decimal& d) { return static_cast<long long>(d.digits.size()) - d.scale - 1; }

// Number text (see the header) into a Decimal; false when the text is not
// one. VbError 6 beyond double's range.
bool parseNumberText(QStringView t, Decimal& out) {
    while (!t.isEmpty() && isBlank(t.front())) t = t.mid(1);
    while (!t.isEmpty() && isBlank(t.back())) t.chop(1);
    Decimal d;
    qsizetype pos = 0;
    if (pos < t.size() && (t[pos] == u'+' || t[pos] == u'-')) d.negative = t[pos++] == u'-';
    // Set by a digit on either side of the point, so "5." and ".5" are numbers while "", "-" and
    // "." are not.
    bool any = false;
    for (; pos < t.size() && isDigit(t[pos]); ++pos, any = true) d.digits.push_back(static_cast<char>(t[pos].unicode()));
    if (pos < t.size() && t[pos] == u'.') {
        for (++pos; pos < t.size() && isDigit(t[pos]); ++pos, any = true) {
            d.digits.push_back(static_cast<char>(t[pos].unicode()));
            // Each digit after the point joins the same digit string and moves the scale instead:
            // "12.34" becomes "1234" with scale 2.
            ++d.scale;
        }
    }
    if (!any) return false;
    if (pos < t.size()) {
        const QChar e = t[pos];
        // Besides E, the letter D introduces an exponent, as in "1D3". Any other character after
        // the mantissa makes the whole text no number.
        if (e != u'E' && e != u'e' && e != u'D' && e != u'd') return false;
        ++pos;
        bool negativeExponent = false;
        if (pos < t.size() && (t[pos] == u'+' || t[pos] == u'-')) negativeExponent = t[pos++] == u'-';
        if (pos >= t.size()) return false;
        long long exponent = 0;
        for (; pos < t.size(); ++pos) {
            if (!isDigit(t[pos])) return false;
            if (exponent < 1000000000) exponent = exponent * 10 + (t[pos].unicode() - u'0');  // saturates, never wraps
        }
        // "1.5e3" has digits "15" and scale 1; subtracting the exponent gives scale -2, that is 15
        // x 100.
        d.scale += negativeExponent ? exponent : -exponent;
    }
    stripLeadingZeros(d.digits);
    // Trailing zeros of the mantissa carry no value; dropping them keeps
    // "1000000e-6" as small as "1".
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        --d.scale;
    }
    // Zero is settled before the range tests, because leadExponent means nothing without digits.
    // "0e999" is therefore zero and no overflow, and "-0" loses its sign.
    if (d.isZero()) {
        d = Decimal();
    } else if (leadExponent(d) > MaxDecimalExponent) {
        raiseVb(vberr::Overflow);
    } else if (leadExponent(d) < MinDecimalExponent) {
        d = Decimal();
    }
    // Written only on success: after false or an overflow the caller's Decimal still holds what it
    // held before.
    out = d;
    return true;
}

// Sign and magnitude come separately so that the most negative 64-bit integer fits too. Trailing
// zeros stay in the digits, so equal values can differ in digits and scale; use compare, not a
// test of the fields.
Decimal fromInteger(bool negative, unsigned long long magnitude) {
    Decimal d;
    if (magnitude == 0) return d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    return d;
}

Decimal fromCurrency(Currency c) {
    const std::int64_t raw = c.raw();  // symmetric range: -raw never overflows
    Decimal d = fromInteger(raw < 0, static_cast<unsigned long long>(raw < 0 ? -raw : raw));
    // The raw value counts ten-thousandths: 12.5 has raw 125000, held as "125000" with scale 4.
    if (!d.isZero()) d.scale = 4;
    return d;
}

// A double by its 15 significant digits, which is what it was meant to hold
// (1.1, not 1.100000000000000088...; 1.005, not 1.00499999...).
std::string doubleText(double v) {
    // Infinity and NaN have no digits to write, so they raise the overflow error here.
    if (!std::isfinite(v)) raiseVb(vberr::Overflow);
    char buf[64];
    // std::to_chars ignores the locale, so the point is always "." as parseNumberText needs. Large
    // values come out as "1e+20", which its exponent branch reads.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

Decimal fromDouble(double v) {
    Decimal d;
    // The result needs no test, since doubleText writes a finite double in a form the parser
    // accepts.
    parseNumberText(QString::fromStdString(doubleText(v)), d);
    return d;
}

// Currency is a registered type without a constant of its own in QMetaType, so it is compared by
// meta type and cannot be a case of the switch below.
bool isCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// True for the variants taken as numbers rather than as text.
bool isNumberVariant(const QVariant& v) {
    if (isCurrency(v)) return true;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isFloatingVariant(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

// A number variant as a Decimal (VB's True is -1).
Decimal numberVariant(const QVariant& v) {
    if (isCurrency(v)) return fromCurrency(v.value<Currency>());
    if (isFloatingVariant(v)) return fromDouble(v.toDouble());
    if (v.metaType().id() == QMetaType::Bool) return fromInteger(v.toBool(), v.toBool() ? 1 : 0);
    // Unsigned 64-bit values are read as such, because the upper half of their range does not fit
    // the signed read below.
    if (v.metaType().id() == QMetaType::ULongLong || v.metaType().id() == QMetaType::ULong)
        return fromInteger(false, v.toULongLong());
    const long long n = v.toLongLong();
    // Subtracting in unsigned arithmetic gives the right magnitude even for the smallest long
    // long, whose plain negation would overflow.
    return fromInteger(n < 0, n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n));
}

// The text a variant stands for, as VB's conversion to String writes it.
QString variantText(const QVariant& v) {
    // An unset variant counts as empty text, so it reaches the parsers as "" and not as an error.
    if (!v.isValid()) return QString();
    if (isCurrency(v)) return v.value<Currency>().toNumberText();
    if (isFloatingVariant(v)) return QString::fromStdString(doubleText(v.toDouble()));
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.metaType().id() == QMetaType::QString) return v.toString();
    if (isNumberVariant(v) || v.canConvert<QString>()) return v.toString();
    raiseVb(vberr::TypeMismatch);
}

QString withoutCommas(QString text) { return text.remove(u','); }

// A variant as a number: number variants as they are; texts as number texts
// after their "," are removed. VbError 13 otherwise.
Decimal toDecimal(const QVariant& v) {
    // Number variants skip the text route, which would turn True into the word "True" and fail. An
    // empty text is no number here and raises 13.
    if (isNumberVariant(v)) return numberVariant(v);
    Decimal d;
    if (!parseNumberText(withoutCommas(variantText(v)), d)) raiseVb(vberr::TypeMismatch);
    return d;
}

// The magnitude x 10^places as whole digits, rounded once: halves away from
// zero, or to the even neighbour.
std::string roundedUnits(const Decimal& d, long long places, bool halfEven = false) {
    if (d.isZero()) return std::string();
    // Nothing to round, only zeros to add: 12.5 at two places is "125" with scale 1 and becomes
    // "1250" hundredths. A negative scale works too: 1e3 gets five zeros.
    if (d.scale <= places) return d.digits + std::string(static_cast<std::size_t>(places - d.scale), '0');
    const long long drop = d.scale - places;
    const long long size = static_cast<long long>(d.digits.size());
    if (drop > size) return std::string();  // below half a unit: the first dropped digit is a leading zero
    // When every digit is dropped, kept is empty and the first digit still decides: 0.005 at two
    // places rounds up to "1", while 0.004 gives nothing.
    std::string kept = d.digits.substr(0, static_cast<std::size_t>(size - drop));
    const char first = d.digits[static_cast<std::size_t>(size - drop)];
    bool up = first > '5' || (first == '5' && !halfEven);
    if (first == '5' && halfEven) {
        // A 5 is a true tie only when nothing but zeros follow it. At four places 0.00005 goes to
        // zero, 0.00015 to 0.0002, and 0.000051 up to 0.0001.
        const bool restNonZero = d.digits.find_first_not_of('0', static_cast<std::size_t>(size - drop + 1)) != std::string::npos;
        const bool odd = !kept.empty() && ((kept.back() - '0') % 2) != 0;
        up = restNonZero || odd;
    }
    if (up) {
        // The carry runs left through the nines: 9.995 at two places keeps "999", which turns to
        // "000" and gets a leading 1, giving "1000" or 10.00.
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<std::size_t>(i)];
    }
    stripLeadingZeros(kept);
    return kept;
}

// The result has exactly the scale asked for, and may end in zeros. A negative value that rounds
// away, such as -0.004 at two places, comes back as plain zero.
Decimal rounded(const Decimal& d, long long places) {
    Decimal r;
    r.digits = roundedUnits(d, places);
    if (r.isZero()) return Decimal();
    r.negative = d.negative;
    r.scale = places;
    return r;
}

// Compares two non-negative digit strings given at the same scale.
int compareDigits(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Both magnitudes at the larger of the two scales.
void aligned(const Decimal& a, const Decimal& b, std::string& da, std::string& db, long long& scale) {
    // The scale of a zero is ignored, so it never causes padding of the other number. 1.5 and 0.25
    // become "150" and "25" at scale 2.
    scale = std::max(a.isZero() ? b.scale : a.scale, b.isZero() ? a.scale : b.scale);
    da = a.isZero() ? std::string() : a.digits + std::string(static_cast<std::size_t>(scale - a.scale), '0');
    db = b.isZero() ? std::string() : b.digits + std::string(static_cast<std::size_t>(scale - b.scale), '0');
}

int compare(const Decimal& a, const Decimal& b) {
    const int sa = a.isZero() ? 0 : (a.negative ? -1 : 1);
    const int sb = b.isZero() ? 0 : (b.negative ? -1 : 1);
    if (sa != sb) return sa < sb ? -1 : 1;
    if (sa == 0) return 0;
    std::string da, db;
    long long scale = 0;
    aligned(a, b, da, db, scale);
    const int m = compareDigits(da, db);
    // Between two negatives the larger magnitude is the smaller number, so the result is turned
    // round: -5 against -3 gives -1.
    return sa > 0 ? m : -m;
}

// Magnitudes: a + b, and a - b for a >= b.
std::string addDigits(const std::string& a, const std::string& b) {
    std::string r;
    int carry = 0;
    // The loop goes on while a carry is left, so "999" plus "1" gets its fourth digit.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int s = x + y + carry;
        r.insert(r.begin(), static_cast<char>('0' + s % 10));
        carry = s / 10;
    }
    stripLeadingZeros(r);
    return r;
}

// The caller must pass the larger magnitude first; otherwise the last borrow is lost and the
// digits are wrong. minus compares the two before it calls.
std::string subtractDigits(const std::string& a, const std::string& b) {
    std::string r;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int x = a[a.size() - 1 - i] - '0' - borrow;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        borrow = x < y ? 1 : 0;
        x += borrow * 10;
        r.insert(r.begin(), static_cast<char>('0' + (x - y)));
    }
    stripLeadingZeros(r);
    return r;
}

// Works as a plus the negated b: equal signs add the magnitudes, different signs subtract the
// smaller from the larger and keep the larger one's sign.
Decimal minus(const Decimal& a, const Decimal& b) {
    Decimal nb = b;
    nb.negative = !b.negative;
    if (a.isZero()) return nb.isZero() ? Decimal() : nb;
    if (nb.isZero()) return a;
    std::string da, db;
    long long scale = 0;
    aligned(a, nb, da, db, scale);
    Decimal r;
    r.scale = scale;
    if (a.negative == nb.negative) {
        r.digits = addDigits(da, db);
        r.negative = a.negative;
    } else if (compareDigits(da, db) >= 0) {
        r.digits = subtractDigits(da, db);
        r.negative = a.negative;
    } else {
        r.digits = subtractDigits(db, da);
        r.negative = nb.negative;
    }
    if (r.isZero()) return Decimal();
    return r;
}

// The amount text of d with `places` decimals (see the header).
QString amountText(const Decimal& d, int places) {
    // Rounds halves away from zero and yields whole units of the last decimal, from which both
    // parts are cut. places must not be negative.
    const std::string units = roundedUnits(d, places);
    const std::size_t p = static_cast<std::size_t>(places);
    std::string whole = units.size() > p ? units.substr(0, units.size() - p) : std::string();
    // Too few digits are filled up on the left: 0.05 gives "5", hence "05". The whole part then
    // stays empty, so the text is ".05" without a zero before the point.
    std::string frac = units.size() > p ? units.substr(units.size() - p) : std::string(p - units.size(), '0') + units;
    QString out;
    out.reserve(static_cast<qsizetype>(whole.size() + whole.size() / 3 + p + 2));
    // The sign depends on the rounded digits, so -0.004 at two places is ".00" and not "-.00".
    if (d.negative && !units.empty()) out += u'-';
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: in 1234567 that is before
        // the 2 and before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += u',';
        out += QChar(whole[i]);
    }
    if (places > 0) {
        out += u'.';
        out += QString::fromLatin1(frac.data(), static_cast<qsizetype>(frac.size()));
    }
    return out;
}

// Half to even at four places, as VB's CCur; VbError 6 outside the range.
Currency toCurrency(const Decimal& d) {
    const std::string units = roundedUnits(d, 4, true);
    // Must come before the loop: a Decimal can have over 300 digits, which would overflow even 128
    // bits. Nineteen digits always fit, and the exact limit is tested after the loop.
    if (units.size() > 19) raiseVb(vberr::Overflow);
    i128 raw = 0;
    for (char c : units) raw = raw * 10 + (c - '0');
    if (raw > Currency::MaxRaw) raiseVb(vberr::Overflow);
    return Currency::fromRaw(static_cast<std::int64_t>(d.negative ? -raw : raw));
}

const Decimal& oneThousandMillion() {
    static const Decimal d = fromInteger(false, 1000000000ull);
    return d;
}

const Decimal& oneCent() {
    static const Decimal d = [] {
        Decimal c = fromInteger(false, 1);
        c.scale = 2;
        return c;
    }();
    return d;
}

bool hasTwoDecimalPoints(const QString& text) { return text.count(u'.') > 1; }

// TTN's steps up to the leading number: the text to read and its sign.
QString ttnText(const QVariant& MyText, bool& negative) {
    QString t = variantText(MyText);
    // Symbols and blanks go first, so that the tests of the first and last character see the sign:
    // "$ (1,234.50) " is reduced to "(1234.50)".
    t.remove(u'$');
    t.remove(u' ');
    t.remove(u',');
    negative = false;
    // The closing parenthesis alone marks a negative amount. The sign is handed back separately
    // and the caller applies it after reading the number.
    if (t.endsWith(u')')) {
        t.remove(u')');
        t.remove(u'(');
        negative = true;
    } else if (t.startsWith(u'-')) {
        t.remove(u'-');
        negative = true;
    }
    return t;
}

// Three outcomes: no number returns Entry unchanged with Cancel false; a number past the limit
// shows the refusal and returns an unset variant with Cancel true; otherwise the amount text comes
// back with IsNumber true.
QVariant formatIfNumberWith(const QVariant& Entry, bool& Cancel, bool& IsNumber, const QString& refusal) {
    Decimal d;
    bool number = false;
    try {
        number = parseNumberText(withoutCommas(variantText(Entry)), d);
    } catch (const VbError&) {
        number = false;  // beyond a double: no number, so the text stays as typed
    }
    if (!number) {
        IsNumber = false;
        Cancel = false;
        return Entry;
    }
    // Rounding precedes the limit test, so 999999999.995, which would print as 1,000,000,000.00,
    // is refused.
    const Decimal amount = rounded(d, 2);
    // The limit holds as far below zero as above it.
    Decimal size = amount;
    size.negative = false;
    if (compare(size, oneThousandMillion()) >= 0) {
        IsNumber = false;
        Cancel = true;
        MsgBox(refusal, vbOKOnly, applicationTitle());
        return QVariant();
    }
    IsNumber = true;
    Cancel = false;
    return amountText(amount, 2);
}

}  // namespace

// Commas are not removed here, so "1,234" is no number text; ItsANumber removes them first.
bool IsNumberText(const QString& text) {
    Decimal d;
    try {
        return parseNumberText(text, d);
    } catch (const VbError&) {
        return false;  // beyond a double: the conversion refuses it
    }
}

QString AmountText(Currency amount) { return amountText(fromCurrency(amount), 2); }

bool ItsANumber(const QVariant& Entry) {
    // Covers Booleans as well, whose text "True" would fail the test below.
    if (isNumberVariant(Entry)) return true;
    try {
        return IsNumberText(withoutCommas(variantText(Entry)));
    } catch (const VbError&) {
        return false;
    }
}

Currency TTN(const QVariant& MyText) {
    bool negative = false;
    const Currency c = vb::ValCurrency(ttnText(MyText, negative));
    return negative ? -c : c;
}

Currency::Rate TTNRate(const QVariant& MyText) {
    bool negative = false;
    const Currency::Rate r = vb::ValRate(ttnText(MyText, negative));
    // Only the numerator carries the sign; the power of ten stays as read.
    return negative ? Currency::Rate{-r.numerator, r.powerOfTen} : r;
}

double TTN_Variant(const QVariant& MyText) {
    bool negative = false;
    const double v = LeadingNumber(ttnText(MyText, negative));
    return negative ? -v : v;
}

QVariant MyNumberFormat(QVariant& Entry, bool& Cancel, int NoOfDigits, const QVariant& MaxNumber) {
    // Tells the error box how far the work had come; raise it along with the stages below.
    int step = 1;
    try {
        if (NoOfDigits < 1) NoOfDigits = 2;
        Decimal limit = oneThousandMillion();
        bool unlimited = false;
        if (MaxNumber.isValid()) {
            limit = toDecimal(MaxNumber);
            // A maximum of -1 switches the limit off. A Boolean True does the same, since it
            // converts to -1.
            unlimited = compare(limit, fromInteger(true, 1)) == 0;
        }

        step = 2;
        const QString text = withoutCommas(variantText(Entry));
        // The caller's entry is replaced by its text without commas, and stays so even when the
        // number is refused afterwards.
        Entry = text;

        step = 3;
        // Tested before parsing, so the user gets this message and not the general error box.
        if (hasTwoDecimalPoints(text)) {
            Cancel = true;
            MsgBox(QStringLiteral("Your number cannot have two decimals, please re-enter!"), vbOKOnly, applicationTitle());
            return QVariant();
        }

        step = 4;
        Decimal value;
        // An entry only begun counts as zero: value keeps its default, so the text returned is
        // ".00" provided the limit is above zero.
        if (text.isEmpty() || text == u"." || text == u"-" || text == u"-.") {
            Entry = 0;
        } else {
            step = 5;
            // Caught at the end of this function, which sets Cancel and reports step 5.
            if (!parseNumberText(text, value)) raiseVb(vberr::TypeMismatch);
        }

        step = 6;
        const Decimal amount = rounded(value, NoOfDigits);
        // The limit holds as far below zero as above it.
        Decimal size = amount;
        size.negative = false;
        // The limit itself is already too large. The message therefore names the limit less one
        // cent: 999,999,999.99 by default, or 99.99 for a maximum of 100.
        if (unlimited || compare(size, limit) < 0) {
            Cancel = false;
            return amountText(amount, NoOfDigits);
        }
        Cancel = true;
        MsgBox(QStringLiteral("Your number cannot be greater than ") + amountText(minus(limit, oneCent()), 2), vbOKOnly,
               applicationTitle());
        return QVariant();
    } catch (const VbError& e) {
        // A refused entry must never pass as an amount: Cancel is set on
        // every failure, whatever the caller passed in.
        Cancel = true;
        MsgBox(QStringLiteral("The program has detected a possible error in the field you were editing [NumberFormat]. "
                              "Please try again. If the problem persists, please reinstall this program. Error: ") +
                   e.description() + QStringLiteral(" No.: ") + QString::number(e.number()) + u' ' + e.description() +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
        return QVariant();
    }
}

// Much like MyNumberFormat with two decimals and the standard limit, but silent: every refusal
// shows only in Cancel and an unset result.
QVariant MyNumberFormatTest(QVariant& Entry, bool& Cancel) {
    try {
        const QString text = withoutCommas(variantText(Entry));
        Entry = text;
        if (hasTwoDecimalPoints(text)) {
            Cancel = true;
            return QVariant();
        }
        Decimal value;
        // Only an empty text and "." pass as zero here; a lone "-" is refused, though
        // MyNumberFormat accepts it.
        if (!text.isEmpty() && text != u"." && !parseNumberText(text, value)) {
            Cancel = true;
            return QVariant();
        }
        const Decimal amount = rounded(value, 2);
        Decimal size = amount;
        size.negative = false;
        if (compare(size, oneThousandMillion()) >= 0) {
            Cancel = true;
            return QVariant();
        }
        Cancel = false;
        return amountText(amount, 2);
    } catch (const VbError&) {
        Cancel = true;
        return QVariant();
    }
}

QString FormatCurrency(QVariant& NumericAmount) {
    if (!NumericAmount.isValid() ||
        (NumericAmount.metaType().id() == QMetaType::QString && NumericAmount.toString().isEmpty())) {
        // The caller's variant is changed as well, so an empty amount becomes "0" there.
        NumericAmount = QStringLiteral("0");
        return QStringLiteral(".00");
    }
    // No upper limit applies. Text that is no number raises 13 to the caller.
    return amountText(toDecimal(NumericAmount), 2);
}

QString FormatCurrency(QString& NumericAmount) {
    QVariant v(NumericAmount);
    const QString r = FormatCurrency(v);
    // The other overload may have changed its variant, which is a copy, so the text is carried
    // back to the caller's string.
    NumericAmount = v.toString();
    return r;
}

QString FormatCurrency(Currency NumericAmount) { return AmountText(NumericAmount); }

// Goes by 15 significant digits, so 1.005 gives "1.01" although the stored double lies slightly
// below it.
QString FormatCurrency(double NumericAmount) { return amountText(fromDouble(NumericAmount), 2); }

Currency RoundUp(const QVariant& number, int decimals) {
    // The conversion to Currency rounds to four places first, so smaller fractions cannot push the
    // result up: 1.00001 is already 1.0000 when Rounding::Up is applied.
    return toCurrency(toDecimal(number)).rounded(Currency::Rounding::Up, decimals);
}

QString NoTrailingZeros(const QString& MyText) {
    QString t = MyText;
    // One pass fewer than there are characters, so "000" keeps one "0". The point is not
    // considered: "1.50" gives "1.5", "5.00" gives "5." and "100" gives "1".
    const qsizetype times = MyText.size() - 1;
    for (qsizetype i = 0; i < times; ++i)
        if (t.endsWith(u'0')) t.chop(1);
    return t;
}

bool IsItZero(const QString& MyText) {
    try {
        QString t = MyText;
        // "-0-" is the form FormatIfNumber2 writes for a negative zero; without its last dash it
        // parses as a number.
        t.replace(QStringLiteral("-0-"), QStringLiteral("-0"));
        // Both tests are needed: a text such as "0 abc" begins with a zero but is no number.
        return ItsANumber(t) && LeadingNumber(MyText) == 0.0;
    } catch (const VbError&) {
        return false;
    }
}

QVariant FormatIfNumber(const QVariant& Entry, bool& Cancel, bool& IsNumber) {
    return formatIfNumberWith(Entry, Cancel, IsNumber,
                              QStringLiteral("Your number cannot be greater than 999,999,999.99"));
}

QVariant FormatIfNumberDollarSign(const QVariant& Entry, bool& Cancel) {
    bool isNumber = false;
    const QVariant r = formatIfNumberWith(Entry, Cancel, isNumber,
                                          QStringLiteral("your number cannot be greater than 999,999,999.99"));
    // The sign goes before the whole amount text, so -5 becomes "$-5.00". Text that is no number
    // and the unset result of a refusal are returned without it.
    if (isNumber) return QString(u'$' + r.toString());
    return r;
}

QVariant FormatIfNumber2(QString& FieldText, bool& Cancel, bool& IsNumber) {
    QVariant result;
    // A zero typed with a minus, such as "-0" or "-0.00", becomes "-0-". That is no number to
    // FormatIfNumber, which hands it back unchanged with IsNumber false, so the mark survives.
    if (IsItZero(FieldText) && FieldText.trimmed().contains(u'-')) {
        FieldText = QStringLiteral("-0-");
        result = FieldText;
    }
    // Cancel is also an input: if already true, formatting is skipped and IsNumber keeps the
    // caller's value.
    if (!Cancel) {
        const QVariant formatted = FormatIfNumber(FieldText, Cancel, IsNumber);
        // After a refusal FieldText still holds what was typed, so the user can correct it.
        if (!Cancel) {
            FieldText = formatted.toString();
            result = formatted;
        }
    }
    return result;
}

QString TextDateFromMED(const QString& masked) {
    // "12312024" becomes "12/31/2024". Short input raises no error: "1231" gives "12/31/".
    return masked.mid(0, 2) + u'/' + masked.mid(2, 2) + u'/' + masked.mid(4, 4);
}

QString TextDateFromMEDString(const QString& MyText) { return TextDateFromMED(MyText); }

QDate DateFromMED(const QString& masked) {
    // The two added slashes guarantee at least three parts. Input with slashes of its own shifts
    // them: "1/1/2024" leaves the day empty and raises 13.
    const QStringList parts = TextDateFromMED(masked).split(u'/');
    auto number = [](const QString& s, qsizetype minLen, qsizetype maxLen) {
        if (s.size() < minLen || s.size() > maxLen) raiseVb(vberr::TypeMismatch);
        // Each character is checked because toInt alone would also accept a sign, as in "+1".
        for (QChar c : s)
            if (!isDigit(c)) raiseVb(vberr::TypeMismatch);
        return s.toInt();
    };
    const int month = number(parts[0], 1, 2);
    const int day = number(parts[1], 1, 2);
    const int year = number(parts[2], 4, 4);
    const QDate d(year, month, day);
    // Refuses years such as 0099 and days that do not exist, such as 02/30.
    if (year < 100 || !d.isValid()) raiseVb(vberr::TypeMismatch);
    return d;
}

QString TextDateFromDate(const QDate& MyDate) {
    // The range keeps the year at four digits, so the result is always the eight characters that
    // DateFromMED reads back.
    if (!MyDate.isValid() || MyDate.year() < 100 || MyDate.year() > 9999) raiseVb(vberr::TypeMismatch);
    return MyDate.toString(QStringLiteral("MMddyyyy"));
}

}  // namespace brindle::formats
