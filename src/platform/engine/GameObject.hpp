#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Transform.hpp"

class Scene;

// An object of a scene: a name, a tag, an active flag, a transform, a place in
// the hierarchy and the components that give it behaviour. Objects are made by
// Scene::createObject or instantiate() and belong to their scene; destroy() ends
// them at the end of the frame.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }  // "Untagged" unless set
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;  // this and every parent active
    // onEnable/onDisable (and a first awake, see Component) reach the subtree at once.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Makes this a child of parent (nullptr: a root), last among its siblings.
    // keepWorldPosition keeps the world position, rotation and scale; otherwise
    // the local values stay. Throws std::invalid_argument for this object, one of
    // its descendants or an object of another scene.
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    const std::vector<GameObject*>& children() const { return children_; }
    // A direct child by name, or a path of names such as "Panel/Button";
    // inactive ones included.
    GameObject* child(std::string_view nameOrPath) const;
    // The first descendant with that name, depth first; inactive ones included.
    GameObject* findDescendant(std::string_view name) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    // Components being destroyed are no longer returned.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // On this object and its descendants, depth first; inactive objects (and
    // what is under them) only with includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // Whether `component` is one of this object's components and not being destroyed; a pointer
    // comparison, so a component found once can be checked each frame without a cast.
    bool holds(const Component* component) const;

    Scene& scene() const { return *scene_; }
    bool isDestroyed() const { return marked_; }  // destroy() was called on it or a parent

    // onTriggerEnter(other) on every enabled component, when this object is
    // active; for the trigger system.
    void sendTriggerEnter(GameObject& other);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend void destroy(GameObject* object);
    friend void destroy(Component* component);

    GameObject(Scene& scene, std::string name);

    Component& attach(std::unique_ptr<Component> component);
    const std::vector<Component*>& componentList() const { return componentPtrs_; }
    void markSubtree();
    void noteDestroyRequest();  // tells the scene that step 5 has work
    const GameObject& root() const;
    bool isSelfOrAncestorOf(const GameObject& other) const;
    void collect(std::vector<const GameObject*>& out, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool marked_ = false;
    bool persistent_ = false;  // dontDestroyOnLoad, effective on roots
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> componentPtrs_;  // same order, for the templates
    Transform transform_;
    // What getComponent<T> found last, and for which T: frames ask the same
    // object for the same component over and over, and a failed dynamic_cast
    // per component before it costs more than the rest of the lookup. The
    // answer stays the first match while it is not destroyed (components are
    // only appended or erased); step 5 forgets it when it erases components.
    mutable const void* foundType_ = nullptr;
    mutable void* found_ = nullptr;  // the T*, as getComponent<T> returns it
    mutable Component* foundComponent_ = nullptr;
};

namespace engine_detail {
// One distinct address per component type: the key of GameObject's last lookup.
template <class T>
inline constexpr char componentTypeKey = 0;
}  // namespace engine_detail

// Marks the object and everything under it; at step 5 of this frame they get
// onDisable/onDestroy and are freed. nullptr is ignored, marking twice is fine.
void destroy(GameObject* object);
// The same for one component.
void destroy(Component* component);

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component");
    struct OwnerScope {
        GameObject* saved;
        explicit OwnerScope(GameObject* owner) : saved(Component::constructingOwner()) {
            Component::constructingOwner() = owner;
        }
        ~OwnerScope() { Component::constructingOwner() = saved; }
    } scope(this);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    const void* type = &engine_detail::componentTypeKey<T>;
    if (foundType_ == type && !foundComponent_->isDestroyed()) return static_cast<T*>(found_);
    for (Component* c : componentPtrs_) {
        if (c->isDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c)) {
            foundType_ = type;
            found_ = t;
            foundComponent_ = c;
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (Component* c : componentPtrs_) {
        if (c->isDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<const GameObject*> objects;
    collect(objects, includeInactive);
    for (const GameObject* o : objects) {
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<const GameObject*> objects;
    collect(objects, includeInactive);
    std::vector<T*> out;
    for (const GameObject* o : objects) {
        for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* Component::getComponent() const {
    return gameObject().template getComponent<T>();
}
