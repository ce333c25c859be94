/*
 * Keeps the frame clock and the target frame rate in one state shared by the whole process, which
 * beginFrame() advances before a frame's code reads it.
 */
#include "platform/engine/Time.hpp"

namespace {
struct TimeState {
    float deltaTime = 0;
    double time = 0;
    long long frameCount = 0;
    int targetFrameRate = Time::kDefaultFrameRate;
};
TimeState& state() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::deltaTime() { return state().deltaTime; }
double Time::time() { return state().time; }
long long Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }

void Time::setTargetFrameRate(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

// Restores the default target frame rate as well as zeroing the clock.
void Time::reset() { state() = TimeState{}; }

void Time::beginFrame(float dt) {
    auto& s = state();
    s.deltaTime = dt;
    // Summed as a double, so small steps still count after a long run.
    s.time += dt;
    ++s.frameCount;
}
