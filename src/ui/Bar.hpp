#pragma once

#include "platform/engine/Component.hpp"

// A bar whose mask slides along one axis: the mask's local position runs from
// `min` (empty) to `max` (full) with currentPercentage (0..1).
class Bar : public Component {
public:
    enum class moveDirection { leftToRight = 0, downToUp = 1 };

    GameObject* mask = nullptr;
    float currentPercentage = 0;
    float min = 0;
    float max = 0;
    float updateDT = 0;
    float updateInterval = 0.1f;  // count-up timer
    moveDirection direction = moveDirection::leftToRight;

    // Places the mask for currentPercentage now.
    void refreshNow();

    void start() override;
    void update(float dt) override;
};
