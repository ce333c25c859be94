#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

// The hit-point bar over a ship or a unit. The bar is a rectangle whose width
// follows the life left; below half it turns red and stays red.
class OverheadLifeBar : public Component {
public:
    GameObject* lifeBarRect = nullptr;  // carries the bar's shape
    float lifeBarFullLength = 2;
    float lifeBarY = 0.3f;
    Color lowColor{0.93f, 0.16f, 0.16f, 1};

    // Redraws the bar for a life fraction (0 empty, 1 full).
    void refreshLifeBar(float fraction);
    bool isRed() const { return red_; }

private:
    bool red_ = false;
};
