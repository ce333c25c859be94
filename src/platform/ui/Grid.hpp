#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

class GameObject;

// Lays out the children of its object in rows of equal cells, in children
// order: the first row's top edge at the object's origin, rows going down,
// each row centred on x = 0. Inactive children and those being destroyed take
// no cell. The layout runs when reposition() is called (and once on start).
class Grid : public Component {
public:
    Vec2 cellSize{100, 100};  // local units of this object
    Vec2 spacing{0, 0};       // between cells, across and down
    int columns = 1;          // cells per row; 1 makes a vertical list

    void start() override { reposition(); }

    // Places every laid-out child at the centre of its cell.
    void reposition();
    // The children that take a cell, in order.
    std::vector<GameObject*> items() const;
    // Width and height of the cells taken (zero when there are none).
    Vec2 contentSize() const;
    // The centre of cell `index` in this object's space.
    Vec2 cellCentre(int index) const;
};
