#include "platform/sdk/HttpClient.hpp"

namespace {
HttpClient* installed = nullptr;
}

HttpClient* HttpClient::current() { return installed; }

void HttpClient::install(HttpClient* client) { installed = client; }
