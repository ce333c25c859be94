/*
 * Picks the main camera of a scene and maps points between world and viewport with two opposite
 * conversions.
 */
#include "platform/engine/Camera.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Scene.hpp"

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    return main(Engine::current().scenes().activeScene());
}

Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : scene.findComponents<Camera>()) {
        if (c->isMain) return c;
        if (first == nullptr) first = c;
    }
    return first;
}

Vec2 Camera::worldToViewportPoint(Vec3 world) const {
    // The position comes off before the rotation is undone, the reverse of viewportToWorldPoint().
    const Vec3 local = transform().rotation().inverse() * (world - transform().position());
    const float height = 2 * orthographicSize;
    const float width = height * aspect;
    // With orthographicSize 5 the height is 10, so local.y 2.5 gives 0.75. Size and aspect must
    // not be zero.
    return {0.5f + local.x / width, 0.5f + local.y / height};
}

Vec3 Camera::viewportToWorldPoint(Vec2 viewport, float depth) const {
    const float height = 2 * orthographicSize;
    const float width = height * aspect;
    const Vec3 local{(viewport.x - 0.5f) * width, (viewport.y - 0.5f) * height, depth};
    return transform().position() + transform().rotation() * local;
}
