/*
 * Hands its own object to the scene manager when it starts.
 */
#include "startup/NoDestroy.hpp"

#include "platform/engine/Engine.hpp"

void NoDestroy::start() { Engine::current().scenes().dontDestroyOnLoad(gameObject()); }
