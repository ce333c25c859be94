/*
 * Checks the shake behind vibrations in two steps. The first tests drive it with a clock captured
 * by reference, so assigning `now` moves time without waiting, and read the offset it gives at
 * each moment. The last test hands an offset straight to the renderer and looks for the square
 * where the shifted picture should have it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.hpp"
#include "platform/desktop/DesktopDevice.hpp"
#include "platform/desktop/DesktopVibration.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/VisualShape.hpp"

namespace {

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

TEST(DesktopVibrationTest, AVibrationShakesBrieflyByItsAmplitudeAndThenStops) {
    double now = 100;
    DesktopVibration vibration([&now] { return now; });
    EXPECT_FALSE(vibration.shaking());
    EXPECT_EQ(length(vibration.offset()), 0.0f);

    DesktopDevice device(vibration);
    device.vibrate(200, 255);
    ASSERT_TRUE(vibration.shaking());
    float strongest = 0;
    // Samples every 10 ms from 100.01 to 100.19, inside the 200 ms asked for; the strongest is
    // kept because a single sample may fall where the offset is small.
    for (int i = 1; i < 20; ++i) {
        now = 100 + i * 0.01;
        strongest = std::max(strongest, length(vibration.offset()));
        EXPECT_LE(length(vibration.offset()), DesktopVibration::maxShake * 1.2f);
    }
    EXPECT_GT(strongest, DesktopVibration::maxShake * 0.3f);

    now = 100.21;
    EXPECT_FALSE(vibration.shaking());
    EXPECT_EQ(length(vibration.offset()), 0.0f);

    // The buttons' 50 ms at 64 is a gentler shake, long enough to be seen.
    vibration.vibrate(50, 64);
    float gentle = 0;
    for (int i = 1; i < 10; ++i) {
        now = 100.21 + i * 0.01;
        gentle = std::max(gentle, length(vibration.offset()));
    }
    EXPECT_GT(gentle, 0.0f);
    EXPECT_LT(gentle, strongest);
    // 100 ms after a call that asked for only 50, so the shake must outlast its request.
    now = 100.21 + 0.1;
    EXPECT_TRUE(vibration.shaking()) << "stretched to a few frames";
}

TEST(DesktopVibrationTest, NothingOrNegativeDoesNotShake) {
    double now = 5;
    DesktopVibration vibration([&now] { return now; });
    vibration.vibrate(0, 64);
    vibration.vibrate(50, 0);
    vibration.vibrate(-10, -3);
    EXPECT_FALSE(vibration.shaking());
}

using ShakeRenderTest = RenderFixture;

TEST_F(ShakeRenderTest, TheShakeMovesTheWorldButNotTheCanvas) {
    GameObject& o = scene().createObject("Square");
    VisualShape::addRect(o, {0.25f, 0.25f}, {1, 0, 0, 1});  // half a world unit wide: about 19 pixels
    draw();
    ASSERT_GT(red(at(0, 0)), 200);
    EXPECT_EQ(at(0.6f, 0), 0u);
    // 200 canvas units to the right are 40 pixels, about a world unit.
    renderer->setShake({200, 0});
    draw();
    EXPECT_EQ(at(0, 0), 0u);
    // Half a unit is about 19 pixels, so 40 pixels are about 1.04 units: the middle of the shifted
    // square.
    EXPECT_GT(red(at(1.04f, 0)), 200);
    renderer->setShake({});
    draw();
    EXPECT_GT(red(at(0, 0)), 200);
}

}  // namespace
