#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "state/StageType.hpp"

// Turns on the object of the scene's stage on its first frame.
class SpaceSceneSwitch : public Component {
public:
    struct Item {
        StageType stage;
        GameObject* object;
    };
    std::vector<Item> items;

    void start() override;
};
