/*
 * Rounds every percentage to an allowed step, both on reading and on writing, so a stored value
 * from outside the steps is corrected when loaded.
 */
#include "platform/ui/UiScale.hpp"

#include <algorithm>

#include "platform/store/PreferencesStore.hpp"

namespace {

int allowed(int percent) {
    const int clamped = std::clamp(percent, UiScale::minPercent, UiScale::maxPercent);
    // Adding half a step before the integer division rounds to the nearest step: 112 gives 49 / 25
    // = 1, so 100, while 113 gives 2, so 125.
    const int steps = (clamped - UiScale::minPercent + UiScale::stepPercent / 2) / UiScale::stepPercent;
    return UiScale::minPercent + steps * UiScale::stepPercent;
}

}  // namespace

int UiScale::load(const PreferencesStore& plain) {
    if (!plain.has(key)) return defaultPercent;
    return allowed(plain.getInt(key));
}

void UiScale::save(PreferencesStore& plain, int percent) { plain.setInt(key, allowed(percent)); }

int UiScale::stepped(int percent, int steps) { return allowed(allowed(percent) + steps * stepPercent); }
