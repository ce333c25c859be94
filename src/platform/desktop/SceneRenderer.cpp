/*
 * Draws a frame by letting the world and then the canvases paint through one shared painter, and
 * tells the caller whether there is a new picture to present.
 */
#include "platform/desktop/SceneRenderer.hpp"

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : painter_(renderer), text_(renderer, &painter_), world_(painter_, text_), ui_(painter_, text_) {}

void SceneRenderer::advance(const Scene& scene, float dt) { world_.advance(scene, dt); }

bool SceneRenderer::render(const Scene& scene) {
    SDL_SetRenderDrawBlendMode(painter_.renderer(), SDL_BLENDMODE_BLEND);
    if (keepFrames_) painter_.beginFrame();
    world_.draw(scene);
    ui_.draw(scene);
    bool drawn = true;
    if (keepFrames_) {
        // A world seen from elsewhere changed everywhere: drawn whole, without comparing.
        drawn = painter_.endFrame(targetKept_ && !world_.viewMoved());
        targetKept_ = true;
    }
    text_.endFrame();
    return drawn;
}

void SceneRenderer::keepFrames(bool on) {
    keepFrames_ = on;
    // Switching either way makes the next kept frame draw whole, as the target's contents can no
    // longer be relied on.
    targetKept_ = false;
}
