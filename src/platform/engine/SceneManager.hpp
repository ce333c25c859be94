#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/AsyncLoad.hpp"
#include "platform/engine/Scene.hpp"

// Named scenes, each made by a builder function, and the one that is active.
// Before any load the active scene is an empty one named "".
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registers (or replaces) the builder for name. An empty builder throws
    // std::invalid_argument.
    void registerScene(std::string name, Builder builder);
    bool hasScene(std::string_view name) const;

    // Switches to the scene at step 2 of the next frame: the active scene's
    // objects are destroyed (onDisable/onDestroy) except dontDestroyOnLoad roots
    // and what is under them, the builder fills a fresh scene, and that becomes
    // active; its components wake at step 3 of the same frame. Loading the active
    // scene's name reloads it. An unknown name is logged and changes nothing. A
    // later request replaces one not carried out yet.
    void loadScene(std::string_view name);
    // The same in the background: progress rises from 0 to 0.9 over
    // loadSeconds() of frame time, waits at 0.9 while !allowSceneActivation, and
    // at step 2 of the next frame the scene switches and the load is done. An
    // unknown name is logged and gives a failed handle.
    AsyncLoad& loadSceneAsync(std::string_view name);

    // Valid until the next scene switch; look it up again after one.
    Scene& activeScene() { return *active_; }
    const Scene& activeScene() const { return *active_; }
    const std::string& activeSceneName() const { return active_->name(); }

    // The root and its subtree survive scene changes (they move into each new
    // scene). A non-root object is logged and left as it is.
    void dontDestroyOnLoad(GameObject& root);

    // How long background loads take, in seconds of frame time (default 0.5).
    // A negative or non-finite value throws std::invalid_argument.
    void setLoadSeconds(float seconds);
    float loadSeconds() const { return loadSeconds_; }

private:
    friend class Engine;

    void switchIfRequested(float dt);  // step 2
    void switchTo(const std::string& name);
    void replacePending(std::string_view byName);
    void shutdown();  // destroys every object (the engine is going away)

    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pendingName_;
    AsyncLoad* pendingAsync_ = nullptr;  // when the pending request is a background one
    std::deque<std::unique_ptr<AsyncLoad>> loads_;
    float loadSeconds_ = 0.5f;
};
