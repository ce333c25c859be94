#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

class NavSurface;

// Walks its object along a path over the scene's walkable surfaces at `speed`
// units a second. Switched off (setEnabled(false)) it neither moves nor counts
// as standing on a surface, as with the engines this game was made for.
class NavAgent : public Component {
public:
    enum class PathStatus { None, Complete, Partial, Invalid };

    float speed = 3.5f;
    float stoppingDistance = 0;
    // How far from the surface a destination may lie: an unreachable one is
    // replaced by the nearest walkable point within this distance (a partial path).
    float destinationSnap = 2.0f;

    // On a walkable cell of some surface of the scene (and switched on).
    bool isOnNavMesh() const;
    // Plans a path from here; false (and status Invalid) when there is none.
    bool setDestination(Vec3 target);
    void resetPath();

    bool hasPath() const { return next_ < path_.size(); }
    PathStatus pathStatus() const { return status_; }
    float remainingDistance() const;
    const std::vector<Vec2>& path() const { return path_; }

    void update(float dt) override;

private:
    std::vector<Vec2> path_;
    std::size_t next_ = 0;
    PathStatus status_ = PathStatus::None;
};
