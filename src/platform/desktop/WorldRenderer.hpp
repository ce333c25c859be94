#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/desktop/Affine2.hpp"
#include "platform/desktop/ParticleField.hpp"
#include "platform/engine/Color.hpp"

class Camera;
class EmotePopup;
class Painter;
class Scene;
class TextCache;
class VisualLaunchBase;
class VisualRocket;
class VisualShape;
class VisualSilo;
class VisualStars;
class WorldView;

// Draws the world of a scene as the main camera sees it: the sky (ground or
// space, with stars), every Visual in order, the particles of the effects and
// the emotes above their objects.
//
// What stands still is drawn once: the sky and the leading run of shapes, silos
// and launch bases in drawing order (the ground, the silo, the deck and towers) go into a
// backdrop texture that is reused while the camera, the window size and those
// visuals stay as they were (a silo's fuel level may change); each frame copies
// it and draws the rest (the bases' blinking lamps, the silo's gauge fill, the
// rocket, particles, texts). While the camera moves every frame no backdrop is made.
class WorldRenderer {
public:
    WorldRenderer(Painter& painter, TextCache& text);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Frames drawn with the backdrop copied (kept), and backdrops (re)made.
    long long backdropHits() const { return backdropHits_; }
    long long backdropsMade() const { return backdropsMade_; }
    // Rockets drawn from a kept picture of their body.
    long long pictureHits() const { return pictureHits_; }
    // Shapes drawn from a kept picture of their own (those past the backdrop
    // that stay where they are).
    long long shapeHits() const { return shapeHits_; }

    // One game frame: particles move, animations run.
    void advance(const Scene& scene, float dt);
    // Draws over the whole target (no camera: a plain dark backdrop).
    void draw(const Scene& scene);

    const ParticleField& particles() const { return particles_; }

    // Whether the last draw saw the world from another place than the one before it (the
    // camera moved, turned or zoomed, the window was resized or shook): then every pixel
    // of the world changed, and a kept frame need not look for what stayed.
    bool viewMoved() const { return viewMoved_; }

    // Shakes the world by this much (canvas units) from the next draw on; {0, 0} is still.
    void setShake(Vec2 canvasUnits) { shake_ = canvasUnits; }

private:
    Vec2 shake_;
    // Paints the sky, or with a key only adds what it depends on to the key;
    // returns whether it stands still (no twinkling stars).
    bool drawSky(const Scene& scene, const Camera& camera, const WorldView& view, uint64_t* key = nullptr);
    void drawStars(const VisualStars* stars, float visibility, const Camera& camera, const WorldView& view);
    void drawShape(const VisualShape& shape, const Affine2& toPixels);
    void drawRocket(const VisualRocket& rocket, const Affine2& toPixels);
    enum class Parts { All, Still, Moving };
    void drawBase(const VisualLaunchBase& base, const Affine2& toPixels, Parts parts = Parts::All);
    void drawSilo(const VisualSilo& silo, const Affine2& toPixels, Parts parts = Parts::All);
    void drawEmote(const EmotePopup& emote, const WorldView& view);
    // Where a kept picture lands: its place held to 1/16 of a pixel (and its
    // turn and scale to 1/256), so that something that creeps still reuses it,
    // or exactly where it was drawn, so that it shows as a direct drawing would.
    enum class Placement { Sixteenth, Exact };
    // Draws paint(moved) from a kept picture when the same look (look and the
    // map `a`, placed as asked) was drawn in the frame before; `moved` is `a`
    // as the picture sees it. The look covers `box` (pixels) under `a`.
    // False: nothing drawn, the caller draws it itself.
    bool drawKept(uint64_t look, const Affine2& a, const SDL_FRect& box,
                  const std::function<void(const Affine2&)>& paint, Placement placement = Placement::Sixteenth);
    void dropUnusedPictures();

    struct KeptPicture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        std::vector<uint32_t> pixels;  // the texture's, for the painter's own copies
    };
    std::unordered_map<uint64_t, KeptPicture> kept_;
    uint64_t frame_ = 0;
    long long pictureHits_ = 0;
    long long shapeHits_ = 0;

    struct EmoteAnim {
        int showCount = -1;
        double shownAt = 0;
    };

    Painter& painter_;
    TextCache& text_;
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    std::vector<uint32_t> backdropPixels_;  // the backdrop's, for the painter's own copy
    Uint32 backdropFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    uint64_t backdropKey_ = 0;  // what the backdrop shows; 0: nothing
    uint64_t lastKey_ = 0;      // the backdrop key of the last frame
    uint64_t lastView_ = 0;     // where the world landed in the last frame
    bool viewMoved_ = true;
    long long backdropHits_ = 0, backdropsMade_ = 0;
    ParticleField particles_;
    double time_ = 0;
    std::unordered_map<const EmotePopup*, EmoteAnim> emotes_;
};
