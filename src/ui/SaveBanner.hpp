#pragma once

#include <string>

#include "platform/engine/Component.hpp"

class GameObject;
class Label;

// The banner that stays on screen while progress is not being saved (a full
// disk, a file that cannot be written), until a commit succeeds again.
class SaveBanner : public Component {
public:
    GameObject* banner = nullptr;
    Label* label = nullptr;
    std::string prefix = "Progress is not being saved: ";
    float updateInterval = 0.5f;  // how often it asks (count-up timer)
    float updateDT = 0;

    void start() override { check(); }
    void update(float dt) override;
    void check();
};
