/*
 * Redraws the percentage, the bar and the fires from the shared troop level on each update, then
 * hands the level limit and the finish panel to the scene controller's check for the game's end.
 * Awake must run before the first update, because it records the left edge from which the bar is
 * laid out.
 */
#include "space/UIController_Alpha.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "space/SpaceSceneController.hpp"
#include "state/DataController.hpp"

void UIController_Alpha::awake() {
    publish();
    if (barForeground != nullptr) {
        // The position is the bar's centre, so the left edge lies half a width before it.
        barLeft_ = barForeground->transform().localPosition.x - barForeground->size.x / 2;
    }
}

float UIController_Alpha::destroyedShare(int troopLevel) const {
    // A limit of zero or less counts as fully destroyed, which also avoids dividing by zero.
    if (maxTroopLevel <= 0) return 1;
    const float x = static_cast<float>(troopLevel) / static_cast<float>(maxTroopLevel);
    return std::clamp(x, 0.0f, 1.0f);
}

void UIController_Alpha::update(float) {
    const int T = DataController::alphaTroopLevel;
    const float x = destroyedShare(T);
    if (percentage != nullptr) {
        // The cast drops the fraction: level 199 of 200 gives 99.5 and shows 99%.
        std::string text = std::to_string(static_cast<int>(x * 100.0f));
        text += "% destroyed";
        if (percentage->text != text) percentage->text = std::move(text);
    }
    if (barForeground != nullptr) {
        GameObject& bar = barForeground->gameObject();
        if (bar.activeSelf() != (T > 0)) bar.setActive(T > 0);
        const float width = static_cast<float>(static_cast<int>(x * static_cast<float>(maxBarWidth)));
        barForeground->size.x = width;
        // Moving the centre with the width keeps the left edge still.
        bar.transform().localPosition.x = barLeft_ + width / 2;
    }
    const int n = static_cast<int>(buildingFire.size());
    if (n > 0) {
        // Whole-number division: with 100 levels and 8 buildings the step is 12, so building 0
        // burns from level 1 and building 7 from level 85.
        const int step = maxTroopLevel / n;
        for (int i = 0; i < n; ++i) {
            GameObject* fire = buildingFire[static_cast<std::size_t>(i)];
            const bool lit = i * step < T;
            if (fire != nullptr && fire->activeSelf() != lit) fire->setActive(lit);
        }
    }
    if (spaceSceneController != nullptr) spaceSceneController->gameFinishCheck(maxTroopLevel, gameFinishPanel);
}

void UIController_Alpha::closeFinishGameUI() {
    if (gameFinishPanel != nullptr) gameFinishPanel->setActive(false);
}
