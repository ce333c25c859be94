#pragma once

#include <string>

#include "platform/sdk/SocialNetwork.hpp"

class OfflineAnalytics;

// The desktop's social network: app events go to the offline analytics
// recorder under the sink name "FBController". A value to sum, when given,
// travels as the parameter "_valueToSum".
class OfflineSocialNetwork : public SocialNetwork {
public:
    explicit OfflineSocialNetwork(OfflineAnalytics& recorder, std::string sinkName = "FBController");

    void init() override { initialized_ = true; }
    bool isInitialized() const override { return initialized_; }
    void logAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const EventParams& params) override;

private:
    OfflineAnalytics& recorder_;
    std::string sinkName_;
    bool initialized_ = false;
};
