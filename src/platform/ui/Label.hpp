#pragma once

#include <string>

#include "platform/engine/Color.hpp"
#include "platform/ui/Widget.hpp"

// A line (or lines, split at '\n') of text inside the widget's rectangle.
// Takes no clicks unless raycastTarget is set.
class Label : public Widget {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    float fontSize = 48;  // canvas units
    Color color;          // white unless set
    Align align = Align::Center;
    bool bold = false;
};
