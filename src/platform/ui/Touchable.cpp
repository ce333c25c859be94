/*
 * Finds which world object a tap reaches by projecting positions through the main camera onto the
 * canvas and comparing distances there. touchAt picks by point and does not look at buttons, so
 * its caller has to test those first; touchByName picks by name and makes that test itself. Both
 * end in touched().
 */
#include "platform/ui/Touchable.hpp"

#include <limits>

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UIInput.hpp"

bool Touchable::touchAt(const Scene& scene, Vec2 canvasPoint) {
    const Camera* cam = Camera::main(scene);
    if (!cam || cam->orthographicSize <= 0) return false;
    // An orthographic view is 2 * orthographicSize world units high: at size 5 and a reference
    // height of 1920, one world unit is 192 canvas units.
    const float unitsPerWorld = Canvas::referenceSize().y / (2 * cam->orthographicSize);
    Touchable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Touchable* t : scene.findComponents<Touchable>()) {
        const Vec2 at = Canvas::viewportToCanvasPoint(cam->worldToViewportPoint(t->transform().position()));
        const float d = Vec2::distance(at, canvasPoint);
        // The strict comparison keeps the first one found when two are equally near.
        if (d <= t->radius * unitsPerWorld && d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    if (!best) return false;
    best->touched();
    return true;
}

bool Touchable::onCanvas(const Scene& scene, Vec2& point, float& canvasRadius) const {
    const Camera* cam = Camera::main(scene);
    if (!cam || cam->orthographicSize <= 0) return false;
    point = Canvas::viewportToCanvasPoint(cam->worldToViewportPoint(transform().position()));
    canvasRadius = radius * Canvas::referenceSize().y / (2 * cam->orthographicSize);
    return true;
}

std::string Touchable::touchByName(const Scene& scene, std::string_view objectName) {
    GameObject* obj = scene.find(objectName);
    if (!obj) {
        if (scene.findIncludingInactive(objectName)) return std::string(objectName) + " is not active now";
        return "no object named " + std::string(objectName);
    }
    Touchable* t = obj->getComponent<Touchable>();
    if (!t || !t->isActiveAndEnabled()) return std::string(objectName) + " cannot be touched";
    Vec2 at;
    float radius = 0;
    // Only the object's centre is tested for a covering button, not the whole tap radius.
    if (t->onCanvas(scene, at, radius)) {
        if (const Button* b = UIInput::topmostButtonAt(scene, at))
            return std::string(objectName) + " is covered by the button " + b->gameObject().name();
    }
    t->touched();
    return "";
}
