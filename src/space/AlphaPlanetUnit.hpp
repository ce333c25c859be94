#pragma once

#include "platform/engine/Prefab.hpp"
#include "space/MovableUnit.hpp"
#include "space/ProjectileHittable.hpp"
#include "space/UnitStatus.hpp"

class Animator;
class OverheadLifeBar;
class UnitWayPoint;

// A fighting unit on Alpha: walks from where it was made to its post and shoots
// at the other side from there. Every hit takes exactly one hit point; at none
// it frees its post, falls ("die") and is removed deathDuration seconds later.
// A killed alien pays a tenth of a day of Alpha's income through the colony's
// cash pick-up.
class AlphaPlanetUnit : public MovableUnit, public ProjectileHittable {
public:
    float shootDT = 0;
    float shootInterval = 1.5f;
    float deathDT = 0;
    float deathDuration = 2;
    Prefab projectileTemplate;
    GameObject* projectileParent = nullptr;  // found by the tag "ProjectileParent" when not set
    float HP = 5;
    float maxHP = 5;
    UnitWayPoint* linkedWayPoint = nullptr;
    OverheadLifeBar* lifeBar = nullptr;
    // What the unit looks like: kept upright whichever way the unit turns to aim.
    GameObject* body = nullptr;
    bool isPlayerUnit = false;
    Animator* anim = nullptr;  // with the parameters "shoot" and "die"
    UnitStatus currentStatus = UnitStatus::goingToWayPoint;
    GameObject* shootTarget = nullptr;  // the last one aimed at; only read while aiming

    // Share of a day of Alpha's income that a killed alien pays.
    static constexpr double killShareOfDay = 0.1;

    void initialiseUnit(UnitWayPoint* wayPoint);
    bool isAlive() const { return HP > 0; }
    // A shot's hit: one hit point, whatever the damage.
    void takeDamage(int damage) override;
    Kind hitKind() const override { return isPlayerUnit ? Kind::PlayerTroop : Kind::AlphaAlien; }

    void update(float dt) override;
    void onDestroy() override;

protected:
    virtual void findOpposingController() = 0;
    virtual void attack() = 0;
    // Turns to the target and fires a shot at it from half a unit above the feet.
    void fireAt(GameObject& target, bool targettingAlien);

private:
    void die();
    void handleDeathCountdown(float dt);
    void dead();
    void playShootAnimation();
    void playDeadAnimation();
    void refreshLifeBar();
};
