/*
 * Looks the service up on each call, so nothing is cached here.
 */
#include "startup/LoadingCalls.hpp"

#include "platform/engine/Engine.hpp"

LoadingCalls& LoadingCalls::current() { return Engine::current().services().get<LoadingCalls>(); }
