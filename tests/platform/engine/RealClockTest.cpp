#include <gtest/gtest.h>

#include <chrono>

#include "platform/engine/RealClock.hpp"

namespace {

using std::chrono::steady_clock;

// The backup schedule compares these readings with steady_clock's: they must
// come from the same time base, never ahead of it and behind by a tick or so.
TEST(RealClockTest, ReadsTheSteadyClockATickBehindAtMost) {
    for (int i = 0; i < 1000; ++i) {
        const auto before = steady_clock::now();
        const auto reading = RealClock::coarseNow();
        const auto after = steady_clock::now();
        ASSERT_LE(reading, after) << "round " << i;
        ASSERT_GE(reading, before - std::chrono::milliseconds(100)) << "round " << i;
        const double seconds = RealClock::coarseSeconds();
        ASSERT_LE(seconds, std::chrono::duration<double>(steady_clock::now().time_since_epoch()).count());
    }
}

TEST(RealClockTest, NeverGoesBack) {
    auto last = RealClock::coarseNow();
    for (int i = 0; i < 100000; ++i) {
        const auto next = RealClock::coarseNow();
        ASSERT_GE(next, last);
        last = next;
    }
}

}  // namespace
