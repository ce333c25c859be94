#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Component.hpp"

class TriggerCollider;

// A round trigger volume in the world's x/y plane (the side view's plane).
// Objects carrying one are told of a new contact by onTriggerEnter(other) on
// their components, once per contact; touching again after parting is a new one.
class TriggerCollider : public Component {
public:
    float radius = 0.5f;

    ~TriggerCollider() override;
    void onEnable() override;
    void onDisable() override;

    // The colliders that are active and enabled now, in the order they became so.
    static const std::vector<TriggerCollider*>& live();
};

// Finds new contacts between the scene's trigger colliders once a frame. A
// scene that uses triggers carries one (it runs after the components created
// before it, so put it early). Only active, enabled colliders touch.
class TriggerSystem : public Component {
public:
    void update(float dt) override;

private:
    using Pair = std::pair<const TriggerCollider*, const TriggerCollider*>;
    std::vector<Pair> touching_;  // sorted
    std::vector<Pair> now_;       // this frame's, kept to reuse its memory
};
