#pragma once

#include "platform/demo/DesktopNotifications.hpp"

// Notices through the page's Notification API, shown only when the player has
// allowed them (the page asks once, at the player's first click). Nothing is
// handed over at quit: a page that is closed shows nothing.
namespace WebNotices {
DesktopNotifications::Backend backend();
}
