#include "launch/SwitchBaseCameraTargets.hpp"

#include "platform/engine/Engine.hpp"

SwitchBaseCameraTargets* SwitchBaseCameraTargets::getInstance() {
    if (!Engine::exists()) return nullptr;
    GameObject* holder = Engine::current().scenes().activeScene().findWithTag(tagName);
    return holder ? holder->getComponent<SwitchBaseCameraTargets>() : nullptr;
}
