/*
 * Checks that a world position seen by an orthographic camera becomes an offset from the canvas
 * centre, with y pointing up.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "state/CoordinateUtilities.hpp"

namespace {

TEST(CoordinateUtilities, MapsTheViewOntoTheCanvasAroundItsCentre) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& camObj = scene.createObject("Camera");
    // Ten units back from the plane of the test points; with an orthographic view this distance
    // does not affect the result.
    camObj.transform().localPosition = Vec3{0, 0, -10};
    Camera& cam = camObj.addComponent<Camera>();
    cam.orthographicSize = 5;  // 10 units high
    Canvas& canvas = scene.createObject("Canvas").addComponent<Canvas>();
    GameObject& thing = scene.createObject("Thing");

    struct Case {
        Vec3 world;
        Vec2 expected;
    };
    // The view's right edge, which must land on x = 540. Vertically 5 units are 960, so -2.5 gives
    // -480.
    const float halfWidth = 5.0f * cam.aspect;
    for (const Case& c : {Case{{0, 0, 0}, {0, 0}}, Case{{0, 5, 0}, {0, 960}}, Case{{0, -2.5f, 0}, {0, -480}},
                          Case{{halfWidth, 0, 0}, {540, 0}}}) {
        thing.transform().localPosition = c.world;
        Vec2 p = CoordinateUtilities::worldPositionToScreenPosition(thing, canvas, cam);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f);
        EXPECT_NEAR(p.y, c.expected.y, 0.01f);
    }
}

}  // namespace
