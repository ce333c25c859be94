#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"

// A button operation that opens a web page in the player's browser.
class URL_Link : public Component {
public:
    using Opener = std::function<void(const std::string& url)>;

    std::string URL;

    // Asks the platform to open URL; logged when there is nothing to open or no
    // way to open it.
    void openURL();

    // How the platform opens a URL; the app installs one (nullptr removes it).
    // It must hand the URL to the browser as one argument, never through a shell.
    static void setOpener(Opener opener);
};
