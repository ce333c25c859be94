/*
 * Scales the camera's viewport point to the canvas size, then moves the origin to the centre: on a
 * canvas 800 wide, viewport x 0.75 gives 600 - 400 = 200.
 */
#include "state/CoordinateUtilities.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Canvas.hpp"

Vec2 CoordinateUtilities::worldPositionToScreenPosition(const GameObject& worldObject, const Canvas& canvas,
                                                        const Camera& cam) {
    const Vec2 size = canvas.referenceRect().size;
    const Vec2 viewport = cam.worldToViewportPoint(worldObject.transform().position());
    return Vec2{viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}
