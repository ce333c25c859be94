#pragma once

#include "platform/engine/Component.hpp"

// Hides allContents while the tutorial wants the upgrades out of the way or
// once the rocket has launched.
class HideUpgrade : public Component {
public:
    GameObject* allContents = nullptr;

    void update(float dt) override;
};
