/*
 * Runs behaviours that change an object's position a frame at a time and compares where the object
 * ends up with positions worked out by hand. A test makes objects with object(), adds the
 * component, sets its public fields and then calls step(), which takes a number of frames and a
 * frame time. AutoMovementPoints moves by a distance per frame, while AutoMovement, MoveTo and
 * LerpTo scale with the frame time, so their tests pass that time explicitly. The confetti test
 * checks bounds over many frames instead of exact positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "decoration/AutoMovement.hpp"
#include "decoration/AutoMovementPoints.hpp"
#include "decoration/ConfettiRain.hpp"
#include "decoration/LerpTo.hpp"
#include "decoration/MoveTo.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Sprite.hpp"
#include "support/BehaviourFixture.hpp"
#include "support/CaseName.hpp"
#include "support/VecExpect.hpp"

namespace {

class PointsTest : public BehaviourFixture {
protected:
    // Three points a unit apart, 0.25 a frame, arriving exactly.
    AutoMovementPoints& mover(bool onceOnly) {
        AutoMovementPoints& m = object("Mover").addComponent<AutoMovementPoints>();
        m.localPositions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        // The speed at an index is used for the leg that leaves that point. A quarter is exact in
        // binary, so four steps along an axis add up to exactly 1 and the tests can compare points
        // with EXPECT_EQ.
        m.speeds = {0.25f, 0.25f, 0.25f};
        m.stoppingDistance = {0, 0, 0};
        m.onceOnly = onceOnly;
        return m;
    }
};

TEST_F(PointsTest, LoopsOverEveryPointInOrder) {
    AutoMovementPoints& m = mover(false);
    // Placed far off the path to show that the object's own position does not matter: the first
    // frame has to put it at point 0 and take one 0.25 step from there.
    m.gameObject().transform().localPosition = {9, 9, 9};
    std::vector<int> reached;
    // 46 frames are three rounds of 14 plus the 4 that reach point 1 once more, so the last
    // expected entry appears on the very last frame and one extra frame spent on any leg would
    // lose it.
    for (int frame = 0; frame < 46; ++frame) {
        step();
        // currentIndex is the point last reached, not the one being approached. Only changes are
        // recorded, so a skipped point or a wrong order shows up in the list.
        if (reached.empty() || reached.back() != m.currentIndex) reached.push_back(m.currentIndex);
        if (frame == 0) expectNear(m.gameObject().transform().localPosition, {0.25f, 0, 0});  // started at point 0
    }
    // 1 unit to point 1, 1 to point 2, 1.41 back to point 0: 4 + 4 + 6 frames a round.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(PointsTest, OnceOnlyStopsOnReachingTheNextPoint) {
    AutoMovementPoints& m = mover(true);
    // Four steps of 0.25 cover the first leg exactly, and the component switches itself off in the
    // frame it arrives.
    step(4);
    EXPECT_EQ(m.currentIndex, 1);
    EXPECT_FALSE(m.enabled());
    step(10);
    EXPECT_EQ(m.gameObject().transform().localPosition, (Vec3{1, 0, 0}));

    m.setEnabled(true);  // switched on again it goes on to the following point, and stops there
    step(10);
    EXPECT_EQ(m.gameObject().transform().localPosition, (Vec3{1, 1, 0}));
    EXPECT_EQ(m.currentIndex, 2);
    EXPECT_FALSE(m.enabled());
}

// Takes mover() from PointsTest and adds the length of a frame in seconds as the parameter.
class PointsFrameRateTest : public PointsTest, public ::testing::WithParamInterface<float> {};

TEST_P(PointsFrameRateTest, MovesTheSameDistanceEachFrameAtAnyFrameRate) {
    AutoMovementPoints& m = mover(false);
    // Divided by the three frame times this gives 1.25, 3.75 and 7.5. None is close to a whole
    // number, so float error cannot change what ceil returns below.
    m.startCountDown = 0.125f;  // only counts down for 2 frames at 10 fps, 4 at 30, 8 at 60
    const float dt = GetParam();
    const int waiting = static_cast<int>(std::ceil(0.125f / dt));
    step(waiting, dt);
    EXPECT_EQ(m.gameObject().transform().localPosition, (Vec3{0, 0, 0}));
    // Three steps stop at 0.75, short of point 1, so no change of leg takes part in the check. A
    // speed multiplied by the frame time would give a different position for each parameter.
    step(3, dt);
    expectNear(m.gameObject().transform().localPosition, {0.75f, 0, 0});
    EXPECT_NEAR(m.distance, 0.25f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PointsFrameRateTest, ::testing::Values(1.0f / 10, 1.0f / 30, 1.0f / 60),
                         [](const auto& info) { return caseName(std::lround(1 / info.param)) + "fps"; });

// The two points lie 0.03 either side of the camera's x and keep its y and z, so moving between
// them shakes it sideways. A null camera leaves the earlier points as they were.
TEST_F(PointsTest, SetPositionsFramesTheCameraForAShake) {
    AutoMovementPoints& m = object("Shake").addComponent<AutoMovementPoints>();
    GameObject& camera = object("RocketCamera");
    camera.transform().localPosition = {1, 2, 3};
    m.setPositions(&camera);
    ASSERT_EQ(m.localPositions.size(), 2u);
    EXPECT_EQ(m.localPositions[0], (Vec3{1 - 0.03f, 2, 3}));
    EXPECT_EQ(m.localPositions[1], (Vec3{1 + 0.03f, 2, 3}));
    m.setPositions(nullptr);  // ignored
    EXPECT_EQ(m.localPositions[0], (Vec3{1 - 0.03f, 2, 3}));
}

TEST_F(PointsTest, TooFewSpeedsOrPointsDoNotBreakIt) {
    AutoMovementPoints& empty = object("Empty").addComponent<AutoMovementPoints>();
    AutoMovementPoints& short_ = object("Short").addComponent<AutoMovementPoints>();
    short_.localPositions = {{0, 0, 0}, {1, 0, 0}};
    short_.speeds = {0.5f};  // none for point 1: it does not move on from there
    // The short mover needs only two frames of 0.5 to reach point 1. The other eight would show it
    // moving on, or reading past the end of its speeds.
    step(10);
    EXPECT_EQ(empty.gameObject().transform().localPosition, Vec3::zero());
    EXPECT_EQ(short_.gameObject().transform().localPosition, (Vec3{1, 0, 0}));
    EXPECT_FALSE(log.contains("Exception"));
}

// Ten frames of 0.1 s make one second, so the expected positions are simply the distance per
// second: speed 2 along forward for the projectile, and the vector itself for the saucer. The
// unused fields get large values so that any influence would be obvious.
TEST_F(BehaviourFixture, AutoMovementGoesForwardOrByItsVector) {
    GameObject& projectile = object("Projectile");
    projectile.transform().setEulerAngles({0, 90, 0});  // forward is +x
    AutoMovement& shot = projectile.addComponent<AutoMovement>();
    shot.forwardOnly = true;
    shot.speed = 2;
    shot.movement = {0, 100, 0};  // not used going forward

    GameObject& saucer = object("Saucer");
    AutoMovement& drift = saucer.addComponent<AutoMovement>();
    drift.movement = {0, -1, 3};
    drift.speed = 50;  // not used with a vector

    step(10, 0.1f);
    expectNear(projectile.transform().position(), {2, 0, 0});
    expectNear(saucer.transform().position(), {0, -1, 3});

    shot.speed = 0;  // a hit stops it
    step(10, 0.1f);
    expectNear(projectile.transform().position(), {2, 0, 0});
}

// The parent's turn makes its local x point along the world's y. Movement in local space would end
// at (5, 1, 0), while movement in the world goes from (5, 0, 0) to (6, 0, 0).
TEST_F(BehaviourFixture, AutoMovementMovesInTheWorldUnderARotatedParent) {
    GameObject& parent = object("Parent");
    parent.transform().localRotation = Quaternion::euler(0, 0, 90);
    parent.transform().localPosition = {5, 0, 0};
    GameObject& child = object("Child", &parent);
    child.addComponent<AutoMovement>().movement = {1, 0, 0};
    step(1, 1.0f);
    expectNear(child.transform().position(), {6, 0, 0});
}

struct MoveToCase {
    MoveTo::MoveType type;
    float speed;
    int frames;
    Vec3 expected;
};

class MoveToTest : public BehaviourFixture, public ::testing::WithParamInterface<MoveToCase> {};

// The tag is what lets getInstance() find this component, as the test of an untagged one below
// shows.
TEST_P(MoveToTest, MovesItsLocalPositionTowardTheDestination) {
    const MoveToCase& c = GetParam();
    GameObject& button = object("LaunchButton");
    button.setTag("MoveTo");
    MoveTo& move = button.addComponent<MoveTo>();
    move.destination = {0, -10, 0};
    move.moveType = c.type;
    move.speed = c.speed;
    step(c.frames, 0.1f);
    expectNear(button.transform().localPosition, c.expected);
    EXPECT_EQ(MoveTo::getInstance(), &move);
}

// At 0.1 s a frame, MoveTowards with speed 20 covers 2 units: three frames give -6, and nine would
// give -18 but stop at the destination. Lerp with speed 5 covers half of what is left, so -5 and
// then -7.5. With speed 50 the fraction would be 5, which has to be limited to 1 or the button
// would overshoot.
INSTANTIATE_TEST_SUITE_P(Cases, MoveToTest,
                         ::testing::Values(MoveToCase{MoveTo::MoveType::MoveTowards, 20, 3, {0, -6, 0}},
                                           MoveToCase{MoveTo::MoveType::MoveTowards, 20, 9, {0, -10, 0}},
                                           MoveToCase{MoveTo::MoveType::Lerp, 5, 1, {0, -5, 0}},
                                           MoveToCase{MoveTo::MoveType::Lerp, 5, 2, {0, -7.5f, 0}},
                                           MoveToCase{MoveTo::MoveType::Lerp, 50, 1, {0, -10, 0}}),
                         [](const auto& info) {
                             const MoveToCase& c = info.param;
                             return caseName(std::string(c.type == MoveTo::MoveType::Lerp ? "Lerp" : "MoveTowards") +
                                             " speed " + caseName(c.speed) + " " + std::to_string(c.frames) +
                                             " frames");
                         });

TEST_F(BehaviourFixture, MoveToInstanceNeedsTheTag) {
    object("Untagged").addComponent<MoveTo>();
    EXPECT_EQ(MoveTo::getInstance(), nullptr);
}

// The fraction is speed times frame time, here 5 * 0.1 = 0.5, and applies to position and rotation
// alike. Each frame takes it from the distance still left, so x goes 0, 5, 7.5.
TEST_F(BehaviourFixture, LerpToFollowsItsTargetByAFractionEachFrame) {
    GameObject& target = object("Target");
    target.transform().setPosition({10, 0, 0});
    target.transform().setRotation(Quaternion::euler(0, 90, 0));
    GameObject& camera = object("Camera");
    LerpTo& follow = camera.addComponent<LerpTo>();
    follow.speed = 5;

    step(1, 0.1f);  // no target yet: stays
    EXPECT_EQ(camera.transform().position(), Vec3::zero());

    follow.target = &target;
    step(1, 0.1f);  // half the way
    expectNear(camera.transform().position(), {5, 0, 0});
    EXPECT_NEAR(Quaternion::angle(camera.transform().rotation(), Quaternion::euler(0, 45, 0)), 0, 0.05f);
    step(1, 0.1f);
    expectNear(camera.transform().position(), {7.5f, 0, 0});
}

using ConfettiTest = BehaviourFixture;

// The rain keeps falling: every piece stays over its area (give or take its sway and
// size) however long it runs, and each comes round from the top again.
TEST_F(ConfettiTest, PiecesFallThroughTheAreaAndStartAgainAtTheTop) {
    GameObject& holder = object("Rain");
    auto& rain = holder.addComponent<ConfettiRain>();
    rain.area = {400, 600};
    rain.pieces = 12;
    rain.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    step();
    // An assertion rather than an expectation, because the loops below index twelve children and
    // would run past the end if there were fewer.
    ASSERT_EQ(holder.children().size(), 12u);
    bool cameRound = false;
    for (int frame = 0; frame < 300; ++frame) {  // 10 s: more than a fall at the slowest speed
        std::vector<float> before;
        // Heights are taken before the step so that each piece can be compared with itself, by its
        // index among the children.
        for (GameObject* piece : holder.children()) before.push_back(piece->transform().localPosition.y);
        step();
        for (size_t i = 0; i < 12; ++i) {
            const Vec3 p = holder.children()[i]->transform().localPosition;
            // The area is centred on the holder, so half of 400 and half of 600 are the limits,
            // widened by the sway sideways and the piece's height vertically.
            EXPECT_LE(std::fabs(p.x), 200 + rain.sway);
            EXPECT_LE(std::fabs(p.y), 300 + rain.pieceSize.y);
            // Falling only lowers y, so a rise between two frames means the piece was put back at
            // the top.
            if (p.y > before[i]) cameRound = true;
        }
    }
    EXPECT_TRUE(cameRound) << "a piece that fell past the bottom starts again above the top";
    EXPECT_EQ(holder.children()[1]->getComponent<Sprite>()->color, (Color{0, 1, 0, 1}));
}

}  // namespace
