#pragma once

#include "platform/engine/Component.hpp"

// The space station's cargo shuttle: after each build it opens its doors,
// lifts its arm, swings it over, drops it, lifts and swings it back, lowers it
// and closes the doors. The animation keeps its own angles (the engine reports
// angles wrapped into 0..360, which would never pass the "at most 2" end tests),
// and turns at degrees per second, so it ends at any frame rate.
class Shuttle : public Component {
public:
    enum class ShuttleStatus {
        idle = 0,
        openingDoors = 20,
        liftingArm = 40,
        rotatingArm = 50,
        droppingArm = 60,
        liftingArmBack = 70,
        rotatingArmBack = 80,
        droppingArmBack = 90,
        prepareToCloseDoors = 100,  // never entered
        closingDoors = 110,
    };

    GameObject* leftDoor = nullptr;
    GameObject* rightDoor = nullptr;
    GameObject* armPrivot = nullptr;
    float targetAngleDoors = 90;
    float armUpAngleX = 60;
    float armUpAngleY = 90;
    float armDropX = 20;
    ShuttleStatus currentStatus = ShuttleStatus::idle;

    // Starts the animation when the shuttle is idle; a build during it changes nothing.
    void startLoading();

    void update(float dt) override;

    float doorAngle() const { return doorZ_; }
    float armAngleX() const { return armX_; }
    float armAngleY() const { return armY_; }

private:
    void apply();

    float doorZ_ = 0;
    float armX_ = 0;
    float armY_ = 0;
};
