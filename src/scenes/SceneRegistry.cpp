#include "scenes/SceneRegistry.hpp"

#include "platform/engine/SceneManager.hpp"
#include "scenes/EarthScene.hpp"
#include "scenes/PlaceholderScene.hpp"

void SceneRegistry::registerAll(SceneManager& scenes) {
    scenes.registerScene(EarthScene::name, EarthScene::build);
    for (const char* name : PlaceholderScene::names()) {
        scenes.registerScene(name, [name](Scene& scene) { PlaceholderScene::build(scene, name); });
    }
}

const char* SceneRegistry::firstScene() { return EarthScene::name; }
