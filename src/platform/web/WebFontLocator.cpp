#include "platform/desktop/FontLocator.hpp"

// The page carries its two fonts in its file system (DejaVu Sans, the desktop's
// choice), put there by the build; there is no font configuration to ask.
std::string FontLocator::find(const std::string&, bool bold) {
    return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
}
