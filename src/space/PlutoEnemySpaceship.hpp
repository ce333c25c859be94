#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"
#include "space/ProjectileHittable.hpp"

class OverheadLifeBar;

// An enemy ship crossing the Pluto station's sky (its mover comes with its
// template). Shot down, it pays 3 % of a day of the station's income, burns for
// destroyDelay seconds and goes; one that gets through leaves past shipExitAtZ
// and pays nothing. A ship that has neither left nor been shot down after
// maxLifetime seconds goes too, so none stays for ever.
class PlutoEnemySpaceship : public Component, public ProjectileHittable {
public:
    float shipExitAtZ = 0;
    float currentHP = 0;
    float maxHP = 3;
    float destroyDT = 0;
    float destroyDelay = 2;
    OverheadLifeBar* lifeBar = nullptr;
    bool isDead = false;
    GameObject* burningFX = nullptr;
    float maxLifetime = 60;
    GameObject* look = nullptr;    // the hull's drawing, turned along the flight
    Vec3 lifeBarOffset{0, 0.6f, 0};  // where the bar floats, world units from the ship

    // The share of a day of the station's income a ship pays.
    static double reward();

    ~PlutoEnemySpaceship() override;

    void initalise(int exitZ);
    void takeDamage(int damage) override;
    Kind hitKind() const override { return Kind::PlutoShip; }
    void update(float dt) override;

    float age() const { return age_; }
    double paid() const { return paid_; }

private:
    void removeShip();

    float age_ = 0;
    double paid_ = 0;
};
