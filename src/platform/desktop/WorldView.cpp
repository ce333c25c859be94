/*
 * Reduces a camera's projection to an origin and three pixel vectors by sampling it at the world
 * origin and one unit along each axis; points then add the origin and vectors leave it out, so a
 * shift moves points and no directions.
 */
#include "platform/desktop/WorldView.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/ui/Canvas.hpp"

WorldView::WorldView(const Camera& camera, Vec2 targetPixels) : target_(targetPixels) {
    canvasScale_ = Canvas::windowScale(targetPixels);
    auto map = [&](Vec3 w) {
        return Canvas::canvasToWindowPoint(Canvas::viewportToCanvasPoint(camera.worldToViewportPoint(w)), targetPixels);
    };
    origin_ = map({0, 0, 0});
    px_ = map({1, 0, 0}) - origin_;
    py_ = map({0, 1, 0}) - origin_;
    pz_ = map({0, 0, 1}) - origin_;
    pixelsPerUnit_ = py_.length();
}

Vec2 WorldView::toPixels(Vec3 w) const { return origin_ + vectorToPixels(w); }

Vec2 WorldView::vectorToPixels(Vec3 v) const { return px_ * v.x + py_ * v.y + pz_ * v.z; }

Affine2 WorldView::objectToPixels(const Transform& t, Vec2 offset) const {
    const Vec3 o = t.transformPoint({offset.x, offset.y, 0});
    // Subtracting o drops the object's translation, which toPixels(o) already carries.
    const Vec3 x = t.transformPoint({offset.x + 1, offset.y, 0}) - o;
    const Vec3 y = t.transformPoint({offset.x, offset.y + 1, 0}) - o;
    return {toPixels(o), vectorToPixels(x), vectorToPixels(y)};
}
