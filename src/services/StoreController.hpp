#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The in-app store.
// Only what the launch scene calls so far; the screen itself grows here.
class StoreController : public Component, public Published<StoreController> {
public:
    void awake() override { publish(); }

    GameObject* IAPUI = nullptr;
    void showIAPButtons(bool) {}
};
