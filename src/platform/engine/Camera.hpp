#pragma once

#include <string>

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/SkyMaterial.hpp"
#include "platform/engine/Vec.hpp"

class Scene;

// An orthographic side-view camera. It looks along its own forward (+z of its
// rotation; with no rotation the world's +z), x to the right and y up on screen.
// Its scale is not used.
class Camera : public Component {
public:
    using SkyKind = ::SkyKind;

    bool isMain = false;
    float orthographicSize = 5;        // half the visible height, world units
    float aspect = 1080.0f / 1920.0f;  // visible width / height (the portrait window)
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    SkyKind sky = SkyKind::Ground;
    std::string skyMaterialName;  // the material last set, "" for the scene's default
    bool skyEnabled = true;       // off: plain backgroundColor

    void setSky(SkyKind kind) { sky = kind; }
    void setSky(const SkyMaterial& material) {
        sky = material.kind;
        skyMaterialName = material.name;
    }
    // The sky drawn now: None while skyEnabled is off.
    SkyKind shownSky() const { return skyEnabled ? sky : SkyKind::None; }

    // The active scene's main camera: its first active, enabled camera with
    // isMain, else its first active, enabled camera; nullptr when there is none
    // (or no Engine).
    static Camera* main();
    static Camera* main(const Scene& scene);

    // 0..1 across the view (x right, y up; the centre of the view is (0.5, 0.5));
    // points outside the view give values outside 0..1.
    Vec2 worldToViewportPoint(Vec3 world) const;
    // The world point at a viewport point, `depth` units in front of the camera.
    Vec3 viewportToWorldPoint(Vec2 viewport, float depth = 0) const;
};
