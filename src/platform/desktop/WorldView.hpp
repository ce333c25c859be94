#pragma once

#include "platform/desktop/Affine2.hpp"
#include "platform/engine/Vec.hpp"

class Camera;
class Transform;

// Where the world lands in the window for one camera: the camera's view covers
// the 1080 x 1920 canvas area (scaled to fit and centred) and runs on past it
// over the letterbox, so the world always fills the window.
class WorldView {
public:
    WorldView(const Camera& camera, Vec2 targetPixels);

    Vec2 toPixels(Vec3 world) const;
    Vec2 vectorToPixels(Vec3 worldVector) const;
    // Local (x, y) of the object, shifted by offset, to window pixels; includes
    // the object's rotation and scale.
    Affine2 objectToPixels(const Transform& transform, Vec2 offset) const;

    // Moves the whole view by `pixels` (a shake of the window).
    void shift(Vec2 pixels) { origin_ = origin_ + pixels; }

    Vec2 target() const { return target_; }
    float canvasScale() const { return canvasScale_; }  // window pixels per canvas unit
    float pixelsPerUnit() const { return pixelsPerUnit_; }  // window pixels per world unit

private:
    Vec2 origin_;  // pixels of the world origin
    Vec2 px_, py_, pz_;  // pixels per world unit along x, y, z
    Vec2 target_;
    float canvasScale_ = 1;
    float pixelsPerUnit_ = 1;
};
