#pragma once

#include <set>
#include <utility>

#include "platform/engine/Component.hpp"

class TriggerCollider;

// A round trigger volume in the world's x/y plane (the side view's plane).
// Objects carrying one are told of a new contact by onTriggerEnter(other) on
// their components, once per contact; touching again after parting is a new one.
class TriggerCollider : public Component {
public:
    float radius = 0.5f;
};

// Finds new contacts between the scene's trigger colliders once a frame. A
// scene that uses triggers carries one (it runs after the components created
// before it, so put it early). Only active, enabled colliders touch.
class TriggerSystem : public Component {
public:
    void update(float dt) override;
    int contactsDelivered() const { return delivered_; }

private:
    std::set<std::pair<const TriggerCollider*, const TriggerCollider*>> touching_;
    int delivered_ = 0;
};
