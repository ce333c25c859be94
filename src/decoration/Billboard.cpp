/*
 * Looks up the main camera at start if none was set, then faces it on each update; without a
 * camera the rotation is left alone.
 */
#include "decoration/Billboard.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"

void Billboard::start() {
    if (camera_ == nullptr) camera_ = Camera::main();
}

void Billboard::update(float) {
    if (camera_ == nullptr) return;
    transform().lookAt(camera_->transform().position(), Vec3::up());
}
