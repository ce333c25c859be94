/*
 * Forwards each app event to the recorder under the stored sink name. A present value to sum is
 * first added, as text, to a copy of the parameters, so the caller's own set stays unchanged.
 */
#include "platform/demo/OfflineSocialNetwork.hpp"

#include "platform/demo/OfflineAnalytics.hpp"
#include "platform/values/TextFormat.hpp"

OfflineSocialNetwork::OfflineSocialNetwork(OfflineAnalytics& recorder, std::string sinkName)
    : recorder_(recorder), sinkName_(std::move(sinkName)) {}

void OfflineSocialNetwork::logAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                       const EventParams& params) {
    if (!valueToSum) {
        recorder_.record(sinkName_, eventName, params);
        return;
    }
    EventParams withValue = params;
    withValue.add("_valueToSum", TextFormat::toString(*valueToSum));
    recorder_.record(sinkName_, eventName, withValue);
}
