/*
 * Eases a scroll view's offset towards an entry, covering part of the remaining way on each
 * update. centerOn() only records the entry and the current offset; update() does the moving until
 * it arrives, the view or entry is gone, or the offset is no longer the one it last set.
 */
#include "platform/ui/CenterOnChild.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/ScrollView.hpp"

ScrollView* CenterOnChild::view() const { return scrollView != nullptr ? scrollView : getComponent<ScrollView>(); }

GameObject* CenterOnChild::centeredObject() const {
    return target_ != nullptr && !target_->isDestroyed() ? target_ : nullptr;
}

void CenterOnChild::centerOn(GameObject& item) {
    ScrollView* v = view();
    if (v == nullptr) return;
    target_ = &item;
    moving_ = true;
    lastSet_ = v->offset();
}

void CenterOnChild::update(float dt) {
    if (!moving_) return;
    ScrollView* v = view();
    GameObject* item = centeredObject();
    if (v == nullptr || item == nullptr) {
        moving_ = false;
        return;
    }
    // Someone else moved the view since the last step: the player has it now.
    if (std::fabs(v->offset() - lastSet_) > 0.01f) {
        moving_ = false;
        return;
    }
    const float goal = v->offsetCentering(*item);
    // Clamped to 1 so a long frame lands on the goal instead of overshooting: at strength 8, dt
    // 0.016 covers 12.8% of the way, dt 0.2 all of it.
    float next = v->offset() + (goal - v->offset()) * std::clamp(dt * springStrength, 0.0f, 1.0f);
    if (std::fabs(goal - next) <= arriveDistance) {
        next = goal;
        moving_ = false;
    }
    v->setOffset(next);
    // Read back, not copied from next: if the view limits the offset, the difference would
    // otherwise pass for a scroll by the player.
    lastSet_ = v->offset();
}
