#pragma once

#include "platform/engine/Component.hpp"

// Blinks theObject: toggles it between active and inactive every `interval`
// seconds, or at random intervals.
class OnOff : public Component {
public:
    GameObject* theObject = nullptr;
    bool randomInterval = false;  // first interval in [0.01, 0.99] s, then each in [0.5, 0.99] s
    float dt = 0;                 // count-up timer
    float interval = 0.5f;

    void start() override;
    void update(float frameTime) override;
};
