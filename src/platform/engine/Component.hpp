#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class GameObject;
class Transform;

// A behaviour attached to a GameObject. The engine calls the lifecycle
// functions; an exception thrown by any of them is caught, logged with the
// component's and object's names, and the frame goes on.
//
// Order of calls (see Engine::step):
//  - awake() once, the first time the object is active in the hierarchy: at
//    step 3 of a frame, at the end of instantiate(), or inside setActive(true) /
//    setParent() when that activates it. While a scene builder runs nothing is
//    awoken; the whole scene wakes at step 3 of that frame. A component added by
//    addComponent() is awoken at the next step 3 (that of the same frame when it
//    is added before step 3, else of the next frame).
//  - onEnable() right after awake() when the component is enabled, and again each
//    time it becomes enabled and active; onDisable() each time it stops being so,
//    and before onDestroy().
//  - start() once, at step 3, before its first update(); only while enabled and
//    active (a disabled component starts at the step 3 after it is enabled).
//  - update(dt) at step 4 of every frame while enabled and active.
//  - onDestroy() at step 5 of the frame it was destroyed in, or when its scene is
//    unloaded; only when awake() ran.
// A component whose object is inactive gets no calls at all.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void start() {}
    // The engine stops calling a component whose class keeps this empty one.
    virtual void update(float dt);
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}

    // The object this component is attached to (already inside the constructor
    // when created by addComponent). Throws std::logic_error when not attached.
    GameObject& gameObject() const;
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);  // onEnable/onDisable when the object is active in the hierarchy
    bool isActiveAndEnabled() const;
    // destroy() was called on it or its object; it goes at the end of the frame.
    bool isDestroyed() const { return marked_ || ownerMarked_; }

    std::string typeName() const;  // the class name without namespaces ("GameController"), for logs

    template <class T>
    T* getComponent() const;  // on the same object; defined in GameObject.hpp

private:
    friend class GameObject;
    friend class Scene;
    friend void destroy(Component* component);

    static GameObject*& constructingOwner();

    // The lifecycle as the engine drives it.
    bool canAwake() const;  // never awoken, not destroyed, object active in the hierarchy
    void runAwake();
    void runStart();
    inline void runUpdate(float dt);  // defined where the scene runs them
    // Started, live and maybe with an update of its own: the scene runs it each
    // frame (defined where the scene runs them).
    inline bool runnable() const;
    void refreshEnabled();  // sends onEnable/onDisable when the effective state changed
    void runDisableForDestroy();
    void runDestroy();
    void runFocus(bool hasFocus);
    void runTriggerEnter(GameObject& other);

    template <class F>
    void guarded(F&& call) noexcept;
    void logException(std::string_view what) const noexcept;

    GameObject* owner_ = nullptr;
    uint64_t order_ = 0;   // creation order across the run
    bool enabled_ = true;  // what setEnabled asked for
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;      // onEnable delivered and no onDisable since
    bool marked_ = false;    // destroy() called on the component itself
    bool finished_ = false;  // onDestroy done (or never due); ready to free
    bool emptyUpdate_ = false;  // its class has no update of its own
    bool inRunning_ = false;    // listed in its scene's running components
    // Its object was destroyed: a copy of the object's mark, so that the frame
    // loop reads only the component's own bytes.
    bool ownerMarked_ = false;
};

#include "platform/engine/GameObject.hpp"
