#pragma once

#include "platform/engine/Component.hpp"

class Bar;
class Sprite;

// Shows a Bar's fraction as the fill of a sprite. The window draws no masks, so
// a bar whose mask stays put reads its level from the fill instead.
class BarFill : public Component {
public:
    Bar* bar = nullptr;
    Sprite* fill = nullptr;

    void update(float dt) override;
};
