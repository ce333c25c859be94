#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/TimeSpan.hpp"

// A local date and time (no time zone) as the platform's DateTime: ticks of 100 ns since
// 1/1/0001 00:00, valid from 1/1/0001 to 12/31/9999 23:59:59.9999999.
class DateTime {
public:
    static constexpr int64_t maxTicks = 3155378975999999999;  // 12/31/9999 23:59:59.9999999

    constexpr DateTime() = default;  // the zero date, 1/1/0001 12:00:00 AM

    // Throws std::out_of_range outside [0, maxTicks].
    static DateTime fromTicks(int64_t ticks);
    // Throws std::invalid_argument for an invalid date or time (year 1..9999, month 1..12,
    // day within the month, hour 0..23, minute and second 0..59, millisecond 0..999).
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static constexpr DateTime minValue() { return DateTime(); }
    static constexpr DateTime maxValue() { return DateTime(maxTicks); }
    // The device's local clock.
    static DateTime now();

    constexpr int64_t ticks() const { return ticks_; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks_ / TimeSpan::ticksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks_ / TimeSpan::ticksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks_ / TimeSpan::ticksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / TimeSpan::ticksPerMillisecond % 1000); }
    // Midnight of the same day.
    DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::ticksPerDay); }

    // As the game's runtime (Mono / .NET Framework) adds fractional units: value * unit in
    // milliseconds, plus 0.5 away from zero, truncated to whole milliseconds (so
    // addSeconds(0.0004) adds nothing and addSeconds(0.0005) one millisecond). NaN, an
    // amount beyond the calendar's range or a result outside it throw std::out_of_range.
    DateTime addMilliseconds(double value) const;
    DateTime addSeconds(double value) const;
    DateTime addMinutes(double value) const;
    DateTime addHours(double value) const;
    DateTime addDays(double value) const;
    DateTime addTicks(int64_t value) const;  // throws std::out_of_range outside the range
    DateTime operator+(TimeSpan span) const { return addTicks(span.ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }

    auto operator<=>(const DateTime&) const = default;

    // The platform's general text "M/d/yyyy h:mm:ss tt": "12/17/2020 6:25:41 PM"; the zero
    // date reads "1/1/0001 12:00:00 AM". Fractions of a second are not shown.
    std::string toString() const;

    // Reads the general text back. Accepted, with blanks around the text and one or more
    // blanks between the date, the time and the AM/PM designator:
    //   "M/d/yyyy h:mm:ss tt"  (12/17/2020 6:25:41 PM)  and the time-server form
    //   "yyyy-M-d h:mm:ss tt"  (2020-12-17 6:25:41 PM),
    // month, day and hour with one or two digits, minutes and seconds with two, a four-digit
    // year, "AM"/"PM" in any case; without the designator the hour is read on the 24-hour
    // clock (12/17/2020 18:25:41). With a designator the hour is 0..12 (0 and 12 AM are
    // midnight, 0 and 12 PM noon). Any other text or an invalid date or time gives nullopt
    // and, when `error` is given, the message "String '<text>' was not recognized as a
    // valid DateTime."
    static std::optional<DateTime> parse(std::string_view text, std::string* error = nullptr);

private:
    explicit constexpr DateTime(int64_t ticks) : ticks_(ticks) {}
    DateTime addUnits(double value, double millisPerUnit) const;

    int64_t ticks_ = 0;
};

std::ostream& operator<<(std::ostream& os, const DateTime& d);
