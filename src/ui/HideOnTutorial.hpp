#pragma once

#include "platform/engine/Component.hpp"

// Shows allContents exactly while no tutorial panel shows.
class HideOnTutorial : public Component {
public:
    GameObject* allContents = nullptr;

    void update(float dt) override;
};
