/*
 * Checks the engine's vector, quaternion and colour arithmetic as plain value computations, with
 * no engine or scene running. Vector and colour results that come out exact are compared with ==,
 * while rotations are mostly judged by where they send known vectors. The Euler tests build on one
 * another: one fixes the turning order, one the raw components, and two the way back from a
 * quaternion to angles. Changing a sign or the multiplication order in the quaternion code should
 * therefore show up in several of them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/Color.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vec.hpp"
#include "support/VecExpect.hpp"

namespace {

// Two rotations are the same when they move the forward and up axes alike.
void expectSameRotation(Quaternion a, Quaternion b) {
    // Comparing components instead would reject q against -q, though both turn every vector alike.
    // The right axis needs no check, as it follows from up x forward.
    expectNear(a * Vec3::forward(), b * Vec3::forward());
    expectNear(a * Vec3::up(), b * Vec3::up());
}

TEST(EngineMath, VectorBasics) {
    EXPECT_EQ(Vec3::lerp({0, 0, 0}, {10, 20, 30}, 0.5f), (Vec3{5, 10, 15}));
    EXPECT_EQ(Vec3::lerp({0, 0, 0}, {10, 0, 0}, 2.0f), (Vec3{10, 0, 0}));  // clamped
    EXPECT_EQ(Vec3::lerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.0f), (Vec3{20, 0, 0}));
    EXPECT_EQ(Vec3::moveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vec3{3, 0, 0}));
    EXPECT_EQ(Vec3::moveTowards({0, 0, 0}, {1, 0, 0}, 3), (Vec3{1, 0, 0}));  // no overshoot
    EXPECT_FLOAT_EQ(Vec3::distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ((Vec3{3, 4, 0}).length(), 5.0f);
    // A zero vector has no direction, so it stays zero instead of becoming NaN through a division
    // by its length.
    EXPECT_EQ(Vec3{}.normalized(), Vec3{});
    EXPECT_EQ(Vec3::cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ((2.0f * Vec3{1, 2, 3} - Vec3{1, 1, 1}), (Vec3{1, 3, 5}));
    EXPECT_EQ(Vec2::lerp({0, 0}, {4, 8}, 0.25f), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(Vec2::distance({0, 0}, {3, 4}), 5.0f);
}

// The engine's convention: left-handed, +y up, +z forward, Euler Z then X then Y.
TEST(EngineMath, EulerRotatesLikeTheEngineConvention) {
    struct Case {
        Vec3 euler;
        Vec3 input;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward(), Vec3::right()},  // yaw right
        {{0, -90, 0}, Vec3::forward(), -Vec3::right()},
        {{90, 0, 0}, Vec3::forward(), -Vec3::up()},  // pitch down
        {{0, 0, 90}, Vec3::right(), Vec3::up()},     // roll
        {{0, 0, 90}, Vec3::up(), -Vec3::right()},
        {{0, 180, 0}, Vec3::right(), -Vec3::right()},
        {{90, 90, 0}, Vec3::forward(), -Vec3::up()},  // X before Y: down stays down
        {{0, 90, 90}, Vec3::up(), Vec3::forward()},   // Z before Y: up -> left -> forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler << " on " << c.input);
        // Zero and quarter-turn inputs tell the orders apart: for {90, 90, 0}, X takes forward to
        // down and Y leaves down alone, whereas Y first would give right, which X then leaves
        // alone.
        expectNear(Quaternion::euler(c.euler) * c.input, c.expected);
    }
}

TEST(EngineMath, EulerMatchesTheEnginesKnownQuaternion) {
    Quaternion q = Quaternion::euler(30, 45, 60);
    EXPECT_NEAR(q.x, 0.3919f, 1e-4f);
    EXPECT_NEAR(q.y, 0.2006f, 1e-4f);
    EXPECT_NEAR(q.z, 0.3604f, 1e-4f);
    // With half angles 15, 22.5 and 30 degrees, w is the product of the cosines plus the product
    // of the sines, 0.7728 + 0.0495. The reverse turning order would subtract the second term and
    // give about 0.7233.
    EXPECT_NEAR(q.w, 0.8224f, 1e-4f);
    EXPECT_EQ(Quaternion{}, Quaternion::identity());
}

TEST(EngineMath, EulerAnglesComeBackNormalised) {
    struct Case {
        Vec3 input;
        Vec3 expected;
    };
    // Angles come back in 0 to 360, so -30 reads 330 and 370 reads 10. A pitch beyond straight
    // down is told another way: 100 becomes 80 with yaw and roll both turned by 180.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},          {{30, 45, 60}, {30, 45, 60}},   {{-30, 10, 370}, {330, 10, 10}},
        {{100, 0, 0}, {80, 180, 180}},   {{0, -90, 0}, {0, 270, 0}},     {{10, 200, -45}, {10, 200, 315}},
        {{89, 30, 20}, {89, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.input);
        // The tolerance is in degrees and wide because at pitch 89 yaw and roll turn about almost
        // the same axis, which magnifies rounding.
        expectNear(Quaternion::euler(c.input).eulerAngles(), c.expected, 2e-2f);
    }
}

TEST(EngineMath, EulerAnglesAtGimbalLockStillGiveTheSameRotation) {
    // At pitch 90 or -90 yaw and roll share one axis, so only their combination survives. Roll is
    // reported as 0 and yaw carries the rest: {90, 30, 20} equals yaw 30 - 20 = 10, and {-90, 10,
    // 50} equals yaw 10 + 50 = 60.
    for (Vec3 input : {Vec3{90, 30, 20}, Vec3{-90, 10, 50}, Vec3{270, 0, 0}, Vec3{90, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "euler " << input);
        Quaternion q = Quaternion::euler(input);
        Vec3 back = q.eulerAngles();
        EXPECT_FLOAT_EQ(back.z, 0.0f);
        expectSameRotation(Quaternion::euler(back), q);
    }
}

TEST(EngineMath, LookRotationPointsForwardAndKeepsUpUpright) {
    for (Vec3 dir : {Vec3{1, 0, 0}, Vec3{0, 0, -5}, Vec3{1, 1, 1}, Vec3{-2, -1, 3}, Vec3{0, 1, 0}, Vec3{0, -3, 0}}) {
        SCOPED_TRACE(::testing::Message() << "direction " << dir);
        Quaternion q = Quaternion::lookRotation(dir);
        expectNear(q * Vec3::forward(), dir.normalized());
        expectNear(q * Vec3::right(), Vec3::cross(q * Vec3::up(), q * Vec3::forward()));
        // Looking straight up or down leaves the up axis horizontal, so being upright means
        // nothing for those two directions.
        if (dir.x != 0 || dir.z != 0) {
            EXPECT_GT((q * Vec3::up()).y, 0.0f);
            EXPECT_NEAR((q * Vec3::right()).y, 0.0f, 1e-5f);  // no roll
        }
    }
    EXPECT_EQ(Quaternion::lookRotation(Vec3{}), Quaternion::identity());
}

TEST(EngineMath, InverseSlerpAndAngle) {
    Quaternion q = Quaternion::euler(10, 70, -40);
    expectNear(q.inverse() * (q * Vec3{1, 2, 3}), Vec3{1, 2, 3});
    expectSameRotation(q * q.inverse(), Quaternion::identity());
    expectSameRotation(Quaternion::slerp(Quaternion::identity(), Quaternion::euler(0, 90, 0), 0.5f),
                       Quaternion::euler(0, 45, 0));
    // The factor is clamped to 1, so 3.0 stops at the end rotation instead of turning on to 270
    // degrees.
    expectSameRotation(Quaternion::slerp(Quaternion::identity(), Quaternion::euler(0, 90, 0), 3.0f),
                       Quaternion::euler(0, 90, 0));
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 90, 0)), 90.0f, 1e-3f);
    // The angle is measured the short way round, across 0: 20 degrees, not 340.
    EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 10, 0), Quaternion::euler(0, 350, 0)), 20.0f, 1e-3f);
    // The axis has length 5, so this holds only if angleAxis normalises it.
    expectSameRotation(Quaternion::angleAxis(90, Vec3{0, 5, 0}), Quaternion::euler(0, 90, 0));
}

TEST(EngineMath, ColourFromHexText) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Six digits mean an opaque colour and eight add alpha, so 80 gives 128 / 255. The hash is
    // optional, but a doubled one, three or seven digits, or a letter past F yield no colour.
    const Case cases[] = {
        {"#FF0000", Color{1, 0, 0, 1}},
        {"00ff0080", Color{0, 1, 0, 128 / 255.0f}},
        {"#000000ff", Color{0, 0, 0, 1}},
        {"", std::nullopt},
        {"#FFF", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF00001", std::nullopt},
        {"##FF0000", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Color::fromHex(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(Color{}, (Color{1, 1, 1, 1}));
    EXPECT_EQ(Color::lerp(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

}  // namespace
