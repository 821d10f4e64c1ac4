#pragma once
// Money. A Currency is a signed 64-bit count of ten-thousandths of a dollar,
// the precision and range of VB's Currency: ±922,337,203,685,477.5807 (the
// range is kept symmetric, so negating never overflows). Nothing here goes
// through binary floating point:
//  - there is no conversion from double or float, implicit or explicit;
//  - products with a rate are computed exactly and rounded once, by the rule
//    the caller names;
//  - a result outside the range raises VbError 6 ("Overflow"); it never wraps.
//
// Text is always in the US form, whatever the user's locale.
//
// parse() accepts, after dropping surrounding blanks and tabs:
//   [sign] ["$"] [sign] digits [ "." digits ]
//  - sign is "-" or "+", given at most once, before or after the "$";
//  - the whole part may carry thousands commas, and then they must be in the
//    US places ("1,234,567"; "1,23" is refused); ".5" and "5." are accepted;
//  - more than four decimals are rounded half to even to four places, as
//    VB's CCur does; there is no exponent and no parentheses form;
//  - anything else (empty text included) raises VbError 13 ("Type mismatch").
//
// toString() shows cents with thousands separators ("1,234.56", "-0.50");
// toPlain() the same without separators ("1234.56"). Both round half away
// from zero to cents, and a value that rounds to zero shows "0.00", never
// "-0.00". toNumberText() writes the value itself, as a plain number.
#include <QString>
#include <QStringView>

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

namespace brindle {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;  // ten-thousandths per dollar
    static constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t MinRaw = -MaxRaw;

    // The rounding a caller chooses for a product or a quotient.
    enum class Rounding {
        CentsHalfAwayFromZero,  // to whole cents, halves away from zero (0.005 -> 0.01, -0.005 -> -0.01)
        FourPlacesHalfEven,     // to ten-thousandths, halves to the even digit
        // Directed: towards plus or minus infinity at the number of decimal
        // places the call names (-2.5 at 0 places: Up -2, Down -3). Only the
        // members that take `places` accept them (VbError 5 elsewhere), and
        // those take only these two.
        Up,
        Down,
    };

    constexpr Currency() noexcept = default;
    template <std::floating_point F>
    Currency(F) = delete;

    // From a count of ten-thousandths; VbError 6 outside the range.
    static Currency fromRaw(std::int64_t tenThousandths);
    // From whole cents; VbError 6 outside the range.
    static Currency fromCents(std::int64_t cents);
    // US text, as described above; VbError 13 for text that is not an amount,
    // 6 for an amount outside the range.
    static Currency parse(QStringView text);
    // The same, with no value instead of an error.
    static std::optional<Currency> tryParse(QStringView text);

    constexpr std::int64_t raw() const noexcept { return m_raw; }
    constexpr bool isZero() const noexcept { return m_raw == 0; }
    // Whole cents, halves away from zero.
    std::int64_t cents() const noexcept;
    // Whole cents, halves to the even neighbour (0.125 -> 12, 0.135 -> 14).
    std::int64_t centsHalfEven() const noexcept;
    Currency roundedToCents() const noexcept { return Currency(cents() * 100); }

    Currency operator-() const noexcept { return Currency(-m_raw); }
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }

    // Multiplication by a whole number; VbError 6 on overflow.
    Currency times(std::int64_t n) const;
    template <std::integral I>
    friend Currency operator*(Currency a, I n) { return a.times(checkedCount(n)); }
    template <std::integral I>
    friend Currency operator*(I n, Currency a) { return a.times(checkedCount(n)); }

    // A decimal rate held exactly: numerator / 10^powerOfTen, the power
    // 0..18 ({35, 4} is 0.0035).
    struct Rate {
        std::int64_t numerator = 0;
        int powerOfTen = 0;
        friend constexpr bool operator==(const Rate&, const Rate&) noexcept = default;
    };

    // The exact product with a decimal rate, rounded once as asked.
    // As text: [sign] digits [ "." digits ], e.g. "0.0035" (13 for other text).
    Currency timesRate(QStringView rate, Rounding rounding) const;
    Currency timesRate(Rate rate, Rounding rounding) const { return timesRate(rate.numerator, rate.powerOfTen, rounding); }
    // As numerator / 10^powerOfTen, e.g. (35, 4) for 0.0035; the power is
    // 0..18 (VbError 5 otherwise).
    Currency timesRate(std::int64_t numerator, int powerOfTen, Rounding rounding) const;
    template <std::floating_point F>
    Currency timesRate(F, int, Rounding) const = delete;

    // Division by a whole number, rounded as asked; VbError 11 for zero.
    Currency dividedBy(std::int64_t divisor, Rounding rounding) const;
    template <std::floating_point F>
    Currency dividedBy(F, Rounding) const = delete;

    // Directed rounding (Rounding::Up or Down) at `places` decimals, of the
    // value itself or of the exact product or quotient, never of a product
    // first held in four places: 0.0001 x 100.49 = 0.010049 goes Up to 0.02
    // at 2 places. A Currency has four places, so `places` above 4 round at
    // the fourth (and leave the value itself as it is); below 0 they round
    // to tens, hundreds, ... VbError 5 for the other roundings, 6 for a
    // result outside the range.
    Currency rounded(Rounding direction, int places) const;
    Currency timesRate(QStringView rate, Rounding direction, int places) const;
    Currency timesRate(Rate rate, Rounding direction, int places) const;
    Currency timesRate(std::int64_t numerator, int powerOfTen, Rounding direction, int places) const;
    Currency dividedBy(std::int64_t divisor, Rounding direction, int places) const;
    // The exact product with a rate, divided by a whole number, rounded once
    // (a yearly percentage over 36,500 days: 50,000 x 1 / 36,500 goes Down
    // to 1.3698 at 4 places). VbError 11 for a zero divisor.
    Currency timesRateOver(Rate rate, std::int64_t divisor, Rounding direction, int places) const;
    // The same product and division rounded once by CentsHalfAwayFromZero or
    // FourPlacesHalfEven (a percent of a price: 120,100.50 x 3 / 100 is
    // 3,603.015, which goes to 3,603.02 in cents). VbError 11 for a zero
    // divisor, 5 for a directed rounding or a divisor of 2^60 or more.
    Currency timesRateOver(Rate rate, std::int64_t divisor, Rounding rounding) const;
    template <std::floating_point F>
    Currency timesRate(F, int, Rounding, int) const = delete;
    template <std::floating_point F>
    Currency dividedBy(F, Rounding, int) const = delete;

    // The ceiling of the exact quotient this / divisor, a whole number held
    // as Currency: how many units of `divisor` it takes to cover this amount,
    // a started one counting whole (150,000.01 / 100 -> 1,501). VbError 11
    // for a zero divisor, 6 for a result outside the range.
    Currency quotientCeiling(Currency divisor) const;

    friend constexpr bool operator==(Currency, Currency) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) noexcept = default;

    QString toString() const;  // "1,234.56"
    QString toPlain() const;   // "1234.56"
    // The plain number: "." point, no grouping, no trailing zeros and no
    // point when whole, a leading "-" and a zero before the point under 1
    // ("100135.8016", "1200", "0.5", "-3", "0").
    QString toNumberText() const;

private:
    explicit constexpr Currency(std::int64_t raw) noexcept : m_raw(raw) {}

    template <std::integral I>
    static std::int64_t checkedCount(I n) {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
            if (n > static_cast<std::make_unsigned_t<std::int64_t>>(MaxRaw)) overflow();
        }
        return static_cast<std::int64_t>(n);
    }
    [[noreturn]] static void overflow();

    std::int64_t m_raw = 0;
};

}  // namespace brindle
