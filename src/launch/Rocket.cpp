#include "launch/Rocket.hpp"

#include <string>

#include "platform/engine/Effect.hpp"
#include "platform/engine/GameObject.hpp"

void Rocket::startSmoke() {
    const std::vector<GameObject*> children = gameObject().children();
    for (GameObject* child : children) {
        if (child->name().find(introSmokeName) == std::string::npos) continue;
        introSmoke = child;
        FX = children;  // every direct child, once (a second call does not list them twice)
        break;
    }
    if (introSmoke == nullptr) return;
    introSmoke->setActive(true);
    // Already showing from an earlier presentation: puff again from the start.
    if (Effect* smoke = introSmoke->getComponent<Effect>(); smoke && !smoke->isPlaying()) smoke->play();
}
