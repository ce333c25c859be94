/*
 * Moves the rocket along a straight, eased path, frame by frame, and shows the continue button in
 * the frame that completes it.
 */
#include "space/ArrivalController.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "startup/LoadingSceneController.hpp"

void ArrivalController::start() {
    elapsed_ = 0;
    if (rocket) rocket->transform().localPosition = from;
    if (continueButton) continueButton->setActive(false);
}

void ArrivalController::update(float dt) {
    if (arrived()) return;
    elapsed_ += dt;
    const float t = seconds > 0 ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    // Halfway through the time, t = 0.5 gives 1 - 0.25 = 0.75, so three quarters of the way is
    // done.
    const float eased = 1 - (1 - t) * (1 - t);  // slows down as it arrives
    if (rocket) rocket->transform().localPosition = Vec3::lerp(from, to, eased);
    if (arrived() && continueButton) continueButton->setActive(true);
}

void ArrivalController::continueButtonOnClick() {
    if (!nextScene.empty()) LoadingSceneController::LoadScene(nextScene);
}
