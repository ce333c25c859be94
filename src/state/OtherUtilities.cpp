#include "state/OtherUtilities.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/sdk/Device.hpp"
#include "platform/values/TextFormat.hpp"

namespace {

struct Band {
    double below;
    double divisor;
    const char* suffix;
};

// The T band stops at 1e14 while "aa" divides by 1e15: 5e14 shows as 0.5aa.
constexpr Band bands[] = {
    {1e6, 1e3, "K"},   {1e9, 1e6, "M"},   {1e12, 1e9, "B"},  {1e14, 1e12, "T"},  {1e18, 1e15, "aa"},
    {1e21, 1e18, "bb"}, {1e24, 1e21, "cc"}, {1e27, 1e24, "dd"}, {1e30, 1e27, "ee"},
};
constexpr Band ffBand{1e33, 1e30, "ff"};

// From 10^33 on every further x 1000 takes the next pair of letters: the doubled
// ones first ("gg" at 10^33 up to "zz" at 10^90), then the other pairs in
// alphabetical order ("ab" at 10^93, "ac", ...), which reach past the largest double.
std::string pairAt(int index) {
    constexpr int doubled = 'z' - 'g' + 1;
    if (index < doubled) return std::string(2, static_cast<char>('g' + index));
    int rest = index - doubled;
    for (char first = 'a'; first <= 'z'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) {
            if (first == second) continue;
            if (rest-- == 0) return {first, second};
        }
    }
    return "zy";  // not reached: 650 pairs go far past the largest double
}

// Plain digits of the value truncated toward zero. Values past the 32-bit range
// (only very negative ones reach here) stop at its ends instead of wrapping.
std::string truncatedDigits(double value) {
    if (std::isnan(value)) return "0";
    double t = std::trunc(value);
    // Converting a double outside the int range is undefined, so the low end is clamped first. The
    // high end needs no check because the one caller passes values below 10000.
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) t = std::numeric_limits<int32_t>::min();
    return TextFormat::toString(static_cast<int>(t));
}

}  // namespace

std::string OtherUtilities::addCommaToValue(double value, bool shorten, bool suffixOnly) {
    if (!shorten) return TextFormat::groupedFixed1(value);
    if (!(value >= 10000.0)) {  // NaN counts as small
        return suffixOnly ? std::string() : truncatedDigits(value);
    }
    // An endless value (an overflowed sum) reads as the largest one there is.
    if (std::isinf(value)) value = std::numeric_limits<double>::max();
    const Band* band = &ffBand;
    for (const auto& b : bands) {
        if (value < b.below) {
            band = &b;
            break;
        }
    }
    if (value < band->below) {
        if (suffixOnly) return band->suffix;
        return TextFormat::groupedFixed1(value / band->divisor) + band->suffix;
    }
    int index = 0;  // pow(10, 309) is infinite, so the loop ends past the largest double
    while (value >= std::pow(10.0, 33 + 3 * (index + 1))) ++index;
    const double divisor = std::pow(10.0, 33 + 3 * index);
    const std::string suffix = pairAt(index);
    if (suffixOnly) return suffix;
    return TextFormat::groupedFixed1(value / divisor) + suffix;
}

std::string OtherUtilities::addCommaToValue(double value) { return addCommaToValue(value, true, false); }
std::string OtherUtilities::addCommaToValue(const Decimal& value) { return addCommaToValue(value.toDouble()); }
std::string OtherUtilities::addCommaToValue(long long value) { return addCommaToValue(static_cast<double>(value)); }
std::string OtherUtilities::addCommaToValue(long value) { return addCommaToValue(static_cast<double>(value)); }
std::string OtherUtilities::addCommaToValue(int value) { return addCommaToValue(static_cast<double>(value)); }
std::string OtherUtilities::addCommaToValue(unsigned long value) { return addCommaToValue(static_cast<double>(value)); }
std::string OtherUtilities::addCommaToValue(unsigned long long value) {
    return addCommaToValue(static_cast<double>(value));
}

// Commas are dropped wherever they stand, so "1,234.5" is read as 1234.5. Suffixes are not
// understood: "12.3K" gives 0.
double OtherUtilities::converToDouble(std::string_view commaFormatNumber) {
    std::string digits;
    digits.reserve(commaFormatNumber.size());
    for (char c : commaFormatNumber) {
        if (c != ',') digits += c;
    }
    // The platform's parse allows blanks around the number and nothing else.
    size_t first = digits.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0.0;
    size_t last = digits.find_last_not_of(" \t\r\n");
    std::string trimmed = digits.substr(first, last - first + 1);
    if (trimmed.find_first_of("xXpP") != std::string::npos) return 0.0;  // no hexadecimal forms
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(trimmed.c_str(), &end);
    // The whole text must be consumed. errno was cleared above because strtod sets it on a range
    // error but does not reset it on success.
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE) return 0.0;
    // strtod also accepts words such as "nan" and "inf", which must not reach callers as numbers.
    if (std::isnan(v) || std::isinf(v)) return 0.0;
    return v;
}

bool OtherUtilities::hasInternetConnection() {
    return Device::current().reachability() != NetworkReachability::NotReachable;
}
