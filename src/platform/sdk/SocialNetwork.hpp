#pragma once

#include <optional>
#include <string>

#include "platform/sdk/EventParams.hpp"

// The social network's app events: a name, an optional value to sum and
// parameters. Calls come from the main thread; an implementation may throw
// std::exception on failure, which the caller catches.
class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    virtual void init() = 0;  // no callbacks
    virtual bool isInitialized() const = 0;
    virtual void logAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                             const EventParams& params) = 0;

    // The network the game talks to. Without an installed one, the offline
    // stand-in serves: events go to the event journal only.
    static SocialNetwork& current();
    static void install(SocialNetwork* network);  // not owned; nullptr restores the stand-in
};
