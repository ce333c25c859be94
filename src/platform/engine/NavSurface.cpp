/*
 * Turns the areas below an object into a grid of walkable cells and answers questions about points
 * and paths from that grid alone. bake() must run before any query can succeed; until then, or
 * after a refused bake, the grid is empty and every point counts as off the surface. findPath
 * searches cell by cell with A* and then drops the corners that lineWalkable shows to be needless.
 * All surfaces alive stand in one shared list, which surfaceAt scans for the one under a point.
 */
#include "platform/engine/NavSurface.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/NavArea.hpp"
#include "platform/engine/Scene.hpp"

void NavSurface::bake() {
    ++bakes_;
    // Emptied before any check, so each early return below leaves a surface without walkable cells
    // and not the previous grid.
    cells_.clear();
    w_ = h_ = 0;
    if (!(cellSize > 0)) {
        Log::write("NavSurface " + gameObject().name() + ": cell size must be above 0; nothing is walkable");
        return;
    }
    struct Box {
        Vec2 min, max;
        bool walkable;
    };
    std::vector<Box> boxes;
    // Starts inside out, so the first floor sets both corners, and lo.x > hi.x afterwards means
    // there was none.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (NavArea* area : gameObject().getComponentsInChildren<NavArea>()) {
        // The search already leaves out inactive objects, but a switched-off component on an
        // active one still has to be skipped.
        if (!area->enabled()) continue;
        Box b{};
        b.walkable = area->walkable;
        area->worldBounds(b.min, b.max);
        boxes.push_back(b);
        // Only floors stretch the grid. A blocked area reaching beyond them has nothing to clear
        // there.
        if (b.walkable) {
            lo = {std::min(lo.x, b.min.x), std::min(lo.y, b.min.y)};
            hi = {std::max(hi.x, b.max.x), std::max(hi.y, b.max.y)};
        }
    }
    if (lo.x > hi.x) return;  // no floor at all
    // Rounded up so the grid covers the far edge: a floor 1.1 wide with cells of 0.25 needs 4.4,
    // so 5 columns. The product stays in double, as it could overflow an int before the limit is
    // checked.
    const double cw = std::ceil((hi.x - lo.x) / cellSize), ch = std::ceil((hi.y - lo.y) / cellSize);
    if (cw * ch > maxCells) {
        Log::write("NavSurface " + gameObject().name() + ": " + std::to_string(static_cast<long long>(cw * ch)) +
                     " cells exceed the limit of " + std::to_string(maxCells) + "; nothing is walkable");
        return;
    }
    origin_ = lo;
    w_ = std::max(1, static_cast<int>(cw));
    h_ = std::max(1, static_cast<int>(ch));
    cells_.assign(static_cast<std::size_t>(w_) * h_, 0);
    // Two passes let a blocked area win wherever it overlaps a floor, whatever the order of the
    // components.
    for (bool pass : {true, false}) {  // floors first, then what blocks them
        for (const Box& b : boxes) {
            if (b.walkable != pass) continue;
            // The index range is generous and clamped to the grid; the centre test below makes the
            // decision.
            const int x0 = std::max(0, static_cast<int>(std::floor((b.min.x - origin_.x) / cellSize)));
            const int y0 = std::max(0, static_cast<int>(std::floor((b.min.y - origin_.y) / cellSize)));
            const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil((b.max.x - origin_.x) / cellSize)));
            const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil((b.max.y - origin_.y) / cellSize)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const Vec2 c = centreOf(x, y);
                    // A cell belongs to an area when its centre lies inside, edges included. With
                    // cells of 0.25 from 0, an area from 0 to 0.3 takes the cell centred on 0.125
                    // but not the one on 0.375.
                    if (c.x < b.min.x || c.x > b.max.x || c.y < b.min.y || c.y > b.max.y) continue;
                    cells_[static_cast<std::size_t>(y) * w_ + x] = pass ? 1 : 0;
                }
        }
    }
}

int NavSurface::walkableCells() const {
    return static_cast<int>(std::count(cells_.begin(), cells_.end(), std::uint8_t{1}));
}

// Uses the current cellSize with the origin of the last bake, so a new cellSize needs a bake
// before points map to the right cells.
bool NavSurface::cellOf(Vec2 p, int& x, int& y) const {
    // NaN would slip through the range test below, since its comparisons are all false, and has no
    // valid conversion to int.
    if (w_ == 0 || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    const float fx = std::floor((p.x - origin_.x) / cellSize), fy = std::floor((p.y - origin_.y) / cellSize);
    // Compared as floats, before the conversion, so that a far-off point cannot overflow an int.
    // The far edge is outside: with four cells of 0.25 from 0, x = 1 gives 4 and is refused.
    if (fx < 0 || fy < 0 || fx >= static_cast<float>(w_) || fy >= static_cast<float>(h_)) return false;
    x = static_cast<int>(fx);
    y = static_cast<int>(fy);
    return true;
}

Vec2 NavSurface::centreOf(int x, int y) const {
    return {origin_.x + (static_cast<float>(x) + 0.5f) * cellSize, origin_.y + (static_cast<float>(y) + 0.5f) * cellSize};
}

bool NavSurface::isWalkable(Vec2 point) const {
    int x = 0, y = 0;
    return cellOf(point, x, y) && cellWalkable(x, y);
}

std::optional<Vec2> NavSurface::nearestWalkable(Vec2 point, float maxDistance) const {
    // A point that is already walkable comes back unchanged, not moved to its cell's centre.
    if (isWalkable(point)) return point;
    if (w_ == 0) return std::nullopt;
    std::optional<Vec2> best;
    float bestDistance = maxDistance;
    // Limits the scan to a square around the point. A distance of 2 with cells of 0.25 gives 8 + 1
    // = 9 cells each way; the real distance is tested per cell.
    const int reach = static_cast<int>(std::ceil(maxDistance / cellSize)) + 1;
    const int px = static_cast<int>(std::floor((point.x - origin_.x) / cellSize));
    const int py = static_cast<int>(std::floor((point.y - origin_.y) / cellSize));
    for (int y = std::max(0, py - reach); y <= std::min(h_ - 1, py + reach); ++y)
        for (int x = std::max(0, px - reach); x <= std::min(w_ - 1, px + reach); ++x) {
            if (!cellWalkable(x, y)) continue;
            const float d = Vec2::distance(centreOf(x, y), point);
            // A centre exactly at maxDistance still counts, and of equally near cells the last one
            // scanned wins.
            if (d <= bestDistance) {
                bestDistance = d;
                best = centreOf(x, y);
            }
        }
    return best;
}

bool NavSurface::lineWalkable(Vec2 a, Vec2 b) const {
    const float length = Vec2::distance(a, b);
    // Samples the line every quarter cell at most, both ends included: a length of 1 with cells of
    // 0.25 gives 16 steps and 17 samples.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cellSize * 0.25f))));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!isWalkable({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) return false;
    }
    return true;
}

std::optional<std::vector<Vec2>> NavSurface::findPath(Vec2 from, Vec2 to) const {
    int sx = 0, sy = 0, gx = 0, gy = 0;
    if (!cellOf(from, sx, sy) || !cellOf(to, gx, gy) || !cellWalkable(sx, sy) || !cellWalkable(gx, gy))
        return std::nullopt;
    // Rows lie one after another, so % w_ and / w_ turn an index back into x and y.
    const auto index = [this](int x, int y) { return static_cast<std::size_t>(y) * w_ + x; };
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(cells_.size(), inf);
    std::vector<std::int32_t> cameFrom(cells_.size(), -1);
    std::vector<std::uint8_t> closed(cells_.size(), 0);
    const auto heuristic = [&](int x, int y) {
        const float dx = static_cast<float>(std::abs(x - gx)), dy = static_cast<float>(std::abs(y - gy));
        // The cost of the way on an open grid, counted in cells: 3 across and 1 up is one diagonal
        // and two straight steps, about 3.41. It never exceeds the true cost, which A* needs to
        // find the cheapest path.
        return (dx + dy) + (1.41421356f - 2) * std::min(dx, dy);
    };
    using Entry = std::pair<float, std::int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[index(sx, sy)] = 0;
    open.push({heuristic(sx, sy), static_cast<std::int32_t>(index(sx, sy))});
    bool found = false;
    while (!open.empty()) {
        const auto [f, current] = open.top();
        open.pop();
        // A cell is pushed again whenever a cheaper way to it turns up, and the older entries stay
        // in the queue. The cheapest comes out first; the rest are dropped here.
        if (closed[static_cast<std::size_t>(current)]) continue;
        closed[static_cast<std::size_t>(current)] = 1;
        const int cx = current % w_, cy = current / w_;
        if (cx == gx && cy == gy) {
            found = true;
            break;
        }
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const int nx = cx + dx, ny = cy + dy;
                if (!cellWalkable(nx, ny)) continue;
                // A diagonal step needs both cells beside it walkable, or the path would cut
                // across the corner of a blocked one.
                if (dx != 0 && dy != 0 && (!cellWalkable(cx + dx, cy) || !cellWalkable(cx, cy + dy))) continue;
                const std::size_t n = index(nx, ny);
                if (closed[n]) continue;
                const float step = (dx != 0 && dy != 0) ? 1.41421356f : 1.0f;
                const float g = cost[static_cast<std::size_t>(current)] + step;
                if (g < cost[n]) {
                    cost[n] = g;
                    cameFrom[n] = current;
                    open.push({g + heuristic(nx, ny), static_cast<std::int32_t>(n)});
                }
            }
    }
    if (!found) return std::nullopt;

    std::vector<Vec2> cellsPath;
    // Follows the links back from the goal. The start has no predecessor, so its -1 ends the loop,
    // and the list must then be reversed.
    for (std::int32_t at = static_cast<std::int32_t>(index(gx, gy)); at != -1; at = cameFrom[static_cast<std::size_t>(at)])
        cellsPath.push_back(centreOf(at % w_, at / w_));
    std::reverse(cellsPath.begin(), cellsPath.end());
    cellsPath.front() = from;
    cellsPath.back() = to;
    // NavAgent starts walking at index 1, so there has to be a second point even when start and
    // goal share a cell.
    if (cellsPath.size() == 1) cellsPath.push_back(to);

    // Straighten: from each corner, go to the farthest point still in plain view.
    std::vector<Vec2> path{cellsPath.front()};
    // Tries the points from the far end backwards and jumps to the first one in view. If none is,
    // it moves on to the direct neighbour, so the loop always advances and ends at the goal.
    std::size_t at = 0;
    while (at + 1 < cellsPath.size()) {
        std::size_t next = at + 1;
        for (std::size_t j = cellsPath.size() - 1; j > at + 1; --j)
            if (lineWalkable(cellsPath[at], cellsPath[j])) {
                next = j;
                break;
            }
        path.push_back(cellsPath[next]);
        at = next;
    }
    return path;
}

// A static inside the function exists before the first constructor that needs it, even for a
// surface made during static initialisation.
std::vector<NavSurface*>& NavSurface::all() {
    static std::vector<NavSurface*> surfaces;
    return surfaces;
}

NavSurface::NavSurface() { all().push_back(this); }

// Without this, surfaceAt would follow a pointer to a freed surface.
NavSurface::~NavSurface() { std::erase(all(), this); }

NavSurface* NavSurface::surfaceAt(const Scene& scene, Vec2 point) {
    for (NavSurface* s : all()) {
        // The list spans all scenes, so the scene is compared first. Where surfaces overlap, the
        // one created earliest answers.
        if (&s->gameObject().scene() != &scene || !s->isActiveAndEnabled() || s->isDestroyed()) continue;
        if (s->isWalkable(point)) return s;
    }
    return nullptr;
}
