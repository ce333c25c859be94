/*
 * Plans a path once in setDestination and then walks it a little each update. The path and next_,
 * the index of the point being walked to, carry the state between frames: next_ at or past the end
 * means there is nothing to walk. Only x and y take part, and z keeps its value. The status tells
 * how planning ended and stays after arrival, until the next plan or reset.
 */
#include "platform/engine/NavAgent.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/NavSurface.hpp"
#include "platform/engine/Scene.hpp"

namespace {
Vec2 flat(Vec3 p) { return {p.x, p.y}; }
}  // namespace

bool NavAgent::isOnNavMesh() const {
    return isActiveAndEnabled() && NavSurface::surfaceAt(gameObject().scene(), flat(transform().position())) != nullptr;
}

bool NavAgent::setDestination(Vec3 target) {
    // The old path goes first, so after a failed plan the agent stands still instead of walking to
    // its former goal.
    resetPath();
    const Vec2 from = flat(transform().position());
    NavSurface* surface = isActiveAndEnabled() ? NavSurface::surfaceAt(gameObject().scene(), from) : nullptr;
    if (surface == nullptr) {
        status_ = PathStatus::Invalid;
        return false;
    }
    Vec2 goal = flat(target);
    bool partial = false;
    // A goal off the surface is swapped for a walkable point within destinationSnap, and the
    // status then says Partial although the path to that point is whole.
    if (!surface->isWalkable(goal)) {
        auto snapped = surface->nearestWalkable(goal, destinationSnap);
        if (!snapped) {
            status_ = PathStatus::Invalid;
            return false;
        }
        goal = *snapped;
        partial = true;
    }
    auto found = surface->findPath(from, goal);
    if (!found) {
        status_ = PathStatus::Invalid;
        return false;
    }
    path_ = std::move(*found);
    // Point 0 is where the agent already stands.
    next_ = 1;
    status_ = partial ? PathStatus::Partial : PathStatus::Complete;
    return true;
}

void NavAgent::resetPath() {
    path_.clear();
    next_ = 0;
    status_ = PathStatus::None;
}

float NavAgent::remainingDistance() const {
    if (!hasPath()) return 0;
    // From here to the next point, then along the remaining segments, so it is the length of the
    // walk and not the straight distance to the goal.
    float total = Vec2::distance(flat(transform().position()), path_[next_]);
    for (std::size_t i = next_ + 1; i < path_.size(); ++i) total += Vec2::distance(path_[i - 1], path_[i]);
    return total;
}

void NavAgent::update(float dt) {
    // Written as !(x > 0) so that NaN is turned away as well.
    if (!hasPath() || !(speed > 0) || !(dt > 0)) return;
    if (remainingDistance() <= stoppingDistance) {
        // Ends the walk by moving next_ past the last point; path() still returns the points.
        next_ = path_.size();
        return;
    }
    float budget = speed * dt;
    Vec3 p = transform().position();
    // One frame may pass several points. With speed 3.5 and dt 0.1 the budget is 0.35: a point 0.2
    // away is reached, and the other 0.15 goes towards the next one.
    while (budget > 0 && hasPath()) {
        const Vec2 here{p.x, p.y};
        const Vec2 to = path_[next_];
        const float d = Vec2::distance(here, to);
        // A point at distance 0 is taken here too, which keeps the division below from dividing by
        // zero.
        if (d <= budget) {
            p.x = to.x;
            p.y = to.y;
            budget -= d;
            ++next_;
        } else {
            p.x += (to.x - here.x) / d * budget;
            p.y += (to.y - here.y) / d * budget;
            budget = 0;
        }
    }
    transform().setPosition(p);
}
