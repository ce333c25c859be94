#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// Moves its object toward a local position: at a steady speed (MoveTowards)
// or easing in by a fraction of the way left each frame (Lerp).
class MoveTo : public Component {
public:
    enum class MoveType { Lerp = 0, MoveTowards = 1 };

    Vec3 destination;  // local position
    float speed = 1;
    MoveType moveType = MoveType::Lerp;

    // The MoveTo on the object tagged "MoveTo", or nullptr.
    static MoveTo* getInstance();

    void update(float dt) override;
};
