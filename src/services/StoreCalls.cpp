/*
 * Looks up the store's callbacks in the running engine on each call.
 */
#include "services/StoreCalls.hpp"

#include "platform/engine/Engine.hpp"

StoreCalls& StoreCalls::current() { return Engine::current().services().get<StoreCalls>(); }
