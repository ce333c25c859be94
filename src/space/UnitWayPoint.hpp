#pragma once

#include "platform/engine/Component.hpp"

// A post on the Alpha battlefield (tagged "UnitWayPoint"): held by one living
// unit of its side, or free for the side's spawner to fill.
class UnitWayPoint : public Component {
public:
    GameObject* linkedUnit = nullptr;  // the unit holding the post
    bool isPlayerWayPoint = false;

    bool isOccupied() const;
};
