#include "startup/LoadingSceneController.hpp"

#include "platform/engine/Engine.hpp"

void LoadingSceneController::LoadScene(const std::string& sceneName) {
    if (!Engine::exists()) return;
    Engine::current().scenes().loadScene(sceneName);
}
