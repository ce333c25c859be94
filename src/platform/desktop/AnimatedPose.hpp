#pragma once

#include "platform/desktop/Affine2.hpp"

class Visual;
class WorldView;

// Where a visual is drawn, with the simple motions of the Animator on its
// object or one of its parents: after a "shoot" trigger the figure kicks back
// along its facing for a moment, after "die" it topples over its feet (the
// Animator's object) and stays down.
namespace AnimatedPose {

constexpr float kRecoilSeconds = 0.14f;
constexpr float kRecoilDistance = 0.07f;  // world units
constexpr float kFallSeconds = 0.4f;

Affine2 place(const WorldView& view, const Visual& visual);

}  // namespace AnimatedPose
