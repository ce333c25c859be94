/*
 * Refills one side's posts on a timer. When the interval has run out, update goes through the
 * scene's posts and spawnTroop makes a unit for each free one while the cap allows. Unit and post
 * are then tied both ways: the unit is given its post and the post stores the unit.
 */
#include "space/AlphaTroopController.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Transform.hpp"
#include "space/AlphaPlanetUnit.hpp"
#include "space/UnitWayPoint.hpp"

GameObject* AlphaTroopController::randomWithTag(const Scene& scene, std::string_view tag) {
    const std::vector<GameObject*> found = scene.findAllWithTag(tag);
    if (found.empty()) return nullptr;
    return found[static_cast<std::size_t>(Random::range(0, static_cast<int>(found.size())))];
}

void AlphaTroopController::update(float dt) {
    updateDT += dt;
    // The timer restarts from zero, so time past the interval is dropped and one call makes at
    // most one pass.
    if (updateDT > updateInterval) {
        trySpawnTroops(isPlayerTroops);
        updateDT = 0;
    }
}

void AlphaTroopController::trySpawnTroops(bool isPlayerSide) {
    for (GameObject* object : gameObject().scene().findAllWithTag("UnitWayPoint")) {
        UnitWayPoint* post = object->getComponent<UnitWayPoint>();
        if (post == nullptr || post->isOccupied() || post->isPlayerWayPoint != isPlayerSide) continue;
        spawnTroop(*post);
    }
}

int AlphaTroopController::unitCount() const {
    if (unitsParent == nullptr) return 0;
    int n = 0;
    for (GameObject* child : unitsParent->children()) {
        // Objects already destroyed can still be listed under the parent and must not use up the
        // cap.
        if (child->isDestroyed()) continue;
        if (const AlphaPlanetUnit* unit = child->getComponent<AlphaPlanetUnit>(); unit && unit->isPlayerUnit == isPlayerTroops) ++n;
    }
    return n;
}

void AlphaTroopController::spawnTroop(UnitWayPoint& wayPoint) {
    // The count is taken again for each post, so units made earlier in the same pass weigh in: at
    // 31 of 32, one more is made.
    if (unitTemplates.empty() || spawnStartPoints.empty() || unitCount() >= maxUnits) return;
    const Prefab& look = unitTemplates[static_cast<std::size_t>(Random::range(0, static_cast<int>(unitTemplates.size())))];
    const GameObject* start =
        spawnStartPoints[static_cast<std::size_t>(Random::range(0, static_cast<int>(spawnStartPoints.size())))];
    GameObject& made = instantiate(look, unitsParent, start->transform().position(), start->transform().rotation());
    if (AlphaPlanetUnit* unit = made.getComponent<AlphaPlanetUnit>()) unit->initialiseUnit(&wayPoint);
    wayPoint.linkedUnit = &made;
}
