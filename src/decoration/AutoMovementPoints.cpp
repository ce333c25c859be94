/*
 * Steps the local position toward localPositions[nextIndex] and, once near enough, makes that
 * point current and picks the following one. Speed and stopping distance are looked up by the
 * point being left, not the one ahead. The start delay uses frame time, but the steps do not, so
 * the pace depends on the frame rate.
 */
#include "decoration/AutoMovementPoints.hpp"

#include <cstddef>

#include "platform/engine/GameObject.hpp"

namespace {
// An index outside the list reads as 0: a missing speed holds the mover still, and a missing
// stopping distance demands exact arrival.
float at(const std::vector<float>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[index] : 0.0f;
}
}  // namespace

void AutoMovementPoints::setPositions(GameObject* camera) {
    if (camera == nullptr) return;
    const Vec3 offset{0.03f, 0, 0};
    const Vec3 centre = camera->transform().localPosition;
    // Only grows the list; points after the first two are kept and still visited.
    if (localPositions.size() < 2) localPositions.resize(2);
    localPositions[0] = centre - offset;
    localPositions[1] = centre + offset;
}

void AutoMovementPoints::start() {
    currentIndex = 0;
    nextIndex = 1;
    if (localPositions.empty()) return;
    transform().localPosition = localPositions[0];
}

void AutoMovementPoints::update(float dt) {
    if (startCountDown > 0) {
        startCountDown -= dt;
        return;
    }
    const int count = static_cast<int>(localPositions.size());
    if (count == 0) return;
    // The points may have been replaced since the last frame (setPositions).
    if (nextIndex < 0 || nextIndex >= count) nextIndex = 0;
    if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;

    const Vec3 target = localPositions[nextIndex];
    Transform& t = transform();
    t.localPosition = Vec3::moveTowards(t.localPosition, target, at(speeds, currentIndex));
    distance = Vec3::distance(t.localPosition, target);
    if (distance <= at(stoppingDistance, currentIndex)) {
        currentIndex = nextIndex;
        nextIndex += 1;
        // Wrapped in either case, so that a mover switched on again goes on to the next point.
        if (nextIndex >= count) nextIndex = 0;
        if (onceOnly) setEnabled(false);
    }
}
