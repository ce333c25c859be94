/*
 * Fills one row of the daily reward list from its table text and animates its mark. Parsing is
 * left to DailyRewardController, and update pulses the animated mark only while
 * populateDailyRewardValues has left it active.
 */
#include "economy/ListItem.hpp"

#include <cmath>

#include "economy/DailyRewardController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"

namespace {

void setActive(GameObject* object, bool active) {
    if (object != nullptr) object->setActive(active);
}

}  // namespace

void ListItem::populateDailyRewardValues(int DayID, const std::string& valueString, bool showIcon, bool showAnimatedIcon) {
    const std::vector<std::string> fields = DailyRewardController::splitFields(valueString);
    int type = -1;
    if (!fields.empty()) {
        if (auto reward = DailyRewardController::parseReward(valueString)) type = reward->type;
    }
    // A reward that cannot be parsed leaves type at -1, which matches no index, so all type icons
    // are switched off.
    for (size_t i = 0; i < typeIcons.size(); ++i) setActive(typeIcons[i], static_cast<int>(i) == type);

    // Text with fewer than three fields is shown whole.
    const std::string label = fields.size() >= 3 ? fields[2] : valueString;
    if (text != nullptr) {
        text->text = DayID == 0 ? newGameText + label : dayText + TextFormat::toString(DayID + 1) + dayTextAfter + label;
    }
    setActive(iconAnimated, showIcon && showAnimatedIcon);
    setActive(iconStatic, showIcon && !showAnimatedIcon);
}

void ListItem::update(float dt) {
    if (iconAnimated == nullptr || !iconAnimated->activeSelf()) return;
    // Wrapping at a full turn keeps the phase small without a visible jump. A pulseAmount of 0.15
    // swings the scale between 0.85 and 1.15.
    pulse_ = std::fmod(pulse_ + dt * pulseSpeed, 6.28318531f);
    const float s = 1 + pulseAmount * std::sin(pulse_);
    iconAnimated->transform().localScale = Vec3{s, s, 1};
}
