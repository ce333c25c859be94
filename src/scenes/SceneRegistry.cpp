#include "scenes/SceneRegistry.hpp"

#include "platform/engine/SceneManager.hpp"
#include "scenes/EarthScene.hpp"
#include "scenes/LoadingScene.hpp"
#include "scenes/PlaceholderScene.hpp"

void SceneRegistry::registerAll(SceneManager& scenes) {
    scenes.registerScene(LoadingScene::name, LoadingScene::build);
    scenes.registerScene(EarthScene::name, EarthScene::build);
    for (const char* name : PlaceholderScene::names()) {
        scenes.registerScene(name, [name](Scene& scene) { PlaceholderScene::build(scene, name); });
    }
}

// Every start goes through the loading scene, which goes on to the scene named
// under "loadingSceneName" (left over from an interrupted change) or to "Earth".
const char* SceneRegistry::firstScene() { return LoadingScene::name; }
