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

    // The one in the running engine's services (Engine::current().services());
    // throws MissingService when the set-up put none in.
    static SocialNetwork& current();
};
