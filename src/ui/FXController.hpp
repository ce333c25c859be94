#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The launch base's ground smoke and the full-screen effects (cash coins,
// confetti). An effect shown by showFX stays until its cool-down runs out.
class FXController : public Component, public Published<FXController> {
public:
    enum class FXObjectType { cashCoin = 0, confetti_01 = 1, confetti_02 = 2 };

    std::vector<GameObject*> baseGroundSmokeFXs;  // element i belongs to launch base i + 1
    std::vector<GameObject*> screenFXs;           // indexed by FXObjectType
    float FXCoolDown = 0;
    float FxShowDuration = 2;
    GameObject* currentShowingFX = nullptr;

    // Shows the effect for FxShowDuration seconds.
    void showFX(FXObjectType type);
    // Shows the effect of that type, if there is one, for `duration` seconds; the
    // cool-down is set either way and hides only the effect shown last.
    void showFX(FXObjectType type, float duration);
    // Hides every screen effect.
    void stopFXs();

    void awake() override { publish(); }
    void update(float dt) override;
};
