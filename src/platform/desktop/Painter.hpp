#pragma once

#include <SDL.h>

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Vec.hpp"

// Flat drawing on an SDL renderer in window pixels (origin top left, y down).
// Shapes are filled by a scanline rasteriser with anti-aliased edges (four
// sub-rows per pixel row, exact coverage across) that hands the renderer
// batches of rectangles: opaque runs without blending, which keeps SDL's
// software renderer fast. Thin lines go through SDL2_gfx.
class Painter {
public:
    // How a fill's colour varies across the shape, from its top to its bottom
    // or its left to its right (in pixels).
    struct Shade {
        enum class Kind { Flat, Vertical, Horizontal };
        Kind kind = Kind::Flat;
        Color from;  // top or left (Flat: the colour)
        Color to;    // bottom or right

        static Shade flat(Color c) { return {Kind::Flat, c, c}; }
        static Shade vertical(Color top, Color bottom) { return {Kind::Vertical, top, bottom}; }
        static Shade horizontal(Color left, Color right) { return {Kind::Horizontal, left, right}; }
    };

    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    Vec2 targetSize() const;  // output size in pixels

    void clear(Color color);
    void fillRect(float x, float y, float w, float h, Color color);
    // A gradient from top to bottom in bands of flat colour no taller than two pixels.
    void fillVerticalGradient(float x, float y, float w, float h, Color top, Color bottom);

    // Any polygon (either winding; self-crossing ones fill by the even-odd rule).
    void fillPolygon(const std::vector<Vec2>& points, Color color) { fillPolygon(points, Shade::flat(color)); }
    void fillPolygon(const std::vector<Vec2>& points, const Shade& shade);
    // Several outlines filled together by the even-odd rule (holes).
    void fillContours(const std::vector<std::vector<Vec2>>& contours, const Shade& shade);
    void fillEllipse(Vec2 centre, float rx, float ry, Color color);
    void fillCircle(Vec2 centre, float radius, Color color) { fillEllipse(centre, radius, radius, color); }
    // A circle copied from a kept texture of its radius (to half a pixel), placed
    // to the pixel: cheap for the many soft puffs of smoke and flames.
    void fillDisc(Vec2 centre, float radius, Color color);
    void fillRoundedRect(float x, float y, float w, float h, float radius, Color color);
    // A rounded rectangle with a top-to-bottom gradient.
    void fillRoundedRect(float x, float y, float w, float h, float radius, Color top, Color bottom);
    // A pie of the ellipse from startDeg over sweepDeg (clockwise on screen, 0 = up).
    void fillPie(Vec2 centre, float rx, float ry, float startDeg, float sweepDeg, Color color);
    void fillRing(Vec2 centre, float outer, float inner, Color color);

    void line(Vec2 a, Vec2 b, float width, Color color);
    void outline(const std::vector<Vec2>& points, float width, Color color, bool closed = true);

    // The outline points of shapes, for callers that transform them.
    static std::vector<Vec2> ellipsePoints(Vec2 centre, float rx, float ry, int segments = 0);
    static std::vector<Vec2> roundedRectPoints(float x, float y, float w, float h, float radius);

    // Limits drawing to a rectangle of pixels; nothing clears it.
    void setClip(std::optional<SDL_Rect> rect);

private:
    struct Edge {
        float yTop, yBottom, xAtTop, slope;  // slope: dx per dy
    };

    void rasterize(const std::vector<Vec2>* const* contours, size_t count, const Shade& shade);
    void flush();
    void emit(int x, int y, int w, SDL_Color c);

    SDL_Renderer* renderer_;
    struct Disc {
        SDL_Texture* texture = nullptr;
        int size = 0;
    };
    std::vector<Disc> discs_;  // by radius in half pixels
    std::vector<Edge> edges_;
    std::vector<const Edge*> active_;
    std::vector<float> crossings_;
    std::vector<float> coverage_, runs_;  // per pixel of a row
    std::vector<int> marks_;              // pixels of a row where the coverage changes
    std::unordered_map<uint32_t, std::vector<SDL_Rect>> batches_;
    std::vector<uint32_t> used_;  // keys with rectangles waiting, in first-use order
    std::vector<SDL_Color> palette_;
    std::vector<SDL_Rect>* lastList_ = nullptr;
    uint32_t lastKey_ = 0;
};

// A colour as SDL bytes.
SDL_Color toSdl(Color c);
