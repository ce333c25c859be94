/*
 * Fetches the game's AdvertCalls from the engine's services; find first checks that an engine
 * exists.
 */
#include "services/AdvertCalls.hpp"

#include "platform/engine/Engine.hpp"

AdvertCalls& AdvertCalls::current() { return Engine::current().services().get<AdvertCalls>(); }

AdvertCalls* AdvertCalls::find() {
    return Engine::exists() ? Engine::current().services().find<AdvertCalls>() : nullptr;
}
