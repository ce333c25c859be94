#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/Prefab.hpp"

// A turret of the Pluto station. Every shootInterval seconds it picks a random
// ship of the sky, turns to it and fires a projectile at it; with no ship, or
// with lookAtTarget off, it lets the turn pass. No more than maxProjectiles
// shots fly under projectileParent at once (the turrets share it); a turn that
// finds it full holds its fire.
class Turrent : public Component {
public:
    bool lookAtTarget = true;
    ObjectRef target;  // the ship of the latest shot
    float shootDT = 0;
    float shootInterval = 1;
    Prefab projectile;  // its root carries a Projectile
    GameObject* projectileParent = nullptr;
    int maxProjectiles = 40;
    GameObject* barrel = nullptr;  // the gun's drawing, turned toward the target

    void update(float dt) override;
    int shotsFired() const { return shots_; }

private:
    void shoot();
    int shots_ = 0;
};
