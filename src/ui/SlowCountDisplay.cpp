#include "ui/SlowCountDisplay.hpp"

#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Label.hpp"

void SlowCountDisplay::startCounting(int fromValue, int toValue) {
    from = fromValue;
    to = toValue;
    current = static_cast<float>(from);
}

void SlowCountDisplay::update(float dt) {
    const float target = static_cast<float>(to);
    if (current == target) return;
    current += dt * speed;
    bool arrived = current >= target;
    if (arrived) current = target;
    // The last frame shows `to` itself: a float cannot hold every large whole number.
    if (Label* label = getComponent<Label>()) label->text = std::to_string(arrived ? to : static_cast<int>(current));
}
