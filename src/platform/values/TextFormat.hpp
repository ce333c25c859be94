#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "platform/values/Decimal.hpp"

// The platform's number texts (en-US): "." as the decimal point, "," between groups of
// three digits. Doubles carry 15 significant digits and floats 7: the value is first
// rounded to that many digits (half away from zero, on its exact binary value), and every
// format below starts from those digits. NaN, infinities print "NaN", "Infinity" and
// "-Infinity" in every format, and a value that rounds to zero never shows a minus sign.
struct TextFormat {
    // ToString(): the shortest text of the rounded digits; scientific form ("1E+15",
    // "1.23456789012346E+17", "1E-05") when the decimal exponent is at least the digit count
    // or below -4 (0.0001 still reads "0.0001").
    static std::string toString(double v);
    static std::string toString(float v);           // 7 digits: 16777217f reads "1.677722E+07"
    static std::string toString(const Decimal& v);  // = v.toString()
    static std::string toString(int v);
    static std::string toString(long long v);
    static std::string toString(bool v);  // "True" / "False"
    // Every other integer type (long, unsigned, size_t, ...): plain decimal digits.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) static std::string toString(T v) {
        return integerText(v, false);
    }

    // Custom format "0.0": one decimal, rounded half away from zero from the 15 (float: 7)
    // significant digits, so 0.15 gives "0.2" and -0.04 gives "0.0".
    static std::string fixed1(double v);
    static std::string fixed1(float v);
    // Custom format "0": no decimals, same rounding (2.5 gives "3").
    static std::string fixed0(double v);
    static std::string fixed0(float v);
    // "{0:n0}": groups of three, no decimals: 1234567.5 gives "1,234,568".
    static std::string groupedN0(double v);
    static std::string groupedN0(long long v);
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) static std::string groupedN0(T v) {
        return integerText(v, true);
    }
    // "#,0.0": groups of three and exactly one decimal: 1234567.89 gives "1,234,567.9";
    // large values print every digit (1e30 gives "1,000,...,000.0").
    static std::string groupedFixed1(double v);

private:
    template <std::integral T>
    static std::string integerText(T v, bool grouped) {
        if constexpr (std::is_signed_v<T>)
            return signedText(static_cast<long long>(v), grouped);
        else
            return unsignedText(static_cast<unsigned long long>(v), false, grouped);
    }
    static std::string signedText(long long v, bool grouped);
    static std::string unsignedText(unsigned long long magnitude, bool negative, bool grouped);
};
