#pragma once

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
class WorldRenderer {
public:
    WorldRenderer(Painter& painter, TextCache& text);

    // One game frame: particles move, animations run.
    void advance(const Scene& scene, float dt);
    // Draws over the whole target (no camera: a plain dark backdrop).
    void draw(const Scene& scene);

    const ParticleField& particles() const { return particles_; }

    // Shakes the world by this much (canvas units) from the next draw on; {0, 0} is still.
    void setShake(Vec2 canvasUnits) { shake_ = canvasUnits; }

private:
    Vec2 shake_;
    void drawSky(const Scene& scene, const Camera& camera, const WorldView& view);
    void drawStars(const VisualStars* stars, float visibility, const Camera& camera, const WorldView& view);
    void drawShape(const VisualShape& shape, const Affine2& toPixels);
    void drawRocket(const VisualRocket& rocket, const Affine2& toPixels);
    void drawBase(const VisualLaunchBase& base, const Affine2& toPixels);
    void drawSilo(const VisualSilo& silo, const Affine2& toPixels);
    void drawEmote(const EmotePopup& emote, const WorldView& view);

    struct EmoteAnim {
        int showCount = -1;
        double shownAt = 0;
    };

    Painter& painter_;
    TextCache& text_;
    ParticleField particles_;
    double time_ = 0;
    std::unordered_map<const EmotePopup*, EmoteAnim> emotes_;
};
