/*
 * Pins down dates and time spans held as whole ticks of 100 nanoseconds: text in and out, calendar
 * parts, arithmetic, rounding and limits. Dates count ticks from 1/1/0001, and a result before
 * that or past the end of year 9999 has to throw; spans use the full signed 64-bit range. Many
 * tests walk a table of cases and use SCOPED_TRACE to name the row that failed. The exception
 * types differ between dates and spans, and the checks hold them to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/values/DateTime.hpp"

// Tick values and texts below are the platform's.

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int64_t kSecond = TimeSpan::ticksPerSecond;

// Month, day and hour are written without a leading zero, the year with four digits, and hours 0
// and 12 both as 12. Fractions are cut off, not rounded: 11:59:59.999 stays 11:59:59 AM.
TEST(DateTimeText, GeneralForm) {
    struct Case {
        DateTime value;
        const char* text;
    };
    const Case cases[] = {
        {DateTime(), "1/1/0001 12:00:00 AM"},
        {DateTime::fromParts(2020, 12, 17, 18, 25, 41), "12/17/2020 6:25:41 PM"},
        {DateTime::fromParts(2020, 12, 17, 0, 5, 1), "12/17/2020 12:05:01 AM"},
        {DateTime::fromParts(2020, 12, 17, 12, 0, 0), "12/17/2020 12:00:00 PM"},
        {DateTime::fromParts(2020, 1, 5, 11, 59, 59, 999), "1/5/2020 11:59:59 AM"},
        {DateTime::fromParts(999, 1, 1, 12, 5, 1), "1/1/0999 12:05:01 PM"},
        {DateTime::maxValue(), "12/31/9999 11:59:59 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toString(), c.text);
    }
}

TEST(DateTimeParts, TicksAndComponentsMatchThePlatformCalendar) {
    // Whole days come first, 737775 of them since 1/1/0001 at 864000000000 ticks each, then
    // 18:25:41 as 66341 seconds of 10000000 ticks; together 637438263410000000.
    EXPECT_EQ(DateTime::fromParts(2020, 12, 17, 18, 25, 41).ticks(), 637438263410000000);
    EXPECT_EQ(DateTime::fromParts(2024, 2, 29, 1, 0, 0).ticks(), 638447652000000000);
    EXPECT_EQ(DateTime::fromParts(9999, 12, 31, 23, 59, 59).ticks(), 3155378975990000000);
    // The last tick of the calendar, 9999999 ticks after the whole second above; one more would be
    // midnight of year 10000.
    EXPECT_EQ(DateTime::maxValue().ticks(), 3155378975999999999);

    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // The rows sit around the leap rules and the ends of years: 4, 2000 and 2024 have a 29
    // February, while 100 and 1900 do not, being multiples of 100 that 400 does not divide.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},         {1, 12, 31, 23, 59, 59, 999}, {4, 2, 29, 12, 0, 0, 0},
        {100, 3, 1, 1, 2, 3, 4},       {1900, 2, 28, 6, 7, 8, 9},    {1900, 3, 1, 0, 0, 0, 0},
        {2000, 2, 29, 13, 14, 15, 16}, {2000, 12, 31, 0, 0, 0, 1},   {2023, 12, 31, 23, 59, 59, 0},
        {2024, 2, 29, 10, 0, 0, 0},    {2400, 12, 31, 1, 1, 1, 1},   {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d));
        const DateTime t = DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.millisecond(), c.ms);
        EXPECT_EQ(t.date(), DateTime::fromParts(c.y, c.mo, c.d));
    }
    // Consecutive days step by exactly one day across month, year and leap boundaries.
    for (int y : {1899, 1900, 1999, 2000, 2023, 2024}) {
        EXPECT_EQ((DateTime::fromParts(y + 1, 1, 1) - DateTime::fromParts(y, 12, 31)).ticks(), TimeSpan::ticksPerDay);
        EXPECT_EQ((DateTime::fromParts(y, 3, 1) - DateTime::fromParts(y, 2, 28)).days(),
                  (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 2 : 1);
    }
}

TEST(DateTimeParts, InvalidPartsThrow) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // Parts are not carried over: second 60 or 31 April is refused, not turned into the next
    // minute or month.
    const Case cases[] = {
        {2021, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2020, 4, 31, 0, 0, 0, 0}, {2020, 13, 1, 0, 0, 0, 0},
        {2020, 0, 1, 0, 0, 0, 0},  {2020, 1, 0, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
        {2020, 1, 1, 24, 0, 0, 0}, {2020, 1, 1, 0, 60, 0, 0}, {2020, 1, 1, 0, 0, 60, 0}, {2020, 1, 1, 0, 0, 0, 1000},
        {2020, 1, 1, -1, 0, 0, 0}, {2020, 1, 1, 0, 0, -1, 0}, {2020, 1, 1, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d) + " " +
                     std::to_string(c.h) + ":" + std::to_string(c.mi) + ":" + std::to_string(c.s) + "." +
                     std::to_string(c.ms));
        EXPECT_THROW(DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), std::invalid_argument);
    }
    // Bad ticks throw out_of_range while bad parts throw invalid_argument, so a handler for one
    // does not catch the other.
    EXPECT_THROW(DateTime::fromTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::fromTicks(DateTime::maxTicks + 1), std::out_of_range);
    EXPECT_EQ(DateTime::fromTicks(DateTime::maxTicks), DateTime::maxValue());
}

TEST(DateTimeArithmetic, FractionalAmountsRoundToWholeMilliseconds) {
    struct Case {
        char unit;  // 's', 'm', 'h', 'd', 'x' = milliseconds
        double value;
        int64_t ticksAdded;
    };
    // Amounts become milliseconds and are rounded with halves away from zero: 0.0005 s is 0.5 ms
    // and gives 1 ms, or 10000 ticks; 0.0015 s gives 2 ms, -0.0015 s gives -2 ms, and 0.00049 s
    // gives nothing.
    const Case cases[] = {
        {'s', 0.0001, 0},         {'s', 0.00049, 0},         {'s', 0.0005, 10000},       {'s', 0.0015, 20000},
        {'s', -0.0005, -10000},   {'s', -0.0015, -20000},    {'s', 1.0000001, 10000000}, {'s', -90, -900000000},
        {'m', 1.5, 900000000},    {'h', -0.25, -9000000000}, {'h', 48, 1728000000000},   {'d', 1, 864000000000},
        {'d', 0.5, 432000000000}, {'x', 1.4, 10000},         {'x', 1.5, 20000},
    };
    const DateTime start = DateTime::fromParts(2020, 1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.unit) + " " + std::to_string(c.value));
        DateTime r;
        switch (c.unit) {
            case 's':
                r = start.addSeconds(c.value);
                break;
            case 'm':
                r = start.addMinutes(c.value);
                break;
            case 'h':
                r = start.addHours(c.value);
                break;
            case 'd':
                r = start.addDays(c.value);
                break;
            default:
                r = start.addMilliseconds(c.value);
                break;
        }
        EXPECT_EQ((r - start).ticks(), c.ticksAdded);
    }
}

TEST(DateTimeArithmetic, LeavingTheCalendarThrows) {
    const DateTime mid = DateTime::fromParts(2020, 1, 1);
    EXPECT_THROW(mid.addSeconds(kNaN), std::out_of_range);
    EXPECT_THROW(mid.addDays(1e300), std::out_of_range);
    EXPECT_THROW(mid.addHours(-std::numeric_limits<double>::infinity()), std::out_of_range);
    // 3652059 is the number of days from 1/1/0001 through 12/31/9999, so adding it leaves the
    // calendar from any start.
    EXPECT_THROW(mid.addDays(3652059), std::out_of_range);  // beyond the whole calendar
    EXPECT_THROW(DateTime().addSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::maxValue().addTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime().addTicks(std::numeric_limits<int64_t>::min()), std::out_of_range);
    // The sum would overflow the 64-bit integer itself, so the range has to be checked before the
    // addition, not on its result.
    EXPECT_THROW(mid.addTicks(std::numeric_limits<int64_t>::max()), std::out_of_range);
    EXPECT_THROW(DateTime() - TimeSpan(1), std::out_of_range);
    EXPECT_THROW(DateTime::maxValue() + TimeSpan(1), std::out_of_range);
    // The smallest span has no positive counterpart in 64 bits, so subtracting cannot simply add
    // the negated span: negating it throws overflow_error, and out_of_range is expected here.
    EXPECT_THROW(mid - TimeSpan::minValue(), std::out_of_range);
    EXPECT_EQ(DateTime::maxValue().addTicks(-DateTime::maxTicks), DateTime());
}

TEST(DateTimeArithmetic, DifferencesAndSpans) {
    const DateTime a = DateTime::fromParts(2020, 12, 17, 18, 25, 41);
    const DateTime b = a + TimeSpan::fromHours(30) + TimeSpan::fromSeconds(15);
    EXPECT_EQ(b.toString(), "12/19/2020 12:25:56 AM");
    const TimeSpan d = b - a;
    EXPECT_EQ(d.days(), 1);
    EXPECT_EQ(d.hours(), 6);
    EXPECT_EQ(d.seconds(), 15);
    EXPECT_EQ((a - b).ticks(), -d.ticks());
    EXPECT_EQ(b - d, a);
    EXPECT_LT(a, b);
    EXPECT_EQ(a.addHours(24), a.addDays(1));
}

struct ParseCase {
    const char* text;
    DateTime expected;
};

TEST(DateTimeParse, AcceptsTheGeneralAndTimeServerForms) {
    // Both date orders are taken with a 12-hour or a 24-hour clock. With AM or PM the hours 0 and
    // 12 mean the same: 12:25:41 AM is 0:25:41, and 0:25:41 PM is 12:25:41. Extra spaces at the
    // ends and between the fields are skipped, and AM and PM may be in either case.
    const ParseCase cases[] = {
        {"12/17/2020 6:25:41 PM", DateTime::fromParts(2020, 12, 17, 18, 25, 41)},
        {"2020-12-17 6:25:41 PM", DateTime::fromParts(2020, 12, 17, 18, 25, 41)},
        {"12/17/2020 18:25:41", DateTime::fromParts(2020, 12, 17, 18, 25, 41)},
        {"2020-12-17 18:25:41", DateTime::fromParts(2020, 12, 17, 18, 25, 41)},
        {"01/05/2020 01:02:03 AM", DateTime::fromParts(2020, 1, 5, 1, 2, 3)},
        {"2020-01-05 01:02:03 am", DateTime::fromParts(2020, 1, 5, 1, 2, 3)},
        {"  1/1/2020 1:00:00 am  ", DateTime::fromParts(2020, 1, 1, 1, 0, 0)},
        {"1/1/2020  1:00:00  Pm", DateTime::fromParts(2020, 1, 1, 13, 0, 0)},
        {"12/17/2020 12:25:41 AM", DateTime::fromParts(2020, 12, 17, 0, 25, 41)},
        {"12/17/2020 12:25:41 PM", DateTime::fromParts(2020, 12, 17, 12, 25, 41)},
        {"12/17/2020 0:25:41 AM", DateTime::fromParts(2020, 12, 17, 0, 25, 41)},
        {"12/17/2020 0:25:41 PM", DateTime::fromParts(2020, 12, 17, 12, 25, 41)},
        {"12/17/2020 0:00:00", DateTime::fromParts(2020, 12, 17)},
        {"2/29/2024 1:00:00 AM", DateTime::fromParts(2024, 2, 29, 1, 0, 0)},
        {"1/1/0001 12:00:00 AM", DateTime()},
        {"12/31/9999 11:59:59 PM", DateTime::fromParts(9999, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error = "untouched";
        const auto t = DateTime::parse(c.text, &error);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, c.expected);
        EXPECT_EQ(error, "untouched");
    }
}

TEST(DateTimeParse, RejectsOtherTextWithThePlatformMessage) {
    // Month, day and hour may have one digit, but minutes and seconds need two and the year four.
    // Hour 13 is refused when AM or PM follows, though it is fine without, and the seconds must be
    // present.
    const char* rejected[] = {
        "2/30/2020 1:00:00 AM",
        "2/29/2021 1:00:00 AM",
        "13/1/2020 1:00:00 AM",
        "0/1/2020 1:00:00 AM",
        "1/0/2020 1:00:00 AM",
        "1/1/0000 1:00:00 AM",
        "12/17/2020 13:25:41 PM",
        "12/17/2020 13:25:41 AM",
        "1/1/2020 1:60:00 AM",
        "1/1/2020 1:00:60 AM",
        "1/1/2020 24:00:00",
        "1/1/2020 123:00:00",
        "1/1/2020 1:5:00 AM",
        "1/1/2020 1:00:5 AM",
        "1/1/20 1:00:00 AM",
        "1/1/02020 1:00:00 AM",
        "1/1/2020",
        "1/1/2020 1:00 AM",
        "1/1/2020 1:00:00 XM",
        "1/1/2020 1:00:00 A",
        "1/1/2020 1:00:00 AMX",
        "1/1/2020 1:00:00PM",
        "1/1/2020 1:00:00.5 PM",
        "2020/12/17 6:25:41 PM",
        "12-17-2020 6:25:41 PM",
        "20-12-17 6:25:41 PM",
        "123/1/2020 1:00:00 AM",
        "12/17/2020 6:25:41 PM x",
        "12/17/2020T6:25:41",
        "12/17/2020 -6:25:41",
        "",
        "   ",
        "N/A",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(DateTime::parse(text, &error).has_value());
        // The message quotes the text as given, without trimming: the row of three spaces comes
        // back with all three.
        EXPECT_EQ(error, std::string("String '") + text + "' was not recognized as a valid DateTime.");
    }
    EXPECT_FALSE(DateTime::parse("garbage").has_value());  // the message is optional
}

TEST(DateTimeParse, TextRoundTrips) {
    // Steps of about 9002 days that are not a whole number of seconds, so both the date and the
    // time of day shift from one value to the next. The bound leaves one step free below maxTicks,
    // which keeps t inside the calendar even after the last addition.
    for (int64_t t = 0; t <= DateTime::maxTicks - 7777777777777777; t += 7777777777777777) {
        const DateTime whole = DateTime::fromTicks(t - t % kSecond);
        SCOPED_TRACE(whole.toString());
        const auto back = DateTime::parse(whole.toString());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, whole);
    }
}

TEST(DateTimeNow, ReadsTheLocalClock) {
    const DateTime a = DateTime::now();
    const DateTime b = DateTime::now();
    EXPECT_LE(a, b);
    EXPECT_GE(a.year(), 2024);
    // The text carries no fraction of a second, so the clock's value is cut to a whole second
    // before the two are compared.
    EXPECT_EQ(DateTime::parse(a.toString())->ticks(), a.ticks() - a.ticks() % kSecond);
}

TEST(TimeSpanFrom, RoundsToWholeMillisecondsLikeTheRuntime) {
    struct Case {
        TimeSpan (*from)(double);
        double value;
        int64_t ticks;
    };
    const Case cases[] = {
        {&TimeSpan::fromSeconds, 0.0001, 0},
        {&TimeSpan::fromSeconds, 0.00049, 0},
        {&TimeSpan::fromSeconds, 0.0005, 10000},
        {&TimeSpan::fromSeconds, -0.0005, -10000},
        {&TimeSpan::fromSeconds, 1.0000001, 10000000},
        {&TimeSpan::fromMinutes, 1.5, 900000000},
        {&TimeSpan::fromHours, 0.1, 3600000000},
        {&TimeSpan::fromHours, -48, -1728000000000},
        {&TimeSpan::fromDays, 0.5, 432000000000},
        {&TimeSpan::fromMilliseconds, 1.4, 10000},
        {&TimeSpan::fromMilliseconds, 1.5, 20000},
        {&TimeSpan::fromMilliseconds, 922337203685476.0, 9223372036854760000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.from(c.value).ticks(), c.ticks);
    }
    // NaN is invalid_argument here but out_of_range for DateTime::addSeconds above.
    EXPECT_THROW(TimeSpan::fromSeconds(kNaN), std::invalid_argument);
    EXPECT_THROW(TimeSpan::fromDays(1e300), std::overflow_error);
    // This is 922337203685477 ms, whose 9223372036854770000 ticks would still fit in 64 bits. The
    // limit applies one millisecond early, while the 922337203685476 ms in the table pass.
    EXPECT_THROW(TimeSpan::fromSeconds(922337203685.477), std::overflow_error);
    EXPECT_THROW(TimeSpan::fromMinutes(-1e300), std::overflow_error);
}

TEST(TimeSpanParts, TotalsComponentsAndText) {
    EXPECT_EQ(TimeSpan(30000000).totalSeconds(), 3.0);
    EXPECT_EQ(TimeSpan(30000000).totalMinutes(), 0.05);
    EXPECT_EQ(TimeSpan(123456789012345).totalHours(), 3429.3552503429164);
    EXPECT_EQ(TimeSpan(TimeSpan::ticksPerDay * 3 / 2).totalDays(), 1.5);
    EXPECT_EQ(TimeSpan(15000).totalMilliseconds(), 1.5);
    // The exact quotient is 922337203685477.5807. At this limit the result is held to whole
    // milliseconds, whereas the 15000 ticks above keep their half.
    EXPECT_EQ(TimeSpan::maxValue().totalMilliseconds(), 922337203685477.0);

    const TimeSpan neg(-123456789012345);
    // Each component carries the sign and is cut towards zero, so -901 ms leaves out the remaining
    // 2345 ticks. The text has a single minus in front instead.
    EXPECT_EQ(neg.days(), -142);
    EXPECT_EQ(neg.hours(), -21);
    EXPECT_EQ(neg.minutes(), -21);
    EXPECT_EQ(neg.seconds(), -18);
    EXPECT_EQ(neg.milliseconds(), -901);
    EXPECT_EQ(neg.toString(), "-142.21:21:18.9012345");
    EXPECT_EQ((-neg).toString(), "142.21:21:18.9012345");
    EXPECT_EQ(TimeSpan(37230000000).toString(), "01:02:03");
    EXPECT_EQ(TimeSpan().toString(), "00:00:00");
    // These ticks have no positive 64-bit counterpart, so the text cannot be built by negating the
    // value first.
    EXPECT_EQ(TimeSpan::minValue().toString(), "-10675199.02:48:05.4775808");
}

TEST(TimeSpanParts, ArithmeticChecksOverflow) {
    EXPECT_EQ((TimeSpan(5) + TimeSpan(-7)).ticks(), -2);
    EXPECT_EQ((TimeSpan(5) - TimeSpan(7)).ticks(), -2);
    TimeSpan t(10);
    t += TimeSpan(5);
    t -= TimeSpan(1);
    EXPECT_EQ(t, TimeSpan(14));
    EXPECT_LT(TimeSpan(-1), TimeSpan());
    // The negative side reaches one tick further than the positive, so this one value cannot be
    // negated.
    EXPECT_THROW(-TimeSpan::minValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan::maxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::minValue() - TimeSpan(1), std::overflow_error);
}

}  // namespace
