#pragma once

#include "platform/engine/Component.hpp"

// Lights the engines of the rocket models under this object while the rocket
// climbs with fuel in its tank.
class RocketFlame : public Component {
public:
    void update(float dt) override;
};
