/*
 * Turns unit counts into whole 100 ns ticks and back, adds and subtracts ticks with overflow
 * checks, and prints them. The factories share interval(), which rounds to milliseconds before
 * scaling, so finer input is lost there, while arithmetic keeps single ticks. Out-of-range results
 * throw before a TimeSpan is built.
 */
#include "platform/values/TimeSpan.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace {

TimeSpan interval(double value, double millisPerUnit) {
    // Must precede the range check: NaN compares false with both limits and would reach the
    // integer cast, which is undefined for it.
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // 922337203685477 ms, small enough for a double to hold exactly. Staying within it keeps the
    // multiplication by 10000 inside 64 bits; infinities fail the check too.
    constexpr auto limit = static_cast<double>(INT64_MAX / TimeSpan::ticksPerMillisecond);
    if (millis > limit || millis < -limit)
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::ticksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::fromMilliseconds(double value) { return interval(value, 1); }

TimeSpan TimeSpan::fromSeconds(double value) { return interval(value, 1000); }

TimeSpan TimeSpan::fromMinutes(double value) { return interval(value, 60000); }

TimeSpan TimeSpan::fromHours(double value) { return interval(value, 3600000); }

TimeSpan TimeSpan::fromDays(double value) { return interval(value, 86400000); }

double TimeSpan::totalMilliseconds() const {
    constexpr double perTick = 1.0 / ticksPerMillisecond;
    constexpr auto maxMillis = static_cast<double>(INT64_MAX / ticksPerMillisecond);
    const double v = static_cast<double>(ticks_) * perTick;
    // The extremes are clamped to whole milliseconds: maxValue() works out near 922337203685477.58
    // and returns 922337203685477.
    if (v > maxMillis) return maxMillis;
    if (v < -maxMillis) return -maxMillis;
    return v;
}

double TimeSpan::totalSeconds() const { return static_cast<double>(ticks_) * (1.0 / ticksPerSecond); }

double TimeSpan::totalMinutes() const { return static_cast<double>(ticks_) * (1.0 / ticksPerMinute); }

double TimeSpan::totalHours() const { return static_cast<double>(ticks_) * (1.0 / ticksPerHour); }

double TimeSpan::totalDays() const { return static_cast<double>(ticks_) * (1.0 / ticksPerDay); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t r;
    if (__builtin_add_overflow(ticks_, other.ticks_, &r))
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t r;
    // Subtracts directly instead of adding -other, which would throw for minValue() even where the
    // result fits: -1 tick minus minValue() is maxValue().
    if (__builtin_sub_overflow(ticks_, other.ticks_, &r))
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-() const {
    // The negative range reaches one tick further than the positive, so this value has no
    // counterpart.
    if (ticks_ == INT64_MIN)
        throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

std::string TimeSpan::toString() const {
    const bool negative = ticks_ < 0;
    // Work with the magnitude as unsigned so that the minimum value prints too.
    const uint64_t t = negative ? 0ull - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = t / ticksPerDay;
    const uint64_t rest = t % ticksPerDay;
    const auto h = static_cast<unsigned>(rest / ticksPerHour);
    const auto m = static_cast<unsigned>(rest / ticksPerMinute % 60);
    const auto s = static_cast<unsigned>(rest / ticksPerSecond % 60);
    const auto frac = static_cast<unsigned>(rest % ticksPerSecond);

    // The longest text, minValue() as "-10675199.02:48:05.4775808", takes 26 characters plus the
    // terminator.
    char buf[48];
    int n = 0;
    if (negative) buf[n++] = '-';
    if (days > 0)
        n +=
            std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "%02u:%02u:%02u", h, m, s);
    // Zero padding keeps the place value: one tick prints ".0000001".
    if (frac != 0) std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), ".%07u", frac);
    return buf;
}

std::ostream& operator<<(std::ostream& os, const TimeSpan& t) { return os << t.toString(); }
