#include "platform/desktop/FrameClock.hpp"

#include <algorithm>
#include <cmath>

FrameClock::FrameClock(int framesPerSecond) { setFrameRate(framesPerSecond); }

void FrameClock::setFrameRate(int framesPerSecond) { fps_ = framesPerSecond > 0 ? std::min(framesPerSecond, 1000) : 60; }

int FrameClock::advance(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) pending_ += seconds;
    const double step = 1.0 / fps_;
    // A hair of tolerance so a display at exactly the frame rate does not skip frames.
    int due = static_cast<int>(std::floor((pending_ + step * 1e-3) / step));
    if (due > maxCatchUp) {
        due = maxCatchUp;
        pending_ = 0;
        return due;
    }
    pending_ = std::max(0.0, pending_ - due * step);
    return due;
}

double FrameClock::untilNextFrame() const { return std::max(0.0, 1.0 / fps_ - pending_); }
