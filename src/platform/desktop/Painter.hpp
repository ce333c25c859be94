#pragma once

#include <SDL.h>

#include <cstdint>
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
//
// Kept frames (the window): between beginFrame() and endFrame() the drawing is
// written down instead of done; endFrame() compares it with the last frame's and
// draws only the rectangles where the two differ, over the picture the target
// still holds. Each thing drawn is known by what it draws (shape, colours,
// texture contents, clip) and where, so what did not change costs no pixels.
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

    // Colours drawn onto a cleared texture are stored premultiplied by their
    // alpha; back to plain colours, so that the texture blends over the target as
    // the shapes would.
    static void unpremultiply(std::vector<uint32_t>& pixels);

    // The outline points of shapes, for callers that transform them.
    static std::vector<Vec2> ellipsePoints(Vec2 centre, float rx, float ry, int segments = 0);
    static std::vector<Vec2> roundedRectPoints(float x, float y, float w, float h, float radius);

    // Fills (the runs of shapes, rectangles, gradients) and discs written into
    // the target's pixels by the painter's own code where it can reach them (SDL's
    // software renderer drawing into its window or into a surface of 32-bit
    // pixels, ARGB8888 or RGB888, with no texture as the target): the same pixels
    // as SDL's own fills and blits, in a fraction of their time. On by default
    // where it can be; off: everything through SDL.
    void setOwnPixels(bool on) { ownPixels_ = on; }
    // The surface a software renderer draws into when it is not a window's
    // (OffscreenTarget::surface()), so that the painter can write its pixels.
    void setTargetSurface(SDL_Surface* surface) { surface_ = surface; }
    // Batches of fills and discs written by the painter's own code so far.
    long long ownWrites() const { return ownWrites_; }

    // Limits drawing to a rectangle of pixels; nothing clears it.
    void setClip(std::optional<SDL_Rect> rect);
    std::optional<SDL_Rect> clip() const { return clip_; }

    // A texture's pixels as SDL holds them, kept by whoever made the texture
    // (the software renderer's textures cannot be read back): with them the
    // painter copies the texture itself where it writes the target's pixels.
    struct Image {
        const uint32_t* pixels = nullptr;  // row by row
        int width = 0, height = 0;
        int pitch = 0;  // pixels from one row to the next
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    };

    // A texture copied to the target with its present blend mode and colour and
    // alpha mods. `content` names what the texture shows: the same content, the
    // same pixels (a text and its colour, a kept look's key). `image`: the
    // texture's pixels, valid until the frame ends, if its maker keeps them.
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst, uint64_t content, const Image& image);
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst, uint64_t content) {
        copy(texture, src, dst, content, Image());
    }
    void copy(SDL_Texture* texture, const SDL_FRect& dst, uint64_t content);

    // Kept frames: from beginFrame() drawing is written down; endFrame() draws
    // what changed since the last frame ended and says whether it drew anything.
    // Without `targetKept` (the first frame, a resized or uncovered window) it draws all.
    void beginFrame();
    bool endFrame(bool targetKept);
    bool recording() const { return recording_; }
    // Of the last ended frame: the pixels drawn, and the pixels of the target.
    long long lastDrawnPixels() const { return lastDrawnPixels_; }

    // While one lives, drawing goes straight into the renderer's present target
    // (a texture of one's own) with no clip: what caches of drawn pictures use.
    class Offscreen {
    public:
        explicit Offscreen(Painter& painter);
        ~Offscreen();
        Offscreen(const Offscreen&) = delete;
        Offscreen& operator=(const Offscreen&) = delete;

    private:
        Painter& painter_;
        bool recording_;
        std::optional<SDL_Rect> clip_;
    };

private:
    struct Edge {
        float yTop, yBottom, xAtTop, slope;  // slope: dx per dy
    };

    // One thing drawn, as kept frames write it down.
    struct Op {
        enum class Kind : uint8_t { Shape, Rect, Line, Copy, CopyF };
        Kind kind = Kind::Rect;
        bool scaled = false;  // a copy to another size
        bool clipped = false;
        SDL_Rect clip{};
        SDL_Rect bounds{};                         // the pixels it can change
        uint64_t hash = 0;                         // what it draws and where
        Shade shade;                               // Shape
        uint32_t first = 0, count = 0;             // Shape: contours_ [first, first + count)
        SDL_FRect area{};                          // Rect: the rectangle; CopyF: where to
        SDL_Color color{};                         // Rect, Line: the colour; copies: the colour and alpha mods
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;  // Rect: how; copies: the texture's
        Sint16 line[4] = {0, 0, 0, 0};             // Line: from and to
        SDL_Texture* texture = nullptr;
        bool hasSrc = false;
        SDL_Rect src{}, dst{};  // Copy
        int disc = -1;          // Copy: a disc of discs_, blended by blendDisc()
        Image image;            // Copy: the texture's pixels, if known
    };
    struct Summary {
        uint64_t hash;
        SDL_Rect bounds;
    };

    // The target's pixels where the painter writes them itself.
    struct Raster {
        uint32_t* pixels = nullptr;
        int pitch = 0;       // pixels from one row to the next
        bool alpha = false;  // ARGB8888; else RGB888, whose top byte SDL leaves 0
        SDL_Rect area{};     // what may be drawn: the target within the renderer's clip
    };
    // The present target's pixels, once what SDL has queued is drawn; false: draw through SDL.
    bool ownTarget(Raster& out);
    // A texture's pixels copied here as SDL's blit would (one to one, blended or
    // plainly copied); false when it cannot be (then SDL copies it).
    bool copyOwn(SDL_Texture* texture, const Image& image, const SDL_Rect* src, const SDL_Rect& dst);
    // Rectangles filled as SDL fills them: the colour copied (SDL_BLENDMODE_NONE) or blended.
    void fillOwn(const Raster& t, const SDL_Rect* rects, size_t count, SDL_Color c, bool copy);

    void rasterize(const std::vector<Vec2>* const* contours, size_t count, const Shade& shade);
    struct Disc;
    SDL_Texture* makeDisc(float radius, int size, std::vector<uint8_t>& coverage);
    void copyDisc(size_t index, const SDL_Rect& dst, SDL_Color color);
    // A disc blended into the target's pixels here, as SDL's blit would; false when it cannot be.
    bool blendDisc(const Disc& disc, const SDL_Rect& dst, SDL_Color color);
    void rasterizeNow(const std::vector<Vec2>* const* contours, size_t count, const Shade& shade);
    void fillRectNow(const SDL_FRect& r, SDL_Color c, SDL_BlendMode blend);
    void lineNow(const Sint16* xy, SDL_Color c);
    // Writes the op down with its clip and bounds; false when it cannot show.
    void record(Op op, SDL_Rect bounds);
    void replay(const Op& op, const SDL_Rect& area);
    std::vector<SDL_Rect> changedAreas(bool targetKept) const;
    void applyClip();
    void flush();
    void emit(int x, int y, int w, SDL_Color c);

    SDL_Renderer* renderer_;
    struct Disc {
        SDL_Texture* texture = nullptr;
        int size = 0;
        std::vector<uint8_t> coverage;  // size x size, row by row
    };
    std::vector<Disc> discs_;  // by radius in half pixels
    std::optional<SDL_Rect> clip_;
    bool recording_ = false;
    bool software_ = false;
    bool ownPixels_ = true;
    SDL_Surface* surface_ = nullptr;  // the target when it is no window's
    long long ownWrites_ = 0;
    std::vector<Op> ops_;
    std::vector<std::vector<Vec2>> contours_;  // of the recorded shapes, reused frame to frame
    size_t contoursUsed_ = 0;
    std::vector<Summary> last_;  // the last ended frame's ops
    long long lastDrawnPixels_ = 0;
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
