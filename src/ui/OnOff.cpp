/*
 * Counts frame time up and flips theObject once the interval is passed; the count restarts at 0,
 * dropping any overshoot.
 */
#include "ui/OnOff.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"

void OnOff::start() {
    if (randomInterval) interval = Random::range(0.01f, 0.99f);
}

void OnOff::update(float frameTime) {
    dt += frameTime;
    if (dt <= interval) return;
    dt = 0;
    // Flips from the object's present state, so a change made elsewhere shifts the blinking.
    if (theObject != nullptr) theObject->setActive(!theObject->activeSelf());
    if (randomInterval) interval = Random::range(0.5f, 0.99f);
}
