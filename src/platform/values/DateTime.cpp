/*
 * Turns calendar dates into ticks and back, moves them by spans, and reads and writes the general
 * text. Both directions pass through a day number counted from 1/1/0001: fromParts() builds it
 * with daysFromCivil(), and the date getters and toString() take it apart with civilFromDays().
 * The private constructor checks nothing, so the range has to hold before it is called. parse()
 * leaves the work to parseForms(), which checks the fields itself and so answers bad text with
 * nullopt instead of an exception.
 */
#include "platform/values/DateTime.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <stdexcept>

namespace {

// Each block counts its leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Whole milliseconds from 1/1/0001 to 1/1/10000.
constexpr int64_t kMaxMillis = 3652059LL * 86400000LL;

bool isLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// The month must already be known to be 1..12, as it indexes the table; callers test it earlier in
// the same condition.
int daysInMonth(int y, int m) {
    const int* table = isLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    return table[m] - table[m - 1];
}

struct Ymd {
    int year, month, day;
};

// Peels off whole 400-, 100-, 4- and 1-year blocks, then looks up the month. Day 737775 leaves
// 7290 after five 400-year blocks, 1446 after four 4-year blocks and 351 after three years, which
// is year 2020; 351 - 335 + 1 makes it December 17.
Ymd civilFromDays(int64_t dayNumber) {
    auto n = static_cast<int>(dayNumber);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // Four 100-year blocks hold 146096 days, one short of the cycle, so day 146096 (12/31/0400)
    // would otherwise count as a fifth block.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * 365;
    const int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    const int* table = isLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // The search ends at 12 at the latest, because the table's last entry is the length of the
    // year and n is below it.
    int m = 1;
    while (n >= table[m]) ++m;
    return {year, m, n - table[m - 1] + 1};
}

// The inverse of civilFromDays(): the divisions count the leap days in the full years before y,
// and the final - 1 makes 1/1/0001 day 0.
int64_t daysFromCivil(int y, int m, int d) {
    const int* table = isLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    const int64_t yy = y - 1;
    return yy * 365 + yy / 4 - yy / 100 + yy / 400 + table[m - 1] + d - 1;
}

[[noreturn]] void outOfRange() {
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
}

// A small cursor over the text for the parser.
struct Reader {
    std::string_view s;
    size_t i = 0;

    bool atEnd() const { return i >= s.size(); }
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    // One or more blanks.
    bool blanks() {
        const size_t start = i;
        while (i < s.size() && isBlank(s[i])) ++i;
        return i > start;
    }
    bool literal(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Between minDigits and maxDigits decimal digits.
    bool number(int minDigits, int maxDigits, int& out) {
        // A failed read leaves the digits consumed, so the caller has to give up rather than try
        // another form from the same place.
        int n = 0, v = 0;
        while (n < maxDigits && i < s.size() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (n < minDigits) return false;
        if (i < s.size() && s[i] >= '0' && s[i] <= '9') return false;  // too many digits
        out = v;
        return true;
    }
};

std::optional<DateTime> parseForms(std::string_view text) {
    Reader r{text};
    r.blanks();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

    // The date: "M/d/yyyy" or "yyyy-M-d", told apart by the first separator.
    const size_t start = r.i;
    int first = 0;
    if (!r.number(1, 4, first)) return std::nullopt;
    // The digit count, together with the separator, picks the form; a three-digit start fits
    // neither.
    const size_t firstLen = r.i - start;
    if (firstLen <= 2 && r.literal('/')) {
        month = first;
        if (!r.number(1, 2, day) || !r.literal('/') || !r.number(4, 4, year)) return std::nullopt;
    } else if (firstLen == 4 && r.literal('-')) {
        year = first;
        if (!r.number(1, 2, month) || !r.literal('-') || !r.number(1, 2, day)) return std::nullopt;
    } else {
        return std::nullopt;
    }

    // The time: "h:mm:ss", then an optional AM/PM designator.
    if (!r.blanks()) return std::nullopt;
    if (!r.number(1, 2, hour) || !r.literal(':') || !r.number(2, 2, minute) || !r.literal(':') ||
        !r.number(2, 2, second))
        return std::nullopt;
    // Blanks at the end are fine without a designator, but a designator needs them in front:
    // "6:25:41PM" is refused.
    const bool spaced = r.blanks();
    if (!r.atEnd()) {
        if (!spaced || r.s.size() - r.i < 2) return std::nullopt;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so either case matches.
        const char a = static_cast<char>(r.s[r.i] | 0x20), m = static_cast<char>(r.s[r.i + 1] | 0x20);
        if ((a != 'a' && a != 'p') || m != 'm') return std::nullopt;
        r.i += 2;
        r.blanks();
        if (!r.atEnd()) return std::nullopt;
        if (hour > 12) return std::nullopt;
        // The remainder makes 12 count as 0 before the afternoon's 12 is added: 12 AM gives 0, 12
        // PM gives 12 and 6 PM gives 18.
        hour = (hour % 12) + (a == 'p' ? 12 : 0);
    }

    // The month is tested before daysInMonth() uses it as an index. With these tests passed,
    // fromParts() has nothing to throw for.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    return DateTime::fromParts(year, month, day, hour, minute, second);
}

}  // namespace

DateTime DateTime::fromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > maxTicks)
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return DateTime(ticks);
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        throw std::invalid_argument("Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::invalid_argument("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999) throw std::invalid_argument("Millisecond must be between 0 and 999.");
    // The day number is 64 bits wide, so the multiplication by ticks per day doesn't overflow.
    const int64_t days = daysFromCivil(year, month, day);
    return DateTime(days * TimeSpan::ticksPerDay + hour * TimeSpan::ticksPerHour + minute * TimeSpan::ticksPerMinute +
                    second * TimeSpan::ticksPerSecond + millisecond * TimeSpan::ticksPerMillisecond);
}

DateTime DateTime::now() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const auto secs = duration_cast<seconds>(since);
    // What is left below a whole second, in units of 100 ns. The calendar fields carry only whole
    // seconds, so this is added back at the end.
    const auto sub = duration_cast<nanoseconds>(since - secs).count() / 100;
    const std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm local{};
    localtime_r(&t, &local);
    const DateTime whole = fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                     local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second shows as :59
    return DateTime(whole.ticks_ + sub);
}

int DateTime::year() const { return civilFromDays(ticks_ / TimeSpan::ticksPerDay).year; }

int DateTime::month() const { return civilFromDays(ticks_ / TimeSpan::ticksPerDay).month; }

int DateTime::day() const { return civilFromDays(ticks_ / TimeSpan::ticksPerDay).day; }

DateTime DateTime::addUnits(double value, double millisPerUnit) const {
    // Half a millisecond is added away from zero because the cast below truncates:
    // addMinutes(-0.00001) is -0.6 - 0.5 = -1.1, so -1 ms.
    const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // NaN fails both comparisons and lands here too.
    if (!(millis > -static_cast<double>(kMaxMillis) && millis < static_cast<double>(kMaxMillis)))
        throw std::out_of_range("Value to add was out of range.");
    // Cast only after the range test, since converting a NaN or a double too large for int64_t is
    // undefined.
    const auto whole = static_cast<int64_t>(millis);
    if (whole <= -kMaxMillis || whole >= kMaxMillis) throw std::out_of_range("Value to add was out of range.");
    // An amount below kMaxMillis still fits 64 bits once turned into ticks; addTicks() then checks
    // the resulting date.
    return addTicks(whole * TimeSpan::ticksPerMillisecond);
}

DateTime DateTime::addMilliseconds(double value) const { return addUnits(value, 1); }

DateTime DateTime::addSeconds(double value) const { return addUnits(value, 1000); }

DateTime DateTime::addMinutes(double value) const { return addUnits(value, 60000); }

DateTime DateTime::addHours(double value) const { return addUnits(value, 3600000); }

// A day is a fixed 24 hours here; no clock changes are considered.
DateTime DateTime::addDays(double value) const { return addUnits(value, 86400000); }

DateTime DateTime::addTicks(int64_t value) const {
    // Checked before adding, so that no value can overflow the sum.
    if (value > maxTicks - ticks_ || value < -ticks_) outOfRange();
    return DateTime(ticks_ + value);
}

DateTime DateTime::operator-(TimeSpan span) const {
    const int64_t v = span.ticks();
    // Tests the span itself instead of passing -v to addTicks(), because negating the smallest
    // int64_t would overflow.
    if (v < ticks_ - maxTicks || v > ticks_) outOfRange();
    return DateTime(ticks_ - v);
}

std::string DateTime::toString() const {
    // Splits the day number once for all three fields, where year(), month() and day() would each
    // repeat the work.
    const Ymd d = civilFromDays(ticks_ / TimeSpan::ticksPerDay);
    const int h = hour();
    // Hours 0 and 12 both show as 12, and 18 shows as 6.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", d.month, d.day, d.year, h12, minute(), second(),
                  h < 12 ? "AM" : "PM");
    return buf;
}

std::optional<DateTime> DateTime::parse(std::string_view text, std::string* error) {
    std::optional<DateTime> result = parseForms(text);
    // The message is written only on failure; on success the caller's string keeps its old
    // content.
    if (!result && error) {
        *error = "String '";
        error->append(text);
        *error += "' was not recognized as a valid DateTime.";
    }
    return result;
}

std::ostream& operator<<(std::ostream& os, const DateTime& d) { return os << d.toString(); }
