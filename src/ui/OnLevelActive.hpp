#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

// Switches on targetObjects[i] once the level of `type` reaches
// requiredLevels[i]. Everything starts hidden; nothing is hidden again.
class OnLevelActive : public Component {
public:
    enum class AppearSkillType { Silo = 0, Speed = 1, OfflineEarning = 2, SpaceSystemLevel = 3 };

    AppearSkillType type = AppearSkillType::Silo;
    std::vector<GameObject*> targetObjects;  // parallel to requiredLevels
    std::vector<int> requiredLevels;
    float updateDT = 0;  // count-down timer
    float updateInterval = 0.5f;

    // The level that `type` stands for.
    static int levelOf(AppearSkillType type);

    void start() override;
    void update(float dt) override;
};
