/*
 * Yields nullptr both when no engine exists and when its services hold no client.
 */
#include "platform/sdk/HttpClient.hpp"

#include "platform/engine/Engine.hpp"

HttpClient* HttpClient::current() {
    return Engine::exists() ? Engine::current().services().find<HttpClient>() : nullptr;
}
