#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The colony scenes' UI: the outside and inside views of the colony.
// Only what the adverts call so far; the screen itself grows here.
class SpaceUIController : public Component, public Published<SpaceUIController> {
public:
    void awake() override { publish(); }

    void moveOutsideSpaceStation() {}
};
