/*
 * Plays a two-leg scale animation driven by status: start grows to max, max shrinks to normal, and
 * in normal update does nothing. Calling start again replays it.
 */
#include "ui/ScaleChange.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"

ScaleChange* ScaleChange::getInstance() {
    // Engine::current is asked for only when an engine exists, so callers get nullptr without one.
    if (!Engine::exists()) return nullptr;
    GameObject* tagged = Engine::current().scenes().activeScene().findWithTag("ScaleChange");
    return tagged != nullptr ? tagged->getComponent<ScaleChange>() : nullptr;
}

void ScaleChange::start() {
    status = Status::start;
    transform().localScale = startScale;
}

void ScaleChange::update(float dt) {
    Vec3& scale = transform().localScale;
    if (status == Status::start) {
        scale = Vec3::moveTowards(scale, max, dt * speedToMax);
        // The exact comparison relies on moveTowards landing on its target and not just near it.
        if (scale == max) status = Status::max;
    } else if (status == Status::max) {
        scale = Vec3::moveTowards(scale, normal, dt * speedToNormal);
        if (scale == normal) status = Status::normal;
    }
}
