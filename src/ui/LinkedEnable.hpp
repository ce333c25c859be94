#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

// Shows `child` only while every one of `parents` is shown, checked every
// `checkInterval` seconds. A parent counts as shown when it is active in the
// hierarchy; missing parents are skipped.
class LinkedEnable : public Component {
public:
    float checkDT = 0;  // count-up timer
    float checkInterval = 0.1f;
    GameObject* child = nullptr;
    std::vector<GameObject*> parents;
    bool allParentsActive = false;

    void update(float dt) override;
};
