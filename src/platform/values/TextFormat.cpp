#include "platform/values/TextFormat.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A number as significant digits: value = (negative ? -1 : 1) * 0.d1d2d3... * 10^pointPos.
// No trailing zeros are kept; zero has no digits.
struct Digits {
    char d[20];
    int count = 0;
    int pointPos = 0;
    bool negative = false;
};

// significantDigits when |v| times a power of ten is held exactly by a double (every float
// label, a price, a level): the digits come from one whole number, no digit strings.
bool exactSignificantDigits(double a, int precision, Digits& r) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (precision > 15 || !(a >= 1e-7 && a < 1e15)) return false;
    int exp2 = 0;
    std::frexp(a, &exp2);
    // a = 0.d1d2... * 10^pointPos; a first guess from the binary exponent, then corrected.
    int pointPos = static_cast<int>(std::floor((exp2 - 1) * 0.30102999566398120)) + 1;
    const double low = kPow10[precision - 1];
    const double high = kPow10[precision];
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = precision - pointPos;  // a * 10^k has `precision` digits before the point
        if (k < 0 || k > 22) return false;
        const double scaled = a * kPow10[k];
        if (std::fma(a, kPow10[k], -scaled) != 0) return false;  // not exact: the digit strings decide
        if (scaled < low) {
            --pointPos;
            continue;
        }
        if (scaled >= high) {
            ++pointPos;
            continue;
        }
        // scaled < 10^15 < 2^50: adding a half is exact, so this rounds half away from zero.
        double whole = std::floor(scaled + 0.5);
        if (whole >= high) {
            whole = low;
            ++pointPos;
        }
        char digits[24];
        const auto res = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole));
        int count = static_cast<int>(res.ptr - digits);
        while (count > 0 && digits[count - 1] == '0') --count;
        for (int i = 0; i < count; ++i) r.d[i] = digits[i];
        r.count = count;
        r.pointPos = pointPos;
        return true;
    }
    return false;
}

// Rounds |v| to `precision` (at most 17) significant digits, half away from zero on the
// exact binary value. to_chars gives correctly rounded digits, so two guard digits decide
// the rounding except when they read exactly "50"; then the exact expansion (at most 767
// significant digits for a double) settles it.
Digits significantDigits(double v, int precision) {
    Digits r;
    r.negative = std::signbit(v);
    const double a = std::fabs(v);
    if (a == 0) return r;
    if (exactSignificantDigits(a, precision, r)) return r;

    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, precision + 1);
    *res.ptr = '\0';  // d.ddd...e±xx
    char all[24];
    int n = 0;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') all[n++] = *p;
    int exponent = std::atoi(p + 1);

    bool up;
    if (all[precision] == '5' && all[precision + 1] == '0') {
        static thread_local char exact[800];
        std::to_chars(exact, exact + sizeof exact, a, std::chars_format::scientific, 780);
        // exact = "d.ddd...": significant digit i sits at index i + 1 for i >= 1.
        up = exact[precision + 1] >= '5';
        // The exact first digits may differ from the guarded ones only by a carry; keep
        // the exact ones.
        all[0] = exact[0];
        for (int i = 1; i < precision; ++i) all[i] = exact[i + 1];
    } else {
        up = all[precision] > '5' || (all[precision] == '5' && all[precision + 1] > '0');
    }

    int count = precision;
    if (up) {
        int i = count - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i < 0) {
            all[0] = '1';
            ++exponent;
        } else {
            ++all[i];
        }
    }
    while (count > 0 && all[count - 1] == '0') --count;
    for (int i = 0; i < count; ++i) r.d[i] = all[i];
    r.count = count;
    r.pointPos = exponent + 1;
    return r;
}

// Keeps the digits up to `decimals` places after the point, rounding half away from zero
// on the first digit dropped. A result of zero loses its sign.
void roundAt(Digits& x, int decimals) {
    const int pos = x.pointPos + decimals;  // digits to keep
    int i = 0;
    while (i < pos && i < x.count) ++i;
    if (i == pos && i < x.count && x.d[i] >= '5') {
        while (i > 0 && x.d[i - 1] == '9') --i;
        if (i > 0) {
            ++x.d[i - 1];
        } else {
            ++x.pointPos;
            x.d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && x.d[i - 1] == '0') --i;
    }
    x.count = i;
    if (i == 0) {
        x.pointPos = 0;
        x.negative = false;
    }
}

bool special(double v, std::string& out) {
    if (std::isnan(v)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(v)) {
        out = v < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

std::string general(double v, int precision) {
    std::string s;
    if (special(v, s)) return s;
    const Digits x = significantDigits(v, precision);
    if (x.count == 0) return "0";
    if (x.negative) s.push_back('-');
    if (x.pointPos > precision || x.pointPos < -3) {
        s.push_back(x.d[0]);
        if (x.count > 1) {
            s.push_back('.');
            s.append(x.d + 1, static_cast<size_t>(x.count - 1));
        }
        const int e = x.pointPos - 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        s += buf;
    } else if (x.pointPos <= 0) {
        s += "0.";
        s.append(static_cast<size_t>(-x.pointPos), '0');
        s.append(x.d, static_cast<size_t>(x.count));
    } else if (x.count <= x.pointPos) {
        s.append(x.d, static_cast<size_t>(x.count));
        s.append(static_cast<size_t>(x.pointPos - x.count), '0');
    } else {
        s.append(x.d, static_cast<size_t>(x.pointPos));
        s.push_back('.');
        s.append(x.d + x.pointPos, static_cast<size_t>(x.count - x.pointPos));
    }
    return s;
}

// Fixed-point text with `decimals` places, optionally with group separators.
std::string fixed(double v, int precision, int decimals, bool grouped) {
    std::string s;
    if (special(v, s)) return s;
    Digits x = significantDigits(v, precision);
    roundAt(x, decimals);
    if (x.negative) s.push_back('-');

    auto digitAt = [&](int i) { return i >= 0 && i < x.count ? x.d[i] : '0'; };
    const int intDigits = x.pointPos > 0 ? x.pointPos : 1;  // "0" when below one
    for (int k = 0; k < intDigits; ++k) {
        if (grouped && k > 0 && (intDigits - k) % 3 == 0) s.push_back(',');
        s.push_back(x.pointPos > 0 ? digitAt(k) : '0');
    }
    if (decimals > 0) {
        s.push_back('.');
        for (int k = 0; k < decimals; ++k) s.push_back(digitAt(x.pointPos + k));
    }
    return s;
}

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

}  // namespace

std::string TextFormat::toString(double v) { return general(v, kDoubleDigits); }

std::string TextFormat::toString(float v) { return general(static_cast<double>(v), kFloatDigits); }

std::string TextFormat::toString(const Decimal& v) { return v.toString(); }

std::string TextFormat::toString(int v) { return signedText(v, false); }

std::string TextFormat::toString(long long v) { return signedText(v, false); }

std::string TextFormat::toString(bool v) { return v ? "True" : "False"; }

std::string TextFormat::fixed1(double v) { return fixed(v, kDoubleDigits, 1, false); }

std::string TextFormat::fixed1(float v) { return fixed(static_cast<double>(v), kFloatDigits, 1, false); }

std::string TextFormat::fixed0(double v) { return fixed(v, kDoubleDigits, 0, false); }

std::string TextFormat::fixed0(float v) { return fixed(static_cast<double>(v), kFloatDigits, 0, false); }

std::string TextFormat::groupedN0(double v) { return fixed(v, kDoubleDigits, 0, true); }

std::string TextFormat::groupedN0(long long v) { return signedText(v, true); }

std::string TextFormat::groupedFixed1(double v) { return fixed(v, kDoubleDigits, 1, true); }

std::string TextFormat::signedText(long long v, bool grouped) {
    const bool negative = v < 0;
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    return unsignedText(magnitude, negative, grouped);
}

std::string TextFormat::unsignedText(unsigned long long magnitude, bool negative, bool grouped) {
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, magnitude);
    const auto len = static_cast<size_t>(res.ptr - digits);
    std::string s;
    s.reserve(len + len / 3 + 1);
    if (negative) s.push_back('-');
    for (size_t k = 0; k < len; ++k) {
        if (grouped && k > 0 && (len - k) % 3 == 0) s.push_back(',');
        s.push_back(digits[k]);
    }
    return s;
}
