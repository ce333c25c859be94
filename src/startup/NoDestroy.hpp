#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// Keeps its object, and everything on and under it, alive across scene
// changes. The loading scene activates the one holder that carries it once per
// run; while Instance is set, later loading scenes leave theirs switched off.
class NoDestroy : public Component, public Published<NoDestroy> {
public:
    void awake() override { publish(); }
    void start() override;  // marks the object to survive scene changes
};
