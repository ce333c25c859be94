/*
 * Carries a planet unit from its way point through shooting to its death and removal. Each update
 * refreshes movement, lets the subclass find its opponents and, once the interval has passed,
 * calls its attack, which can shoot through fireAt. Hits arrive in takeDamage; the last one calls
 * die, which frees the way point, pays for a fallen alien and starts the countdown that ends in
 * destroying the object.
 */
#include "space/AlphaPlanetUnit.hpp"

#include <algorithm>

#include "launch/FloatingTextManager.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/NavAgent.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Transform.hpp"
#include "space/CashCollectController.hpp"
#include "space/OverheadLifeBar.hpp"
#include "space/Projectile.hpp"
#include "space/SpaceUIController.hpp"
#include "space/UnitWayPoint.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"

void AlphaPlanetUnit::initialiseUnit(UnitWayPoint* wayPoint) {
    linkedWayPoint = wayPoint;
    initialiseMovableUnit(wayPoint ? &wayPoint->gameObject() : nullptr);
    refreshLifeBar();
    currentStatus = UnitStatus::goingToWayPoint;
}

void AlphaPlanetUnit::update(float dt) {
    refreshNMA();
    if (target != nullptr) {
        updateDistance();
        playShootAnimation();
    }
    // Comes before the attack, which needs the controller found here.
    findOpposingController();
    shootDT += dt;
    // The overshoot is dropped: with an interval of 1 and steps of 0.4, the attack comes at 1.2
    // and again 1.2 later.
    if (shootDT > shootInterval) {
        if (HP > 0) attack();
        shootDT = 0;
    }
    handleDeathCountdown(dt);
}

// A unit with no health left ignores further hits, so die runs once and an alien pays once, even
// if shots still land while it lies there.
void AlphaPlanetUnit::takeDamage(int /*damage*/) {
    // Every hit takes one point, whatever the shot's damage.
    if (!(HP > 0)) return;
    HP -= 1;
    refreshLifeBar();
    if (HP <= 0) die();
}

void AlphaPlanetUnit::die() {
    // Cleared only while the post still names this unit, so that a unit which has taken it over
    // keeps it.
    if (linkedWayPoint != nullptr && linkedWayPoint->linkedUnit == &gameObject()) linkedWayPoint->linkedUnit = nullptr;
    if (!isPlayerUnit) {
        // A share of one day's income: an income of 10 and a share of 0.01 would pay 10 * 86400 *
        // 0.01 = 8640.
        const double amount = DataController::alphaIncome * 60.0 * 60.0 * 24.0 * killShareOfDay;
        if (CashCollectController::Instance != nullptr) {
            CashCollectController::Instance->collectFromWorldObjectPosition(&gameObject(), amount, 0,
                                                                            CashCollectController::CollectionType::Cash);
        }
        if (SpaceUIController::Instance != nullptr && SpaceUIController::Instance->textManager != nullptr) {
            std::string text = "$";
            text += OtherUtilities::addCommaToValue(amount);
            SpaceUIController::Instance->textManager->show(text, transform().position() + Vec3{0, 1, 0}, "default");
        }
    }
    // A fallen unit lies where it fell.
    if (NavAgent* agent = gameObject().getComponent<NavAgent>()) agent->resetPath();
    playDeadAnimation();
    deathDT = deathDuration;
    // Removed at once when it has no time to lie there.
    if (!(deathDT > 0)) dead();
}

// A deathDT of 0 or less means that no countdown is running, so dead is not called again after the
// time is up.
void AlphaPlanetUnit::handleDeathCountdown(float dt) {
    if (!(deathDT > 0)) return;
    deathDT -= dt;
    if (deathDT <= 0) dead();
}

void AlphaPlanetUnit::dead() { destroy(&gameObject()); }

void AlphaPlanetUnit::onDestroy() {
    // Removed some other way while holding its post: the post is free again.
    if (linkedWayPoint != nullptr && linkedWayPoint->linkedUnit == &gameObject()) linkedWayPoint->linkedUnit = nullptr;
}

void AlphaPlanetUnit::playShootAnimation() {
    if (anim != nullptr && !anim->getBool("shoot")) anim->setBool("shoot", true);
}

void AlphaPlanetUnit::playDeadAnimation() {
    if (anim == nullptr) return;
    anim->setBool("die", true);
    anim->setTrigger("die");
}

void AlphaPlanetUnit::refreshLifeBar() {
    if (lifeBar == nullptr) return;
    // The bar gets a fraction: 2 of 5 points gives 0.4. Health below zero shows as 0, and a maxHP
    // of 0 or less gives 0 without dividing.
    lifeBar->refreshLifeBar(maxHP > 0 ? std::max(0.0f, HP / maxHP) : 0.0f);
}

void AlphaPlanetUnit::fireAt(GameObject& aim, bool targettingAlien) {
    // Turning comes first, because the shot below takes its rotation from this transform.
    transform().lookAt(aim.transform().position(), Vec3::up());
    if (body != nullptr) body->transform().setRotation(Quaternion::identity());
    if (!projectileTemplate) return;
    // Found at the first shot and kept; while none is found, each shot searches again.
    if (projectileParent == nullptr) projectileParent = gameObject().scene().findWithTag("ProjectileParent");
    GameObject& shot = instantiate(projectileTemplate, projectileParent, transform().position() + Vec3{0, 0.5f, 0},
                                   transform().rotation());
    if (Projectile* p = shot.getComponent<Projectile>()) p->initialise(&aim, targettingAlien);
    if (anim != nullptr) anim->setTrigger("shoot");
}
