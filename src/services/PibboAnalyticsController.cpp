/*
 * Takes the identifier from the current device and logs it at start.
 */
#include "services/PibboAnalyticsController.hpp"

#include <string>

#include "platform/engine/Log.hpp"
#include "platform/sdk/Device.hpp"

void PibboAnalyticsController::start() {
    Log::write("deviceUniqueIdentifier=" + Device::current().uniqueIdentifier());
}
