#pragma once

#include "platform/engine/Component.hpp"

// Makes the object unclickable while a tutorial panel shows. What takes the
// clicks of an object is its Button: it is enabled exactly while no tutorial
// panel shows, checked every `updateInterval` seconds.
class HideBoxColliderOnTutorial : public Component {
public:
    float updateDT = 0;            // count-up timer
    float updateInterval = 0.2f;

    void update(float dt) override;
};
