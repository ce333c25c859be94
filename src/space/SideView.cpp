#include "space/SideView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.hpp"

namespace side_view {

void pointAlong(GameObject& look, Vec3 direction) {
    if (direction.x == 0 && direction.y == 0) return;
    // A drawing heading left is mirrored rather than turned upside down.
    const bool left = direction.x < 0;
    const float dx = left ? -direction.x : direction.x;
    const float dy = left ? -direction.y : direction.y;
    // The turn about the view axis by the direction's angle, from its half-angle
    // (what Quaternion::euler(0, 0, angle) gives, without the trigonometry).
    const float length = std::sqrt(dx * dx + dy * dy);
    const float c = dx / length;
    const float halfCos = std::sqrt(std::max(0.0f, (1 + c) / 2));
    const float halfSin = std::copysign(std::sqrt(std::max(0.0f, (1 - c) / 2)), dy);
    Transform& t = look.transform();
    t.localScale.x = left ? -std::fabs(t.localScale.x) : std::fabs(t.localScale.x);
    t.setRotation(Quaternion{0, 0, halfSin, halfCos});
}

}  // namespace side_view
