/*
 * Fetches the service from the running engine at each call, keeping no reference.
 */
#include "ui/LaunchScreens.hpp"

#include "platform/engine/Engine.hpp"

LaunchScreens& LaunchScreens::current() { return Engine::current().services().get<LaunchScreens>(); }
