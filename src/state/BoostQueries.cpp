/*
 * Looks the answer up on each call; callers must test for null.
 */
#include "state/BoostQueries.hpp"

#include "platform/engine/Engine.hpp"

const BoostQueries* BoostQueries::current() {
    return Engine::exists() ? Engine::current().services().find<BoostQueries>() : nullptr;
}
