/*
 * Runs a panel through four states. open and close mostly just set the status; update then moves
 * the pose step by step, snaps it to its end on arrival and sets the final status. The contents
 * follow the status at the end of update, so a call to open, close or closeImmediately shows or
 * hides them only at the next update.
 */
#include "ui/PanelOpenClose.hpp"

#include "platform/engine/GameObject.hpp"

void PanelOpenClose::open() {
    // A panel that is still closing passes this test and starts again from the closed pose, not
    // from where it is.
    if (status == PanelStatus::Opening || status == PanelStatus::Opened) return;
    jumpTo(hidePosition, hideScale);
    status = PanelStatus::Opening;
}

void PanelOpenClose::close() {
    if (status != PanelStatus::Closed) status = PanelStatus::Closing;
}

void PanelOpenClose::closeImmediately() {
    jumpTo(hidePosition, hideScale);
    status = PanelStatus::Closed;
}

void PanelOpenClose::update(float dt) {
    if (status == PanelStatus::Opening) {
        currentMargin = stepTowards(normalPosition, normalScale, dt * openSpeed);
        // The margin measures position only; the scale may still be on its way and is snapped by
        // jumpTo. If the two positions lie within the margin, the panel arrives on its first step.
        if (currentMargin <= movementMargin) {
            jumpTo(normalPosition, normalScale);
            status = PanelStatus::Opened;
        }
    } else if (status == PanelStatus::Closing) {
        currentMargin = stepTowards(hidePosition, hideScale, dt * closeSpeed);
        // With the default margin of 0.5, closing ends at a distance of 1.5.
        if (currentMargin <= movementMargin * 3) {
            jumpTo(hidePosition, hideScale);
            status = PanelStatus::Closed;
        }
    }
    showContents();
}

float PanelOpenClose::stepTowards(Vec3 position, Vec3 scale, float factor) {
    Transform& t = transform();
    // The factor means different things: with dt 0.02 and speed 10 it is 0.2, which for Lerp is a
    // fifth of the remaining way and for MoveTowards 0.2 units. Lerp steps shrink near the goal,
    // hence the arrival margin.
    if (moveMode == MoveMode::Lerp) {
        t.localPosition = Vec3::lerp(t.localPosition, position, factor);
        t.localScale = Vec3::lerp(t.localScale, scale, factor);
    } else {
        t.localPosition = Vec3::moveTowards(t.localPosition, position, factor);
        t.localScale = Vec3::moveTowards(t.localScale, scale, factor);
    }
    return Vec3::distance(t.localPosition, position);
}

void PanelOpenClose::jumpTo(Vec3 position, Vec3 scale) {
    transform().localPosition = position;
    transform().localScale = scale;
}

void PanelOpenClose::showContents() {
    if (allContents == nullptr) return;
    bool shown = status != PanelStatus::Closed;
    if (allContents->activeSelf() != shown) allContents->setActive(shown);
}
