/*
 * Covers the random generator and the frame clock, both reached through static functions and so
 * shared by the whole process. The random tests seed first, since the values depend on the seed
 * and on how many draws came before. The clock tests move time by stepping an engine and check
 * that a new engine starts from the defaults again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "platform/engine/EngineFixture.hpp"
#include "platform/engine/Random.hpp"

namespace {

// Each call moves the shared generator on by n values, so the order of draws matters when two runs
// are compared.
std::vector<float> draw(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::value());
    return out;
}

TEST(EngineRandom, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random::seed(42);
    auto first = draw(100);
    // Taken after the hundred floats, so it repeats only if float and integer draws advance the
    // same state in the same order.
    int firstInt = Random::range(0, 1000000);
    Random::seed(42);
    EXPECT_EQ(draw(100), first);
    EXPECT_EQ(Random::range(0, 1000000), firstInt);
    Random::seed(43);
    EXPECT_NE(draw(100), first);
    Random::seed(0);  // zero is a seed like any other
    // Some generators get stuck on zeros when their state starts at zero; this shows that the seed
    // is usable.
    EXPECT_NE(draw(100), std::vector<float>(100, 0.0f));
}

TEST(EngineRandom, RangesStayInsideTheirBounds) {
    Random::seed(7);
    std::set<int> seen;
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float f = Random::range(-2.5f, 2.5f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 2.5f);
        // The integer range leaves out its upper bound, unlike the float range above: 3 to 8
        // yields 3 to 7, and the set below checks that all five turn up.
        int n = Random::range(3, 8);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 8);
        seen.insert(n);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::range(5, 5), 5);
    // An empty or reversed range returns the lower argument instead of failing or dividing by
    // zero.
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_FLOAT_EQ(Random::range(1.5f, 1.5f), 1.5f);
    // The width of this range, 4294967295, does not fit in an int, so the calculation needs a
    // wider or unsigned type.
    int extreme = Random::range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(extreme, std::numeric_limits<int>::max());
}

using EngineTime = EngineCoreTest;

TEST_F(EngineTime, FrameTimeIsTheCurrentStepsAndTimeAccumulates) {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    LifecycleRecorder& r = recorded("R");
    std::vector<float> dts;
    std::vector<double> times;
    std::vector<long long> frames;
    r.onUpdate = [&] {
        dts.push_back(Time::deltaTime());
        times.push_back(Time::time());
        frames.push_back(Time::frameCount());
    };
    engine.step(0.25f);
    engine.step(0.5f);
    // A step of zero length still counts as a frame, although time stands still.
    engine.step(0.0f);
    EXPECT_EQ(dts, (std::vector<float>{0.25f, 0.5f, 0.0f}));
    // The clock moves before the updates run, so the first one already sees 0.25. The step lengths
    // are exact in binary, which makes comparison without a tolerance possible.
    EXPECT_EQ(times, (std::vector<double>{0.25, 0.75, 0.75}));
    EXPECT_EQ(frames, (std::vector<long long>{1, 2, 3}));
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);  // between frames: the last one's
}

TEST(EngineClock, TargetFrameRateDefaultsAndANewEngineStartsTheClockAgain) {
    {
        Engine engine;
        EXPECT_EQ(Time::targetFrameRate(), 60);
        Time::setTargetFrameRate(30);
        EXPECT_EQ(Time::targetFrameRate(), 30);
        // Zero means no rate of one's own and brings back the default of 60.
        Time::setTargetFrameRate(0);
        EXPECT_EQ(Time::targetFrameRate(), 60);
        // Leaves a changed rate and a clock at one second behind, so the checks on the next engine
        // would notice anything carried over. The block ends first because two engines cannot
        // exist at once.
        Time::setTargetFrameRate(30);
        engine.step(1);
    }
    Engine engine;
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
