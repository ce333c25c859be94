#pragma once

#include <memory>

class GameObject;

// A reference to a scene object that knows when the object is gone: destroyed
// (from the moment destroy() marks it) or freed with its scene. Holders of an
// object they do not own (a projectile's target) keep one of these instead of
// a plain pointer, which would dangle once the object is freed.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject* object);

    // The object, or nullptr once it is gone (or when none was given).
    GameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // The object was set and is gone now.
    bool lost() const { return object_ != nullptr && get() == nullptr; }

private:
    GameObject* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};
