#include "platform/values/Decimal.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <ostream>

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr u128 kMax96 = (u128(1) << 96) - 1;
constexpr uint32_t kSign = 0x80000000u;

constexpr std::array<uint64_t, 20> kPow10 = [] {
    std::array<uint64_t, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// Powers of ten as double constants, as the conversions use them (1e23 and above are the
// nearest doubles, exactly as the literals).
constexpr double kDoublePow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                   1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

u128 mantissaOf(const std::array<uint32_t, 4>& b) { return (u128(b[2]) << 64) | (u128(b[1]) << 32) | b[0]; }

// An unsigned integer of up to 256 bits in little-endian 32-bit words: room for a 96-bit
// mantissa times 10^56 (a product of two mantissas, or a mantissa aligned to scale 28).
struct Wide {
    static constexpr int kWords = 8;
    uint32_t w[kWords] = {};

    static Wide of(u128 v) {
        Wide r;
        for (int i = 0; i < 4; ++i) r.w[i] = static_cast<uint32_t>(v >> (32 * i));
        return r;
    }
    bool isZero() const {
        for (uint32_t x : w)
            if (x != 0) return false;
        return true;
    }
    bool fits96() const {
        for (int i = 3; i < kWords; ++i)
            if (w[i] != 0) return false;
        return true;
    }
    u128 low96() const { return (u128(w[2]) << 64) | (u128(w[1]) << 32) | w[0]; }
    void mulSmall(uint32_t m) {
        uint64_t carry = 0;
        for (uint32_t& x : w) {
            uint64_t t = uint64_t(x) * m + carry;
            x = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    void mulPow10(int k) {
        for (; k >= 9; k -= 9) mulSmall(1000000000u);
        if (k > 0) mulSmall(static_cast<uint32_t>(kPow10[k]));
    }
    uint32_t divSmall(uint32_t d) {
        uint64_t rem = 0;
        for (int i = kWords - 1; i >= 0; --i) {
            uint64_t cur = (rem << 32) | w[i];
            w[i] = static_cast<uint32_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint32_t>(rem);
    }
    void add(const Wide& o) {
        uint64_t carry = 0;
        for (int i = 0; i < kWords; ++i) {
            uint64_t t = uint64_t(w[i]) + o.w[i] + carry;
            w[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    void sub(const Wide& o)  // requires *this >= o
    {
        int64_t borrow = 0;
        for (int i = 0; i < kWords; ++i) {
            int64_t t = int64_t(w[i]) - o.w[i] - borrow;
            borrow = t < 0 ? 1 : 0;
            w[i] = static_cast<uint32_t>(t + (borrow << 32));
        }
    }
    int compare(const Wide& o) const {
        for (int i = kWords - 1; i >= 0; --i)
            if (w[i] != o.w[i]) return w[i] < o.w[i] ? -1 : 1;
        return 0;
    }
    void increment() {
        for (uint32_t& x : w)
            if (++x != 0) break;
    }
};

// Brings an exact result into range: drops the fewest trailing decimal digits that leave
// a scale of at most 28 and a mantissa of at most 96 bits, rounding half to even on
// everything dropped. If rounding up carries out of 96 bits, one digit more is dropped.
// Throws when scale 0 is not enough.
u128 reduceToRange(Wide v, int& scale) {
    int drop = std::max(0, scale - Decimal::maxScale);
    if (drop == 0 && v.fits96()) return v.low96();

    uint32_t digit = 0;
    bool sticky = false;
    auto dropOne = [&] {
        if (scale == 0) throw DecimalOverflow("Value was either too large or too small for a Decimal.");
        sticky = sticky || digit != 0;
        digit = v.divSmall(10);
        --scale;
    };
    for (int i = 0; i < drop; ++i) dropOne();
    while (!v.fits96()) dropOne();

    if (digit > 5 || (digit == 5 && (sticky || (v.w[0] & 1) != 0))) {
        v.increment();
        if (!v.fits96()) {
            digit = 0;
            sticky = false;
            dropOne();
            if (digit >= 5) v.increment();  // 2^96 / 10 ends in .6: no tie possible
        }
    }
    return v.low96();
}

std::array<uint32_t, 4> pack(u128 mantissa, int scale, bool negative) {
    return {static_cast<uint32_t>(mantissa), static_cast<uint32_t>(mantissa >> 32),
            static_cast<uint32_t>(mantissa >> 64), (static_cast<uint32_t>(scale) << 16) | (negative ? kSign : 0u)};
}

std::string digitsOf(u128 v) {
    char buf[40];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    std::reverse(buf, buf + n);
    return std::string(buf, static_cast<size_t>(n));
}

// The double-to-decimal conversion with `digits` significant digits (7 for a float that
// was widened, 15 for a double). `exponent` is the binary exponent of the value as stored
// (biased exponent minus bias minus one); the scale estimate works from it.
Decimal fromBinary(double value, int exponent, int digits) {
    if (exponent < -94) return Decimal();  // rounds to zero even at scale 28
    if (exponent > 96) throw DecimalOverflow("Value was either too large or too small for a Decimal.");

    const bool negative = value < 0;
    double dbl = std::fabs(value);
    const double top = kDoublePow10[digits];         // 10^digits
    const double bottom = kDoublePow10[digits - 1];  // 10^(digits-1)

    // Power of ten that brings the value to `digits` integer digits (estimated from the
    // binary exponent with log10(2) ~ 19728 / 65536, then corrected by one step).
    int power = (digits - 1) - ((exponent * 19728) >> 16);
    if (power >= 0) {
        power = std::min(power, Decimal::maxScale);
        dbl *= kDoublePow10[power];
    } else if (power != -1 || dbl >= top) {
        dbl /= kDoublePow10[-power];
    } else {
        power = 0;
    }
    if (dbl < bottom && power < Decimal::maxScale) {
        dbl *= 10;
        ++power;
    }

    const auto mant = static_cast<uint64_t>(std::nearbyint(dbl));  // half to even
    if (mant == 0) return Decimal();

    u128 mantissa = mant;
    if (power < 0) {
        for (int i = 0; i < -power; ++i) mantissa *= 10;
        if (mantissa > kMax96) throw DecimalOverflow("Value was either too large or too small for a Decimal.");
        power = 0;
    } else {
        // Drop the zeros that rounding left at the end, never going below scale 0 and
        // never more than digits - 1 of them.
        int strip = std::min(power, digits - 1);
        while (strip > 0 && mantissa % 10 == 0) {
            mantissa /= 10;
            --power;
            --strip;
        }
    }
    const auto b = pack(mantissa, power, negative);
    return Decimal::fromBits(b);
}

}  // namespace

Decimal Decimal::fromFloat(float f) {
    const uint32_t raw = std::bit_cast<uint32_t>(f);
    const int biased = static_cast<int>((raw >> 23) & 0xFF);
    return fromBinary(static_cast<double>(f), biased - 126, 7);
}

Decimal Decimal::fromDouble(double d) {
    const uint64_t raw = std::bit_cast<uint64_t>(d);
    const int biased = static_cast<int>((raw >> 52) & 0x7FF);
    return fromBinary(d, biased - 1022, 15);
}

Decimal Decimal::fromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, uint8_t scale) {
    if (scale > maxScale) throw std::invalid_argument("Decimal's scale value must be between 0 and 28, inclusive.");
    return Decimal(lo, mid, hi, (static_cast<uint32_t>(scale) << 16) | (negative ? signMask : 0u));
}

Decimal Decimal::fromBits(const std::array<uint32_t, 4>& b) {
    const uint32_t flags = b[3];
    if ((flags & ~(signMask | scaleMask)) != 0 || ((flags & scaleMask) >> 16) > maxScale)
        throw std::invalid_argument("Decimal bits: invalid flags word");
    return Decimal(b[0], b[1], b[2], flags);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t i = 0, end = text.size();
    while (i < end && isBlank(text[i])) ++i;
    while (end > i && isBlank(text[end - 1])) --end;

    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Collect the significant digits. Leading zeros of the integer part are skipped; zeros
    // of the fraction are kept from the first one on, because they carry the scale.
    std::string digits;
    int pointPos = 0;  // digits before the decimal point, counted from the first kept digit
    bool anyDigit = false, point = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (c == '0' && digits.empty() && !point) continue;
            digits.push_back(c);
            if (!point) ++pointPos;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    // "-0" is plain zero; "-0.0" and "-0." keep their sign, as the platform's parser does.
    if (digits.empty() && !point) negative = false;

    // Take digits while the mantissa fits 96 bits and the scale stays at most 28.
    u128 mantissa = 0;
    size_t used = 0;
    int exponent = pointPos;  // position of the decimal point relative to the digits used
    while (used < digits.size() || exponent > 0) {
        const int d = used < digits.size() ? digits[used] - '0' : 0;
        if (used >= digits.size() && exponent <= 0) break;
        if (exponent <= -maxScale) break;
        if (mantissa > (kMax96 - static_cast<u128>(d)) / 10) break;
        mantissa = mantissa * 10 + static_cast<u128>(d);
        ++used;
        --exponent;
    }
    if (exponent > 0) return std::nullopt;  // integer part too long

    // Round on the first digit left out: above 5 up; exactly 5 up when the mantissa is odd
    // or one of the next 20 digits is not zero (the parser looks no further).
    if (used < digits.size() && digits[used] >= '5') {
        bool up = true;
        if (digits[used] == '5' && (mantissa & 1) == 0) {
            up = false;
            for (size_t k = used + 1; k < digits.size() && k <= used + 20; ++k)
                if (digits[k] != '0') {
                    up = true;
                    break;
                }
        }
        if (up && ++mantissa > kMax96) {
            if (exponent == 0) return std::nullopt;
            mantissa = (mantissa + 5) / 10;  // 2^96 / 10 rounds up
            ++exponent;
        }
    }
    return Decimal::fromBits(pack(mantissa, -exponent, negative));
}

double Decimal::toDouble() const {
    const uint64_t low64 = (static_cast<uint64_t>(mid_) << 32) | lo_;
    double d = (static_cast<double>(low64) + static_cast<double>(hi_) * 18446744073709551616.0) / kDoublePow10[scale()];
    return isNegative() ? -d : d;
}

float Decimal::toFloat() const { return static_cast<float>(toDouble()); }

long long Decimal::toLongLong() const {
    u128 m = mantissaOf(bits());
    for (int s = scale(); s > 0; --s) m /= 10;
    const u128 limit = isNegative() ? (u128(1) << 63) : (u128(1) << 63) - 1;
    if (m > limit) throw DecimalOverflow("Value was either too large or too small for an Int64.");
    const auto u = static_cast<unsigned long long>(m);
    return isNegative() ? static_cast<long long>(0ull - u) : static_cast<long long>(u);
}

Decimal Decimal::addSub(const Decimal& a, const Decimal& b, bool subtract) {
    const bool signA = a.isNegative();
    const bool signB = b.isNegative() != subtract;
    const u128 ma = mantissaOf(a.bits());
    const u128 mb = mantissaOf(b.bits());
    const int sa = a.scale(), sb = b.scale();

    if (sa == sb) {
        int scale = sa;
        if (signA == signB) {
            u128 sum = ma + mb;
            if (sum > kMax96) {
                if (scale == 0) throw DecimalOverflow("Value was either too large or too small for a Decimal.");
                const auto digit = static_cast<unsigned>(sum % 10);
                sum /= 10;
                --scale;
                if (digit > 5 || (digit == 5 && (sum & 1) != 0)) ++sum;
            }
            return fromBits(pack(sum, scale, signA));
        }
        // A zero difference keeps the sign of the left operand.
        if (ma >= mb) return fromBits(pack(ma - mb, scale, signA));
        return fromBits(pack(mb - ma, scale, !signA));
    }

    // Align the operand with fewer decimals to the other one's scale. A zero result takes
    // the sign of that aligned operand; a zero aligned operand gives the other one as is.
    const bool aIsSmall = sa < sb;
    const u128 mSmall = aIsSmall ? ma : mb, mLarge = aIsSmall ? mb : ma;
    const bool signSmall = aIsSmall ? signA : signB, signLarge = aIsSmall ? signB : signA;
    int scale = std::max(sa, sb);
    if (mSmall == 0) return fromBits(pack(mLarge, scale, signLarge));

    Wide x = Wide::of(mSmall);
    x.mulPow10(std::abs(sa - sb));
    const Wide y = Wide::of(mLarge);
    bool sign = signSmall;
    if (signSmall == signLarge) {
        x.add(y);
    } else if (x.compare(y) >= 0) {
        x.sub(y);
    } else {
        Wide t = y;
        t.sub(x);
        x = t;
        sign = signLarge;
    }
    const u128 m = reduceToRange(x, scale);
    return fromBits(pack(m, scale, sign));
}

Decimal Decimal::operator+(const Decimal& other) const { return addSub(*this, other, false); }

Decimal Decimal::operator-(const Decimal& other) const { return addSub(*this, other, true); }

Decimal Decimal::operator*(const Decimal& other) const {
    const bool sign = isNegative() != other.isNegative();
    int scale = this->scale() + other.scale();
    const bool narrow = (mid_ | hi_ | other.mid_ | other.hi_) == 0;
    // Two operands of at most 32 bits whose product needs more than 19 decimals dropped
    // give a plain zero (scale 0, no sign).
    if (narrow && scale > maxScale + 19) return Decimal();

    const uint32_t a[3] = {lo_, mid_, hi_};
    const uint32_t b[3] = {other.lo_, other.mid_, other.hi_};
    Wide p;
    for (int i = 0; i < 3; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < 3; ++j) {
            uint64_t t = uint64_t(a[i]) * b[j] + p.w[i + j] + carry;
            p.w[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        p.w[i + 3] = static_cast<uint32_t>(carry);
    }
    // A zero product keeps its sign and scale only when both operands are that narrow;
    // otherwise it is a plain zero.
    if (!narrow && p.isZero()) return Decimal();
    const u128 m = reduceToRange(p, scale);
    return fromBits(pack(m, scale, sign));
}

Decimal Decimal::operator/(const Decimal& other) const {
    const u128 divisor = mantissaOf(other.bits());
    if (divisor == 0) throw std::domain_error("Attempted to divide by zero.");
    const bool sign = isNegative() != other.isNegative();

    // Largest q for which q * 10^c + (10^c - 1) still fits 96 bits.
    static constexpr auto kAppendLimit = [] {
        std::array<u128, 10> lim{};
        for (int c = 0; c < 10; ++c) lim[c] = (kMax96 - (kPow10[c] - 1)) / kPow10[c];
        return lim;
    }();

    u128 q = mantissaOf(bits()) / divisor;
    u128 r = mantissaOf(bits()) % divisor;
    const bool inexact = r != 0;
    int scale = this->scale() - other.scale();

    // Append quotient digits while the division is not exact (up to scale 28) or the scale
    // is still negative, as long as the quotient fits 96 bits.
    while (scale < 0 || (r != 0 && scale < maxScale)) {
        int c = std::min(9, maxScale - scale);
        if (r == 0) c = std::min(c, -scale);
        while (c > 0 && q > kAppendLimit[c]) --c;
        if (c == 0) {
            // Only one more digit can fit, and only a small enough one.
            const u128 t = r * 10;
            const u128 next = q * 10 + t / divisor;
            if (next > kMax96) break;
            q = next;
            r = t % divisor;
            ++scale;
            continue;
        }
        const u128 t = r * kPow10[c];
        q = q * kPow10[c] + t / divisor;
        r = t % divisor;
        scale += c;
    }
    if (scale < 0) throw DecimalOverflow("Value was either too large or too small for a Decimal.");

    if (r != 0) {
        const u128 twice = r * 2;
        if (twice > divisor || (twice == divisor && (q & 1) != 0)) {
            if (++q > kMax96) {
                if (scale == 0) throw DecimalOverflow("Value was either too large or too small for a Decimal.");
                q = (q + 5) / 10;  // 2^96 / 10 rounds up
                --scale;
            }
        }
    }
    if (inexact) {
        while (scale > 0 && q % 10 == 0) {
            q /= 10;
            --scale;
        }
    }
    return fromBits(pack(q, scale, sign));
}

Decimal Decimal::operator-() const { return Decimal(lo_, mid_, hi_, flags_ ^ signMask); }

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    const bool zeroA = isZero(), zeroB = other.isZero();
    if (zeroA && zeroB) return std::strong_ordering::equal;
    const bool negA = isNegative() && !zeroA, negB = other.isNegative() && !zeroB;
    if (zeroA) return negB ? std::strong_ordering::greater : std::strong_ordering::less;
    if (zeroB) return negA ? std::strong_ordering::less : std::strong_ordering::greater;
    if (negA != negB) return negA ? std::strong_ordering::less : std::strong_ordering::greater;

    Wide x = Wide::of(mantissaOf(bits()));
    Wide y = Wide::of(mantissaOf(other.bits()));
    if (scale() < other.scale())
        x.mulPow10(other.scale() - scale());
    else
        y.mulPow10(scale() - other.scale());
    int c = x.compare(y);
    if (negA) c = -c;
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

std::string Decimal::toString() const {
    std::string digits = digitsOf(mantissaOf(bits()));
    const auto s = static_cast<size_t>(scale());
    if (digits.size() <= s) digits.insert(0, s + 1 - digits.size(), '0');
    if (s > 0) digits.insert(digits.size() - s, 1, '.');
    if (isNegative() && !isZero()) digits.insert(0, 1, '-');
    return digits;
}

std::ostream& operator<<(std::ostream& os, const Decimal& d) { return os << d.toString(); }
