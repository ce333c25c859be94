#pragma once

#include <string>

#include "platform/engine/Published.hpp"
#include "services/EventLogController.hpp"

// The social-network sink: forwards every event to the network as an app event
// and sends four of the network's standard events. It sits on the long-lived
// holder object, so it is there from the loading scene's first frame on.
class FBController : public EventLogController, public Published<FBController> {
public:
    void awake() override;                            // publishes itself, starts the network
    void start() override;                            // "af_login"
    void onApplicationFocus(bool hasFocus) override;  // "activatedApp" when focus comes back

    void logEvent(const std::string& eventName, const EventParams& param) override;

    void log_FBStandard_Lv10();          // "fb_mobile_search"
    void log_FBStandard_Lv15();          // "fb_mobile_add_to_wishlist"
    void log_FBStandard_Lv20();          // "fb_mobile_add_to_cart"
    void log_FBStandard_UpgradedBase();  // "fb_mobile_complete_registration"

private:
    void standardEvent(const char* operation, const char* eventName) noexcept;
};
