/*
 * Changes the local position directly each frame. With speed 2 and a 0.1 second frame, MoveTowards
 * covers up to 0.2 units, while Lerp covers a fifth of whatever distance is left.
 */
#include "decoration/MoveTo.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"

// Searches the active scene on each call, so the result follows scene changes.
MoveTo* MoveTo::getInstance() {
    if (!Engine::exists()) return nullptr;
    GameObject* tagged = Engine::current().scenes().activeScene().findWithTag("MoveTo");
    return tagged != nullptr ? tagged->getComponent<MoveTo>() : nullptr;
}

void MoveTo::update(float dt) {
    Vec3& position = transform().localPosition;
    if (moveType == MoveType::MoveTowards) {
        position = Vec3::moveTowards(position, destination, dt * speed);
    } else {
        position = Vec3::lerp(position, destination, dt * speed);
    }
}
