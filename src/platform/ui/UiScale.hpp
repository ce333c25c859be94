#pragma once

#include <string>

class PreferencesStore;

// How large the player wants the game's interface, in percent of its usual size,
// kept in the plain store with the window's placement. The window takes it as
// the size of its picture (texts are rendered at the size they are drawn, so
// they stay sharp at any scale).
class UiScale {
public:
    static constexpr int minPercent = 75;
    static constexpr int maxPercent = 150;
    static constexpr int stepPercent = 25;
    static constexpr int defaultPercent = 100;
    static constexpr const char* key = "uiScale";

    // The kept scale; the default when none is kept, the nearest allowed one for a
    // value outside the range or between steps.
    static int load(const PreferencesStore& plain);
    static void save(PreferencesStore& plain, int percent);
    // The allowed scale `steps` steps from `percent` (held to the range).
    static int stepped(int percent, int steps);
    // "100%".
    static std::string text(int percent) { return std::to_string(percent) + "%"; }
};
