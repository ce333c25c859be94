#pragma once

#include <string>

#include "platform/values/DateTime.hpp"

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the game asks of the machine it runs on: the local clock, the network
// state, a stable identifier and vibration.
class Device {
public:
    virtual ~Device() = default;

    virtual DateTime now() const = 0;  // local date and time
    virtual NetworkReachability reachability() const = 0;
    virtual std::string uniqueIdentifier() const = 0;
    virtual void vibrate(int milliseconds, int amplitude) = 0;

    // The one in the running engine's services (Engine::current().services());
    // throws MissingService when the set-up put none in.
    static Device& current();
};
