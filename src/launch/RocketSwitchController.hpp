#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// Shows the rocket model of the saved level: rockets[level - 1] (the first one
// below level 1, the thirtieth from level 30 on).
class RocketSwitchController : public Component, public Published<RocketSwitchController> {
public:
    static constexpr int topModelLevel = 30;

    std::vector<GameObject*> rockets;  // the models by level, index level - 1

    void awake() override { publish(); }
    void start() override { refreshRocket(); }

    // Shows the model of the saved level and hides the others.
    void refreshRocket();
};
