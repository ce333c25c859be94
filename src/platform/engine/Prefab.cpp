/*
 * Creates a root object, lets the prefab fill it, and then wakes the subtree. Both overloads share
 * build, and awakeSubtree follows it, so the components it wakes find the prefab's work finished
 * and the final pose set.
 */
#include "platform/engine/Prefab.hpp"

#include <stdexcept>

#include "platform/engine/Engine.hpp"

namespace {
GameObject& build(const Prefab& prefab, GameObject* parent, const Vec3* position, const Quaternion* rotation) {
    if (!prefab) throw std::invalid_argument("instantiate: the prefab is empty");
    // Taking the parent's own scene matters: createObject throws when the parent belongs to
    // another one.
    Scene& scene = parent != nullptr ? parent->scene() : Engine::current().scenes().activeScene();
    GameObject& root = scene.createObject("GameObject", parent);
    auto place = [&] {
        // A null pointer means no pose was given, so the prefab's own stays.
        if (position != nullptr) root.transform().setPosition(*position);
        if (rotation != nullptr) root.transform().setRotation(*rotation);
    };
    place();  // so the prefab sees where it stands
    try {
        prefab(root);
    } catch (...) {
        destroy(&root);
        throw;
    }
    place();  // the given pose wins over the prefab's own
    return root;
}
}  // namespace

GameObject& instantiate(const Prefab& prefab, GameObject* parent, Vec3 position, Quaternion rotation) {
    GameObject& root = build(prefab, parent, &position, &rotation);
    root.scene().awakeSubtree(root);
    return root;
}

GameObject& instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject& root = build(prefab, parent, nullptr, nullptr);
    root.scene().awakeSubtree(root);
    return root;
}
