/*
 * Keeps the window's place, size and full-screen state in the preferences store and adapts them to
 * the screen. load gives nothing back for an incomplete record or a size out of range, so a caller
 * has to handle that case; fitTo and scaledTo leave the placement they are called on unchanged and
 * return an altered copy.
 */
#include "platform/desktop/WindowPlacement.hpp"

#include <algorithm>

#include "platform/store/PreferencesStore.hpp"

namespace {

constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullscreen = "windowFullscreen";

// How much of the top of the window must lie on a display for the player to grab it.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 40;

// The length two ranges share, 0 when they lie apart: a window from -450 to 90 and a display from
// 0 to 1920 share 90.
int overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

}  // namespace

std::optional<WindowPlacement> WindowPlacement::load(const PreferencesStore& plain) {
    if (!plain.has(kWidth) || !plain.has(kHeight) || !plain.has(kX) || !plain.has(kY)) return std::nullopt;
    WindowPlacement p;
    p.x = plain.getInt(kX);
    p.y = plain.getInt(kY);
    p.width = plain.getInt(kWidth);
    p.height = plain.getInt(kHeight);
    p.fullscreen = plain.getBool(kFullscreen);
    if (p.width < 90 || p.height < 160 || p.width > 8192 || p.height > 8192) return std::nullopt;
    return p;
}

void WindowPlacement::save(PreferencesStore& plain) const {
    plain.setInt(kX, x);
    plain.setInt(kY, y);
    plain.setInt(kWidth, width);
    plain.setInt(kHeight, height);
    plain.setBool(kFullscreen, fullscreen);
}

WindowPlacement WindowPlacement::fitTo(const std::vector<Rect>& displays) const {
    if (displays.empty()) return *this;
    WindowPlacement p = *this;
    const Rect* home = nullptr;
    for (const Rect& d : displays) {
        const int across = overlap(x, x + width, d.x, d.x + d.w);
        const int down = overlap(y, y + kGrabHeight, d.y, d.y + d.h);
        // A window narrower than kGrabWidth needs its whole width on the display; without the min
        // it could never be found on one.
        if (across >= std::min(kGrabWidth, width) && down >= kGrabHeight) {
            home = &d;
            break;
        }
    }
    const bool lost = home == nullptr;
    if (lost) home = &displays.front();
    p.width = std::min(p.width, std::max(90, home->w));
    p.height = std::min(p.height, std::max(160, home->h));
    if (lost) {
        p.x = home->x + (home->w - p.width) / 2;
        p.y = home->y + (home->h - p.height) / 2;
    }
    return p;
}

WindowPlacement WindowPlacement::scaledTo(int percent) const {
    WindowPlacement p = *this;
    const WindowPlacement usual;
    // The 50 rounds to the nearest pixel: 33 percent of 540 is 178.2 and gives 178.
    p.width = std::clamp((usual.width * percent + 50) / 100, 90, 8192);
    p.height = std::clamp((usual.height * percent + 50) / 100, 160, 8192);
    p.x = x + (width - p.width) / 2;
    p.y = y + (height - p.height) / 2;
    return p;
}
