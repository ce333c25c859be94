#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/values/Decimal.hpp"

// The one formatter for large numbers on screen, its inverse, and the network check.
class OtherUtilities {
public:
    static std::string addCommaToValue(double value, bool shorten, bool suffixOnly);
    static std::string addCommaToValue(double value);
    static std::string addCommaToValue(const Decimal& value);
    static std::string addCommaToValue(long long value);
    static std::string addCommaToValue(long value);
    static std::string addCommaToValue(int value);
    static std::string addCommaToValue(unsigned long value);
    static std::string addCommaToValue(unsigned long long value);

    // Parses "1,234.5"-style text; anything unparseable gives 0.
    static double converToDouble(std::string_view commaFormatNumber);

    static bool hasInternetConnection();
};
