#include "platform/engine/ObjectRef.hpp"

#include "platform/engine/GameObject.hpp"

namespace {

// Rides on the watched object; its destructor runs when the object is freed,
// however that happens (destroy, scene unload).
class LifeWatch : public Component {
public:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    ~LifeWatch() override { *alive = false; }
};

}  // namespace

ObjectRef::ObjectRef(GameObject* object) : object_(object) {
    if (object == nullptr) return;
    LifeWatch* watch = object->getComponent<LifeWatch>();
    if (watch == nullptr) watch = &object->addComponent<LifeWatch>();
    alive_ = watch->alive;
}

GameObject* ObjectRef::get() const {
    if (object_ == nullptr || !alive_ || !*alive_) return nullptr;
    return object_->isDestroyed() ? nullptr : object_;
}
