/*
 * Passes events to the social network, both those built by the base class, which arrive through
 * logEvent, and the fixed standard ones, which go through standardEvent. Both paths catch their
 * own failures and report them with logFailure. The network is started in awake, ahead of the
 * login event sent from start.
 */
#include "services/FBController.hpp"

#include <exception>
#include <optional>

#include "platform/sdk/SocialNetwork.hpp"

void FBController::awake() {
    // Stands outside the try and before init, so a network that fails to start does not keep the
    // sink from being published.
    publish();
    try {
        SocialNetwork::current().init();
    } catch (const std::exception& e) {
        logFailure("init", e.what());
    } catch (...) {
        logFailure("init", "unknown error");
    }
}

void FBController::start() { logAppOpen(); }

void FBController::onApplicationFocus(bool hasFocus) {
    if (hasFocus) logEvent("activatedApp", {});
}

// Catches for itself because onApplicationFocus calls it without guarded. Failures are therefore
// logged under the event's name, not the log operation's.
void FBController::logEvent(const std::string& eventName, const EventParams& param) {
    try {
        EventParams copy;
        for (const auto& [name, value] : param) copy.add(name, value);
        SocialNetwork::current().logAppEvent(eventName, std::nullopt, copy);
    } catch (const std::exception& e) {
        logFailure(("logEvent " + eventName).c_str(), e.what());
    } catch (...) {
        logFailure(("logEvent " + eventName).c_str(), "unknown error");
    }
}

// Bypasses logEvent so that a failure line names the calling method.
void FBController::standardEvent(const char* operation, const char* eventName) noexcept {
    try {
        SocialNetwork::current().logAppEvent(eventName, std::nullopt, {});
    } catch (const std::exception& e) {
        logFailure(operation, e.what());
    } catch (...) {
        logFailure(operation, "unknown error");
    }
}

void FBController::log_FBStandard_Lv10() { standardEvent("log_FBStandard_Lv10", "fb_mobile_search"); }
void FBController::log_FBStandard_Lv15() { standardEvent("log_FBStandard_Lv15", "fb_mobile_add_to_wishlist"); }
void FBController::log_FBStandard_Lv20() { standardEvent("log_FBStandard_Lv20", "fb_mobile_add_to_cart"); }
void FBController::log_FBStandard_UpgradedBase() {
    standardEvent("log_FBStandard_UpgradedBase", "fb_mobile_complete_registration");
}
