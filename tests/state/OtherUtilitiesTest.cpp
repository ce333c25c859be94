/*
 * Pins down how numbers are shortened for display, how grouped text is read back as a number, and
 * how the device's reachability becomes a yes or no. The formatting cases are a table of value and
 * expected text; the other tests call OtherUtilities directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "state/OtherUtilities.hpp"
#include "support/CaseName.hpp"

namespace {

struct FormatCase {
    double value;
    const char* text;
};

class AddCommaToValue : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AddCommaToValue, Shortened) { EXPECT_EQ(OtherUtilities::addCommaToValue(GetParam().value), GetParam().text); }

// Below 10000 decimals are cut. Above, one decimal is rounded after the unit is chosen, so 999999
// reads 1,000.0K and not 1.0M. 1e14 already moves to aa (1e15). Suffixes then go up by 1000: aa to
// zz, then pairs of unequal letters from ab at 1e93; as bb is taken, ba (1e168) is followed by bc
// at 1e171. Infinity reads as the largest double, and -1e12 stops at the lowest 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddCommaToValue,
    ::testing::Values(FormatCase{0, "0"}, FormatCase{9999, "9999"}, FormatCase{9999.9, "9999"},
                      FormatCase{10000, "10.0K"}, FormatCase{12345, "12.3K"}, FormatCase{12350, "12.4K"},
                      FormatCase{999999, "1,000.0K"}, FormatCase{1000000, "1.0M"}, FormatCase{2500000000.0, "2.5B"},
                      FormatCase{99999999999999.0, "100.0T"}, FormatCase{100000000000000.0, "0.1aa"},
                      FormatCase{5e14, "0.5aa"}, FormatCase{1e15, "1.0aa"}, FormatCase{1e18, "1.0bb"},
                      FormatCase{1e21, "1.0cc"}, FormatCase{1e24, "1.0dd"}, FormatCase{1e27, "1.0ee"},
                      FormatCase{1e30, "1.0ff"}, FormatCase{9.99e32, "999.0ff"}, FormatCase{1e33, "1.0gg"},
                      FormatCase{2.5e37, "25.0hh"}, FormatCase{1e40, "10.0ii"}, FormatCase{1e80, "100.0vv"},
                      FormatCase{1e90, "1.0zz"}, FormatCase{1e93, "1.0ab"}, FormatCase{1e96, "1.0ac"},
                      FormatCase{1e171, "1.0bc"}, FormatCase{1.7976931348623157e308, "179.8cw"},
                      FormatCase{std::numeric_limits<double>::infinity(), "179.8cw"},
                      FormatCase{std::numeric_limits<double>::quiet_NaN(), "0"}, FormatCase{-3.7, "-3"},
                      FormatCase{-1e12, "-2147483648"}),
    [](const auto& info) {
        // 15 digits keep 99999999999999 apart from 1e14 in the test names.
        char value[32];
        std::snprintf(value, sizeof value, "%.15g", info.param.value);
        return caseName(std::string(value) + " reads " + info.param.text);
    });

TEST(AddCommaToValueForms, UnshortenedSuffixOnlyAndIntegerForms) {
    EXPECT_EQ(OtherUtilities::addCommaToValue(1234567.89, false, false), "1,234,567.9");
    EXPECT_EQ(OtherUtilities::addCommaToValue(0.04, false, false), "0.0");
    // With the last argument true only the suffix comes back, and a value under 10000 has none.
    EXPECT_EQ(OtherUtilities::addCommaToValue(7500.0, true, true), "");
    EXPECT_EQ(OtherUtilities::addCommaToValue(75000.0, true, true), "K");
    EXPECT_EQ(OtherUtilities::addCommaToValue(3e20, true, true), "bb");
    EXPECT_EQ(OtherUtilities::addCommaToValue(12345), "12.3K");
    EXPECT_EQ(OtherUtilities::addCommaToValue(12345LL), "12.3K");
    // This value is beyond a signed 64-bit integer, so it needs the unsigned form.
    EXPECT_EQ(OtherUtilities::addCommaToValue(18000000000000000000ULL), "18.0bb");
    EXPECT_EQ(OtherUtilities::addCommaToValue(Decimal::parse("7589.999").value()), "7589");
}

TEST(ConverToDouble, ParsesGroupedNumbersAndGivesZeroOtherwise) {
    EXPECT_EQ(OtherUtilities::converToDouble("1,000,000,000,000"), 1e12);
    EXPECT_EQ(OtherUtilities::converToDouble("1,234.5"), 1234.5);
    EXPECT_EQ(OtherUtilities::converToDouble("-12"), -12.0);
    // Text that is a number only in part gives 0, not its leading 12.3. Hexadecimal and overflow
    // also give 0, not 16 or infinity.
    EXPECT_EQ(OtherUtilities::converToDouble("12.3K"), 0.0);
    EXPECT_EQ(OtherUtilities::converToDouble(""), 0.0);
    EXPECT_EQ(OtherUtilities::converToDouble("0x10"), 0.0);
    EXPECT_EQ(OtherUtilities::converToDouble("1e999"), 0.0);
}

TEST(HasInternetConnection, FollowsTheDeviceReachability) {
    // Declared before the engine, so the device outlives the engine that refers to it.
    SimulatedDevice device(DateTime::fromParts(2026, 1, 1));
    Engine engine;
    engine.services().put<Device>(device);
    EXPECT_TRUE(OtherUtilities::hasInternetConnection());
    device.setReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(OtherUtilities::hasInternetConnection());
    device.setReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(OtherUtilities::hasInternetConnection());
}

}  // namespace
