/*
 * Drives a scroll view from a bar and draws the view's position as a handle. The bar stores no
 * position of its own: steps and pages change the target, and the next update reads the result
 * back into the handle.
 */
#include "platform/ui/ScrollBar.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/ScrollView.hpp"

ScrollBar::ScrollBar() {
    // A handler must be set, since a button without one does not count as pressable and could not
    // take the keyboard focus.
    onClick = [this] { page(); };
}

float ScrollBar::value() const { return target != nullptr ? target->normalizedPosition() : 0.0f; }

void ScrollBar::setValue(float value) {
    if (target != nullptr) target->setNormalizedPosition(value);
}

bool ScrollBar::step(int direction) {
    if (target == nullptr || direction == 0) return false;
    return target->scrollBy(static_cast<float>(direction > 0 ? 1 : -1) * target->size.y * keyStep);
}

void ScrollBar::page() {
    if (target == nullptr) return;
    if (target->normalizedPosition() >= 1.0f || !target->canScroll()) {
        target->setOffset(0);
    } else {
        // Leaves a tenth of the old page in sight.
        target->scrollBy(target->size.y * 0.9f);
    }
}

void ScrollBar::update(float /*dt*/) {
    if (handle == nullptr) return;
    const float length = std::max(minimumHandle, size.y * (target != nullptr ? target->visibleFraction() : 1.0f));
    const float travel = std::max(0.0f, size.y - length);
    if (Widget* w = handle->getComponent<Widget>()) w->size = {w->size.x, std::min(length, size.y)};
    Vec3& p = handle->transform().localPosition;
    // With a bar 400 high showing a quarter of the content, length is 100 and travel 300, so the
    // handle's centre runs from 150 at the top to -150 at the bottom.
    p.y = travel / 2 - travel * value();
}
