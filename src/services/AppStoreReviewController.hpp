#pragma once

#include <functional>

#include "platform/engine/Component.hpp"

// Decides once per game when the moment to ask for a store review has come (level 10, on
// the pad between flights or in the space station or Moon colony) and records it in the
// saved reviewRequested. The desktop has no store review prompt: only the flag is set.
class AppStoreReviewController : public Component {
public:
    // What the scene says about where the player is.
    struct SceneLinks {
        std::function<int()> stageType;        // the scene's StageType: Earth 0, SpaceStation 1, Moon 2, ...
        std::function<bool()> rocketLaunched;  // a flight is under way (launch scene only)
    };
    SceneLinks links;

    void start() override;
    void update(float dt) override;

private:
    bool isReviewConditionMet() const;

    float checkDT = 0;
    float checkInterval = 5;
    bool reviewRquestedCache = false;
};
