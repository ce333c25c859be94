#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

// A signed duration in ticks of 100 ns, as the platform's TimeSpan.
class TimeSpan {
public:
    static constexpr int64_t ticksPerMillisecond = 10000;
    static constexpr int64_t ticksPerSecond = ticksPerMillisecond * 1000;
    static constexpr int64_t ticksPerMinute = ticksPerSecond * 60;
    static constexpr int64_t ticksPerHour = ticksPerMinute * 60;
    static constexpr int64_t ticksPerDay = ticksPerHour * 24;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan fromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // The platform's TimeSpan.From*(double) as the game's runtime (Mono / .NET Framework)
    // computes them: value * unit in milliseconds, plus 0.5 away from zero, truncated to
    // whole milliseconds (so fromSeconds(0.0004) is zero). NaN throws std::invalid_argument,
    // a duration beyond the 64-bit tick range throws std::overflow_error.
    static TimeSpan fromMilliseconds(double value);
    static TimeSpan fromSeconds(double value);
    static TimeSpan fromMinutes(double value);
    static TimeSpan fromHours(double value);
    static TimeSpan fromDays(double value);

    static constexpr TimeSpan zero() { return TimeSpan(); }
    static constexpr TimeSpan maxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan minValue() { return TimeSpan(INT64_MIN); }

    constexpr int64_t ticks() const { return ticks_; }

    // Ticks times the reciprocal of the unit, exactly as the platform computes them (so
    // the last bit may differ from ticks / unit).
    double totalMilliseconds() const;
    double totalSeconds() const;
    double totalMinutes() const;
    double totalHours() const;
    double totalDays() const;

    // Components, truncated toward zero; all carry the sign of the span.
    int days() const { return static_cast<int>(ticks_ / ticksPerDay); }
    int hours() const { return static_cast<int>((ticks_ / ticksPerHour) % 24); }
    int minutes() const { return static_cast<int>((ticks_ / ticksPerMinute) % 60); }
    int seconds() const { return static_cast<int>((ticks_ / ticksPerSecond) % 60); }
    int milliseconds() const { return static_cast<int>((ticks_ / ticksPerMillisecond) % 1000); }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // Throw std::overflow_error when the result leaves the 64-bit tick range.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    // The platform's constant form "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04.5000000".
    std::string toString() const;

private:
    int64_t ticks_ = 0;
};

std::ostream& operator<<(std::ostream& os, const TimeSpan& t);
