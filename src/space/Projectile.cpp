/*
 * Steers a shot, decides what it may hurt and clears it away. initialise must come before the
 * first update, which destroys a shot without a target. Until a hit, update counts flight time;
 * onTriggerEnter then finds what was touched, deals the damage and calls impact, after which
 * update only waits for destroyDT to run out.
 */
#include "space/Projectile.hpp"

#include "decoration/AutoMovement.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/TriggerSystem.hpp"
#include "platform/engine/Visual.hpp"
#include "space/ProjectileHittable.hpp"
#include "space/SideView.hpp"

namespace {

// The hittable component on the touched object or the nearest parent that has one.
ProjectileHittable* hittableOf(GameObject& object) {
    for (GameObject* o = &object; o != nullptr; o = o->parent()) {
        for (Component* c : o->getComponents<Component>()) {
            if (auto* h = dynamic_cast<ProjectileHittable*>(c)) return h;
        }
    }
    return nullptr;
}

}  // namespace

void Projectile::initialise(GameObject* newTarget, bool isTargettingAlien) {
    target = ObjectRef(newTarget);
    targettingAlien = isTargettingAlien;
    faceTarget();
}

void Projectile::faceTarget() {
    GameObject* t = target.get();
    if (t == nullptr) return;
    Transform& self = transform();
    self.lookAt(t->transform().position(), Vec3::up());
    if (look != nullptr) side_view::pointAlong(*look, self.forward());
}

void Projectile::update(float dt) {
    if (destroyDT > 0) destroyDT -= dt;
    if (!hit_) flight_ += dt;
    // After its hit it goes once the delay has run out (also when it lands on 0 exactly).
    const bool spent = hit_ ? destroyDT <= 0 : flight_ > maxFlightSeconds;
    // A lost target ends the shot at once, even while its explosion is still showing. After a hit,
    // a destroyDelay of 0 ends it on the next update.
    if (target.get() == nullptr || destroyDT < 0 || spent) {
        destroy(&gameObject());
        return;
    }
    if (followTarget && !hit_) faceTarget();
}

void Projectile::onTriggerEnter(GameObject& other) {
    // Stopped and unseen after its hit, it touches nothing more.
    if (hit_) return;
    if (other.tag() != "Enemy" && other.tag() != "PlayerTroop") return;
    ProjectileHittable* h = hittableOf(other);
    if (h == nullptr) return;
    bool hit = false;
    // Pluto ships are hit by either side's shots. Otherwise targettingAlien decides: a shot at
    // aliens passes through troops, and a shot at troops passes through aliens.
    switch (h->hitKind()) {
        case ProjectileHittable::Kind::PlutoShip: hit = true; break;
        case ProjectileHittable::Kind::AlphaAlien: hit = targettingAlien; break;
        case ProjectileHittable::Kind::PlayerTroop: hit = !targettingAlien; break;
    }
    if (!hit) return;
    h->takeDamage(projectileDamage);
    impact();
}

void Projectile::impact() {
    hit_ = true;
    destroyDT = destroyDelay;
    // Must come before the explosion is made: that becomes a child too, and would be hidden with
    // the rest.
    for (Visual* v : gameObject().getComponentsInChildren<Visual>(true)) v->setEnabled(false);
    if (explosion) instantiate(explosion, &gameObject(), transform().position(), transform().rotation());
    if (auto* mover = getComponent<AutoMovement>()) mover->speed = 0;
    if (auto* collider = getComponent<TriggerCollider>()) collider->setEnabled(false);
}
