#include "space/SideView.hpp"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.hpp"

namespace side_view {

void pointAlong(GameObject& look, Vec3 direction) {
    if (direction.x == 0 && direction.y == 0) return;
    const float degrees = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    look.transform().setRotation(Quaternion::euler(0, 0, degrees));
}

}  // namespace side_view
