#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// Every scene change goes through here.
// For now the target scene loads at once; the loading scene grows here.
class LoadingSceneController : public Component, public Published<LoadingSceneController> {
public:
    void awake() override { publish(); }

    static void LoadScene(const std::string& sceneName);
};
