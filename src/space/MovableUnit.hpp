#pragma once

#include "platform/engine/Component.hpp"

class NavAgent;

// A unit that walks to a target over the scene's walkable surfaces with the
// NavAgent on its own object. The destination is given once, as soon as the
// agent stands on a surface; a target that moves later is not followed.
class MovableUnit : public Component {
public:
    GameObject* target = nullptr;
    NavAgent* nma = nullptr;  // found on the same object when first needed
    float distance = 0;
    float stoppingDistance = 0.3f;
    bool destinationSet = false;

    void initialiseMovableUnit(GameObject* newTarget);

    // One navigation step: an agent that is off switches on (and waits a frame);
    // one that stands off every surface switches off; otherwise the target's
    // position becomes its destination, once.
    void refreshNMA();
    void updateDistance();
    bool isWithinStoppingDistance() const { return distance <= stoppingDistance; }

protected:
    NavAgent* agent();
};

// A visitor: walks to its target and leaves the scene on arrival. One that has
// not arrived after giveUpSeconds (blocked, or its goal's floor went away)
// leaves as well, so visitors never pile up.
class NPC : public MovableUnit {
public:
    float giveUpSeconds = 60;
    float age = 0;

    void update(float dt) override;
};
