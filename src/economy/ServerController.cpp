#include "economy/ServerController.hpp"

#include "platform/sdk/Device.hpp"

void ServerController::awake() {
    publish();
    // Ready from now on, so the time must be right from now on too: a component that
    // reads it later in this first frame would otherwise see year 1.
    serverDateTime = Device::current().now();
    isReady = true;
}

void ServerController::update(float) { serverDateTime = Device::current().now(); }
