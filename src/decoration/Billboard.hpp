#pragma once

#include "platform/engine/Component.hpp"

class Camera;

// Keeps its object turned toward a camera (the main camera unless one is set),
// with the world's up as up.
class Billboard : public Component {
public:
    Camera* camera() const { return camera_; }

    void start() override;
    void update(float dt) override;

private:
    Camera* camera_ = nullptr;
};
