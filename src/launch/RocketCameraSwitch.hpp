#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

// Picks one of the two rocket cameras when the scene starts: the second on the
// medium base below level 20, the first otherwise.
class RocketCameraSwitch : public Component {
public:
    std::vector<GameObject*> cameras;  // two

    void start() override;
};
