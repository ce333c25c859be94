#include "platform/desktop/GameIcon.hpp"

// A page has no window icon to hand over (the tab shows the page's own), so the
// window of the page goes without.
SDL_Surface* GameIcon::surface(int) { return nullptr; }
