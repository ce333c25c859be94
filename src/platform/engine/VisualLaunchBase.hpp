#pragma once

#include "platform/engine/Visual.hpp"

// A launch base drawn in one of three sizes. The visual's origin is the centre
// of the deck's top surface, where the rocket stands. The small base is a
// concrete pad with a single service mast; the medium one adds a taller
// tower with a crane arm and fuel spheres; the big one is a wide complex with
// two towers, a hangar dome and a radar dish.
class VisualLaunchBase : public Visual {
public:
    int size = 1;  // 1 small, 2 medium, 3 big
    float width = 4;  // deck width, local units
    float towerHeight = 3;
    Color deck{0.62f, 0.64f, 0.68f, 1};
    Color structure{0.85f, 0.30f, 0.22f, 1};  // tower steel
    Color accent{0.98f, 0.80f, 0.20f, 1};     // hazard stripes and lamps

    // Sets width, tower height and colours for size 1, 2 or 3 (others held to that range).
    void applySize(int baseSize);
};
