#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// A pop-in: once per scene the object's scale grows from its start scale to
// `max` and settles back to `normal`, each leg in a straight line at its speed.
class ScaleChange : public Component {
public:
    enum class Status { start = 0, max = 1, normal = 2 };

    // The start scale; named startScale because start() is the component's first-frame call.
    Vec3 startScale{0, 0, 0};
    Vec3 max{1.2f, 1.2f, 1.2f};
    Vec3 normal{1, 1, 1};
    Status status = Status::start;
    float speedToMax = 1;     // scale units per second
    float speedToNormal = 1;

    // The ScaleChange on the object tagged "ScaleChange", or nullptr.
    static ScaleChange* getInstance();

    void start() override;
    void update(float dt) override;
};
