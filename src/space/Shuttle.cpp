/*
 * Plays the loading animation as a chain of states, one step per update. startLoading leaves idle;
 * each state then moves one angle and hands over to the next on reaching its end, until
 * closingDoors returns to idle. The angles live in doorZ_, armX_ and armY_, and apply copies them
 * to the doors and the arm.
 */
#include "space/Shuttle.hpp"

#include "platform/engine/GameObject.hpp"

void Shuttle::startLoading() {
    if (currentStatus == ShuttleStatus::idle) currentStatus = ShuttleStatus::openingDoors;
}

void Shuttle::apply() {
    if (leftDoor) leftDoor->transform().setLocalEulerAngles({0, 0, doorZ_});
    if (rightDoor) rightDoor->transform().setLocalEulerAngles({0, 0, -doorZ_});
    if (armPrivot) armPrivot->transform().setLocalEulerAngles({armX_, armY_, 0});
}

void Shuttle::update(float dt) {
    const float T = targetAngleDoors, U = armUpAngleX, Y = armUpAngleY, D = armDropX;
    switch (currentStatus) {
        case ShuttleStatus::idle:
        case ShuttleStatus::prepareToCloseDoors:
            return;
        case ShuttleStatus::openingDoors:
            // The target doubles as the speed: with 90 the door turns 90 degrees per second and
            // opens in about one second.
            if (doorZ_ < T) doorZ_ += T * dt;
            if (doorZ_ >= T) {
                doorZ_ = T;
                currentStatus = ShuttleStatus::liftingArm;
            }
            break;
        case ShuttleStatus::liftingArm:
            if (armX_ < U) armX_ += U * dt;
            // Ends up to 2 degrees early and snaps to the exact angle: with U at 60, passing 58
            // sets 60. The later arm states do the same, so no error carries over.
            if (armX_ >= U - 2) {
                armX_ = U, armY_ = 0;
                currentStatus = ShuttleStatus::rotatingArm;
            }
            break;
        case ShuttleStatus::rotatingArm:
            if (armY_ < Y) armY_ += Y * dt;
            if (armY_ >= Y) {
                armX_ = U, armY_ = Y;
                currentStatus = ShuttleStatus::droppingArm;
            }
            break;
        case ShuttleStatus::droppingArm:
            // Falls at D degrees per second, so slower than it rose: from 60 to 22 at 20 per
            // second takes about 1.9 seconds.
            if (armX_ > D) armX_ -= D * dt;
            if (armX_ <= D + 2) {
                armX_ = D, armY_ = Y;
                currentStatus = ShuttleStatus::liftingArmBack;
            }
            break;
        case ShuttleStatus::liftingArmBack:
            if (armX_ < U) armX_ += U * dt;
            if (armX_ >= U - 2) {
                armX_ = U, armY_ = Y;
                currentStatus = ShuttleStatus::rotatingArmBack;
            }
            break;
        case ShuttleStatus::rotatingArmBack:
            if (armY_ > 0) armY_ -= Y * dt;
            if (armY_ <= 2) {
                armX_ = U, armY_ = 0;
                currentStatus = ShuttleStatus::droppingArmBack;
            }
            break;
        case ShuttleStatus::droppingArmBack:
            if (armX_ > 0) armX_ -= U * dt;
            if (armX_ <= 2) {
                armX_ = 0, armY_ = 0;
                currentStatus = ShuttleStatus::closingDoors;
            }
            break;
        case ShuttleStatus::closingDoors:
            if (doorZ_ > 0) doorZ_ -= T * dt;
            if (doorZ_ <= 2) {
                doorZ_ = 0;
                currentStatus = ShuttleStatus::idle;
            }
            break;
    }
    // The frame that returns to idle still gets here, so the closed pose is written before idle
    // starts skipping this call.
    apply();
}
