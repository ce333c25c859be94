#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"

// The objects of one loaded scene, in creation order. The SceneManager owns the
// scenes; the engine drives their components through the frame.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // A new active object with an identity local transform, as the last child of
    // parent (a root when nullptr). Throws std::invalid_argument when parent
    // belongs to another scene.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    // Lookups see objects that are active in the hierarchy and not destroyed; the
    // first in creation order wins.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // By name, inactive objects included (still not destroyed ones).
    GameObject* findIncludingInactive(std::string_view name) const;
    // The root objects in creation order, inactive ones included.
    std::vector<GameObject*> roots() const;

    // The first enabled component of type T on an active object, creation order.
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents() const;

private:
    friend class SceneManager;
    friend class Engine;
    friend class GameObject;
    friend class Component;
    friend GameObject& instantiate(const Prefab&, GameObject*);
    friend GameObject& instantiate(const Prefab&, GameObject*, Vec3, Quaternion);

    explicit Scene(std::string name);

    void registerComponent(Component* component);
    // Step 3: awake what is new on active objects, then start what is ready.
    void awakeAndStart();
    void update(float dt);             // step 4
    void becameRunnable(Component* component);
    void destroyMarked();              // step 5
    void applicationFocus(bool hasFocus);
    // The subtree at root became active (or inactive) in the hierarchy.
    void activityChanged(GameObject& root, bool nowActive);
    // Awakes a just-instantiated subtree, unless the scene is being built.
    void awakeSubtree(GameObject& root);
    std::vector<Component*> subtreeComponents(GameObject& root) const;
    bool visible(const GameObject& object) const { return object.activeInHierarchy() && !object.isDestroyed(); }

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order
    // Not started yet and maybe ready to wake or start since the last step 3: new
    // components, those of an object that became active, those enabled. Step 3
    // looks at these alone; the rest wait (an inactive object's components come
    // back here when it becomes active).
    std::vector<Component*> wakeCandidates_;
    // What step 4 runs, creation order: the started and live components, less
    // those whose first update turned out to be the empty default. One that
    // stops being live stays listed (and skipped) until the end of step 4.
    std::vector<Component*> running_;
    bool updating_ = false;
    size_t updateIndex_ = 0;  // during step 4: the entry being run
    bool building_ = false;                             // the scene's builder is running
    void addWakeCandidate(Component* component);
    bool anyMarked_ = false;                            // something waits for step 5
};

template <class T>
T* Scene::findComponent() const {
    for (Component* c : components_) {
        if (!c->enabled() || c->isDestroyed() || !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::findComponents() const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (!c->enabled() || c->isDestroyed() || !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}
