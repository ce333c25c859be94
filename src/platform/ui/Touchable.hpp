#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

class Scene;

// A world object the player can tap (a saucer, a cash item): a click that hits
// no button and lands within `radius` world units of the object's position, as
// the main camera shows it, reaches touched().
class Touchable : public Component {
public:
    float radius = 0.8f;  // world units around the object's position

    virtual void touched() = 0;

    // The nearest touchable under a canvas point, touched; false when none is there.
    static bool touchAt(const Scene& scene, Vec2 canvasPoint);
    // Where the main camera shows it on the canvas, and the radius there; nothing
    // without a main camera.
    bool onCanvas(const Scene& scene, Vec2& point, float& canvasRadius) const;

    // Touches the active object of that name as a tap on it would; "" when done,
    // else why not (no such object, nothing to touch on it, a button over it).
    static std::string touchByName(const Scene& scene, std::string_view objectName);
};
