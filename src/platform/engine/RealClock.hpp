#pragma once

#include <chrono>

// The monotonic real-time clock as the frame loop reads it, several times a
// frame: the kernel's coarse reading of steady_clock (a copy of the time at its
// last tick, a few nanoseconds to read instead of some thirty) when its ticks
// are at most 10 ms apart, else steady_clock itself. Same time base as
// std::chrono::steady_clock; a reading lags the real time by at most
// resolution().
namespace RealClock {
std::chrono::steady_clock::time_point now();
double seconds();     // now() as seconds since the clock's epoch
double resolution();  // seconds a reading may lag (0 for the precise clock)
}  // namespace RealClock
