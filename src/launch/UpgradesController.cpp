#include "launch/UpgradesController.hpp"

#include "platform/engine/Engine.hpp"

UpgradesController* UpgradesController::getInstance() {
    if (!Engine::exists()) return nullptr;
    GameObject* holder = Engine::current().scenes().activeScene().findWithTag(tagName);
    return holder ? holder->getComponent<UpgradesController>() : nullptr;
}
