#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Published.hpp"
#include "platform/values/Decimal.hpp"
#include "services/EventLogController.hpp"

// The attribution sink: starts the install-attribution service on its first
// frame, forwards every event to it unchanged and hands each store purchase to
// it for receipt validation. It sits on the long-lived holder object, so it is
// there from the loading scene's first frame on.
class AppsFlyerController : public EventLogController, public Published<AppsFlyerController> {
public:
    // Configuration of the build, set by the scene.
    std::string appsFlyDevKey;  // the attribution service's developer key
    std::string appleAppID;     // the app in the other platform's store; not used by this build
    std::string androidAppID;   // the app's identifier for the attribution service

    // Settings of the build: the store's licence public key (base64) that receipts
    // are checked against, and the name of the object that gets the service's answers.
    static inline std::string storeLicenceKey;
    static inline std::string callbackObjectName = "AppsFlyerController";

    void awake() override { publish(); }
    void start() override;                              // starts the service, then "af_login"
    void onApplicationFocus(bool hasFocus) override;    // "activatedApp" when focus comes back

    void logEvent(const std::string& eventName, const EventParams& param) override;

    // Receipt validation of one purchase the store reported: its product
    // identifier, its receipt (JSON whose "Payload" is JSON with "json" and
    // "signature"), the localised price and its ISO currency code. Fire and
    // forget: the answer is not waited for; a failure is written to the debug log.
    static void validatePurchase(std::string_view productId, std::string_view receipt, const Decimal& localizedPrice,
                                 std::string_view isoCurrencyCode);

private:
    void startAppsFlyer();
};
