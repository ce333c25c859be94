#include "platform/sdk/Device.hpp"

#include "platform/demo/SystemDevice.hpp"

namespace {
Device* installed = nullptr;
}

Device& Device::current() {
    if (installed) return *installed;
    static SystemDevice system;
    return system;
}

void Device::install(Device* device) { installed = device; }
