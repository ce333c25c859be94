/*
 * Looks the device up in the running engine's services afresh on each call, caching nothing here.
 */
#include "platform/sdk/Device.hpp"

#include "platform/engine/Engine.hpp"

Device& Device::current() { return Engine::current().services().get<Device>(); }
