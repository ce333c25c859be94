/*
 * Opens the rocket overview and fills it from the saved level. open() shows the panels, writes the
 * current rocket's texts, then has selectLevel() choose one model under each of the previous,
 * current and next parents. The models stop at lastModelLevel, while the name follows the length
 * of the level-up screen's name list.
 */
#include "launch/UIController_Rockets.hpp"

#include <algorithm>

#include "launch/UIController_LevelUp.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"
#include "ui/UIController_Tutorial.hpp"

void UIController_Rockets::open() {
    if (UIController_Tutorial::Instance && UIController_Tutorial::Instance->isTutorialScreenOn()) return;
    for (GameObject* part : {rocketUI_1, rocketUI_2, rocketUI_3, rocketUI_4}) {
        if (part) part->setActive(true);
    }
    populateRocketsUI();

    const int level = DataController::level;
    // A damaged level below 1 shows the first rocket.
    const int shown = std::clamp(level, 1, lastModelLevel);
    // Visibility follows the real level and the models follow the clamped one. Level 1 has no
    // previous rocket, level 30 shows 29 and 30 with no next, and level 45 looks the same as level
    // 30.
    if (level <= 1) {
        if (prevRocketParent) prevRocketParent->setActive(false);
    } else {
        if (prevRocketParent) prevRocketParent->setActive(true);
        selectLevel(prevRocketParent, shown - 1);
    }
    selectLevel(currentRocketParent, shown);
    if (level >= lastModelLevel) {
        if (nextRocketParent) nextRocketParent->setActive(false);
    } else {
        if (nextRocketParent) nextRocketParent->setActive(true);
        selectLevel(nextRocketParent, shown + 1);
    }
}

void UIController_Rockets::close() {
    for (GameObject* part : {rocketUI_1, rocketUI_2, rocketUI_3, rocketUI_4}) {
        if (part) part->setActive(false);
    }
}

void UIController_Rockets::selectLevel(GameObject* parent, int level) {
    if (!parent) return;
    const std::string wanted = "Rocket_Level_" + TextFormat::toString(level);
    // The whole name is compared, so "Rocket_Level_1" does not also match "Rocket_Level_10". If no
    // child matches, all of them end up hidden.
    for (GameObject* child : parent->children()) child->setActive(child->name() == wanted);
}

void UIController_Rockets::populateRocketsUI() {
    const UIController_LevelUp* levelUp = UIController_LevelUp::Instance;
    if (rocketName) {
        if (levelUp && !levelUp->rocketNames.empty()) {
            const long long last = static_cast<long long>(levelUp->rocketNames.size()) - 1;
            // The list is known not to be empty here, so last is at least 0 and the clamp is
            // valid. Level 0 gives the first name, and a level past the list gives the last.
            const long long index = std::clamp(static_cast<long long>(DataController::level.get()) - 1, 0LL, last);
            rocketName->text = levelUp->rocketNames[static_cast<size_t>(index)];
        } else {
            Log::write("rocket overview: no rocket names to show");
        }
    }
    if (fuelTankValue) fuelTankValue->text = "Fuel Tank: " + TextFormat::toString(DataController::maxFuel.get());
    if (speedValue) speedValue->text = "Speed: " + TextFormat::toString(DataController::maxSpeed.get());
}
