#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// The short first-arrival scenes ("IntoSpace", "LandingMoon", …): the rocket
// comes in from `from` to `to` over `seconds`, then the continue button shows
// and takes the player on to the colony.
class ArrivalController : public Component {
public:
    GameObject* rocket = nullptr;
    GameObject* continueButton = nullptr;
    Vec3 from, to;
    float seconds = 3;
    std::string nextScene;

    void start() override;
    void update(float dt) override;
    void continueButtonOnClick();

    bool arrived() const { return elapsed_ >= seconds; }

private:
    float elapsed_ = 0;
};
