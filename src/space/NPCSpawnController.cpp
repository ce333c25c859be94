/*
 * Puts visitors and other copies into the scene at timed intervals, up to a limit on how many
 * exist at once. NPCSpawnController draws a usable start point and a look, then sends the visitor
 * to the end point with the same index; SpaceNPCSpawnPoint makes copies of one template under
 * itself. Each keeps its own timer, which restarts even when nothing could be made.
 */
#include "space/NPCSpawnController.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/NavSurface.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Transform.hpp"
#include "space/MovableUnit.hpp"

namespace {
// The point's own switch and its parent's whole chain must both be on; a point without a parent
// needs only its own.
bool usable(const GameObject* point) {
    if (point == nullptr || point->isDestroyed() || !point->activeSelf()) return false;
    const GameObject* parent = point->parent();
    return parent == nullptr || parent->activeInHierarchy();
}
}  // namespace

int NPCSpawnController::aliveCount() const {
    if (spawnParent == nullptr) return 0;
    int n = 0;
    for (GameObject* child : spawnParent->children()) {
        if (!child->isDestroyed() && child->getComponent<NPC>() != nullptr) ++n;
    }
    return n;
}

void NPCSpawnController::update(float dt) {
    spawnDT += dt;
    if (spawnIntervals > spawnDT) return;
    spawnDT = 0;
    spawn();
}

void NPCSpawnController::spawn() {
    if (templates.empty() || startPoints.empty() || aliveCount() >= maxAlive) return;
    // Starts and ends pair by index, so surplus entries are left out: 5 starts and 3 ends give 3
    // pairs.
    const std::size_t pairs = std::min(startPoints.size(), endPoints.size());
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < pairs; ++i) {
        if (usable(startPoints[i])) open.push_back(i);
    }
    if (open.empty()) return;
    // Drawing among the usable points only is the same as drawing again until one is usable.
    const std::size_t index = open[static_cast<std::size_t>(Random::range(0, static_cast<int>(open.size())))];
    const Prefab& look = templates[static_cast<std::size_t>(Random::range(0, static_cast<int>(templates.size())))];
    const Transform& at = startPoints[index]->transform();
    GameObject& visitor = instantiate(look, spawnParent, at.position(), at.rotation());
    if (NPC* npc = visitor.getComponent<NPC>()) npc->initialiseMovableUnit(endPoints[index]);
}

void SpaceNPCSpawnPoint::drawInterval() { currentInterval = defaultSpawnInterval + Random::value() * variant; }

void SpaceNPCSpawnPoint::start() {
    drawInterval();
    // Leaves at most 10 seconds of the first interval: a draw of 0.4 leaves 4 seconds.
    spawnDT = currentInterval - 10 * Random::value();
}

void SpaceNPCSpawnPoint::update(float dt) {
    spawnDT += dt;
    if (spawnDT <= currentInterval) return;
    // Reset before the checks below, so a full spawn point waits a whole new interval.
    spawnDT = 0;
    drawInterval();
    if (!spawnTemplate) return;
    int alive = 0;
    for (GameObject* child : gameObject().children()) {
        if (!child->isDestroyed()) ++alive;
    }
    if (alive >= maxCopies) return;
    instantiate(spawnTemplate, &gameObject(), transform().position(), transform().rotation());
}

// Bakes each listed surface, passing over null entries.
void NavMeshController::bakeAll() {
    for (NavSurface* surface : surfaces) {
        if (surface != nullptr) surface->bake();
    }
}
