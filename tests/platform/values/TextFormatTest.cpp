/*
 * Checks the texts made from doubles, floats, integers, booleans and decimals against fixed
 * tables, and float texts also against a second way of computing them. The tables hold chosen edge
 * cases: halves, carries, lost signs and the switch to scientific form. For floats, exactFixed
 * works from the exact decimal digits, and a parameterized test compares it with the formatter on
 * many random values of several sizes. Both ways round twice, first to the significant digits of
 * the type and then to the decimals of the format, and many expected texts depend on that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/values/TextFormat.hpp"

// Expected texts are the platform's (en-US) for ToString(), ToString("0.0"),
// ToString("0"), "{0:n0}" and ToString("#,0.0").

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One value with its text in the five formats, in the order the comment above lists them. The
// general text also labels the row in a failure message.
struct DoubleCase {
    double value;
    const char* general;
    const char* fixed1;
    const char* fixed0;
    const char* n0;
    const char* groupedFixed1;
};

// The fixed and grouped columns start from the value already cut to 15 significant digits, not
// from its binary value. So 123456789012345.6 first becomes 123456789012346 and then reads
// "123456789012346.0", with no .6 left to show.
const DoubleCase kDoubles[] = {
    {0.1, "0.1", "0.1", "0", "0", "0.1"},
    {3.3000000000000003, "3.3", "3.3", "3", "3", "3.3"},
    {100, "100", "100.0", "100", "100", "100.0"},
    {-1234, "-1234", "-1234.0", "-1234", "-1,234", "-1,234.0"},
    {1234567.89, "1234567.89", "1234567.9", "1234568", "1,234,568", "1,234,567.9"},
    // Halves: the 15-digit value is rounded half away from zero, so binary values just
    // below a half still round up (0.15 is 0.1499999999999999944...).
    {0.05, "0.05", "0.1", "0", "0", "0.1"},
    {0.15, "0.15", "0.2", "0", "0", "0.2"},
    {0.25, "0.25", "0.3", "0", "0", "0.3"},
    {0.35, "0.35", "0.4", "0", "0", "0.4"},
    {2.5, "2.5", "2.5", "3", "3", "2.5"},
    {-2.5, "-2.5", "-2.5", "-3", "-3", "-2.5"},
    {1234567.5, "1234567.5", "1234567.5", "1234568", "1,234,568", "1,234,567.5"},
    {0.95, "0.95", "1.0", "1", "1", "1.0"},
    {9.95, "9.95", "10.0", "10", "10", "10.0"},
    {99999.95, "99999.95", "100000.0", "100000", "100,000", "100,000.0"},
    // Small values and negatives that round to zero lose the sign.
    {0.04, "0.04", "0.0", "0", "0", "0.0"},
    {-0.04, "-0.04", "0.0", "0", "0", "0.0"},
    {-0.05, "-0.05", "-0.1", "0", "0", "-0.1"},
    {-0.4, "-0.4", "-0.4", "0", "0", "-0.4"},
    {-0.5, "-0.5", "-0.5", "-1", "-1", "-0.5"},
    {-0.0, "0", "0.0", "0", "0", "0.0"},
    {0.0001, "0.0001", "0.0", "0", "0", "0.0"},
    {1e-5, "1E-05", "0.0", "0", "0", "0.0"},
    {0.00001234, "1.234E-05", "0.0", "0", "0", "0.0"},
    {0.000244140625, "0.000244140625", "0.0", "0", "0", "0.0"},
    {0.000123456789012345678, "0.000123456789012346", "0.0", "0", "0", "0.0"},
    {-1e-300, "-1E-300", "0.0", "0", "0", "0.0"},
    {4.9e-324, "4.94065645841247E-324", "0.0", "0", "0", "0.0"},
    // Fifteen significant digits, then the scientific form from 10^15 on.
    {1e14, "100000000000000", "100000000000000.0", "100000000000000", "100,000,000,000,000", "100,000,000,000,000.0"},
    {123456789012345, "123456789012345", "123456789012345.0", "123456789012345", "123,456,789,012,345",
     "123,456,789,012,345.0"},
    {12345678901234.5, "12345678901234.5", "12345678901234.5", "12345678901235", "12,345,678,901,235",
     "12,345,678,901,234.5"},
    {123456789012345.6, "123456789012346", "123456789012346.0", "123456789012346", "123,456,789,012,346",
     "123,456,789,012,346.0"},
    {999999999999999.5, "1E+15", "1000000000000000.0", "1000000000000000", "1,000,000,000,000,000",
     "1,000,000,000,000,000.0"},
    {1e15, "1E+15", "1000000000000000.0", "1000000000000000", "1,000,000,000,000,000", "1,000,000,000,000,000.0"},
    // Exactly halfway at the 16th digit: away from zero.
    {1000000000000005, "1.00000000000001E+15", "1000000000000010.0", "1000000000000010", "1,000,000,000,000,010",
     "1,000,000,000,000,010.0"},
    {1e16, "1E+16", "10000000000000000.0", "10000000000000000", "10,000,000,000,000,000", "10,000,000,000,000,000.0"},
    {123456789012345678.0, "1.23456789012346E+17", "123456789012346000.0", "123456789012346000",
     "123,456,789,012,346,000", "123,456,789,012,346,000.0"},
    {1e23, "1E+23", "100000000000000000000000.0", "100000000000000000000000", "100,000,000,000,000,000,000,000",
     "100,000,000,000,000,000,000,000.0"},
    {1e30, "1E+30", "1000000000000000000000000000000.0", "1000000000000000000000000000000",
     "1,000,000,000,000,000,000,000,000,000,000", "1,000,000,000,000,000,000,000,000,000,000.0"},
    {kNaN, "NaN", "NaN", "NaN", "NaN", "NaN"},
    {kInf, "Infinity", "Infinity", "Infinity", "Infinity", "Infinity"},
    {-kInf, "-Infinity", "-Infinity", "-Infinity", "-Infinity", "-Infinity"},
};

TEST(TextFormatDouble, AllFormatsMatchThePlatform) {
    for (const auto& c : kDoubles) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(TextFormat::toString(c.value), c.general);
        EXPECT_EQ(TextFormat::fixed1(c.value), c.fixed1);
        EXPECT_EQ(TextFormat::fixed0(c.value), c.fixed0);
        EXPECT_EQ(TextFormat::groupedN0(c.value), c.n0);
        EXPECT_EQ(TextFormat::groupedFixed1(c.value), c.groupedFixed1);
    }
}

// The largest double starts 179769313486231 and its next digit is 5, so the fifteenth digit goes
// up and the text reads ...232. The places after it are filled with zeros, not with the digits of
// the binary value, which the last check confirms at the tail.
TEST(TextFormatDouble, ExtremesKeepFifteenDigits) {
    EXPECT_EQ(TextFormat::toString(std::numeric_limits<double>::max()), "1.79769313486232E+308");
    EXPECT_EQ(TextFormat::toString(-std::numeric_limits<double>::max()), "-1.79769313486232E+308");
    EXPECT_EQ(TextFormat::toString(1.5e-300), "1.5E-300");
    const std::string huge = TextFormat::groupedFixed1(std::numeric_limits<double>::max());
    EXPECT_EQ(huge.substr(0, 20), "179,769,313,486,232,");
    EXPECT_EQ(huge.size(), 309u + 102u + 2u);  // 309 digits, 102 separators, ".0"
    EXPECT_EQ(huge.substr(huge.size() - 6), ",000.0");
}

// As DoubleCase, but without the grouped columns, since floats are checked in three formats here.
struct FloatCase {
    float value;
    const char* general;
    const char* fixed1;
    const char* fixed0;
};

// A float is cut to 7 significant digits, half away from zero, before its decimals are rounded.
// 7.45f is stored as about 7.4499998, becomes 7.45 at seven digits and so reads "7.5". 16777215
// becomes 16777220 in the same way, and the scientific form starts at 10^7.
TEST(TextFormatFloat, SevenSignificantDigits) {
    const FloatCase cases[] = {
        {0.05f, "0.05", "0.1", "0"},
        {0.1f, "0.1", "0.1", "0"},
        {20.0f, "20", "20.0", "20"},
        {1.23456789f, "1.234568", "1.2", "1"},
        {33.333332f, "33.33333", "33.3", "33"},
        {0.15f, "0.15", "0.2", "0"},
        {0.95f, "0.95", "1.0", "1"},
        {7.45f, "7.45", "7.5", "7"},
        {8.25f, "8.25", "8.3", "8"},
        {12.45f, "12.45", "12.5", "12"},
        {2.5f, "2.5", "2.5", "3"},
        {-0.04f, "-0.04", "0.0", "0"},
        {-0.05f, "-0.05", "-0.1", "0"},
        {1e-5f, "1E-05", "0.0", "0"},
        {0.00048828125f, "0.0004882813", "0.0", "0"},
        {1e-45f, "1.401298E-45", "0.0", "0"},
        {1234567.0f, "1234567", "1234567.0", "1234567"},
        {1e7f, "1E+07", "10000000.0", "10000000"},
        {12345678.0f, "1.234568E+07", "12345680.0", "12345680"},
        {16777215.0f, "1.677722E+07", "16777220.0", "16777220"},
        {16777217.0f, "1.677722E+07", "16777220.0", "16777220"},
        {3.4028235e38f, "3.402823E+38", "340282300000000000000000000000000000000.0",
         "340282300000000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(TextFormat::toString(c.value), c.general);
        EXPECT_EQ(TextFormat::fixed1(c.value), c.fixed1);
        EXPECT_EQ(TextFormat::fixed0(c.value), c.fixed0);
    }
    EXPECT_EQ(TextFormat::toString(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(TextFormat::fixed1(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// The text of a float from its exact decimal expansion: rounded half away from zero to 7
// significant digits, then to `decimals` places (the platform's "0.0" and "0" of a float).
std::string exactFixed(float value, int decimals) {
    // Room enough for the longest text: at most 39 digits before the point, the point itself and
    // 200 places.
    char buf[400];
    // Widening a float to double is exact, and the smallest float needs 149 places, so 200 places
    // lose nothing. The sign is left out here and put back at the end.
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(value)), std::chars_format::fixed, 200).ptr;
    std::string digits;  // every digit, the point left out
    int point = 0;       // digits before the point
    // For 12.45f, stored as about 12.4499998, this leaves digits starting 12449999 and point at 2.
    for (const char* p = buf; p != end; ++p) {
        if (*p == '.')
            point = static_cast<int>(digits.size());
        else
            digits.push_back(*p);
    }
    // Round at the kept position, half away from zero: the digit after decides.
    auto roundAt = [&](size_t keep) {
        // There is no digit after the kept ones to decide anything, so the number stays as it is.
        if (keep >= digits.size()) return;
        // Must be read before the fill below overwrites this digit with 0.
        const bool up = digits[keep] >= '5';
        // Zeros replace the dropped digits instead of a cut, so the length stays and the later
        // substr calls still find their places.
        std::fill(digits.begin() + static_cast<std::ptrdiff_t>(keep), digits.end(), '0');
        // Carries leftwards from the last kept digit. The loop ends at the first digit that is not
        // 9, and does not run at all when rounding down.
        for (size_t i = keep; up && i-- > 0;) {
            if (digits[i] == '9') {
                digits[i] = '0';
                // The carry has run past the first digit, so the number gains one before the
                // point. 9.95f is 9950000 after the first rounding, with point at 1; rounded to
                // one decimal it turns into 1000000 with point at 2, which reads "10.0".
                if (i == 0) {
                    digits.insert(digits.begin(), '1');
                    ++point;
                }
            } else {
                ++digits[i];
                break;
            }
        }
    };
    // Leading zeros, as in 0.05, are not significant, so the seven digits count from the first
    // other digit. Zero has none and skips this rounding.
    const size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos) roundAt(first + 7);
    // Has to follow the rounding to seven digits, which may move point and decides the halves:
    // 12.4499998 is first 12.45000 and then 12.5, while rounding it directly would give 12.4.
    roundAt(static_cast<size_t>(point + decimals));
    std::string out = digits.substr(0, static_cast<size_t>(point));
    // Drops leading zeros but leaves at least one digit. For "0" the search finds nothing, and the
    // cap of size - 1 makes the erase length 0.
    out.erase(0, std::min(out.find_first_not_of('0'), out.size() - 1));
    if (decimals > 0) out += "." + digits.substr(static_cast<size_t>(point), static_cast<size_t>(decimals));
    // Judged on the rounded text, not on the value: -0.04 at one decimal is "0.0" and gets no
    // minus, while -0.05 is "-0.1" and keeps it.
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    return (std::signbit(value) && !zero ? "-" : "") + out;
}

// Floats of every size a label shows, and the ties and carries between them: one test per size,
// each with its own random stream, so no single test runs long.
class TextFormatFloatFixed : public ::testing::TestWithParam<float> {};

// Makes 200,000 comparisons for each size. ASSERT ends the run at the first mismatch instead of
// printing thousands, and the streamed value tells which float failed.
TEST_P(TextFormatFloatFixed, TextsAreTheExactValueRounded) {
    const float scale = GetParam();
    std::mt19937 random(static_cast<unsigned>(7 + std::log10(scale) * 3));
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    for (int i = 0; i < 20000; ++i) {
        const float v = fraction(random) * scale;
        const float tie = std::round(v * 100.0f) / 100.0f + 0.05f;  // ties at the first decimal
        // Takes v with both signs, then tie and the floats directly below and above it. 1e10 only
        // gives the upward direction: it lies above each tie, as the largest scale is 1e9.
        for (float x : {v, -v, tie, std::nextafter(tie, 0.0f), std::nextafter(tie, 1e10f)}) {
            ASSERT_EQ(TextFormat::fixed1(x), exactFixed(x, 1)) << x;
            ASSERT_EQ(TextFormat::fixed0(x), exactFixed(x, 0)) << x;
        }
    }
}

// At 1e-3 each v rounds to zero, so -v checks that the minus goes. From 1e7 on, values can have
// more than seven digits before the point, so the whole part is rounded too.
INSTANTIATE_TEST_SUITE_P(EverySize, TextFormatFloatFixed,
                         ::testing::Values(1e-3f, 1.0f, 10.0f, 1e3f, 1e5f, 1e7f, 1e9f));

// The cast selects formatting as a double. Fifteen digits keep 7.45f at 7.44999980926514, below
// the half, so it reads "7.4" where the float itself gives "7.5". 0.05f lies just above its half
// and rounds up either way.
TEST(TextFormatFloat, WidenedFloatsFormatAsDoubles) {
    // A float constant widened to double shows its binary value to 15 digits, and rounds
    // differently from the float itself.
    EXPECT_EQ(TextFormat::toString(static_cast<double>(0.05f)), "0.0500000007450581");
    EXPECT_EQ(TextFormat::toString(static_cast<double>(0.1f)), "0.100000001490116");
    // 16777217 is 2^24 + 1, which a float cannot hold, so the constant is already 16777216 before
    // it is widened.
    EXPECT_EQ(TextFormat::toString(static_cast<double>(16777217.0f)), "16777216");
    EXPECT_EQ(TextFormat::fixed1(static_cast<double>(0.05f)), "0.1");
    EXPECT_EQ(TextFormat::fixed1(static_cast<double>(0.95f)), "0.9");
    EXPECT_EQ(TextFormat::fixed1(static_cast<double>(7.45f)), "7.4");
    EXPECT_EQ(TextFormat::fixed1(static_cast<double>(12.45f)), "12.4");
}

// Integers keep each digit, unlike doubles with their fifteen: the largest long long shows all 19.
// Groups of three count from the right, and the minus takes no part in them, so -1234567 reads
// "-1,234,567".
TEST(TextFormatInteger, PlainAndGrouped) {
    struct Case {
        long long value;
        const char* plain;
        const char* grouped;
    };
    // The smallest long long is here because its magnitude, 9223372036854775808, is one more than
    // the type can hold, so negating it first would overflow.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1000", "1,000"},
        {-1234567, "-1234567", "-1,234,567"},
        {100000, "100000", "100,000"},
        {std::numeric_limits<long long>::max(), "9223372036854775807", "9,223,372,036,854,775,807"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808", "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(TextFormat::toString(c.value), c.plain);
        EXPECT_EQ(TextFormat::groupedN0(c.value), c.grouped);
    }
    // The same edge for int, whose smallest value has no positive counterpart either.
    EXPECT_EQ(TextFormat::toString(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(TextFormat::toString(42), "42");
}

// Booleans start with a capital. A decimal keeps the places it was written with, so "2.50" does
// not shorten to "2.5", and a quotient without end, such as 1/3, stops after 28 places.
TEST(TextFormatOther, BooleansAndDecimals) {
    EXPECT_EQ(TextFormat::toString(true), "True");
    EXPECT_EQ(TextFormat::toString(false), "False");
    EXPECT_EQ(TextFormat::toString(*Decimal::parse("2.50")), "2.50");
    EXPECT_EQ(TextFormat::toString(Decimal(1) / Decimal(3)), "0.3333333333333333333333333333");
}

}  // namespace
