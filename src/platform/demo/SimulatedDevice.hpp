#pragma once

#include "platform/sdk/Device.hpp"

// A device whose clock only moves when told to: the headless driver advances it
// with every frame, and `clock +SECONDS` jumps it as if the game had been closed.
class SimulatedDevice : public Device {
public:
    explicit SimulatedDevice(DateTime start) : start_(start) {}

    DateTime now() const override { return start_.addTicks(static_cast<long long>(elapsedSeconds_ * 10'000'000.0 + 0.5)); }
    NetworkReachability reachability() const override { return reachability_; }
    std::string uniqueIdentifier() const override { return "simulated-device"; }
    void vibrate(int milliseconds, int) override { vibratedMs_ += milliseconds; }

    // Elapsed time is summed in double seconds so that many 1/30 s frames add up without drift.
    void advanceSeconds(double seconds) { elapsedSeconds_ += seconds; }
    void setReachability(NetworkReachability r) { reachability_ = r; }
    long long vibratedMilliseconds() const { return vibratedMs_; }

private:
    DateTime start_;
    double elapsedSeconds_ = 0;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    long long vibratedMs_ = 0;
};
