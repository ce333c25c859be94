#include "economy/ServerController.hpp"

#include "platform/sdk/Device.hpp"

void ServerController::awake() {
    publish();
    isReady = true;
}

void ServerController::update(float) { serverDateTime = Device::current().now(); }
