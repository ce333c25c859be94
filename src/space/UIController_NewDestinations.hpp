#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// Three direct-travel buttons on the launch scene's pad screen, for the
// station, the Moon and Mars once later destinations have been reached.
class UIController_NewDestinations : public Component, public Published<UIController_NewDestinations> {
public:
    GameObject* spaceStationDirectButton = nullptr;
    GameObject* moonDirectButton = nullptr;
    GameObject* marsDirectButton = nullptr;

    void awake() override { publish(); }
    // The buttons follow the pad: shown as the save allows when the scene starts,
    // hidden once the rocket has launched.
    void start() override { refresh(); }
    void update(float dt) override;

    void refresh();
    void hideAllButtons();
    void goSpaceStationDirect();
    void goMoonDirect();
    void goMarsDirect();

private:
    bool launchedSeen_ = false;
};
