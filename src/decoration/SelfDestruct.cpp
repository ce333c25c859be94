#include "decoration/SelfDestruct.hpp"

#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"

void SelfDestruct::start() {
    // 0 means never; so does a time that never comes (infinite or not a number).
    if (selfdestruct_in == 0 || std::isnan(selfdestruct_in) || selfdestruct_in == INFINITY) return;
    const float delay = selfdestruct_in < 0 ? 0.0f : selfdestruct_in;  // a negative time: at once
    GameObject* object = &gameObject();
    std::weak_ptr<bool> alive = alive_;
    Engine::current().tasks().postDelayed(delay, [object, alive] {
        if (!alive.expired()) destroy(object);
    });
}
