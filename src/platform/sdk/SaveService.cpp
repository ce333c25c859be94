#include "platform/sdk/SaveService.hpp"

namespace {
SaveService* installed = nullptr;
}

SaveService* SaveService::current() { return installed; }

void SaveService::install(SaveService* service) { installed = service; }
