/*
 * Tests for an engine before asking its services, so a call without one yields nullptr.
 */
#include "platform/sdk/LocalNotifications.hpp"

#include "platform/engine/Engine.hpp"

LocalNotifications* LocalNotifications::current() {
    return Engine::exists() ? Engine::current().services().find<LocalNotifications>() : nullptr;
}
