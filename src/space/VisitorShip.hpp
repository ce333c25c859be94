#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// The cycle of a ship that visits a colony: it flies in from startPosition to
// above its pad, lands, pays its share of a day's income at the bottom, waits,
// climbs back and leaves towards endPosition, then starts again. Positions are
// local; speeds are units per second.
class VisitorShip : public Component {
public:
    enum class ShipStatus { enterring = 0, landing = 1, waiting = 2, launching = 3, leaving = 4 };

    Vec3 startPosition;
    Vec3 landingTopPosition;
    Vec3 landingBottomPosition;
    Vec3 endPosition;
    float shipSpeed = 4;
    float distance = 0;
    float stoppingDistance = 0.05f;
    float waitingDT = 0;
    float waitingDuration = 3;
    ShipStatus currentStatus = ShipStatus::enterring;

    void start() override;
    void update(float dt) override;

protected:
    virtual double landingPay() const = 0;
    virtual float landingScale() const { return 1; }
    virtual float launchingScale() const { return 1; }

private:
    bool moveTowards(Vec3 target, float speed, float dt);  // true when close enough
};

// The space station's visitor shuttle: 0.5 % of a day's income per landing.
class SSVisitorShuttle : public VisitorShip {
public:
    float landingSpeedScale = 1;
    float launchingSpeedScale = 1;

protected:
    double landingPay() const override;
    float landingScale() const override { return landingSpeedScale; }
    float launchingScale() const override { return launchingSpeedScale; }
};

// The Mars cargo ship: 2 % of a day's income per landing.
class MarsSpaceShip : public VisitorShip {
protected:
    double landingPay() const override;
};
