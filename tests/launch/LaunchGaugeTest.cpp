/*
 * Checks the marker that swings between minValue and maxValue, moving by speed x frame time and
 * turning at the ends. The gauge keeps its state in currentValue and copies it to the marker's
 * local y while it runs, so the tests set the value, step a frame and compare both. The range is
 * set before the first frame, which starts the marker at minValue.
 */
#include <gtest/gtest.h>

#include "launch/LaunchGauge.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

class LaunchGaugeTest : public BehaviourFixture {
protected:
    void SetUp() override {
        gauge = &object("Gauge").addComponent<LaunchGauge>();
        gauge->minValue = 0.1f;
        gauge->maxValue = 2.0f;
        gauge->speed = 1.0f;
        step(1, 0.0f);
    }
    // The forced fraction is static and outlives the scene, so it is cleared even if a test stops
    // early; otherwise it would hold the next test's marker.
    void TearDown() override { LaunchGauge::forcedFraction.reset(); }
    float marker() const { return gauge->transform().localPosition.y; }

    LaunchGauge* gauge = nullptr;
};

TEST_F(LaunchGaugeTest, StartsAtTheMinimumGoingUp) {
    EXPECT_TRUE(gauge->isGoingUp);
    EXPECT_EQ(gauge->currentValue, 0.1f);
    EXPECT_EQ(marker(), 0.1f);
    step(1, 0.5f);
    EXPECT_EQ(gauge->currentValue, 0.1f + 0.5f);
    EXPECT_EQ(marker(), gauge->currentValue);
}

// 1.9 + 0.5 = 2.4 is cut to 2.0 and the direction flips at once, so the next frame already goes
// down to 1.5.
TEST_F(LaunchGaugeTest, AnOvershootIsClampedAndTurnsInTheSameFrame) {
    gauge->currentValue = 1.9f;
    step(1, 0.5f);
    EXPECT_EQ(gauge->currentValue, 2.0f);
    EXPECT_FALSE(gauge->isGoingUp);
    EXPECT_EQ(marker(), 2.0f);

    step(1, 0.5f);
    EXPECT_EQ(gauge->currentValue, 1.5f);

    gauge->currentValue = 0.3f;
    step(1, 0.5f);
    EXPECT_EQ(gauge->currentValue, 0.1f);
    EXPECT_TRUE(gauge->isGoingUp);
}

TEST_F(LaunchGaugeTest, DebugLocksHoldTheMarkerAndTheMinimumWins) {
    struct Case {
        bool lockMax, lockMin;
        float expected;
    };
    for (Case c : {Case{true, false, 2.0f}, {false, true, 0.1f}, {true, true, 0.1f}}) {
        gauge->debugLockGauge_Max = c.lockMax;
        gauge->debugLockGauge_Min = c.lockMin;
        gauge->currentValue = 1.0f;
        step(1, 0.25f);
        EXPECT_EQ(gauge->currentValue, c.expected) << c.lockMax << c.lockMin;
        EXPECT_EQ(marker(), c.expected);
    }
}

TEST_F(LaunchGaugeTest, AStoppedGaugeDoesNotMoveAtAll) {
    gauge->currentValue = 1.0f;
    gauge->isStopped = true;
    gauge->debugLockGauge_Max = true;
    step(3, 0.25f);
    EXPECT_EQ(gauge->currentValue, 1.0f);
    EXPECT_EQ(marker(), 0.1f);  // still where the last moving frame put it
}

}  // namespace

namespace {

// The fraction is taken of maxValue, not of the span between the limits: 0.75 x 2.0 = 1.5.
TEST_F(LaunchGaugeTest, TheForcedFractionHoldsTheMarkerUntilCleared) {
    LaunchGauge::forcedFraction = 0.75f;
    gauge->applyForcedFraction();
    EXPECT_EQ(gauge->currentValue, 1.5f);
    step(3, 0.25f);
    EXPECT_EQ(gauge->currentValue, 1.5f);
    EXPECT_EQ(marker(), 1.5f);
    LaunchGauge::forcedFraction.reset();
    step(1, 0.25f);  // swings again
    EXPECT_NE(gauge->currentValue, 1.5f);
}

}  // namespace
