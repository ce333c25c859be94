/*
 * Passes URL to a single opener shared by all links, which has to be installed before openURL can
 * do more than log.
 */
#include "decoration/URL_Link.hpp"

#include <utility>

#include "platform/engine/Log.hpp"

namespace {
// Built on first use, so it exists however early setOpener is called.
URL_Link::Opener& opener() {
    static URL_Link::Opener instance;
    return instance;
}
}  // namespace

void URL_Link::setOpener(Opener o) { opener() = std::move(o); }

void URL_Link::openURL() {
    if (URL.empty()) {
        Log::write("URL_Link : no URL to open");
        return;
    }
    if (!opener()) {
        Log::write("URL_Link : cannot open " + URL);
        return;
    }
    opener()(URL);
}
