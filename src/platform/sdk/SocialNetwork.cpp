/*
 * Fetches the service from the running engine on each call; no reference is kept here.
 */
#include "platform/sdk/SocialNetwork.hpp"

#include "platform/engine/Engine.hpp"

SocialNetwork& SocialNetwork::current() { return Engine::current().services().get<SocialNetwork>(); }
