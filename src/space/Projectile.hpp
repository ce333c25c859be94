#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/Prefab.hpp"

// A shot of a turret or a unit. It flies along its facing (the AutoMovement on
// its object), turned toward its target when it starts and, with followTarget,
// every frame. The first ship, alien or troop it touches (by trigger contact,
// tagged "Enemy" or "PlayerTroop") takes its damage, whether or not that was
// its target; it then shows its explosion, stops, and goes after destroyDelay.
// It goes at once when its target is gone, and after maxFlightSeconds when it
// has hit nothing (a shot at something that never goes, such as a building).
class Projectile : public Component {
public:
    ObjectRef target;
    Prefab explosion;  // optional, made as a child on impact
    bool followTarget = false;
    float destroyDelay = 0.5f;
    float destroyDT = 0;
    int projectileDamage = 1;
    bool targettingAlien = false;
    float maxFlightSeconds = 8;
    GameObject* look = nullptr;  // the drawing, turned in the side view along the flight

    void initialise(GameObject* newTarget, bool isTargettingAlien);
    void update(float dt) override;
    void onTriggerEnter(GameObject& other) override;

    bool hasHit() const { return hit_; }
    float flightSeconds() const { return flight_; }

private:
    void faceTarget();
    void impact();

    bool hit_ = false;
    float flight_ = 0;
};
