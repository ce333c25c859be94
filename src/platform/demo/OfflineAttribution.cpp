/*
 * Passes events on to a shared recorder and checks purchase receipts locally with libsodium.
 * validateReceipt() runs verify() and logs the result under the object and handler names kept by
 * initSDK() and setValidationListener(), so these affect only receipts checked after them. Neither
 * call is required, and sendEvent() works without initSDK().
 */
#include "platform/demo/OfflineAttribution.hpp"

#include <sodium.h>

#include <vector>

#include "platform/demo/OfflineAnalytics.hpp"
#include "platform/engine/Log.hpp"

namespace {
// The buffer starts at the text's length because decoded bytes never outnumber base64 characters,
// then shrinks to the real count. With no end pointer given, libsodium rejects text that has
// characters left over after the base64 part and the ignored whitespace.
bool fromBase64(const std::string& text, std::vector<unsigned char>& out) {
    out.assign(text.size(), 0);
    std::size_t length = 0;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \n\r\t", &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    out.resize(length);
    return true;
}
}  // namespace

OfflineAttribution::OfflineAttribution(OfflineAnalytics& recorder, std::string sinkName)
    : recorder_(recorder), sinkName_(std::move(sinkName)) {}

void OfflineAttribution::initSDK(const std::string& devKey, const std::string& callbackObject) {
    devKey_ = devKey;
    callbackObject_ = callbackObject;
    started_ = true;
}

void OfflineAttribution::sendEvent(const std::string& eventName, const EventParams& params) {
    recorder_.record(sinkName_, eventName, params);
}

void OfflineAttribution::setValidationListener(const std::string& callbackObject, const std::string& onSuccess,
                                               const std::string& onFailure) {
    // Shared with initSDK(): whichever of the two ran last names the object.
    callbackObject_ = callbackObject;
    onSuccess_ = onSuccess;
    onFailure_ = onFailure;
}

bool OfflineAttribution::verify(const std::string& publicKey, const std::string& data, const std::string& signature,
                                std::string& why) {
    // sodium_init() returns 1 when the library is already initialised, so repeated calls pass;
    // only a negative result is a failure.
    if (sodium_init() < 0) {
        why = "the signature checker could not be started";
        return false;
    }
    std::vector<unsigned char> key;
    std::vector<unsigned char> sig;
    // The length check matters because the verify call takes bare pointers: 44 base64 characters
    // must give 32 key bytes, and below 88 must give 64 signature bytes.
    if (!fromBase64(publicKey, key) || key.size() != crypto_sign_PUBLICKEYBYTES) {
        why = "the store licence key is not a base64 Ed25519 public key";
        return false;
    }
    if (!fromBase64(signature, sig) || sig.size() != crypto_sign_BYTES) {
        why = "the receipt signature is not a base64 Ed25519 signature";
        return false;
    }
    if (crypto_sign_verify_detached(sig.data(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                    key.data()) != 0) {
        why = "the receipt signature does not match the purchase data";
        return false;
    }
    return true;
}

void OfflineAttribution::validateReceipt(const std::string& licencePublicKey, const std::string& purchaseData,
                                         const std::string& signature, const std::string& price,
                                         const std::string& currency, const EventParams&) {
    std::string why;
    const bool valid = verify(licencePublicKey, purchaseData, signature, why);
    const std::string& object = callbackObject_.empty() ? sinkName_ : callbackObject_;
    if (valid) {
        Log::write(object + "." + (onSuccess_.empty() ? "validation" : onSuccess_) + ": receipt valid (" + price +
                   " " + currency + ")");
    } else {
        Log::write(object + "." + (onFailure_.empty() ? "validation" : onFailure_) + ": " + why);
    }
}
