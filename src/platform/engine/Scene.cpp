#include "platform/engine/Scene.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/engine/Log.hpp"

namespace {
// Rounds of awake (or destruction) that may each cause more of the same within
// one step before the rest waits for the next frame.
constexpr int kMaxCascade = 32;
}  // namespace

inline bool Component::runnable() const { return started_ && live_ && !emptyUpdate_ && !marked_ && !ownerMarked_; }

// The guarded call of the other lifecycle functions, written out so that it
// joins the frame loop.
inline void Component::runUpdate(float dt) {
    try {
        update(dt);
    } catch (const std::exception& e) {
        logException(e.what());
    } catch (...) {
        logException("unknown exception");
    }
}

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Newest first: children and late additions go before what they were built on.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    if (parent != nullptr && parent->scene_ != this) {
        throw std::invalid_argument("createObject: parent \"" + parent->name() + "\" belongs to scene \"" +
                                    parent->scene_->name() + "\", not \"" + name_ + "\"");
    }
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    if (parent != nullptr) object.setParent(parent);
    return object;
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name() == name && visible(*o)) return o.get();
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->tag() == tag && visible(*o)) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->tag() == tag && visible(*o)) out.push_back(o.get());
    }
    return out;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name() == name && !o->isDestroyed()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->parent() == nullptr) out.push_back(o.get());
    }
    return out;
}

void Scene::registerComponent(Component* component) {
    components_.push_back(component);
    wakeCandidates_.push_back(component);
}

void Scene::addWakeCandidate(Component* component) {
    if (!component->started_) wakeCandidates_.push_back(component);
}

void Scene::awakeAndStart() {
    // Only what may have become ready since the last frame is looked at:
    // components waiting on inactive objects cost nothing frame after frame.
    if (wakeCandidates_.empty()) return;
    auto inOrder = [](std::vector<Component*>& list) {
        // After a scene build the thousands of new components come in creation order already.
        auto earlier = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
        if (!std::is_sorted(list.begin(), list.end(), earlier)) std::sort(list.begin(), list.end(), earlier);
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    // Awake everything new first, including what those awake() calls create.
    std::vector<Component*> seen;
    for (int round = 0; round < kMaxCascade && !wakeCandidates_.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(wakeCandidates_);
        inOrder(batch);
        seen.insert(seen.end(), batch.begin(), batch.end());
        std::erase_if(batch, [](const Component* c) { return !c->canAwake(); });
        if (batch.empty()) break;
        for (Component* c : batch) {
            if (c->canAwake()) c->runAwake();
        }
    }
    // What the last round's awake() calls made waits for the next frame's rounds
    // (unless a round was left), but may start now once awake.
    seen.insert(seen.end(), wakeCandidates_.begin(), wakeCandidates_.end());
    inOrder(seen);
    // Then start what is awake, enabled and active. What start() creates waits
    // for the next frame.
    std::vector<Component*> ready;
    for (Component* c : seen) {
        if (c->awoken_ && !c->started_ && c->live_ && !c->isDestroyed()) ready.push_back(c);
    }
    for (Component* c : ready) {
        if (!c->started_ && c->live_ && !c->isDestroyed()) c->runStart();
    }
    std::erase_if(wakeCandidates_, [](const Component* c) { return c->started_; });
}

void Scene::update(float dt) {
    updating_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{updating_};
    // By index: one that becomes live meanwhile is inserted in creation order,
    // so it runs in this frame when it comes after the one running now.
    // The components lie apart in memory and the updates between them push
    // them out of the nearest cache: the one two places ahead is fetched while
    // this one runs.
    bool stale = false;
    for (updateIndex_ = 0; updateIndex_ < running_.size(); ++updateIndex_) {
        Component* c = running_[updateIndex_];
        if (updateIndex_ + 2 < running_.size()) __builtin_prefetch(running_[updateIndex_ + 2]);
        if (c->runnable()) c->runUpdate(dt);
        stale |= !c->runnable();
    }
    if (!stale) return;
    std::erase_if(running_, [](Component* c) {
        if (c->runnable()) return false;
        c->inRunning_ = false;
        return true;
    });
}

void Scene::becameRunnable(Component* component) {
    if (component->inRunning_ || !component->runnable()) return;
    component->inRunning_ = true;
    auto at = std::lower_bound(running_.begin(), running_.end(), component,
                               [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    const auto index = static_cast<size_t>(at - running_.begin());
    running_.insert(at, component);
    if (updating_ && index <= updateIndex_) ++updateIndex_;
}

void Scene::applicationFocus(bool hasFocus) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->live_ && !c->isDestroyed()) c->runFocus(hasFocus);
    }
}

void Scene::destroyMarked() {
    if (!anyMarked_) return;
    // onDisable for all that go, then onDestroy; those calls may destroy more.
    for (int round = 0;; ++round) {
        anyMarked_ = false;
        std::vector<Component*> batch;
        for (Component* c : components_) {
            if (c->isDestroyed() && !c->finished_) batch.push_back(c);
        }
        if (batch.empty()) break;
        if (round == kMaxCascade) {
            Log::write("Scene \"" + name_ + "\": destruction kept cascading; the rest is freed without onDestroy");
            for (Component* c : batch) c->finished_ = true;
            break;
        }
        for (Component* c : batch) c->runDisableForDestroy();
        for (Component* c : batch) c->runDestroy();
    }
    anyMarked_ = false;

    auto gone = [](Component* c) { return c->finished_; };
    std::erase_if(components_, gone);
    std::erase_if(wakeCandidates_, gone);
    std::erase_if(running_, gone);

    // Components destroyed on their own, from objects that stay.
    for (const auto& o : objects_) {
        if (o->marked_) continue;
        if (o->foundComponent_ != nullptr && o->foundComponent_->finished_) o->foundType_ = nullptr;
        std::erase_if(o->componentPtrs_, gone);
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->finished_; });
    }

    // Objects: unhook from parents that stay, then free newest first.
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& o : objects_) {
        if (!o->marked_) continue;
        if (o->parent_ != nullptr && !o->parent_->marked_) std::erase(o->parent_->children_, o.get());
        doomed.push_back(std::move(o));
    }
    std::erase(objects_, nullptr);
    while (!doomed.empty()) doomed.pop_back();
}

std::vector<Component*> Scene::subtreeComponents(GameObject& root) const {
    std::vector<const GameObject*> objects;
    root.collect(objects, true);
    std::vector<Component*> out;
    for (const GameObject* o : objects) {
        out.insert(out.end(), o->componentPtrs_.begin(), o->componentPtrs_.end());
    }
    std::sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    return out;
}

void Scene::activityChanged(GameObject& root, bool nowActive) {
    // Components that never woke get no call here unless they wake now, which they do not
    // while the scene is built or when they go inactive: then their order does not matter
    // (a builder hides hundreds of objects).
    if (root.componentPtrs_.empty() && root.children_.empty()) return;  // a new, empty object
    if (building_ || !nowActive) {
        std::vector<const GameObject*> objects;
        root.collect(objects, true);
        bool anyAwoken = false;
        for (const GameObject* o : objects) {
            for (const Component* c : o->componentPtrs_) anyAwoken |= c->awoken_;
        }
        if (!anyAwoken) {
            if (nowActive) {
                for (const GameObject* o : objects) {
                    for (Component* c : o->componentPtrs_) addWakeCandidate(c);
                }
            }
            return;
        }
    }
    for (Component* c : subtreeComponents(root)) {
        if (nowActive) addWakeCandidate(c);
        if (nowActive && !building_ && c->canAwake()) {
            c->runAwake();
        } else {
            c->refreshEnabled();
        }
    }
}

void Scene::awakeSubtree(GameObject& root) {
    if (building_) return;
    for (Component* c : subtreeComponents(root)) {
        if (c->canAwake()) c->runAwake();
    }
}
