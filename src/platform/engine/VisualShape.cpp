/*
 * Adds a ready-filled shape component to an object and returns it by reference, so the caller can
 * go on to set a gradient or outline.
 */
#include "platform/engine/VisualShape.hpp"

#include <utility>

#include "platform/engine/GameObject.hpp"

VisualShape& VisualShape::addRect(GameObject& object, Vec2 size, Color color, int layer) {
    auto& v = object.addComponent<VisualShape>();
    v.kind = Kind::Rect;
    v.size = size;
    v.color = color;
    v.layer = layer;
    return v;
}

VisualShape& VisualShape::addEllipse(GameObject& object, Vec2 size, Color color, int layer) {
    // Everything but the kind is set as for a rectangle.
    auto& v = addRect(object, size, color, layer);
    v.kind = Kind::Ellipse;
    return v;
}

VisualShape& VisualShape::addPolygon(GameObject& object, std::vector<Vec2> points, Color color, int layer) {
    auto& v = object.addComponent<VisualShape>();
    v.kind = Kind::Polygon;
    v.points = std::move(points);
    v.color = color;
    v.layer = layer;
    return v;
}
