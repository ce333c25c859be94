#pragma once

#include "platform/engine/Component.hpp"

// Glides its object (the home camera's rig) to a viewpoint: each frame it
// covers the share frame time x moveSpeed of the way (and turns by frame time x
// rotateSpeed) until it is within stoppingDistance, then takes the viewpoint's
// position and rotation exactly and lets it go.
class CameraLerp : public Component {
public:
    static constexpr const char* tagName = "CameraLerp";

    float stoppingDistance = 0.05f;
    float moveSpeed = 2;
    float rotateSpeed = 2;

    // The component on the active scene's object tagged "CameraLerp"; searched on every call.
    static CameraLerp* getInstance();

    // Starts a glide to the viewpoint; nullptr stops the current one where it is.
    void updateCameraTarget(GameObject* viewpoint);
    GameObject* currentTarget() const { return target; }

    void update(float dt) override;

private:
    GameObject* target = nullptr;
};
