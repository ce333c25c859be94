#pragma once

#include "platform/engine/Component.hpp"

// Follows `target`: each frame its position and rotation go the fraction
// speed × frame time of the way toward the target's.
class LerpTo : public Component {
public:
    GameObject* target = nullptr;
    float speed = 1;

    void update(float dt) override;
};
