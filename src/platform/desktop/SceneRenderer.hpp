#pragma once

#include <SDL.h>

#include "platform/desktop/Painter.hpp"
#include "platform/desktop/TextCache.hpp"
#include "platform/desktop/UiRenderer.hpp"
#include "platform/desktop/WorldRenderer.hpp"

class Scene;

// Draws a whole frame of a scene on an SDL renderer: the world from the main
// camera, then the canvases. Needs TTF_Init for texts.
class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    // One game frame of dt seconds for what moves by itself (particles, lamps).
    void advance(const Scene& scene, float dt);
    // Draws into the renderer's target; the caller presents. With kept frames,
    // false when the picture is the one drawn last (nothing to present).
    bool render(const Scene& scene);

    // Kept frames, for a target that holds its picture from one frame to the
    // next (the software renderer's window): each frame draws only the
    // rectangles where its picture differs from the last one.
    void keepFrames(bool on);
    // The target lost its picture (the window was resized or uncovered): the next frame draws all of it.
    void invalidate() { targetKept_ = false; }
    const Painter& painter() const { return painter_; }
    Painter& painter() { return painter_; }
    // The surface of a target that is no window (OffscreenTarget::surface()), whose pixels the painter then writes.
    void setTargetSurface(SDL_Surface* surface) { painter_.setTargetSurface(surface); }

    // The world drawn shaken by this much (canvas units), as vibration shows in the window.
    void setShake(Vec2 canvasUnits) { world_.setShake(canvasUnits); }

    // The button drawn with the focus ring (nullptr: none).
    void setFocus(const Button* button) { ui_.setFocus(button); }

    TextCache& text() { return text_; }
    const WorldRenderer& world() const { return world_; }
    const UiRenderer& ui() const { return ui_; }

private:
    Painter painter_;
    TextCache text_;
    WorldRenderer world_;
    UiRenderer ui_;
    bool keepFrames_ = false;
    bool targetKept_ = false;
};
