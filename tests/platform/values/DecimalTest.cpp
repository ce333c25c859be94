/*
 * Pins down decimal arithmetic, conversion, parsing, bit layout and comparison against fixed
 * expected results. Most tests walk a table of rows: operand texts become values through dec(),
 * apply() runs the operator a row names, and the result is compared as text, because text shows
 * the scale and numeric equality does not. Where text hides something too, such as the sign of a
 * zero, the raw bits are compared instead. The tests share only constant tables and helpers, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "platform/values/Decimal.hpp"

// Expected texts and bit patterns below are what the platform's decimal produces.

namespace {

constexpr const char* kMax = "79228162514264337593543950335";

// Throws on text that does not parse, so a mistyped operand fails its test instead of
// dereferencing an empty optional. The exception type differs from the std::domain_error expected
// for division by zero, so a typo cannot pass for that result.
Decimal dec(const char* text) {
    auto d = Decimal::parse(text);
    if (!d) throw std::invalid_argument(std::string("test value does not parse: ") + text);
    return *d;
}

// Any character other than +, - and * ends in the division branch, so a row must name its operator
// exactly.
Decimal apply(const Decimal& a, char op, const Decimal& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

// The operands are texts too, because a literal such as 1.10 would lose its trailing zero, and
// with it the scale that the row depends on.
struct ArithmeticCase {
    const char* a;
    char op;
    const char* b;
    const char* expected;  // toString(), so the scale is checked too
};

// Half to even shows in the smallest quotients: 3 units of 10^-28 halved is 1.5 units and becomes
// 2, while 1 unit halved is 0.5 and becomes 0. The natural scale of a quotient is the left scale
// minus the right, so 1.0000 / 8 gives 0.1250, but 7 / 7.000 cannot go below scale 0 and gives 1.
// The 0.3899... / 3 row rounds to 0.13 followed by 26 zeros, which are then dropped because the
// quotient was inexact.
const ArithmeticCase kArithmetic[] = {
    // Scales: + and - at the larger scale, * at the sum of the scales.
    {"1.10", '*', "2", "2.20"},
    {"0.1", '*', "0.1", "0.01"},
    {"1.5", '*', "1.5", "2.25"},
    {"-1.25", '*', "4", "-5.00"},
    {"1000000", '*', "0.001", "1000.000"},
    {"2.50", '+', "1", "3.50"},
    {"0.1", '+', "0.2", "0.3"},
    {"5", '-', "7.5", "-2.5"},
    {"1.0", '-', "1", "0.0"},
    {"0.00", '+', "1", "1.00"},
    // Division keeps as many digits as fit and rounds half to even.
    {"1", '/', "3", "0.3333333333333333333333333333"},
    {"2", '/', "3", "0.6666666666666666666666666667"},
    {"100", '/', "3", "33.333333333333333333333333333"},
    {kMax, '/', "3", "26409387504754779197847983445"},
    {"0.0000000000000000000000000003", '/', "2", "0.0000000000000000000000000002"},
    {"0.0000000000000000000000000001", '/', "2", "0"},
    {"1", '/', kMax, "0"},
    // An exact quotient keeps the natural scale; an inexact one loses its trailing zeros.
    {"1", '/', "8", "0.125"},
    {"1.0000", '/', "8", "0.1250"},
    {"10.00", '/', "4", "2.50"},
    {"7.000", '/', "7", "1.000"},
    {"7", '/', "7.000", "1"},
    {"100", '/', "0.5", "200"},
    {"4", '/', "0.25", "16"},
    {"1", '/', "0.0000000001", "10000000000"},
    {"-7", '/', "2", "-3.5"},
    {"123456789", '/', "1000", "123456.789"},
    {"0.3899999999999999999999999999", '/', "3", "0.13"},
    // Results that need more than 96 bits or 28 decimals lose digits, half to even.
    {kMax, '+', "0.4", kMax},
    {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
    {"10000000000000000000000000000", '+', "0.5", "10000000000000000000000000000"},
    {"10000000000000000000000000001", '+', "0.5", "10000000000000000000000000002"},
    {"10000000000000000000000000000", '+', "0.6", "10000000000000000000000000001"},
    {kMax, '*', "0.1", "7922816251426433759354395033.5"},
    {"1.0000000000000000000000000001", '*', "1.0000000000000000000000000001", "1.0000000000000000000000000002"},
    {"0.00000000000000000001", '*', "0.00000000000000000001", "0.0000000000000000000000000000"},
    {"0.0000000000000000000000000001", '*', "0.0000000000000000000000000001", "0"},
};

TEST(DecimalArithmetic, ResultsAndScalesMatchThePlatform) {
    for (const auto& c : kArithmetic) {
        // Starting from a std::string makes each + append text, including the single operator
        // character. The trace names the failing row, which the line number inside a loop cannot
        // do.
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        EXPECT_EQ(apply(dec(c.a), c.op, dec(c.b)).toString(), c.expected);
    }
}

TEST(DecimalArithmetic, RoundingErrorsAccumulateAsOnThePlatform) {
    // 1 / 7 rounds up to 0.1428571428571428571428571429, and its last four digits times 7 are
    // 10003, which leaves the 3 in the last place. Rounding has to happen after each operation for
    // this to appear.
    EXPECT_EQ((Decimal(1) / Decimal(7) * Decimal(7)).toString(), "1.0000000000000000000000000003");
    Decimal sum;
    // Each third is cut to 28 threes, so three of them add up to 28 nines and not to 1.
    for (int i = 0; i < 3; ++i) sum += Decimal(1) / Decimal(3);
    EXPECT_EQ(sum.toString(), "0.9999999999999999999999999999");
}

// The expected column is not read here, since only the exception counts. Adding 0.5 to kMax
// overflows because kMax is odd: the exact half goes to the even neighbour, 2^96, which no longer
// fits. In the last row 10^16 times 10^16 is 10^32, past the limit of about 7.9 * 10^28.
TEST(DecimalArithmetic, OverflowThrows) {
    const ArithmeticCase cases[] = {
        {kMax, '+', "1", ""},
        {kMax, '+', "0.5", ""},  // rounds up to 2^96
        {kMax, '*', "2", ""},
        {kMax, '/', "0.1", ""},
        {"-79228162514264337593543950335", '-', "1", ""},
        {"10000000000000000", '*', "10000000000000000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        EXPECT_THROW(apply(dec(c.a), c.op, dec(c.b)), DecimalOverflow);
    }
}

// Zero divided by zero is refused in the same way as one divided by zero, whatever scales the
// zeros carry.
TEST(DecimalArithmetic, DivisionByZeroThrows) {
    EXPECT_THROW(Decimal(1) / Decimal(), std::domain_error);
    EXPECT_THROW(dec("0.00") / dec("0.0"), std::domain_error);
}

TEST(DecimalArithmetic, ZeroResultsCarryTheSignAndScaleThePlatformGives) {
    // Visible only in bits(): a saved value must round-trip exactly.
    struct Case {
        const char* a;
        char op;
        const char* b;
        // The sign sits in bit 31 and the scale starts at bit 16, so 0x80010000 means negative
        // with scale 1.
        uint32_t flags;
    };
    // In 1.0 - 1 the right operand is raised to scale 1 and enters the sum with its sign flipped,
    // so the zero comes out negative. In 1 - 1.0 the left operand is the one raised, and the zero
    // stays positive.
    const Case cases[] = {
        {"-1", '+', "1", 0x80000000u},  // same scale: the left operand's sign
        {"1", '-', "1", 0x00000000u},
        {"1.0", '-', "1", 0x80010000u},  // different scales: the aligned operand's sign
        {"1", '-', "1.0", 0x00010000u},
        {"-1", '+', "1.0", 0x80010000u},
        {"0", '-', "0.00", 0x80020000u},
        {"0", '*', "-5", 0x80000000u},
        {"0.00", '*', "-5", 0x80020000u},
        {"0", '*', "-123456789012345678901", 0x00000000u},  // a wide operand gives a plain zero
        {"0", '/', "-5", 0x80000000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        const Decimal r = apply(dec(c.a), c.op, dec(c.b));
        EXPECT_TRUE(r.isZero());
        EXPECT_EQ(r.bits()[3], c.flags);
        // Equality is numeric, so a negative zero at scale 2 still equals plain 0; this is why the
        // flags need their own check above.
        EXPECT_EQ(r, Decimal(0));
    }
}

// The running value goes 10.5, 12.5, 12.25, 24.50 and 6.125, so a wrong step shows in the final
// text.
TEST(DecimalArithmetic, CompoundAssignmentAndNegation) {
    Decimal d = dec("10.5");
    d += Decimal(2);
    d -= dec("0.25");
    d *= Decimal(2);
    d /= Decimal(4);
    EXPECT_EQ(d.toString(), "6.125");
    EXPECT_EQ((-d).toString(), "-6.125");
    EXPECT_EQ((-(-d)).toString(), "6.125");
    // Sign and mantissa are stored apart, so the range is symmetric and the largest value can be
    // negated without overflow.
    EXPECT_EQ((-Decimal::maxValue()).toString(), "-79228162514264337593543950335");
}

struct FloatCase {
    float value;
    const char* expected;
};

// The value is cut to seven significant digits before it becomes a decimal. 16777217 has no float
// of its own and is stored as 16777216, which then gives 16777220. The float just below 2^96
// rounds to 7.922816e28, still under the limit, so that row converts instead of throwing.
TEST(DecimalConversion, FromFloatKeepsSevenSignificantDigits) {
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {1.23456789f, "1.234568"},
        {0.3333333f, "0.3333333"},
        {123.456f, "123.456"},
        {-12.5f, "-12.5"},
        {16777217.0f, "16777220"},
        {1e20f, "100000000000000000000"},
        {7.9228157e28f, "79228160000000000000000000000"},
        {1e-25f, "0.0000000000000000000000001"},
        {1.5e-28f, "0.0000000000000000000000000001"},
        {4.5e-28f, "0.0000000000000000000000000004"},
        {1e-30f, "0"},
        {-0.0f, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Decimal::fromFloat(c.value).toString(), c.expected);
    }
    // The text of a zero carries no sign, so the row for -0.0f in the table cannot show that the
    // sign was dropped.
    EXPECT_FALSE(Decimal::fromFloat(-0.0f).isNegative());
    // Rounding up to 10^7 leaves one zero that is not dropped (at most 6 are).
    EXPECT_EQ(Decimal::fromFloat(std::bit_cast<float>(0x3089705Fu)).toString(), "0.0000000010");
    // A single-precision product, as the flight computes its maximum distance.
    const float a = 20.0f, b = 1.5f, c = 25.3f, d = 10.0f;
    // 25.3 has no exact binary form, yet the seven digits kept from the product leave a plain
    // 7590.
    EXPECT_EQ(Decimal::fromFloat(a * b * c * d).toString(), "7590");
}

TEST(DecimalConversion, FromDoubleKeepsFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // 0.1 + 0.2 is 0.30000000000000004 in binary and becomes 0.3 once cut to 15 digits. In the row
    // that rounds up to 10^15, the scale is 15 and dropping 14 zeros leaves 10 at scale 1, so the
    // text is 1.0 and not 1. A float widened to double keeps its binary error, as the last row
    // shows.
    const Case cases[] = {
        {3.14159265358979, "3.14159265358979"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {1234.5, "1234.5"},
        {123456789012345678.0, "123456789012346000"},
        {0.000123456789012345678, "0.000123456789012346"},
        {1e28, "10000000000000000000000000000"},
        {7.9e28, "79000000000000000000000000000"},
        {1e-20, "0.00000000000000000001"},
        {1e-28, "0.0000000000000000000000000001"},
        {2.5e-29, "0"},
        {0.9999999999999999, "1.0"},  // rounds up to 10^15: at most 14 zeros are dropped
        {5e-324, "0"},
        {static_cast<double>(0.1f), "0.100000001490116"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Decimal::fromDouble(c.value).toString(), c.expected);
    }
}

TEST(DecimalConversion, NonFiniteOrTooLargeThrowsOverflow) {
    // The fifth value is 2^96 as a double, just one above the largest decimal. NaN and the
    // infinities raise the same exception as values that are merely too large, so callers have one
    // type to catch.
    const double doubles[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              8e28,
                              7.9228162514264338e28,
                              -1e300};
    for (double d : doubles) {
        SCOPED_TRACE(d);
        EXPECT_THROW(Decimal::fromDouble(d), DecimalOverflow);
    }
    const float floats[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e29f,
                            -3.4e38f};
    for (float f : floats) {
        SCOPED_TRACE(f);
        EXPECT_THROW(Decimal::fromFloat(f), DecimalOverflow);
    }
}

TEST(DecimalConversion, ToDoubleAndFloatUseThePlatformFormula) {
    // These checks compare exactly on purpose. EXPECT_DOUBLE_EQ accepts a difference of up to four
    // ulps and would hide the one-ulp deviations checked below.
    EXPECT_EQ(dec("0.1").toDouble(), 0.1);
    EXPECT_EQ(dec("-2.5").toDouble(), -2.5);
    EXPECT_EQ(dec("12345.678").toFloat(), 12345.678f);
    EXPECT_EQ(dec(kMax).toDouble(), 79228162514264337593543950335.0);
    // Mantissa / 10^scale in doubles is one ulp off the nearest double here, as on the
    // platform (nearest would be 867.9317715601109).
    EXPECT_EQ(dec("867.9317715601108232").toDouble(), 867.9317715601107);
    EXPECT_EQ((Decimal(1) / Decimal(3)).toDouble(), 0.33333333333333337);  // 1.0 / 3 is ...31
}

// The fraction is dropped toward zero before the range is judged, so 9223372036854775807.9 still
// fits. The limits are uneven: 2^63 is refused when positive but accepted when negative.
TEST(DecimalConversion, ToLongLongTruncatesAndChecksRange) {
    EXPECT_EQ(dec("12.99").toLongLong(), 12);
    EXPECT_EQ(dec("-12.99").toLongLong(), -12);
    EXPECT_EQ(dec("9223372036854775807.9").toLongLong(), INT64_MAX);
    EXPECT_EQ(dec("-9223372036854775808").toLongLong(), INT64_MIN);
    EXPECT_THROW(dec("9223372036854775808").toLongLong(), DecimalOverflow);
    EXPECT_THROW(dec("-9223372036854775809").toLongLong(), DecimalOverflow);
}

TEST(DecimalConversion, IntegersAreExact) {
    EXPECT_EQ(Decimal(0).toString(), "0");
    EXPECT_EQ(Decimal(-1).toString(), "-1");
    // The smallest int and long long have magnitudes that their own signed types cannot hold, so
    // negating them in that type would overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<int>::min()).toString(), "-2147483648");
    EXPECT_EQ(Decimal(std::numeric_limits<long long>::min()).toString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<unsigned long long>::max()).toString(), "18446744073709551615");
    EXPECT_EQ(Decimal(40000u).toString(), "40000");
    // Checked while building, so a constructor or accessor used here that stops being constexpr
    // breaks the build and not a test run.
    static_assert(Decimal(-7).isNegative() && Decimal(40000u).bits()[0] == 40000u && Decimal(7LL).scale() == 0,
                  "integer decimals are usable in constant expressions");
}

struct ParseCase {
    const char* text;
    const char* expected;  // nullptr: rejected
};

TEST(DecimalParse, PlainFormsKeepTheirScale) {
    // Two limits cause the rounding: at most 28 decimals and at most 96 bits. In
    // 7922816251426433759354395033.55, keeping one decimal would round the mantissa kMax up to
    // 2^96, so that decimal goes as well and the result ends in 034 with scale 0.
    const ParseCase cases[] = {
        {"2.50", "2.50"},
        {"-0.5", "-0.5"},
        {"+5", "5"},
        {"00012.3400", "12.3400"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-.5", "-0.5"},
        {"  7  ", "7"},
        {"0.000", "0.000"},
        {kMax, kMax},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"0.1234567890123456789012345678", "0.1234567890123456789012345678"},
        // More digits than fit: rounded half to even, like the platform's parser.
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
        {"0.99999999999999999999999999999", "1.0000000000000000000000000000"},
        {"1.00000000000000000000000000005", "1.0000000000000000000000000000"},
        {"1.00000000000000000000000000015", "1.0000000000000000000000000002"},
        {"1.000000000000000000000000000050001", "1.0000000000000000000000000001"},
        {"123456789012345678901234567.845", "123456789012345678901234567.84"},
        {"1234567890123456789012345678.95", "1234567890123456789012345679.0"},
        {"7922816251426433759354395033.55", "7922816251426433759354395034"},
        {"79228162514264337593543950335.4", kMax},
        {"0.00000000000000000000000000001", "0.0000000000000000000000000000"},
        {"0.00000000000000000000000000009", "0.0000000000000000000000000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Decimal::parse(c.text);
        // ASSERT leaves the test here, so the dereference below cannot touch an empty optional.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toString(), c.expected);
    }
}

TEST(DecimalParse, ExactHalfIsDecidedByAtMostTwentyFurtherDigits) {
    // 2.5e-28 followed by a 1 that is 20 or 21 places after the 5.
    const std::string head = "0.00000000000000000000000000025";
    // With the 1 in the twentieth place after the 5, the value counts as above the half and rounds
    // up to 3. One place further it is not seen, so the tie goes to the even digit 2, just as for
    // the bare head.
    EXPECT_EQ(Decimal::parse(head + std::string(19, '0') + "1")->toString(), "0.0000000000000000000000000003");
    EXPECT_EQ(Decimal::parse(head + std::string(20, '0') + "1")->toString(), "0.0000000000000000000000000002");
    EXPECT_EQ(Decimal::parse(head)->toString(), "0.0000000000000000000000000002");
}

TEST(DecimalParse, RejectsOtherTextAndOverflow) {
    // Exponents, group separators and inner spaces are refused even though outer spaces are
    // allowed. Overflow comes back as an empty result too, unlike in arithmetic, where it throws;
    // the row ending in .5 is refused because it rounds up to 2^96.
    const char* rejected[] = {"",
                              " ",
                              ".",
                              "-",
                              "+-1",
                              "- 1",
                              "1-",
                              "1,000",
                              "1e5",
                              "0x10",
                              "1.2.3",
                              "12a",
                              "NaN",
                              "∞",
                              "1 2",
                              "79228162514264337593543950336",
                              "79228162514264337593543950335.5",
                              "100000000000000000000000000000"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::parse(text).has_value());
    }
}

TEST(DecimalParse, NegativeZeroOnlyWithADecimalPoint) {
    EXPECT_FALSE(Decimal::parse("-0")->isNegative());
    EXPECT_TRUE(Decimal::parse("-0.00")->isNegative());
    EXPECT_EQ(Decimal::parse("-0.00")->toString(), "0.00");
}

TEST(DecimalText, ToStringRoundTripsThroughParse) {
    // A negative zero does not belong in this list: its text drops the sign, so the value parsed
    // back would have different bits.
    const Decimal values[] = {Decimal(),
                              dec("0.000"),
                              dec("-0.5"),
                              Decimal(1) / Decimal(3),
                              Decimal::maxValue(),
                              Decimal::minValue(),
                              dec("0.0000000000000000000000000001"),
                              dec("100.10")};
    for (const auto& v : values) {
        SCOPED_TRACE(v.toString());
        const auto back = Decimal::parse(v.toString());
        ASSERT_TRUE(back.has_value());
        // Comparing bits also catches a lost scale, which numeric equality would let through, as
        // 100.1 equals 100.10.
        EXPECT_EQ(back->bits(), v.bits());
    }
}

TEST(DecimalBits, MatchGetBitsLayoutAndValidate) {
    // -1.10 is stored as mantissa 110 with scale 2 and the sign bit set. The words run from the
    // lowest to the highest 32 bits of the mantissa, with the flags last.
    const auto b = dec("-1.10").bits();
    EXPECT_EQ(b, (std::array<uint32_t, 4>{110u, 0u, 0u, 0x80020000u}));
    EXPECT_EQ((Decimal(1) / Decimal(3)).bits(),
              (std::array<uint32_t, 4>{0x05555555u, 0x14B700CBu, 0x0AC544CAu, 0x001C0000u}));
    EXPECT_EQ(Decimal::fromBits(b).toString(), "-1.10");
    EXPECT_EQ(Decimal::fromParts(110, 0, 0, true, 2).bits(), b);
    EXPECT_EQ(Decimal::fromParts(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 28).toString(),
              "7.9228162514264337593543950335");

    // Scale 28 is the highest accepted, so 29 is refused by both factories. The last two checks
    // set a flag bit outside the sign and scale fields, which must be rejected and not ignored.
    EXPECT_THROW(Decimal::fromParts(1, 0, 0, false, 29), std::invalid_argument);
    EXPECT_THROW(Decimal::fromBits({1, 0, 0, 29u << 16}), std::invalid_argument);
    EXPECT_THROW(Decimal::fromBits({1, 0, 0, 0x00000001u}), std::invalid_argument);
    EXPECT_THROW(Decimal::fromBits({1, 0, 0, 0x40000000u}), std::invalid_argument);
}

TEST(DecimalCompare, NumericAcrossScalesAndSigns) {
    EXPECT_EQ(dec("1.0"), Decimal(1));
    EXPECT_EQ(dec("-0.00"), Decimal(0));
    EXPECT_LT(dec("0.0000000000000000000000000001"), dec("0.0000000000000000000000000002"));
    EXPECT_LT(dec("-2.5"), dec("-2.49"));
    EXPECT_LT(dec("-0.1"), Decimal(0));
    EXPECT_GT(Decimal(0), dec("-0.0000000000000000000000000001"));
    EXPECT_LT(dec("7.9228162514264337593543950335"), Decimal(8));
    // Brought to one decimal, the right side becomes 79228162514264337593543950340, which is above
    // 2^96 - 1. A comparison that kept both sides in 96 bits would go wrong here.
    EXPECT_LT(dec("7922816251426433759354395033.5"), dec("7922816251426433759354395034"));
    EXPECT_GT(dec("7922816251426433759354395033.5"), dec("7922816251426433759354395033"));
    EXPECT_GT(Decimal::maxValue(), dec("7.9228162514264337593543950335"));  // aligned beyond 128 bits
    EXPECT_GT(Decimal::maxValue(), dec("79228162514264337593543950334"));
    EXPECT_LT(Decimal::minValue(), Decimal::maxValue());
    // Mixed with integers, as callers compare distances with whole thresholds.
    EXPECT_TRUE(dec("1000.5") > 1000);
    EXPECT_TRUE(1000 < dec("1000.5"));
    EXPECT_TRUE(dec("12345") / Decimal(1000) >= 12);
}

}  // namespace
