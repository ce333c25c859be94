/*
 * Reads descriptions of simple shapes from an asset file and later draws them on objects. Reading
 * and drawing are separate, so one ShapeSpec or Look can be read once and drawn on many objects,
 * each with its own owner colour.
 */
#include "scenes/ShapeLook.hpp"

#include <algorithm>

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/GameObject.hpp"

namespace kit {

// With ownColour set, a missing colour is allowed and stays empty until draw() supplies the
// owner's. Without it the colour is required.
ShapeSpec readShape(const AssetFile& f, const std::string& key, bool ownColour) {
    ShapeSpec s;
    const std::string kind = f.text(key + ".kind");
    if (kind == "rect")
        s.kind = VisualShape::Kind::Rect;
    else if (kind == "rounded")
        s.kind = VisualShape::Kind::RoundedRect;
    else if (kind == "ellipse")
        s.kind = VisualShape::Kind::Ellipse;
    else if (kind == "polygon")
        s.kind = VisualShape::Kind::Polygon;
    else
        f.fail(key + ".kind", "rect, rounded, ellipse or polygon");
    // A polygon is defined by its points alone and has no "size"; the other kinds need a size and
    // ignore points.
    if (s.kind == VisualShape::Kind::Polygon) {
        const size_t n = f.count(key + ".points");
        if (n < 3) f.fail(key + ".points", "at least three points");
        for (size_t i = 0; i < n; ++i) s.points.push_back(f.vec2(AssetFile::at(key + ".points", i)));
    } else {
        s.size = f.size(key + ".size");
    }
    if (!ownColour || f.has(key + ".color")) s.color = f.color(key + ".color");
    if (f.has(key + ".color2")) s.color2 = f.color(key + ".color2");
    if (f.has(key + ".layer")) s.layer = f.integer(key + ".layer");
    if (f.has(key + ".offset")) s.offset = f.vec2(key + ".offset");
    return s;
}

VisualShape& draw(GameObject& object, const ShapeSpec& spec, Color owner) {
    VisualShape& s = object.addComponent<VisualShape>();
    s.kind = spec.kind;
    if (spec.kind == VisualShape::Kind::Polygon) {
        s.points = spec.points;
    } else {
        s.size = spec.size;
        // The radius is 30% of the shorter side, so corners keep their proportion: a 2 x 1 shape
        // gets 0.3.
        s.cornerRadius = std::min(s.size.x, s.size.y) * 0.3f;
    }
    s.color = spec.color.value_or(owner);
    // A second colour is what turns the gradient on; without one the shape keeps its default fill.
    if (spec.color2) {
        s.color2 = *spec.color2;
        s.gradient = VisualShape::Gradient::Vertical;
    }
    s.layer = spec.layer;
    s.offset = spec.offset;
    return s;
}

Look readLook(const AssetFile& f, const std::string& key) {
    Look look;
    for (size_t i = 0; i < f.count(key, 1); ++i) look.push_back(readShape(f, AssetFile::at(key, i), true));
    return look;
}

// Adds one VisualShape component per entry, in file order, all on the same object. Calling it
// again adds more shapes and does not replace the earlier ones.
void draw(GameObject& object, const Look& look, Color owner) {
    for (const ShapeSpec& spec : look) draw(object, spec, owner);
}

}  // namespace kit
