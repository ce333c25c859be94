#include "platform/desktop/AnimatedPose.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/desktop/WorldView.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Visual.hpp"

namespace {

// The Animator of the visual's object or of its nearest parent that has one (a few levels up).
const Animator* animatorOf(const GameObject& object) {
    int levels = 0;
    for (const GameObject* o = &object; o != nullptr && levels < 4; o = o->parent(), ++levels) {
        if (const Animator* a = o->getComponent<Animator>()) return a;
    }
    return nullptr;
}

Vec2 rotated(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Affine2 AnimatedPose::place(const WorldView& view, const Visual& visual) {
    Affine2 a = view.objectToPixels(visual.gameObject().transform(), visual.offset);
    const Animator* anim = animatorOf(visual.gameObject());
    if (anim == nullptr) return a;
    const Transform& root = anim->gameObject().transform();
    // Which way the figure faces on screen: its forward's x (aiming left or right).
    const float facing = root.forward().x < 0 ? -1.0f : 1.0f;

    const float sinceShot = anim->secondsSinceTrigger("shoot");
    if (sinceShot < kRecoilSeconds) {
        const float kick = kRecoilDistance * (1 - sinceShot / kRecoilSeconds);
        a.origin = a.origin + view.vectorToPixels(Vec3{-facing * kick, 0, 0});
    }
    if (anim->triggerCount("die") > 0) {
        const float t = std::min(1.0f, anim->secondsSinceTrigger("die") / kFallSeconds);
        // Falls backwards, away from what it aimed at, turning about its feet.
        const float turn = facing * t * std::numbers::pi_v<float> / 2;
        const Vec2 pivot = view.toPixels(root.position());
        // On screen y grows downwards, so a turn to the left is a negative angle there.
        const float screenTurn = view.vectorToPixels(Vec3{0, 1, 0}).y < 0 ? -turn : turn;
        a.origin = pivot + rotated(a.origin - pivot, screenTurn);
        a.ax = rotated(a.ax, screenTurn);
        a.ay = rotated(a.ay, screenTurn);
    }
    return a;
}
