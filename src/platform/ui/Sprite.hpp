#pragma once

#include <string>

#include "platform/engine/Color.hpp"
#include "platform/ui/Widget.hpp"

// A coloured shape (or a named picture) filling the widget's rectangle, with an
// optional partial fill for bars and round timers. Takes clicks by default.
class Sprite : public Widget {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };
    enum class Shape { Rect, RoundedRect, Circle };

    Color color;
    // Share shown with a fill method other than None: Horizontal fills from the
    // left, Vertical from the bottom, Radial clockwise from the top.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    Shape shape = Shape::Rect;
    float cornerRadius = 0;  // canvas units, for RoundedRect
    std::string image;       // a picture the renderer may draw instead of the shape

    Sprite();

    // fillAmount held to 0..1 (a NaN counts as 0); 1 when fillMethod is None.
    float shownFill() const;
};
