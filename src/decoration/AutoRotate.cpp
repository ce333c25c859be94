/*
 * Scales rotateSpeed by frame time: 90 degrees per second over 0.5 seconds turns 45.
 */
#include "decoration/AutoRotate.hpp"

#include "platform/engine/GameObject.hpp"

void AutoRotate::update(float dt) { transform().rotate(rotateSpeed * dt, Space::Self); }
