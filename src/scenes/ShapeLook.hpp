#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Vec.hpp"
#include "platform/engine/VisualShape.hpp"

class AssetFile;
class GameObject;

namespace kit {

// One flat shape of a scene's data, read once and drawn on any number of objects:
// {"kind": "rect" | "rounded" | "ellipse" | "polygon", "size": [w, h] (or "points" for a
// polygon), "color", optional "color2" (a vertical gradient to it), "layer", "offset"
// (from the object's origin)}.
struct ShapeSpec {
    VisualShape::Kind kind = VisualShape::Kind::Rect;
    Vec2 size{1, 1};
    std::vector<Vec2> points;
    std::optional<Color> color;  // none: the colour of what it belongs to
    std::optional<Color> color2;
    int layer = 0;
    Vec2 offset;
};

// A look: shapes drawn together on one object, in order.
using Look = std::vector<ShapeSpec>;

// `ownColour`: the shape may leave its colour out to take its owner's.
ShapeSpec readShape(const AssetFile& file, const std::string& key, bool ownColour = false);
// The list of at least one shape at `key`; each may leave its colour out.
Look readLook(const AssetFile& file, const std::string& key);

// Draws on `object`; a shape without a colour of its own takes `owner`.
VisualShape& draw(GameObject& object, const ShapeSpec& spec, Color owner = {});
void draw(GameObject& object, const Look& look, Color owner = {});

}  // namespace kit
