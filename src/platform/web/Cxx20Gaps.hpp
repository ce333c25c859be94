/*
 * Defines bit_cast and the floating-point to_chars and from_chars in namespace std, each group
 * only if the library's feature macro is absent, so a library that has them keeps its own. Plain
 * to_chars searches for the fewest digits and then picks a layout, the form with a precision goes
 * straight to snprintf, and both end in copyOut. Reading goes through strtof or strtod.
 */
#pragma once

// The C++20 library pieces the game uses that emscripten 3.1.6's libc++ lacks,
// put in front of every file of the browser build (cmake/Web.cmake).
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// Floating-point to_chars and from_chars, on the C library's exact printf and strtod.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef __cpp_lib_to_chars
namespace rc_web_gaps {

// Writes all n characters or none, and adds no terminating zero: the returned pointer is the
// caller's only mark of the end.
inline std::to_chars_result copyOut(char* first, char* last, const char* text, int n) {
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(n));
    return {first + n, std::errc()};
}

template <class T>
bool roundTrips(const char* text, T v) {
    // A float has to be read back by strtof: 0.1f widened to double is about 0.10000000149, which
    // strtod("1e-01") does not equal, so the search would go on to needless digits.
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr) == v;
    else
        return std::strtod(text, nullptr) == v;
}

// The shortest text that reads back as v, fixed or scientific as to_chars chooses.
template <class T>
std::to_chars_result shortest(char* first, char* last, T v) {
    char sci[64];
    if (v != v) return copyOut(first, last, std::signbit(v) ? "-nan" : "nan", std::signbit(v) ? 4 : 3);
    if (v == std::numeric_limits<T>::infinity()) return copyOut(first, last, "inf", 3);
    if (v == -std::numeric_limits<T>::infinity()) return copyOut(first, last, "-inf", 4);
    // 9 and 17 significant digits identify any float or double, so that last length needs no test.
    const int most = sizeof(T) == sizeof(float) ? 9 : 17;
    int digits = 1;
    for (; digits < most; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
        if (roundTrips(sci, v)) break;
    }
    // Repeated because a loop that runs out leaves text one digit shorter than digits now says.
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
    // sci: [-]d[.ddd]e±XX
    std::string mantissa, sign;
    const char* p = sci;
    if (*p == '-') sign = "-", ++p;
    for (; *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string scientific = sign + mantissa.substr(0, 1);
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
    char exp[8];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += exp;
    std::string fixed = sign;
    const int n = static_cast<int>(mantissa.size());
    // The exponent places the decimal point: 0.05 has mantissa 5 and exponent -2, giving one zero
    // after "0."; 1500 has 15 and 3, giving two zeros at the end; 12.5 has 125 and 1, split after
    // two digits.
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else if (exponent + 1 >= n) {
        fixed += mantissa + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        fixed += mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 mantissa.substr(static_cast<std::size_t>(exponent + 1));
    }
    // A tie goes to fixed: 0.001 and 1e-03 are both five characters and give 0.001, while 100000
    // loses to 1e+05.
    const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
    return copyOut(first, last, best.c_str(), static_cast<int>(best.size()));
}

inline std::to_chars_result formatted(char* first, char* last, double v, std::chars_format format, int precision) {
    const char* spec = format == std::chars_format::scientific ? "%.*e"
                       : format == std::chars_format::fixed    ? "%.*f"
                                                               : "%.*g";
    // Measured first, as fixed form can be long (1e300 has 301 digits before the point); the extra
    // byte holds snprintf's terminator, which is not copied out.
    const int n = std::snprintf(nullptr, 0, spec, precision, v);
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec, precision, v);
    return copyOut(first, last, text.c_str(), n);
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    std::string text(first, last);
    // from_chars takes no leading blanks, no '+', and no hexadecimal without being asked.
    if (text.empty() || text[0] == ' ' || text[0] == '+' || (text[0] == '\t') ||
        text.find_first_of("xX") != std::string::npos)
        return {first, std::errc::invalid_argument};
    // The C functions set errno on failure but never clear it, so an old ERANGE would make a good
    // number fail.
    errno = 0;
    char* end = nullptr;
    const T parsed = sizeof(T) == sizeof(float) ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // Carries the stopping place in the copy back to the caller's range: "12.5abc" stops at first
    // + 4. On an error value keeps what it held.
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace rc_web_gaps

namespace std {
inline to_chars_result to_chars(char* first, char* last, double v) { return rc_web_gaps::shortest(first, last, v); }
inline to_chars_result to_chars(char* first, char* last, float v) { return rc_web_gaps::shortest(first, last, v); }
inline to_chars_result to_chars(char* first, char* last, double v, chars_format format, int precision) {
    return rc_web_gaps::formatted(first, last, v, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return rc_web_gaps::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return rc_web_gaps::parse(first, last, value);
}
}  // namespace std
#endif
