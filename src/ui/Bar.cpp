/*
 * Places a mask between min and max by currentPercentage, at start and then whenever updateDT
 * exceeds updateInterval; a null mask is skipped.
 */
#include "ui/Bar.hpp"

#include "platform/engine/GameObject.hpp"

void Bar::refreshNow() {
    if (mask == nullptr) return;
    float v = min + (max - min) * currentPercentage;
    mask->transform().localPosition = direction == moveDirection::leftToRight ? Vec3{v, 0, 0} : Vec3{0, v, 0};
}

void Bar::start() { refreshNow(); }

void Bar::update(float dt) {
    updateDT += dt;
    if (updateDT > updateInterval) {
        refreshNow();
        updateDT = 0;
    }
}
