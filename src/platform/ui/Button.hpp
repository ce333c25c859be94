#pragma once

#include <functional>

#include "platform/ui/Widget.hpp"

// A clickable rectangle. The scene builder binds onClick to the operation the
// button performs. Takes clicks by default; a Sprite or Label on the same object
// or below it gives it its looks.
class Button : public Widget {
public:
    std::function<void()> onClick;
    bool interactable = true;
    // The button Space and Enter press when its screen opens: the keyboard's
    // focus goes to it as soon as it can be pressed (see KeyboardFocus).
    bool isMain = false;

    // Visual state for the renderer; the input sets them (see UIInput::updatePointer).
    bool hovered = false;
    bool pressed = false;

    Button();

    // Calls onClick when the object is active in the hierarchy, this component is
    // enabled, it is interactable and onClick is bound; returns whether it did.
    // An exception from the handler is logged (like any component's) and the
    // press still counts as done.
    bool press();
};
