#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// Moves its object from point to point (local positions) in a straight line,
// a fixed distance per frame, looping over the points; with onceOnly it
// switches itself off on reaching the next point.
class AutoMovementPoints : public Component {
public:
    float startCountDown = 0;  // seconds before it starts moving
    float distance = 0;        // left to the next point
    std::vector<Vec3> localPositions;
    std::vector<float> speeds;            // per point: distance per frame on leaving it
    std::vector<float> stoppingDistance;  // per point: how near its next point counts as arrived
    int currentIndex = 0;
    int nextIndex = 1;
    bool onceOnly = false;

    // Two points just left and right of the camera's local position, for a shake.
    void setPositions(GameObject* camera);

    void start() override;
    void update(float dt) override;
};
