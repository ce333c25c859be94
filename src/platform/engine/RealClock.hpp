#pragma once

#include <chrono>

// A cheap reading of the monotonic real-time clock for checks that run every
// frame and wait for seconds (the backup schedule, the notice plans): the
// kernel's copy of steady_clock from its last tick, a few nanoseconds to read
// instead of some thirty. Same time base as std::chrono::steady_clock, behind
// it by a tick or so (a few milliseconds), never ahead; steady_clock itself
// where the kernel's ticks are too far apart. Not for the commit timer, whose
// tenth of a second must not stretch.
namespace RealClock {
std::chrono::steady_clock::time_point coarseNow();
double coarseSeconds();  // coarseNow() as seconds since the clock's epoch
}  // namespace RealClock
