/*
 * Adds up frame time and, once past the interval, makes a ship at a random point and enters it in
 * enemySpaceShips. The turrets draw from that same list, and its size is what maxShips limits, so
 * a burning ship holds its place until forget removes it.
 */
#include "space/PlutoShipSpawnController.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "space/PlutoEnemySpaceship.hpp"

void PlutoShipSpawnController::update(float dt) {
    spawnDT += dt;
    if (spawnDT > spawnInterval) {
        // Starting again from 0 drops the overshoot: with frames of 1 second and an interval of 3,
        // a turn comes every 4 seconds.
        spawnDT = 0;
        if (static_cast<int>(enemySpaceShips.size()) < maxShips) spawn();
    }
}

void PlutoShipSpawnController::spawn() {
    if (spawnPoints.empty() || shipTemplates.empty()) return;
    GameObject* point = spawnPoints[static_cast<size_t>(Random::range(0, static_cast<int>(spawnPoints.size())))];
    const Prefab& kind = shipTemplates[static_cast<size_t>(Random::range(0, static_cast<int>(shipTemplates.size())))];
    GameObject& obj = instantiate(kind, enemyShipParent, point->transform().position(), point->transform().rotation());
    auto* ship = obj.getComponent<PlutoEnemySpaceship>();
    if (ship == nullptr) {
        Log::write("PlutoShipSpawnController : a ship template without a PlutoEnemySpaceship");
        destroy(&obj);
        return;
    }
    ship->initalise(shipExitAtZ);
    enemySpaceShips.push_back(ship);
    ++spawned_;
}

PlutoEnemySpaceship* PlutoShipSpawnController::getRandomTurrentTarget() const {
    if (enemySpaceShips.empty()) return nullptr;
    return enemySpaceShips[static_cast<size_t>(Random::range(0, static_cast<int>(enemySpaceShips.size())))];
}

// Harmless for a ship that is not listed, so it may be called twice.
void PlutoShipSpawnController::forget(PlutoEnemySpaceship* ship) {
    enemySpaceShips.erase(std::remove(enemySpaceShips.begin(), enemySpaceShips.end(), ship), enemySpaceShips.end());
}
