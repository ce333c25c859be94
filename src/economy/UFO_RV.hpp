#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The flying pick-up that pays a bonus, at times for a video.
// Only what the adverts call so far; the pick-up itself grows here.
class UFO_RV : public Component, public Published<UFO_RV> {
public:
    void awake() override { publish(); }

    void ufoRV_Continue() {}
};
