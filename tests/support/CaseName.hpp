#pragma once

#include <cctype>
#include <string>
#include <type_traits>

// A readable name for a parameterised case: letters and digits of the text, each run of
// other characters one underscore ("-1.5 x" -> "minus1_5_x"), so the list reads like the
// cases it shows.
inline std::string caseName(const std::string& text) {
    std::string out;
    bool gap = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c)) {
            if (gap && !out.empty()) out += '_';
            out += static_cast<char>(c);
            gap = false;
        } else if (c == '-' && (out.empty() || gap) && i + 1 < text.size() &&
                   std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            if (!out.empty()) out += '_';
            out += "minus";
            gap = false;
        } else {
            gap = true;
        }
    }
    return out.empty() ? "empty" : out;
}

// The same for a number, in its shortest text.
template <class T>
std::string caseName(T number)
    requires std::is_arithmetic_v<T>
{
    std::string text = std::to_string(number);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return caseName(text);
}
