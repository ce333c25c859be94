/*
 * Runs a ship through a repeating cycle of five states, handling one state per update. The moving
 * states step towards their point and switch once within stoppingDistance, while waiting counts
 * down a timer. Subclasses supply the pay and may scale the landing and launching speeds.
 */
#include "space/VisitorShip.hpp"

#include "platform/engine/GameObject.hpp"
#include "space/ColonyTraffic.hpp"

void VisitorShip::start() {
    currentStatus = ShipStatus::enterring;
    transform().localPosition = startPosition;
}

bool VisitorShip::moveTowards(Vec3 target, float speed, float dt) {
    Transform& t = transform();
    t.localPosition = Vec3::moveTowards(t.localPosition, target, speed * dt);
    // Measured after the step, so an arrival is noticed in the same update.
    distance = Vec3::distance(t.localPosition, target);
    return distance <= stoppingDistance;
}

void VisitorShip::update(float dt) {
    switch (currentStatus) {
        case ShipStatus::enterring:
            if (moveTowards(landingTopPosition, shipSpeed, dt)) currentStatus = ShipStatus::landing;
            break;
        case ShipStatus::landing:
            if (moveTowards(landingBottomPosition, shipSpeed * landingScale(), dt)) {
                // The timer is refilled and the state left together with the payment, so each
                // landing pays once.
                waitingDT = waitingDuration;
                currentStatus = ShipStatus::waiting;
                colony_traffic::pay(gameObject(), landingPay());
            }
            break;
        case ShipStatus::waiting:
            waitingDT -= dt;
            if (waitingDT <= 0) currentStatus = ShipStatus::launching;
            break;
        case ShipStatus::launching:
            if (moveTowards(landingTopPosition, shipSpeed * launchingScale(), dt)) currentStatus = ShipStatus::leaving;
            break;
        case ShipStatus::leaving:
            if (moveTowards(endPosition, shipSpeed, dt)) {
                currentStatus = ShipStatus::enterring;
                // The ship jumps straight back to its start, and the next update begins a new
                // approach.
                transform().localPosition = startPosition;
            }
            break;
    }
}

// A daily income of 10,000 pays 50 per landing here, and 200 for the Mars ship below.
double SSVisitorShuttle::landingPay() const { return colony_traffic::dailyIncome() / 200; }

double MarsSpaceShip::landingPay() const { return colony_traffic::dailyIncome() / 50; }
