/*
 * Feeds drawn-frame times to the clock and counts the game steps it returns. The cases cover
 * steady drawing faster and slower than the game, one long stall, and rates or times that make no
 * sense.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/desktop/FrameClock.hpp"

TEST(FrameClockTest, StepsTheGameAtItsFrameRateWhateverTheDrawRate) {
    struct Case {
        const char* what;
        int fps;
        double drawSeconds;  // time between drawn frames
        int draws;
        int expectedSteps;
    };
    const Case cases[] = {
        {"30 fps game on a 60 Hz display", 30, 1.0 / 60, 60, 30},
        {"30 fps game on a 144 Hz display", 30, 1.0 / 144, 144, 30},
        {"60 fps game on a 60 Hz display", 60, 1.0 / 60, 120, 120},
        {"30 fps game on a slow 20 Hz machine", 30, 1.0 / 20, 40, 60},
    };
    for (const Case& c : cases) {
        FrameClock clock(c.fps);
        int steps = 0;
        for (int i = 0; i < c.draws; ++i) steps += clock.advance(c.drawSeconds);
        // One step of leeway, since summed fractions can end just short of a frame.
        EXPECT_NEAR(steps, c.expectedSteps, 1) << c.what;
    }
}

TEST(FrameClockTest, AStallCatchesUpOnlyAFewFrames) {
    FrameClock clock(30);
    EXPECT_EQ(clock.advance(5.0), FrameClock::maxCatchUp);
    EXPECT_EQ(clock.advance(1.0 / 60), 0) << "the rest of the stall is dropped";
}

TEST(FrameClockTest, BadTimesAndRatesAreHarmless) {
    FrameClock clock(0);
    EXPECT_EQ(clock.frameRate(), 60);
    EXPECT_EQ(clock.advance(-1), 0);
    EXPECT_EQ(clock.advance(std::numeric_limits<double>::quiet_NaN()), 0);
    clock.setFrameRate(30);
    EXPECT_FLOAT_EQ(clock.frameSeconds(), 1.0f / 30);
    // Exactly one step shows that the negative and NaN times left nothing behind.
    EXPECT_EQ(clock.advance(1.0 / 30), 1);
    EXPECT_GT(clock.untilNextFrame(), 0.0);
}
