/*
 * Hides the model at start, then compares the level with requiredLevel on a timer and enables the
 * MeshRenderer once it is reached. The object itself stays active, so its updates go on while the
 * model is hidden.
 */
#include "ui/OnLevelRender.hpp"

#include "platform/engine/GameObject.hpp"
#include "state/DataController.hpp"
#include "ui/GameQueries.hpp"
#include "ui/MeshRenderer.hpp"

int OnLevelRender::levelOf(AppearSkillType type) {
    switch (type) {
        case AppearSkillType::Silo: return DataController::siloUpgradeLevel;
        case AppearSkillType::Speed: return DataController::speedUpgradeLevel;
        case AppearSkillType::OfflineEarning: return DataController::offlineCashBonus;
        case AppearSkillType::SpaceSystemLevel: return GameQueries::current().colonySystemLevel();
    }
    // Only a value outside the enum gets here.
    return 0;
}

void OnLevelRender::start() { setRendered(false); }

void OnLevelRender::update(float dt) {
    updateDT -= dt;
    if (updateDT > 0) return;
    updateDT = updateInterval;
    // An equal level is enough. No call passes false from here, so a later drop in level leaves
    // the model drawn.
    if (levelOf(type) >= requiredLevel) setRendered(true);
}

void OnLevelRender::setRendered(bool rendered) {
    // An object without a MeshRenderer is left as it is.
    if (MeshRenderer* renderer = getComponent<MeshRenderer>()) {
        if (renderer->enabled() != rendered) renderer->setEnabled(rendered);
    }
}
