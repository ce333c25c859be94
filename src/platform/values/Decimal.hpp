#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Thrown when a decimal result does not fit: more than 96 bits of mantissa at scale 0,
// or a float/double that is NaN, infinite or too large to convert.
class DecimalOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// The platform's decimal number: a 96-bit unsigned mantissa, a base-10 scale of 0..28 and
// a sign. Value = (-1)^sign * mantissa / 10^scale. Results, scales and rounding follow the
// platform's decimal arithmetic exactly (results keep their scale: 1.10 * 2 = 2.20), so
// distances and saved values come out digit for digit as the game always computed them.
class Decimal {
public:
    static constexpr int maxScale = 28;

    constexpr Decimal() = default;

    // Exact conversions from integers (implicit, like the platform's).
    constexpr Decimal(int v) : Decimal(static_cast<long long>(v)) {}
    constexpr Decimal(unsigned int v) : Decimal(static_cast<unsigned long long>(v)) {}
    constexpr Decimal(long v) : Decimal(static_cast<long long>(v)) {}
    constexpr Decimal(unsigned long v) : Decimal(static_cast<unsigned long long>(v)) {}
    constexpr Decimal(long long v)
        : lo_(static_cast<uint32_t>(magnitude(v))),
          mid_(static_cast<uint32_t>(magnitude(v) >> 32)),
          flags_(v < 0 ? signMask : 0u) {}
    constexpr Decimal(unsigned long long v) : lo_(static_cast<uint32_t>(v)), mid_(static_cast<uint32_t>(v >> 32)) {}
    // Floating-point values convert only through fromFloat/fromDouble, which round.
    Decimal(float) = delete;
    Decimal(double) = delete;

    // (decimal)float: rounded to 7 significant digits (half to even), trailing zeros of the
    // fraction dropped; magnitudes below about 1e-28 give 0. NaN, infinities and magnitudes
    // of 2^96 and more throw DecimalOverflow.
    static Decimal fromFloat(float f);
    // (decimal)double: the same with 15 significant digits.
    static Decimal fromDouble(double d);
    // Throws std::invalid_argument when scale > 28.
    static Decimal fromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, uint8_t scale);
    // Plain decimal text: optional surrounding blanks, optional "+" or "-", digits with an
    // optional "." and fraction digits ("2.50" keeps scale 2, ".5" and "5." are accepted).
    // More digits than fit are rounded half to even, as the platform's parser does; nullopt
    // for any other text (exponents, group separators, ...) and for values beyond the range.
    static std::optional<Decimal> parse(std::string_view text);

    // Layout of the platform's GetBits: lo, mid, hi, flags (scale in bits 16-23, sign bit 31).
    constexpr std::array<uint32_t, 4> bits() const { return {lo_, mid_, hi_, flags_}; }
    // Inverse of bits(); throws std::invalid_argument when the flags word is not valid.
    static Decimal fromBits(const std::array<uint32_t, 4>& b);

    static constexpr Decimal maxValue() { return Decimal(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u); }
    static constexpr Decimal minValue() { return Decimal(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, signMask); }

    // (double)decimal and (float)decimal as the platform computes them: the mantissa as a
    // double divided by the double 10^scale (the float goes through that double). This is
    // within an ulp of the exact value but not always the nearest double.
    double toDouble() const;
    float toFloat() const;
    // (long)decimal: truncates toward zero; throws DecimalOverflow outside the 64-bit range.
    long long toLongLong() const;

    // Arithmetic with the platform's results and scales: + and - work at the larger scale,
    // * at the sum of the scales, / keeps as many digits as fit (1/3 =
    // 0.3333333333333333333333333333) and drops the trailing zeros of an inexact quotient.
    // A result with more than 96 bits or a scale above 28 loses its last digits, rounded
    // half to even; when even scale 0 does not fit, DecimalOverflow is thrown.
    // Division by zero throws std::domain_error.
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal operator/(const Decimal& other) const;
    Decimal operator-() const;
    Decimal operator+() const { return *this; }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    // Numeric comparison: 1.0 == 1, -0 == 0.
    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

    // The platform's ToString(): every digit of the mantissa with the scale kept ("2.50",
    // "-0.5", "10", "0.000"); a zero never shows a sign.
    std::string toString() const;

    constexpr int scale() const { return static_cast<int>((flags_ >> 16) & 0xFF); }
    constexpr bool isNegative() const { return (flags_ & signMask) != 0; }
    constexpr bool isZero() const { return (lo_ | mid_ | hi_) == 0; }

private:
    static constexpr uint32_t signMask = 0x80000000u;
    static constexpr uint32_t scaleMask = 0x00FF0000u;

    constexpr Decimal(uint32_t lo, uint32_t mid, uint32_t hi, uint32_t flags)
        : lo_(lo), mid_(mid), hi_(hi), flags_(flags) {}
    static constexpr unsigned long long magnitude(long long v) {
        return v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    }
    static Decimal addSub(const Decimal& a, const Decimal& b, bool subtract);

    uint32_t lo_ = 0;
    uint32_t mid_ = 0;
    uint32_t hi_ = 0;
    uint32_t flags_ = 0;
};

// Prints toString(); lets test frameworks show values.
std::ostream& operator<<(std::ostream& os, const Decimal& d);
