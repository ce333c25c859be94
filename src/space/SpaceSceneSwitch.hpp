#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

// Turns on the object of the scene's stage (items indexed Earth to Alpha) on its first frame.
class SpaceSceneSwitch : public Component {
public:
    std::vector<GameObject*> items;

    void start() override;
};
