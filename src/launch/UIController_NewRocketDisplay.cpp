/*
 * Presents the rocket of the saved level and then lets texts rise from it over time. refresh()
 * picks the name and model, starts the smoke and sets startCountDown; from then on update() runs
 * down the delays and shows each text at the rocket's position. The delays are used up in place,
 * and refresh() does not refill them.
 */
#include "launch/UIController_NewRocketDisplay.hpp"

#include <algorithm>
#include <exception>

#include "launch/FloatingTextManager.hpp"
#include "launch/Rocket.hpp"
#include "launch/RocketSwitchController.hpp"
#include "launch/UIController_LevelUp.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/Device.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataController.hpp"

void UIController_NewRocketDisplay::start() {
    if (textManager) textManager->gameObject().setActive(true);
}

void UIController_NewRocketDisplay::refresh() {
    const long long index = static_cast<long long>(DataController::level.get()) - 1;

    const std::vector<std::string>* names = UIController_LevelUp::Instance ? &UIController_LevelUp::Instance->rocketNames : nullptr;
    const std::vector<GameObject*>* models =
        RocketSwitchController::Instance ? &RocketSwitchController::Instance->rockets : nullptr;

    // A level outside the name list falls back to the last name, and to the last model too,
    // because hasModel depends on this flag. With 30 names, level 34 shows the thirtieth.
    const bool known = names && index >= 0 && index < static_cast<long long>(names->size());
    if (names && !names->empty()) {
        if (rocketName) rocketName->text = known ? (*names)[static_cast<size_t>(index)] : names->back();
    } else {
        Log::write("new rocket: no rocket names to show");
    }

    currentRocket = nullptr;
    if (models && !models->empty()) {
        const bool hasModel = known && index < static_cast<long long>(models->size());
        currentRocket = hasModel ? (*models)[static_cast<size_t>(index)] : models->back();
    } else {
        Log::write("new rocket: no rocket models to show");
    }
    if (currentRocket) {
        if (Rocket* model = currentRocket->getComponent<Rocket>()) model->startSmoke();
    }

    startCountDown = true;

    try {
        Device::current().vibrate(vibrationMilliseconds, vibrationAmplitude);
    } catch (const std::exception& e) {
        Log::write(std::string("vibration failed: ") + e.what());
    }
}

void UIController_NewRocketDisplay::update(float dt) {
    if (!startCountDown) return;
    // The four lists are edited separately, so the shortest one limits the loop.
    const size_t count = std::min({delays.size(), yOffset.size(), text.size(), key.size()});
    for (size_t i = 0; i < count; ++i) {
        // A delay at or below zero is finished, which makes each text show once: 0.05 s left minus
        // a 0.1 s frame gives -0.05, and later frames skip it. A text whose delay starts at zero
        // does not show.
        if (!(delays[i] > 0.0f)) continue;
        delays[i] -= dt;
        if (delays[i] > 0.0f) continue;
        if (!textManager || !currentRocket) continue;
        Vec3 at = currentRocket->transform().position();
        at.y += yOffset[i];
        textManager->show(text[i], at, key[i]);
    }
}
