#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Published.hpp"

class NavSurface;

// Every spawnIntervals seconds sends one visitor from a random usable start
// point (the point and its parent active) to the end point of the same index.
// No more than maxAlive of its visitors walk at once; a turn that finds no
// usable start point, or the crowd full, creates nothing and waits again.
class NPCSpawnController : public Component {
public:
    std::vector<GameObject*> startPoints;
    std::vector<GameObject*> endPoints;  // one per start point
    std::vector<Prefab> templates;       // each root carries an NPC and a NavAgent
    float spawnDT = 0;
    float spawnIntervals = 5;
    GameObject* spawnParent = nullptr;
    int maxAlive = 12;

    void update(float dt) override;
    // The visitors of this spawner walking now.
    int aliveCount() const;

private:
    void spawn();
};

// Copies its template at its own position, as its own child, at random
// intervals: the first after 0 to 10 seconds, then every defaultSpawnInterval
// plus up to variant seconds. At most maxCopies copies live at once.
class SpaceNPCSpawnPoint : public Component {
public:
    float spawnDT = 0;
    float currentInterval = 0;
    float defaultSpawnInterval = 20;
    float variant = 10;
    int maxCopies = 3;
    Prefab spawnTemplate;

    void start() override;
    void update(float dt) override;

private:
    void drawInterval();
};

// Rebuilds the scene's walkable surfaces, in order, when the colony's modules change.
class NavMeshController : public Component, public Published<NavMeshController> {
public:
    std::vector<NavSurface*> surfaces;

    void awake() override { publish(); }
    void bakeAll();
};
