#pragma once

#include "platform/engine/Component.hpp"

class VisualSilo;

// The silo on the base shows how full it is.
class SiloDisplay : public Component {
public:
    VisualSilo* silo = nullptr;
    void update(float dt) override;
};
