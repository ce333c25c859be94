#include "platform/sdk/LocalNotifications.hpp"

namespace {
LocalNotifications* installed = nullptr;
}

LocalNotifications* LocalNotifications::current() { return installed; }

void LocalNotifications::install(LocalNotifications* service) { installed = service; }
