#pragma once

#include <string>

#include "platform/sdk/Attribution.hpp"

class OfflineAnalytics;

// The desktop's attribution service: events go to the offline analytics
// recorder under the sink name "AppsFlyerController". Receipts are checked for
// real against the demo store's signing key: the licence key is its base64
// Ed25519 public key and the signature the base64 detached signature of the
// purchase data. The answer is written to the debug log as
// "<callback object>.<handler>: <message>".
class OfflineAttribution : public Attribution {
public:
    explicit OfflineAttribution(OfflineAnalytics& recorder, std::string sinkName = "AppsFlyerController");

    void setDevKey(const std::string& devKey) override { devKey_ = devKey; }
    void setAppID(const std::string& appId) override { appId_ = appId; }
    void initSDK(const std::string& devKey, const std::string& callbackObject) override;
    void sendEvent(const std::string& eventName, const EventParams& params) override;
    void setValidationListener(const std::string& callbackObject, const std::string& onSuccess,
                               const std::string& onFailure) override;
    void validateReceipt(const std::string& licencePublicKey, const std::string& purchaseData,
                         const std::string& signature, const std::string& price, const std::string& currency,
                         const EventParams& extraParams) override;

    bool started() const { return started_; }
    const std::string& devKey() const { return devKey_; }
    const std::string& appId() const { return appId_; }

    // True when `signature` (base64) is a valid Ed25519 signature of `data` under
    // `publicKey` (base64); otherwise false with the reason in `why`.
    static bool verify(const std::string& publicKey, const std::string& data, const std::string& signature,
                       std::string& why);

private:
    OfflineAnalytics& recorder_;
    std::string sinkName_;
    std::string devKey_;
    std::string appId_;
    std::string callbackObject_;
    std::string onSuccess_;
    std::string onFailure_;
    bool started_ = false;
};
