/*
 * Draws a scene into a PNG through an offscreen renderer and turns exceptions into the returned
 * message.
 */
#include "platform/desktop/SceneSnapshot.hpp"

#include <exception>

#include "platform/desktop/OffscreenTarget.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/SdlRuntime.hpp"

std::string snapshotScene(const Scene& scene, const std::string& file, int width, int height, const Button* focus) {
    if (file.empty()) return "the picture needs a file name";
    if (width < 16 || height < 16 || width > 8192 || height > 8192) return "picture size is outside 16x16..8192x8192";
    try {
        // Declared first so that it is destroyed last, after the renderer and target that need
        // SDL. Flags of 0 start no subsystem.
        SdlRuntime sdl(0);
        OffscreenTarget target(width, height);
        SceneRenderer renderer(target.renderer());
        renderer.setTargetSurface(target.surface());
        // A few frames of the effects' own motion, so smoke and flames have built up.
        for (int i = 0; i < 30; ++i) renderer.advance(scene, kSnapshotFrame);
        renderer.setFocus(focus);
        renderer.render(scene);
        // SDL may still hold queued drawing, which has to reach the surface before it is saved.
        SDL_RenderFlush(target.renderer());
        return target.savePng(file);
    } catch (const std::exception& e) {
        return std::string("the picture failed: ") + e.what();
    }
}
