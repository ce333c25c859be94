#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

class AutoMovementPoints;

// The flight screen's tap detector: two taps less than half a second apart
// spend the special-fuel reserve and boost the flight, once per launch scene.
// Taps are timed with the game's frame clock.
class UIController_DoubleTap : public Component {
public:
    double lastTap = 0;  // frame-clock seconds of the last tap
    bool tapped = false;           // a first tap waits for its second
    bool hasDoubleTapped = false;  // a double tap has counted in this scene
    std::vector<GameObject*> normalFrames;
    std::vector<GameObject*> boosterFrames;
    GameObject* rocketCamera = nullptr;
    AutoMovementPoints* amp = nullptr;  // shakes the rocket camera
    GameObject* boostHint = nullptr;    // "double tap" hint, shown while a boost is possible

    static constexpr double doubleTapSeconds = 0.5;

    void update(float dt) override;
    void tap();
    void doubleTapped();
};
