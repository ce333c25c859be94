/*
 * Load calls only record one pending name; switchIfRequested() carries it out later, so the active
 * scene stays in place while the caller is still running. For a background load it first advances
 * the handle by frame time, then waits for allowSceneActivation. switchTo() tears down the old
 * scene, moves the persistent objects across and runs the builder on the new scene. pendingAsync_
 * is non-null only while pendingName_ is set, and the two are cleared together.
 */
#include "platform/engine/SceneManager.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/engine/Log.hpp"

SceneManager::SceneManager() : active_(new Scene("")) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, Builder builder) {
    if (!builder) throw std::invalid_argument("registerScene: the builder of \"" + name + "\" is empty");
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void SceneManager::replacePending(std::string_view byName) {
    if (!pendingName_) return;
    Log::write("Scene load of \"" + *pendingName_ + "\" replaced by \"" + std::string(byName) + "\"");
    // Marking the dropped handle as failed tells whoever still polls it that its scene will not
    // come.
    if (pendingAsync_ != nullptr) pendingAsync_->failed_ = true;
    pendingName_.reset();
    pendingAsync_ = nullptr;
}

void SceneManager::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        Log::write("Scene \"" + std::string(name) + "\" is not registered; it cannot be loaded");
        return;
    }
    // Comes after the name check, so an unknown name leaves an earlier request standing.
    replacePending(name);
    pendingName_ = std::string(name);
}

AsyncLoad& SceneManager::loadSceneAsync(std::string_view name) {
    // loads_ owns the handle and no method here removes it, so the returned reference outlasts the
    // request, even a failed or replaced one.
    loads_.push_back(std::make_unique<AsyncLoad>());
    AsyncLoad& load = *loads_.back();
    load.sceneName_ = std::string(name);
    if (!hasScene(name)) {
        Log::write("Scene \"" + std::string(name) + "\" is not registered; it cannot be loaded");
        load.failed_ = true;
        return load;
    }
    replacePending(name);
    pendingName_ = std::string(name);
    pendingAsync_ = &load;
    return load;
}

void SceneManager::dontDestroyOnLoad(GameObject& root) {
    if (root.parent() != nullptr) {
        Log::write("dontDestroyOnLoad: \"" + root.name() + "\" is not a root object; it stays with its scene");
        return;
    }
    // Only the root carries the flag; switchTo() looks it up through root(), so children need no
    // mark of their own.
    root.persistent_ = true;
}

void SceneManager::setLoadSeconds(float seconds) {
    // NaN compares false with < 0, hence the separate finite check. Zero is allowed: the load then
    // completes on its first pass, before the division by loadSeconds_ is reached.
    if (!std::isfinite(seconds) || seconds < 0) {
        throw std::invalid_argument("setLoadSeconds: the load time must be a finite number >= 0");
    }
    loadSeconds_ = seconds;
}

void SceneManager::switchIfRequested(float dt) {
    if (!pendingName_) return;
    if (pendingAsync_ != nullptr) {
        AsyncLoad& load = *pendingAsync_;
        if (!load.loaded_) {
            load.elapsed_ += dt;
            // With loadSeconds_ 0.5 and dt 0.125, progress goes 0.225, 0.45, 0.675, and the fourth
            // pass sets 0.9.
            if (load.elapsed_ >= loadSeconds_) {
                load.loaded_ = true;
                load.progress_ = 0.9f;
            } else {
                load.progress_ = static_cast<float>(0.9 * load.elapsed_ / loadSeconds_);
            }
            // Returns even when the load has just completed, so the switch comes on a later call
            // at the earliest and a frame can see progress at 0.9.
            return;
        }
        if (!load.allowSceneActivation) return;
        // Copied and cleared before the switch, so a load requested by the builder is kept as a
        // new request instead of being wiped afterwards.
        std::string name = *pendingName_;
        pendingName_.reset();
        pendingAsync_ = nullptr;
        switchTo(name);
        // Set after switchTo(), so a done handle means the new scene is already active. This holds
        // even when the builder threw, because switchTo() catches that.
        load.progress_ = 1.0f;
        load.done_ = true;
        return;
    }
    std::string name = *pendingName_;
    pendingName_.reset();
    switchTo(name);
}

void SceneManager::switchTo(const std::string& name) {
    // at() finds the name because both load calls check it and no method here takes a builder out.
    // A builder replaced since the request is the one that runs.
    Builder builder = builders_.at(name);  // a copy: the builder may register scenes
    Scene& old = *active_;

    // Everything not kept by dontDestroyOnLoad gets onDisable/onDestroy and goes.
    for (const auto& o : old.objects_) {
        if (o->parent() == nullptr && !o->persistent_) o->markSubtree();
    }
    old.destroyMarked();

    std::unique_ptr<Scene> next(new Scene(name));
    for (auto& o : old.objects_) {
        // Ownership moves but the objects stay at their addresses, so pointers to them remain
        // good. Each moved entry leaves a null behind, which the erase below clears.
        if (!o->root().persistent_) continue;
        o->scene_ = next.get();
        next->objects_.push_back(std::move(o));
    }
    std::erase(old.objects_, nullptr);
    for (Component* c : old.components_) {
        // scene_ was rewritten in the loop above, so it now tells kept components from the rest.
        // Both lists keep their relative order.
        if (c->gameObject().scene_ == next.get()) next->components_.push_back(c);
    }
    // The kept ones that have not started get looked at in the new scene's first step 3.
    for (Component* c : next->components_) next->addWakeCandidate(c);
    for (Component* c : old.running_) {
        if (c->gameObject().scene_ == next.get()) next->running_.push_back(c);
    }
    // What is left was made while the old scene was being torn down and never woke.
    active_ = std::move(next);

    // The new scene is active before its builder runs, so activeScene() called from the builder
    // gives the scene being built. The old scene is destroyed by now and `old` must not be used.
    Scene& scene = *active_;
    scene.building_ = true;
    try {
        builder(scene);
    } catch (const std::exception& e) {
        // What the builder made before it threw stays, and the partly filled scene remains active.
        Log::write("Exception while building scene \"" + name + "\": " + e.what());
    } catch (...) {
        Log::write("Exception while building scene \"" + name + "\": unknown exception");
    }
    scene.building_ = false;
}

void SceneManager::shutdown() {
    pendingName_.reset();
    pendingAsync_ = nullptr;
    Scene& scene = *active_;
    for (const auto& o : scene.objects_) {
        // There is no persistent_ check here, so objects kept across scenes go too.
        if (o->parent() == nullptr) o->markSubtree();
    }
    scene.destroyMarked();
    // An empty scene takes its place so that activeScene() still has something to refer to.
    active_.reset(new Scene(""));
}
