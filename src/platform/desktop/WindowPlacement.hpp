#pragma once

#include <optional>
#include <vector>

class PreferencesStore;

// Where the window was when the player closed it, kept in the plain store so
// the next start opens it there again.
struct WindowPlacement {
    int x = 0, y = 0;           // top-left corner in desktop coordinates
    int width = 540, height = 960;
    bool fullscreen = false;

    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // The stored placement; nothing when none is stored or it is unusable (a size
    // outside 90x160..8192x8192).
    static std::optional<WindowPlacement> load(const PreferencesStore& plain);
    void save(PreferencesStore& plain) const;

    // The placement moved onto the displays there are now: a window whose title
    // bar would not be visible on any of them (a display that is gone) is
    // centred on the first display; a window larger than its display shrinks
    // to fit. With no displays it stays as it is.
    WindowPlacement fitTo(const std::vector<Rect>& displays) const;

    // The window's usual size (540 x 960) at that interface size in percent, about
    // the same centre; full screen as it is.
    WindowPlacement scaledTo(int percent) const;
};
