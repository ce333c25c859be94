/*
 * Adds up frame time until it passes shootInterval, then takes one shooting turn and starts the
 * count again from zero. A turn asks the spawn controller for a target, checks the switch and the
 * shared shot limit, and only then aims and spawns a projectile.
 */
#include "space/Turrent.hpp"

#include "platform/engine/GameObject.hpp"
#include "space/PlutoEnemySpaceship.hpp"
#include "space/PlutoShipSpawnController.hpp"
#include "space/Projectile.hpp"
#include "space/SideView.hpp"

namespace {

// Children already marked destroyed take no room under maxProjectiles. A null parent counts as
// zero shots.
int flying(const GameObject* parent) {
    if (parent == nullptr) return 0;
    int n = 0;
    for (const GameObject* c : parent->children()) n += c->isDestroyed() ? 0 : 1;
    return n;
}

}  // namespace

void Turrent::update(float dt) {
    shootDT += dt;
    if (shootDT > shootInterval) {
        shoot();
        shootDT = 0;
    }
}

void Turrent::shoot() {
    PlutoEnemySpaceship* ship =
        PlutoShipSpawnController::Instance ? PlutoShipSpawnController::Instance->getRandomTurrentTarget() : nullptr;
    // Stored before the checks below, so a turn without a ship empties target.
    target = ObjectRef(ship ? &ship->gameObject() : nullptr);
    if (!lookAtTarget || ship == nullptr) return;
    // With the shots all in the air, the turret holds its fire (and its aim) this turn.
    if (!projectile || flying(projectileParent) >= maxProjectiles) return;
    Transform& self = transform();
    self.lookAt(ship->transform().position(), Vec3::up());
    if (barrel != nullptr) side_view::pointAlong(*barrel, self.forward());
    GameObject& shot = instantiate(projectile, projectileParent, self.position(), self.rotation());
    if (auto* p = shot.getComponent<Projectile>()) p->initialise(&ship->gameObject(), true);
    ++shots_;
}
