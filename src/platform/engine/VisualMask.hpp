#pragma once

#include "platform/engine/Component.hpp"

// Clips the canvas widgets below its object to the rectangle of the widget on
// its object (a bar's track hides the part of the sliding fill that is out of
// it). The object's own widgets are drawn whole; masks inside masks clip to
// both.
class VisualMask : public Component {
public:
    float padding = 0;  // canvas units the clip reaches beyond the rectangle on every side
};
