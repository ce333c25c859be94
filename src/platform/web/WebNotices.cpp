/*
 * Builds a notification backend whose show asks the browser, while run and userManagerPresent
 * answer with the fixed values -1 and false and do nothing else.
 */
#include "platform/web/WebNotices.hpp"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, rc_notice_show, (const char* title, const char* message), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    try {
        // The constructor can throw even with permission granted, as on some mobile browsers; the
        // catch turns that into false.
        new Notification(UTF8ToString(title), {body: UTF8ToString(message)});
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

DesktopNotifications::Backend WebNotices::backend() {
    DesktopNotifications::Backend b;
    b.show = [](const LocalNotifications::Notification& n) {
        return rc_notice_show(n.title.c_str(), n.message.c_str()) != 0;
    };
    b.run = [](const std::vector<std::string>&) { return -1; };
    b.userManagerPresent = [] { return false; };
    return b;
}
