/*
 * Checks how a world point maps to viewport coordinates and back, which camera is taken as the
 * main one, and which sky a camera reports. Each projection case builds a camera under a parent
 * object, projects one point, then feeds the result and its depth back in to recover the point.
 * The main-camera test takes cameras out one at a time and watches the choice pass to the next.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Scene.hpp"
#include "support/CaseName.hpp"

namespace {

struct ViewportCase {
    const char* what;
    Vec3 parentPosition;
    Vec3 cameraLocalPosition;
    Vec3 cameraEuler;
    Vec3 cameraScale;
    // Half the visible height in world units: with 5, a point 5 above the view's centre lands on y
    // = 1.
    float orthographicSize;
    float aspect;
    Vec3 world;
    Vec2 expected;
};

class CameraViewportTest : public ::testing::TestWithParam<ViewportCase> {
protected:
    // Built anew for each case, so no objects carry over from one row to the next.
    Engine engine;
};

TEST_P(CameraViewportTest, WorldToViewportPoint) {
    const ViewportCase& c = GetParam();
    Scene& scene = engine.scenes().activeScene();
    GameObject& rig = scene.createObject("rig");
    rig.transform().localPosition = c.parentPosition;
    GameObject& object = scene.createObject("camera", &rig);
    object.transform().localPosition = c.cameraLocalPosition;
    object.transform().setLocalEulerAngles(c.cameraEuler);
    object.transform().localScale = c.cameraScale;
    Camera& camera = object.addComponent<Camera>();
    camera.orthographicSize = c.orthographicSize;
    camera.aspect = c.aspect;

    const Vec2 v = camera.worldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.what;

    // And back, at the same depth in front of the camera.
    const float depth = Vec3::dot(c.world - object.transform().position(), object.transform().forward());
    // A viewport point holds no distance, so the depth along the forward axis must be passed back
    // in. It may be 0, as in the top edge case, where the point lies in the camera's own plane.
    const Vec3 back = camera.viewportToWorldPoint(v, depth);
    // Coordinates reach 100 here, where neighbouring floats are about 7.6e-6 apart, so 1e-5 would
    // leave room for barely one rounding step.
    EXPECT_NEAR(back.x, c.world.x, 1e-4f) << c.what;
    EXPECT_NEAR(back.y, c.world.y, 1e-4f) << c.what;
    EXPECT_NEAR(back.z, c.world.z, 1e-4f) << c.what;
}

// 0.5625, so with size 5 the half width is 5 * 0.5625 = 2.8125.
constexpr float kPortrait = 1080.0f / 1920.0f;

// Each axis is 0.5 + offset / (2 * half extent), measured along the camera's own axes. The moved
// camera sees (15, 25) at offset (5, 5) with half extent 10, giving 0.5 + 5 / 20 = 0.75. Results
// are not clamped: offset -10 with half extent 5 gives -0.5. A 90 degree roll points the camera's
// right axis along world up, so (0, 1, 0) lands on the right edge.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraViewportTest,
    ::testing::Values(
        ViewportCase{"straight ahead is the centre", {}, {}, {}, {1, 1, 1}, 5, kPortrait, {0, 0, 10}, {0.5f, 0.5f}},
        ViewportCase{"top edge", {}, {}, {}, {1, 1, 1}, 5, kPortrait, {0, 5, 0}, {0.5f, 1}},
        ViewportCase{"bottom edge", {}, {}, {}, {1, 1, 1}, 5, kPortrait, {0, -5, 3}, {0.5f, 0}},
        ViewportCase{
            "right edge follows the aspect", {}, {}, {}, {1, 1, 1}, 5, kPortrait, {5 * kPortrait, 0, 0}, {1, 0.5f}},
        ViewportCase{"outside the view", {}, {}, {}, {1, 1, 1}, 5, 1, {-10, 10, 0}, {-0.5f, 1.5f}},
        ViewportCase{"moved camera", {}, {10, 20, -10}, {}, {1, 1, 1}, 10, 1, {15, 25, 0}, {0.75f, 0.75f}},
        ViewportCase{"camera under a moved parent",
                     {100, 0, 0},
                     {0, 0, -10},
                     {},
                     {1, 1, 1},
                     5,
                     1,
                     {100, 2.5f, 0},
                     {0.5f, 0.75f}},
        ViewportCase{"the camera's scale changes nothing", {}, {}, {}, {3, 3, 3}, 5, 1, {2.5f, 0, 0}, {0.75f, 0.5f}},
        ViewportCase{
            "turned round: right appears on the left", {}, {}, {0, 180, 0}, {1, 1, 1}, 1, 1, {1, 0, -5}, {0, 0.5f}},
        ViewportCase{"rolled a quarter turn", {}, {}, {0, 0, 90}, {1, 1, 1}, 1, 1, {0, 1, 0}, {1, 0.5f}}),
    [](const auto& info) { return caseName(info.param.what); });

class CameraMainTest : public ::testing::Test {
protected:
    Engine engine;
    // The camera can be found as soon as this returns; the tests never step the engine first.
    Camera& makeCamera(const char* name, bool isMain) {
        Camera& c = engine.scenes().activeScene().createObject(name).addComponent<Camera>();
        c.isMain = isMain;
        return c;
    }
};

TEST_F(CameraMainTest, PrefersTheActiveMainCameraThenAnyActiveOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& side = makeCamera("side", false);
    EXPECT_EQ(Camera::main(), &side);
    Camera& first = makeCamera("first", true);
    // With two flagged cameras, the one created earlier wins.
    Camera& second = makeCamera("second", true);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &second);
    // A disabled component drops out just like one on an inactive object, which leaves the
    // unflagged camera as the fallback.
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(), &side);
    side.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Uses no fixture, so no Engine exists while the static lookup runs.
TEST(CameraNoEngineTest, NoEngineMeansNoMainCamera) { EXPECT_EQ(Camera::main(), nullptr); }

TEST_F(CameraMainTest, SkySwitchesAndCanBeTurnedOff) {
    Camera& c = makeCamera("rocketCameraNormal", true);
    EXPECT_EQ(c.shownSky(), SkyKind::Ground);
    c.setSky(SkyMaterial{"spaceSkybox", SkyKind::Space});
    EXPECT_EQ(c.sky, Camera::SkyKind::Space);
    EXPECT_EQ(c.skyMaterialName, "spaceSkybox");
    // The switch overrides the chosen sky: Space was set above, yet None is what shows.
    c.skyEnabled = false;
    EXPECT_EQ(c.shownSky(), SkyKind::None);
}

}  // namespace
