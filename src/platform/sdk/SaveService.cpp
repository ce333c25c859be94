/*
 * Lets callers treat a missing engine and a missing save service alike: both give nullptr.
 */
#include "platform/sdk/SaveService.hpp"

#include "platform/engine/Engine.hpp"

SaveService* SaveService::current() {
    return Engine::exists() ? Engine::current().services().find<SaveService>() : nullptr;
}
