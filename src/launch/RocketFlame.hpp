#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

class VisualRocket;

// Lights the engines of the rocket models under this object while the rocket
// climbs with fuel in its tank.
class RocketFlame : public Component {
public:
    void start() override;
    void update(float dt) override;

private:
    std::vector<VisualRocket*> models_;  // the models stay for the scene's life; only their activity changes
};
