/*
 * Counts destroyAfter down in place and destroys the object on reaching zero.
 */
#include "decoration/AutoDestroy.hpp"

#include "platform/engine/GameObject.hpp"

void AutoDestroy::update(float dt) {
    if (destroyAfter <= 0) return;
    destroyAfter -= dt;
    if (destroyAfter <= 0) destroy(&gameObject());
}
