/*
 * Looks the service up again at each call and keeps no reference.
 */
#include "ui/GameQueries.hpp"

#include "platform/engine/Engine.hpp"

GameQueries& GameQueries::current() { return Engine::current().services().get<GameQueries>(); }
