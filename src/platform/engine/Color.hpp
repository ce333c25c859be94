#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

// A colour with channels in 0..1; the default is opaque white.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static Color lerp(Color from, Color to, float t);  // t clamped to [0, 1]
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for any other text.
    static std::optional<Color> fromHex(std::string_view text);

    friend constexpr bool operator==(Color, Color) = default;
};

std::ostream& operator<<(std::ostream& out, Color c);  // "RGBA(r, g, b, a)"
