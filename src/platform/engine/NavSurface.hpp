#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

class Scene;

// A walkable surface: a grid of cells in the world's x/y plane baked from the
// NavArea components under this object. Walkable areas mark cells, blocked
// areas clear them again. Paths are found with A* over the eight neighbours
// (no corner cutting past a blocked cell) and straightened where the grid allows
// a direct line.
//
// bake() takes the areas as they are at that moment; moving or showing a
// module does nothing until the next bake.
class NavSurface : public Component {
public:
    float cellSize = 0.25f;
    int maxCells = 1 << 20;  // a bake over a larger grid is refused with a log line

    NavSurface();
    ~NavSurface() override;

    void awake() override { bake(); }

    void bake();
    int bakeCount() const { return bakes_; }

    bool isWalkable(Vec2 point) const;
    // The centre of the walkable cell nearest to point within maxDistance, if any.
    std::optional<Vec2> nearestWalkable(Vec2 point, float maxDistance) const;
    // Corner points from `from` to `to` (both included), or nothing when either
    // end is off the surface or no path joins them.
    std::optional<std::vector<Vec2>> findPath(Vec2 from, Vec2 to) const;

    int width() const { return w_; }
    int height() const { return h_; }
    int walkableCells() const;

    // The first surface of the scene (active, enabled) that has point on a
    // walkable cell; nullptr when none.
    static NavSurface* surfaceAt(const Scene& scene, Vec2 point);

private:
    bool cellWalkable(int x, int y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && cells_[static_cast<std::size_t>(y) * w_ + x] != 0;
    }
    bool cellOf(Vec2 p, int& x, int& y) const;
    Vec2 centreOf(int x, int y) const;
    bool lineWalkable(Vec2 a, Vec2 b) const;

    Vec2 origin_{};
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> cells_;
    int bakes_ = 0;
    // Every surface alive, in creation order: agents ask surfaceAt() every frame,
    // and a scan of all the scene's components for them would cost more than the walk.
    static std::vector<NavSurface*>& all();
};
