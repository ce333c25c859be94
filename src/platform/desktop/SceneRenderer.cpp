#include "platform/desktop/SceneRenderer.hpp"

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : painter_(renderer), text_(renderer), world_(painter_, text_), ui_(painter_, text_) {}

void SceneRenderer::advance(const Scene& scene, float dt) { world_.advance(scene, dt); }

void SceneRenderer::render(const Scene& scene) {
    SDL_SetRenderDrawBlendMode(painter_.renderer(), SDL_BLENDMODE_BLEND);
    world_.draw(scene);
    ui_.draw(scene);
    text_.endFrame();
}
