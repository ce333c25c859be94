#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/demo/DesktopNotifications.hpp"
#include "platform/sdk/HttpClient.hpp"

// What the platform this program is built for brings to a session whose set-up left
// it out. The desktop's (PlatformServices.cpp): curl on a worker thread, and
// libnotify with the user's systemd for the notices; the browser's (web/): fetch,
// and the page's Notification API.
namespace PlatformServices {

// An HTTP client whose completions come back as tasks of the running Engine.
std::unique_ptr<HttpClient> httpClient(std::chrono::milliseconds timeout, std::size_t maxBodyBytes);
// Shows the notices that fall due (and takes those left at quit, where it can).
DesktopNotifications::Backend noticeBackend();

}  // namespace PlatformServices
