#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// A panel that slides and scales between a closed and an open pose. Its
// contents are shown exactly while the panel is not closed.
class PanelOpenClose : public Component {
public:
    enum class PanelStatus { Closed = 0, Opening = 1, Opened = 2, Closing = 3 };
    enum class MoveMode { Lerp = 0, MoveTowards = 1 };

    GameObject* allContents = nullptr;
    Vec3 normalPosition;
    Vec3 hidePosition;
    Vec3 normalScale{1, 1, 1};
    Vec3 hideScale{0, 0, 0};
    float movementMargin = 0.5f;  // how near the open pose counts as arrived (closing: three times as far)
    float openSpeed = 10;
    float closeSpeed = 10;
    float currentMargin = 0;  // distance left after the last step
    PanelStatus status = PanelStatus::Closed;
    MoveMode moveMode = MoveMode::Lerp;

    // Starts opening from the closed pose; ignored while opening or open.
    void open();
    // Starts closing unless already closed.
    void close();
    bool isOpened() const { return status != PanelStatus::Closed; }
    // Closed at once, in the closed pose.
    void closeImmediately();

    void update(float dt) override;

private:
    // One step of position and scale toward the pose; returns the distance left.
    float stepTowards(Vec3 position, Vec3 scale, float factor);
    void jumpTo(Vec3 position, Vec3 scale);
    void showContents();
};
