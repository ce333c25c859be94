#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class Label;

// The rocket overview: the previous, current and next rocket with the
// current one's name, tank and speed.
class UIController_Rockets : public Component, public Published<UIController_Rockets> {
public:
    GameObject* rocketUI_1 = nullptr;
    GameObject* rocketUI_2 = nullptr;
    GameObject* rocketUI_3 = nullptr;
    GameObject* rocketUI_4 = nullptr;
    // Children of each: rocket models named "Rocket_Level_" + level.
    GameObject* prevRocketParent = nullptr;
    GameObject* currentRocketParent = nullptr;
    GameObject* nextRocketParent = nullptr;
    Label* rocketName = nullptr;
    Label* fuelTankValue = nullptr;
    Label* speedValue = nullptr;

    // The highest rocket model; levels above it keep showing it.
    static constexpr int lastModelLevel = 30;

    void awake() override { publish(); }

    // Ignored while a tutorial panel shows.
    void open();
    void close();
    void populateRocketsUI();

    // Shows exactly the child named "Rocket_Level_" + level.
    static void selectLevel(GameObject* parent, int level);
};
