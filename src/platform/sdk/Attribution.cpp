/*
 * Looks the attribution service up in the running engine on each call.
 */
#include "platform/sdk/Attribution.hpp"

#include "platform/engine/Engine.hpp"

Attribution& Attribution::current() { return Engine::current().services().get<Attribution>(); }
