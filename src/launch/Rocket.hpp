#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

// A rocket model. Its intro smoke (the first direct child whose name contains
// "Intro smoke") puffs when the model is presented.
class Rocket : public Component {
public:
    static constexpr const char* introSmokeName = "Intro smoke";

    GameObject* introSmoke = nullptr;
    std::vector<GameObject*> FX;  // the model's direct children, once the smoke is found

    void startSmoke();
};
