#pragma once

#include "platform/engine/Component.hpp"

// Buttons that open a colony scene at once: no loading scene, no arrival
// scene, no objective event.
class GotoScene : public Component {
public:
    void goSS();     // "SpaceStation"
    void goMoon();   // "MoonColony"
    void goMars();   // "MarsColony"
    void goPluto();  // "PlutoBase"
    void goAlpha();  // "AlphaPlanet"
};
