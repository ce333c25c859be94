/*
 * Reads the coarse monotonic clock if its resolution is fine enough, and steady_clock otherwise.
 */
#include "platform/engine/RealClock.hpp"

#include <time.h>

namespace {

// Ticks further apart than this are too coarse even for checks of seconds.
constexpr long kCoarseEnoughNs = 10'000'000;

bool coarseAvailable() {
    // The static initializer asks the kernel once; later calls reuse the answer, so the clock
    // source does not switch midway.
    static const bool available = [] {
        timespec res{};
        // tv_nsec holds just the fraction, so without the tv_sec test a resolution of one full
        // second would pass as 0 ns.
        return clock_getres(CLOCK_MONOTONIC_COARSE, &res) == 0 && res.tv_sec == 0 && res.tv_nsec <= kCoarseEnoughNs;
    }();
    return available;
}

}  // namespace

std::chrono::steady_clock::time_point RealClock::coarseNow() {
    if (!coarseAvailable()) return std::chrono::steady_clock::now();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    const auto since = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(since));
}

double RealClock::coarseSeconds() { return std::chrono::duration<double>(coarseNow().time_since_epoch()).count(); }
