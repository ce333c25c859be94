/*
 * Computes cell positions from an index and writes them to the children that take a cell.
 * Placement and content size use the same filtered list, so skipped children leave no gaps.
 */
#include "platform/ui/Grid.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"

namespace {

// Treats zero or negative columns as one, so the divisions and remainders by it stay valid.
int columnsOf(int columns) { return std::max(1, columns); }

}  // namespace

std::vector<GameObject*> Grid::items() const {
    std::vector<GameObject*> out;
    for (GameObject* child : gameObject().children()) {
        if (child->activeSelf() && !child->isDestroyed()) out.push_back(child);
    }
    return out;
}

Vec2 Grid::cellCentre(int index) const {
    const int cols = columnsOf(columns);
    const int row = index / cols;
    const int col = index % cols;
    const float stepX = cellSize.x + spacing.x;
    const float stepY = cellSize.y + spacing.y;
    // Three columns with a step of 100 give x = -100, 0, 100. The full column count is used, so a
    // shorter last row starts at the same left column.
    const float x = (static_cast<float>(col) - static_cast<float>(cols - 1) / 2.0f) * stepX;
    const float y = -(static_cast<float>(row) * stepY + cellSize.y / 2.0f);
    return {x, y};
}

Vec2 Grid::contentSize() const {
    const int count = static_cast<int>(items().size());
    if (count == 0) return Vec2::zero();
    const int cols = columnsOf(columns);
    const int usedCols = std::min(count, cols);
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + cols - 1) / cols;
    return {static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x,
            static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

void Grid::reposition() {
    int index = 0;
    for (GameObject* child : items()) {
        const Vec2 at = cellCentre(index++);
        // Taken by reference so that z keeps its value.
        Vec3& p = child->transform().localPosition;
        p.x = at.x;
        p.y = at.y;
    }
}
