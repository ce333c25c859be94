#pragma once

#include "platform/sdk/Device.hpp"

// The desktop machine: the real local clock; the network counts as reachable.
class SystemDevice : public Device {
public:
    DateTime now() const override;
    NetworkReachability reachability() const override;
    std::string uniqueIdentifier() const override;
    void vibrate(int milliseconds, int amplitude) override;
};
