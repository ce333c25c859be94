#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"

class GameObject;
class Label;

// One day of the daily reward list: its icon, its text and its mark (a still
// mark for a day gone by, a pulsing one for today).
class ListItem : public Component {
public:
    Label* text = nullptr;
    GameObject* iconStatic = nullptr;
    GameObject* iconAnimated = nullptr;
    std::vector<GameObject*> typeIcons;  // one per reward type

    // How an entry reads: "New Game :\n" + label for day 0, "Day " + (day + 1) + " :\n" + label after.
    std::string newGameText = "New Game :\n";
    std::string dayText = "Day ";
    std::string dayTextAfter = " :\n";

    float pulseSpeed = 4;      // radians per second
    float pulseAmount = 0.15f; // share the animated mark grows and shrinks by

    // Fills the entry for day DayID from its reward text ("type,value,label").
    void populateDailyRewardValues(int DayID, const std::string& valueString, bool showIcon, bool showAnimatedIcon);

    void update(float dt) override;

private:
    float pulse_ = 0;
};
