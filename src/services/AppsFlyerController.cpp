/*
 * Passes focus gains, named events and purchases to the attribution SDK. start sets the SDK up
 * before it logs the opening, so the keys are in place for that event. Set-up, events and purchase
 * checks catch what they throw and write it to the log, so a failing SDK does not disturb the
 * caller.
 */
#include "services/AppsFlyerController.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/Attribution.hpp"
#include "platform/values/TextFormat.hpp"

namespace {
// A JSON text field of a JSON object; throws with the field's name otherwise.
std::string textField(const nlohmann::json& object, const char* name) {
    // Tested apart from the missing field because find on a JSON value that is not an object
    // simply returns end, which would give a misleading message.
    if (!object.is_object()) throw std::runtime_error(std::string("receipt part holding \"") + name + "\" is not a JSON object");
    auto it = object.find(name);
    if (it == object.end()) throw std::runtime_error(std::string("receipt has no \"") + name + "\"");
    if (!it->is_string()) throw std::runtime_error(std::string("receipt field \"") + name + "\" is not a text");
    return it->get<std::string>();
}
}  // namespace

void AppsFlyerController::start() {
    startAppsFlyer();
    logAppOpen();
}

void AppsFlyerController::startAppsFlyer() {
    try {
        Log::write("startAppsFlyer");
        Attribution& sdk = Attribution::current();
        sdk.setDevKey(appsFlyDevKey);
        sdk.setAppID(androidAppID);
        sdk.initSDK(appsFlyDevKey, callbackObjectName);
    } catch (const std::exception& e) {
        Log::write(e.what());
    } catch (...) {
        Log::write("startAppsFlyer failed");
    }
}

void AppsFlyerController::onApplicationFocus(bool hasFocus) {
    // Losing focus is not reported, only gaining it.
    if (hasFocus) logEvent("activatedApp", {});
}

void AppsFlyerController::logEvent(const std::string& eventName, const EventParams& param) {
    try {
        Attribution::current().sendEvent(eventName, param);
    } catch (const std::exception& e) {
        logFailure(("logEvent " + eventName).c_str(), e.what());
    } catch (...) {
        logFailure(("logEvent " + eventName).c_str(), "unknown error");
    }
}

void AppsFlyerController::validatePurchase(std::string_view productId, std::string_view receipt,
                                           const Decimal& localizedPrice, std::string_view isoCurrencyCode) {
    try {
        Log::write("validatePurchase start for " + std::string(productId));
        Attribution& sdk = Attribution::current();
        // Named before validateReceipt is called, so that the SDK knows where to deliver the
        // answer.
        sdk.setValidationListener(callbackObjectName, "onInAppBillingSuccess", "onInAppBillingFailure");
        Log::write("validatePurchase before firing validateReceipt");

        // The receipt is JSON wrapped in text: the outer object's Payload is a string that has to
        // be parsed again to reach json and signature.
        const nlohmann::json outer = nlohmann::json::parse(receipt);
        const nlohmann::json payload = nlohmann::json::parse(textField(outer, "Payload"));
        // Kept as the exact text and not parsed, because the signature is made over these
        // characters and writing the JSON out anew could change them.
        const std::string purchaseData = textField(payload, "json");
        const std::string signature = textField(payload, "signature");
        const std::string price = TextFormat::toString(localizedPrice);

        sdk.validateReceipt(storeLicenceKey, purchaseData, signature, price, std::string(isoCurrencyCode), {});
        Log::write("validatePurchase fired validateReceipt");
    } catch (const std::exception& e) {
        // A malformed receipt also ends here, before validateReceipt, so nothing is sent for it.
        Log::write(std::string("validatePurchase error : logPurchase : ") + e.what());
    } catch (...) {
        Log::write("validatePurchase error : logPurchase : unknown error");
    }
}
