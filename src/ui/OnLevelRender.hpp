#pragma once

#include "platform/engine/Component.hpp"

// Draws the object's model (its MeshRenderer) only once the level of `type`
// reaches requiredLevel; it is never hidden again.
class OnLevelRender : public Component {
public:
    enum class AppearSkillType { Silo = 0, Speed = 1, OfflineEarning = 2, SpaceSystemLevel = 3 };

    AppearSkillType type = AppearSkillType::Silo;
    int requiredLevel = 0;
    float updateDT = 0;  // count-down timer
    float updateInterval = 0.5f;

    // The level that `type` stands for.
    static int levelOf(AppearSkillType type);

    void start() override;
    void update(float dt) override;

private:
    void setRendered(bool rendered);
};
