#pragma once

#include "platform/engine/Component.hpp"

// A video button that waits for a video: the real button shows while a
// rewarded video can be watched (network up and a video loaded), the "loading"
// stand-in otherwise. Checked every `interval` seconds.
class RVButtonLoader : public Component {
public:
    float dt = 0;  // count-down timer
    float interval = 0.5f;
    GameObject* real_RV_Button = nullptr;
    GameObject* fake_Loading_Button = nullptr;

    void update(float frameTime) override;
};
