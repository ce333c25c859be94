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
    // Draws into the renderer's target; the caller presents.
    void render(const Scene& scene);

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
};
