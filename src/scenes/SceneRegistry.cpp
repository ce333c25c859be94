/*
 * Links scene names to the functions that build them; no scene is built during registration. The
 * loading and Earth scenes come first, then colonies and arrivals, and placeholders fill the names
 * that are left.
 */
#include "scenes/SceneRegistry.hpp"

#include <algorithm>
#include <string_view>

#include "platform/engine/SceneManager.hpp"
#include "scenes/ColonyScene.hpp"
#include "scenes/EarthScene.hpp"
#include "scenes/LoadingScene.hpp"
#include "scenes/PlaceholderScene.hpp"

void SceneRegistry::registerAll(SceneManager& scenes) {
    scenes.registerScene(LoadingScene::name, LoadingScene::build);
    scenes.registerScene(EarthScene::name, EarthScene::build);
    for (const char* name : ColonyScene::names()) {
        // The name pointer is captured by value because the loop variable is gone when the scene
        // is built. The string it points to must outlive the registration.
        scenes.registerScene(name, [name](Scene& scene) { ColonyScene::build(scene, name); });
    }
    for (const char* name : ColonyScene::arrivalNames()) {
        scenes.registerScene(name, [name](Scene& scene) { ColonyScene::buildArrival(scene, name); });
    }
    // Compares the characters through string_view and not the pointers, since equal names in
    // separate lists may have different addresses.
    auto built = [](std::string_view name) {
        auto has = [&](std::span<const char* const> list) {
            return std::any_of(list.begin(), list.end(), [&](const char* n) { return name == n; });
        };
        return has(ColonyScene::names()) || has(ColonyScene::arrivalNames());
    };
    for (const char* name : PlaceholderScene::names()) {
        // If "MoonColony" is in a colony list, its placeholder is skipped and the real builder
        // stays in place.
        if (!built(name)) scenes.registerScene(name, [name](Scene& scene) { PlaceholderScene::build(scene, name); });
    }
}

// Every start goes through the loading scene, which goes on to the scene named
// under "loadingSceneName" (left over from an interrupted change) or to "Earth".
const char* SceneRegistry::firstScene() { return LoadingScene::name; }
