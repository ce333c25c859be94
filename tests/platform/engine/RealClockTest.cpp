#include <gtest/gtest.h>

#include <chrono>

#include "platform/engine/RealClock.hpp"

namespace {

using std::chrono::steady_clock;

// The commit timer compares its readings with steady_clock's (backups, saved
// times): a reading must come from the same time base and lag by no more than
// the resolution it reports.
TEST(RealClockTest, ReadsTheSteadyClockLaggingAtMostItsResolution) {
    const double resolution = RealClock::resolution();
    ASSERT_GE(resolution, 0.0);
    ASSERT_LE(resolution, 0.010);
    const auto lag = std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(resolution));
    for (int i = 0; i < 1000; ++i) {
        const auto before = steady_clock::now();
        const auto reading = RealClock::now();
        const auto after = steady_clock::now();
        ASSERT_GE(reading, before - lag - std::chrono::milliseconds(1)) << "round " << i;
        ASSERT_LE(reading, after) << "round " << i;
        const double seconds = RealClock::seconds();
        ASSERT_LE(seconds, std::chrono::duration<double>(steady_clock::now().time_since_epoch()).count());
    }
}

TEST(RealClockTest, NeverGoesBack) {
    auto last = RealClock::now();
    for (int i = 0; i < 100000; ++i) {
        const auto next = RealClock::now();
        ASSERT_GE(next, last);
        last = next;
    }
}

}  // namespace
