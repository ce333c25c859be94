#pragma once

#include "platform/engine/Component.hpp"

// Shows allContents exactly while the rocket stands on the pad.
class HideOnLaunch : public Component {
public:
    GameObject* allContents = nullptr;

    void update(float dt) override;
};
