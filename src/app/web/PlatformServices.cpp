/*
 * Builds the browser's HTTP client, wired to the current engine's task queue, and passes on its
 * notice backend.
 */
#include "app/PlatformServices.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/web/FetchHttpClient.hpp"
#include "platform/web/WebNotices.hpp"

// The browser's: fetch, and the page's Notification API.
namespace PlatformServices {

std::unique_ptr<HttpClient> httpClient(std::chrono::milliseconds timeout, std::size_t maxBodyBytes) {
    // The lambda holds this queue by reference, so it must not be called once the engine's tasks
    // are gone.
    Tasks& tasks = Engine::current().tasks();
    return std::make_unique<FetchHttpClient>(timeout, maxBodyBytes,
                                             [&tasks](std::function<void()> task) { tasks.post(std::move(task)); });
}

DesktopNotifications::Backend noticeBackend() { return WebNotices::backend(); }

}  // namespace PlatformServices
