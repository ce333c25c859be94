/*
 * Reads looks from JSON text held in the tests, draws one on a scene object, and checks the shape
 * components that result. A look is a list of shapes that may leave the colour to their owner; a
 * shape read on its own has no owner to take one from, and must bring it.
 */
#include <gtest/gtest.h>

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/VisualShape.hpp"
#include "scenes/ShapeLook.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

using ShapeLook = BehaviourFixture;

// A look drawn on an object: each shape in order, moved by its offset; one without a colour
// takes its owner's (a visitor's suit), one with a colour keeps it (the visitor's head).
TEST_F(ShapeLook, DrawsEachShapeInOrderAndGivesTheOwnersColourToThoseWithoutOne) {
    const AssetFile f = AssetFile::fromText("looks.json", R"({"figure": [
        {"kind": "rect", "size": [0.12, 0.2], "layer": 3, "offset": [0, 0.1]},
        {"kind": "ellipse", "size": [0.12, 0.12], "color": "#ff0000", "color2": "#0000ff", "layer": 4},
        {"kind": "polygon", "points": [[0, 0], [1, 0], [0, 1]]}]})");
    // Reading accepts the first and third shape without a colour; the gap is filled when the look
    // is drawn.
    const kit::Look look = kit::readLook(f, "figure");
    GameObject& object = scene().createObject("Visitor");
    const Color suit{0.2f, 0.4f, 0.6f, 1};
    kit::draw(object, look, suit);

    // Components come back in the order of the JSON list, which the indexes below rely on.
    const auto shapes = object.getComponents<VisualShape>();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->kind, VisualShape::Kind::Rect);
    EXPECT_EQ(shapes[0]->color, suit);
    EXPECT_EQ(shapes[0]->offset, (Vec2{0, 0.1f}));
    EXPECT_EQ(shapes[0]->layer, 3);
    EXPECT_EQ(shapes[1]->kind, VisualShape::Kind::Ellipse);
    EXPECT_EQ(shapes[1]->color, (Color{1, 0, 0, 1}));
    // The file names no gradient: giving a second colour is what makes it vertical.
    EXPECT_EQ(shapes[1]->gradient, VisualShape::Gradient::Vertical);
    EXPECT_EQ(shapes[1]->layer, 4);
    EXPECT_EQ(shapes[2]->kind, VisualShape::Kind::Polygon);
    EXPECT_EQ(shapes[2]->points.size(), 3u);
}

// The same kind of entry passes inside a look but throws here. An empty list is refused as well,
// so a look has at least one shape.
TEST_F(ShapeLook, AShapeOutsideALookMustHaveItsColour) {
    const AssetFile f = AssetFile::fromText("looks.json", R"({"core": {"kind": "rect", "size": [1, 1]}})");
    EXPECT_THROW(kit::readShape(f, "core"), AssetError);
    EXPECT_THROW(kit::readLook(AssetFile::fromText("looks.json", R"({"figure": []})"), "figure"), AssetError);
}

}  // namespace
