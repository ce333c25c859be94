#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

class GameObject;

// Activates scene objects after set delays: item i once more than startTime[i]
// seconds have passed since the component started counting. It never
// deactivates anything.
class DelayStart : public Component {
public:
    std::vector<GameObject*> items;
    std::vector<float> startTime;  // seconds, one per item
    float DT = 0;                  // seconds counted so far

    void update(float dt) override;
};
