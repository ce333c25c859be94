#pragma once

#include "platform/engine/Component.hpp"

// Counts the label on the same object up from one whole number to another at
// `speed` per second, showing the whole part of the running count.
class SlowCountDisplay : public Component {
public:
    int from = 0;
    int to = 0;
    float current = 0;
    float speed = 10;  // per second

    // Starts over at `from`. Counts upwards only: a `to` below `from` is reached on the next frame.
    void startCounting(int from, int to);

    void update(float dt) override;
};
