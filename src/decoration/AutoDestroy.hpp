#pragma once

#include "platform/engine/Component.hpp"

// Removes its object after destroyAfter seconds of frames in which it is
// enabled (disabling it pauses the count). 0 or less never removes.
class AutoDestroy : public Component {
public:
    float destroyAfter = 0;  // seconds

    void update(float dt) override;
};
