#pragma once

#include "platform/engine/Vec.hpp"

class GameObject;
class Canvas;
class Camera;

// Where a scene object appears on a screen canvas, for effects that fly from a
// world object to the cash display.
class CoordinateUtilities {
public:
    // The object's position as the camera sees it, relative to the canvas centre, in canvas units.
    static Vec2 worldPositionToScreenPosition(const GameObject& worldObject, const Canvas& canvas, const Camera& cam);
};
