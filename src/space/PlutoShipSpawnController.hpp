#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Published.hpp"

class PlutoEnemySpaceship;

// Sends an enemy ship every spawnInterval seconds from a random spawn point,
// of a random kind, and keeps the list of the ships in the sky for the
// turrets. At most maxShips fly at once: a turn that finds the sky full sends
// none and waits again.
class PlutoShipSpawnController : public Component, public Published<PlutoShipSpawnController> {
public:
    std::vector<Prefab> shipTemplates;      // each root carries a PlutoEnemySpaceship
    std::vector<GameObject*> spawnPoints;   // position and facing of a new ship
    int shipExitAtZ = 0;
    GameObject* enemyShipParent = nullptr;
    std::vector<PlutoEnemySpaceship*> enemySpaceShips;
    float spawnDT = 0;
    float spawnInterval = 3;
    int maxShips = 12;

    void awake() override { publish(); }
    void update(float dt) override;

    // A random ship of the list (shot-down ones included until they go), or
    // nullptr when the sky is empty.
    PlutoEnemySpaceship* getRandomTurrentTarget() const;
    // Takes a ship off the list (it is going).
    void forget(PlutoEnemySpaceship* ship);

    int spawnedCount() const { return spawned_; }

private:
    void spawn();

    int spawned_ = 0;
};
