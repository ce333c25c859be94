#pragma once

#include <string>

#include "platform/sdk/EventParams.hpp"

// The install-attribution service: it is given the build's keys, started, sent
// rich events (a name and text parameters) and asked to validate store receipts.
// Calls come from the main thread; an implementation may throw std::exception
// on failure, which the caller catches.
class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void setDevKey(const std::string& devKey) = 0;
    virtual void setAppID(const std::string& appId) = 0;
    // Starts the service; its answers go to the named callback object.
    virtual void initSDK(const std::string& devKey, const std::string& callbackObject) = 0;

    virtual void sendEvent(const std::string& eventName, const EventParams& params) = 0;

    // Where the answer of validateReceipt goes: the callback object and the
    // names of its success and failure handlers.
    virtual void setValidationListener(const std::string& callbackObject, const std::string& onSuccess,
                                       const std::string& onFailure) = 0;
    // Checks a store purchase: the signed purchase data against the store's
    // licence key. The answer comes later through the validation listener.
    virtual void validateReceipt(const std::string& licencePublicKey, const std::string& purchaseData,
                                 const std::string& signature, const std::string& price,
                                 const std::string& currency, const EventParams& extraParams) = 0;

    // The one in the running engine's services (Engine::current().services());
    // throws MissingService when the set-up put none in.
    static Attribution& current();
};
