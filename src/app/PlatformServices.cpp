/*
 * Builds the desktop HTTP client from the caller's time and size limits, its completions posted to
 * the engine, and passes on the system's notice backend.
 */
#include "app/PlatformServices.hpp"

#include "platform/demo/CurlHttpClient.hpp"

namespace PlatformServices {

std::unique_ptr<HttpClient> httpClient(std::chrono::milliseconds timeout, std::size_t maxBodyBytes) {
    CurlHttpClient::Config config;
    config.timeout = timeout;
    config.maxBodyBytes = maxBodyBytes;
    return std::make_unique<CurlHttpClient>(config, CurlHttpClient::postToEngine());
}

DesktopNotifications::Backend noticeBackend() { return DesktopNotifications::systemBackend(); }

}  // namespace PlatformServices
