/*
 * Draws shapes, lines and texture copies on an SDL renderer, either at once or, between
 * beginFrame() and endFrame(), as a list of recorded ops. At the end of a frame the ops' hashes
 * are compared with those of the frame before, and only the areas that differ are replayed. Shapes
 * pass through a scanline filler that gathers runs of pixels by colour and hands them on as
 * rectangles. Where the target's memory can be reached, pixels are written directly with SDL's
 * arithmetic; otherwise the same work goes to SDL. Recorded copies hold pointers, so their
 * textures and pixels must stay valid until endFrame() returns.
 */
#include "platform/desktop/Painter.hpp"

#include <SDL2_gfxPrimitives.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;
// Each pixel row is sampled at four heights, y + 0.125, 0.375, 0.625 and 0.875, and each sample
// adds up to a quarter of a pixel's coverage.
constexpr int kSubRows = 4;

// Rounds to the nearest step after clamping: 0.5 becomes 128, 1.7 becomes 255.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

uint32_t keyOf(SDL_Color c) {
    // Red is in the top byte and alpha in the lowest; flush() takes the colour apart again in that
    // order. Opaque orange (255, 128, 0) is 0xFF8000FF.
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

void setBlendFor(SDL_Renderer* r, Uint8 alpha) {
    // An opaque colour gives the same pixels without blending, so the cheaper mode is used.
    SDL_SetRenderDrawBlendMode(r, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// What a kept frame's op draws, mixed into 64 bits.
struct Mix {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void add(uint64_t v) {
        // The old value enters each step, so the same values added in another order give another
        // hash.
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    void add(float v) {
        uint32_t bits = 0;
        // The float's bits are hashed, not a rounded value: the smallest movement counts as a
        // change.
        std::memcpy(&bits, &v, sizeof bits);
        add(static_cast<uint64_t>(bits));
    }
    void add(const SDL_Rect& r) {
        // The inner cast to 32 bits keeps a negative y from spreading its sign over the half that
        // holds x.
        add(static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32 | static_cast<uint32_t>(r.y));
        add(static_cast<uint64_t>(static_cast<uint32_t>(r.w)) << 32 | static_cast<uint32_t>(r.h));
    }
    void add(SDL_Color c) { add(static_cast<uint64_t>(keyOf(c))); }
    void add(Color c) { add(c.r), add(c.g), add(c.b), add(c.a); }
};

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

// Whether two rectangles overlap or share an edge.
bool touching(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Adds r to disjoint areas, keeping them disjoint (and few): what overlaps is joined.
void addArea(std::vector<SDL_Rect>& areas, SDL_Rect r) {
    constexpr size_t kMostAreas = 12;
    // Every join makes r larger, so it may now touch areas it missed before and the search starts
    // again. Each join also takes one area out of the list, which is why the loop ends. The last
    // area fills the gap, so the order of the list means nothing.
    for (;;) {
        bool joined = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            if (touching(areas[i], r)) {
                r = unite(areas[i], r);
                areas[i] = areas.back();
                areas.pop_back();
                joined = true;
                break;
            }
        }
        if (joined) continue;
        if (areas.size() < kMostAreas) break;
        // Too many: join r with the one that grows least.
        size_t best = 0;
        long long growth = -1;
        for (size_t i = 0; i < areas.size(); ++i) {
            // Growth is the number of pixels the joined rectangle covers that neither had. Two
            // 10x10 squares at x = 0 and x = 20 join to 30x10, so it is 300 - 100 - 100 = 100.
            // What touches was joined above, so it cannot be negative here, and -1 can stand for
            // "none yet".
            const long long g = area(unite(areas[i], r)) - area(areas[i]) - area(r);
            if (growth < 0 || g < growth) best = i, growth = g;
        }
        r = unite(areas[best], r);
        areas[best] = areas.back();
        areas.pop_back();
    }
    areas.push_back(r);
}

}  // namespace

void Painter::unpremultiply(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        // Alpha 0 would divide by zero, and at 255 the channels are already what they should be.
        if (a == 0 || a == 255) continue;
        // Half of a is added to round to nearest: a channel of 64 under alpha 128 gives (16320 +
        // 64) / 128 = 128. The limit of 255 catches channels larger than their alpha, which would
        // spill into the next byte.
        auto channel = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
        p = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
}

SDL_Color toSdl(Color c) { return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    // Blending is the resting state of the renderer here: the methods that switch the draw mode
    // set it back before they return.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Painter::~Painter() {
    // The renderer itself is not destroyed here. The Painter has to go first, because
    // SDL_DestroyRenderer frees the renderer's textures too and these pointers would then be
    // stale.
    for (const Disc& d : discs_) {
        if (d.texture != nullptr) SDL_DestroyTexture(d.texture);
    }
}

bool Painter::ownTarget(Raster& out) {
    // True promises that a write at (x, y) in the raster lands where SDL would have put it, so
    // each condition below rules out something that would move or redirect drawing. On false the
    // caller must draw with SDL. A texture as target, as in makeDisc(), is one such case.
    if (!ownPixels_ || !software_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (sx != 1 || sy != 1) return false;
    // What SDL has queued comes first; drawing it also settles which surface is the window's.
    SDL_RenderFlush(renderer_);
    SDL_Surface* s = surface_;
    if (s == nullptr) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        if (window == nullptr) return false;
        s = SDL_GetWindowSurface(window);
    }
    // The raster counts its pitch in pixels, which needs four bytes a pixel and a pitch divisible
    // by four: 3200 bytes are 800 pixels.
    if (s == nullptr || s->pixels == nullptr || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4 || s->pitch % 4 != 0) {
        return false;
    }
    const Uint32 format = s->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != s->w || h != s->h) return false;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    // A smaller or shifted viewport would move SDL's drawing, while direct writes count from the
    // surface's corner.
    if (view.x != 0 || view.y != 0 || view.w != w || view.h != h) return false;
    out.pixels = static_cast<uint32_t*>(s->pixels);
    out.pitch = s->pitch / 4;
    out.alpha = format == SDL_PIXELFORMAT_ARGB8888;
    out.area = {0, 0, w, h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        // A clip wholly outside leaves an empty area but still counts as success: callers then
        // write nothing and do not fall back to SDL.
        if (!intersect(out.area, clip, out.area)) out.area = {0, 0, 0, 0};
    }
    return true;
}

namespace {

// SDL's blend of a texture's own alpha (no mods) over 32-bit pixels: a
// transparent pixel leaves the target, an opaque one is copied whole, else
//   out = (src * a >> 8) + (dst * (255 - a) >> 8), alpha (srcA * 255 >> 8) + (dstA * (255 - a) >> 8).
uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t keep = 255 - a;
    auto mix = [&](int shift, uint32_t f) {
        return (((s >> shift) & 0xFF) * f >> 8) + (((d >> shift) & 0xFF) * keep >> 8);
    };
    // Half-transparent red 0x80FF0000 over opaque blue 0xFF0000FF: a = 128 and keep = 127, so red
    // is 255 * 128 >> 8 = 127, blue 255 * 127 >> 8 = 126 and alpha 127 + 126 = 253, together
    // 0xFD7F007E. The two parts of a channel never add up to more than 254, so nothing carries
    // into the next byte.
    return mix(24, 255) << 24 | mix(16, a) << 16 | mix(8, a) << 8 | mix(0, a);
}

void blendRow(const uint32_t* in, uint32_t* out, int count) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in 16 bits: the products stay below 65536.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(0xFF),
                  opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Ones in the two alpha lanes: or-ed into the factors they make alpha count times 255 instead
    // of times itself, as mix(24, 255) does above.
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i alpha = _mm_and_si128(s, opaque);
        const __m128i none = _mm_cmpeq_epi32(alpha, zero), whole = _mm_cmpeq_epi32(alpha, opaque);
        // Four clear pixels leave the target as it is, and four opaque ones are stored whole; only
        // mixed groups need the target read.
        if (_mm_movemask_epi8(none) == 0xFFFF) continue;
        if (_mm_movemask_epi8(whole) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        // Blends two pixels whose bytes have been widened to 16-bit lanes. The shuffles copy each
        // pixel's alpha lane over its other three, and a ^ 255 equals 255 - a for a byte.
        auto half = [&](__m128i src, __m128i dst) {
            const __m128i a =
                _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i bySrc = _mm_or_si128(a, alphaLanes), byDst = _mm_xor_si128(a, full);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(src, bySrc), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(dst, byDst), 8));
        };
        __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                         half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        // Opaque and clear pixels within a mixed group are put back exactly, as blendPixel()
        // returns them early; the formula alone would turn an opaque 255 into 255 * 255 >> 8 =
        // 254.
        mixed = _mm_or_si128(_mm_and_si128(whole, s), _mm_andnot_si128(whole, mixed));
        mixed = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), mixed);
    }
#endif
    // The last one to three pixels, or the whole row where SSE2 is not there.
    for (; x < count; ++x) out[x] = blendPixel(in[x], out[x]);
}

}  // namespace

bool Painter::copyOwn(SDL_Texture* texture, const Image& image, const SDL_Rect* src, const SDL_Rect& dst) {
    // False here and below comes before a single pixel is written, so the caller can hand the
    // whole copy to SDL. The image's pitch counts pixels, not bytes.
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0 || image.pitch < image.width) return false;
    const SDL_Rect whole{0, 0, image.width, image.height};
    const SDL_Rect from = src != nullptr ? *src : whole;
    SDL_Rect inside;
    if (!intersect(from, whole, inside) || inside.x != from.x || inside.y != from.y || inside.w != from.w ||
        inside.h != from.h || from.w != dst.w || from.h != dst.h) {
        return false;  // cut or scaled: SDL's
    }
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color mod{};
    // The image must have the texture's size and format. Its pixels are not compared with the
    // texture's, so the caller has to keep the two the same.
    if (SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0 || w != image.width || h != image.height ||
        format != image.format || SDL_GetTextureBlendMode(texture, &blend) != 0) {
        return false;
    }
    SDL_GetTextureColorMod(texture, &mod.r, &mod.g, &mod.b);
    SDL_GetTextureAlphaMod(texture, &mod.a);
    const bool modulated = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    Raster t;
    if (!ownTarget(t)) return false;
    const Uint32 shown = t.alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    // Rows are copied unchanged only without blending, without mods and between equal formats. Of
    // the rest, only alpha blending from ARGB8888 is done here.
    const bool plain = blend == SDL_BLENDMODE_NONE && !modulated && format == shown;
    if (!plain && (blend != SDL_BLENDMODE_BLEND || format != SDL_PIXELFORMAT_ARGB8888)) return false;
    ++ownWrites_;
    SDL_Rect r;
    // Wholly outside the clip or the target: the copy is finished, with nothing to write.
    if (!intersect(dst, t.area, r)) return true;
    for (int y = 0; y < r.h; ++y) {
        // Starts as far into the source as the visible part starts into dst. With dst.y = -5 and
        // r.y = 0 the first row read is from.y + 5.
        const uint32_t* in =
            image.pixels + static_cast<ptrdiff_t>(from.y + r.y - dst.y + y) * image.pitch + (from.x + r.x - dst.x);
        uint32_t* out = t.pixels + static_cast<ptrdiff_t>(r.y + y) * t.pitch + r.x;
        if (plain) {
            std::copy_n(in, r.w, out);
            continue;
        }
        if (!modulated) {
            blendRow(in, out, r.w);
            continue;
        }
        for (int x = 0; x < r.w; ++x) {
            const uint32_t s = in[x], d = out[x];
            uint32_t a = s >> 24;
            // Under colour or alpha mods: as a disc's blend (see blendDisc); SDL writes
            // even a clear pixel, so on RGB888 its top byte becomes 0.
            a = a * mod.a / 255;
            if (a == 0) {
                if (!t.alpha) out[x] = d & 0xFFFFFFu;
                continue;
            }
            uint32_t sr = ((s >> 16) & 0xFF) * mod.r / 255, sg = ((s >> 8) & 0xFF) * mod.g / 255,
                     sb = (s & 0xFF) * mod.b / 255;
            // From here the colour is premultiplied. Each division cuts on its own, in this order;
            // joining them would give results that differ by a step from SDL's. A source alpha of
            // 128 under an alpha mod of 128 has become 64 by now.
            if (a < 255) sr = sr * a / 255, sg = sg * a / 255, sb = sb * a / 255;
            const uint32_t keep = 255 - a;
            const uint32_t outR = sr + keep * ((d >> 16) & 0xFF) / 255;
            const uint32_t outG = sg + keep * ((d >> 8) & 0xFF) / 255;
            const uint32_t outB = sb + keep * (d & 0xFF) / 255;
            const uint32_t outA = t.alpha ? a + keep * (d >> 24) / 255 : 0;
            out[x] = outA << 24 | outR << 16 | outG << 8 | outB;
        }
    }
    return true;
}

// With copy set the colour replaces the target, alpha included; otherwise it is blended. An opaque
// colour comes to the same either way and takes the quick path. Rectangles may reach outside the
// target, as each is cut to the raster's area first.
void Painter::fillOwn(const Raster& t, const SDL_Rect* rects, size_t count, SDL_Color c, bool copy) {
    ++ownWrites_;
    if (copy || c.a == 255) {
        // SDL's colour for the format: RGB888 has no alpha bits.
        const uint32_t value = (t.alpha ? static_cast<uint32_t>(c.a) << 24 : 0u) | static_cast<uint32_t>(c.r) << 16 |
                               static_cast<uint32_t>(c.g) << 8 | c.b;
        for (size_t i = 0; i < count; ++i) {
            SDL_Rect r;
            if (!intersect(rects[i], t.area, r)) continue;
            uint32_t* row = t.pixels + static_cast<ptrdiff_t>(r.y) * t.pitch + r.x;
            for (int y = 0; y < r.h; ++y, row += t.pitch) std::fill_n(row, r.w, value);
        }
        return;
    }
    // SDL blends a colour over the target as
    //   out = colour * a / 255 + (255 - a) * dst / 255 (each channel, and alpha on ARGB8888),
    // integer divisions throughout; on RGB888 the top byte is written 0.
    const uint32_t a = c.a, keep = 255 - a;
    const uint32_t r0 = c.r * a / 255, g0 = c.g * a / 255, b0 = c.b * a / 255;
    uint8_t kept[256];
    // What remains of each possible target value, worked out once so that the pixels need no
    // division. With a = 128 a colour channel of 200 gives 100 and a target of 50 keeps 127 * 50 /
    // 255 = 24, together 124. The parts are at most a and 255 - a, so a sum fits its byte.
    for (uint32_t v = 0; v < 256; ++v) kept[v] = static_cast<uint8_t>(keep * v / 255);
    for (size_t i = 0; i < count; ++i) {
        SDL_Rect r;
        if (!intersect(rects[i], t.area, r)) continue;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(r.y) * t.pitch + r.x;
        for (int y = 0; y < r.h; ++y, row += t.pitch) {
            for (int x = 0; x < r.w; ++x) {
                const uint32_t p = row[x];
                const uint32_t outR = kept[(p >> 16) & 0xFF] + r0, outG = kept[(p >> 8) & 0xFF] + g0,
                               outB = kept[p & 0xFF] + b0;
                const uint32_t outA = t.alpha ? (kept[p >> 24] + a) << 24 : 0u;
                row[x] = outA | outR << 16 | outG << 8 | outB;
            }
        }
    }
}

// A white disc of radius r on a clear texture of size x size, drawn once with the shape filler.
SDL_Texture* Painter::makeDisc(float r, int size, std::vector<uint8_t>& coverage) {
    // Stops recording and sets the clip aside until this method returns: the circle has to be
    // drawn into the texture now, not noted down for the frame.
    Offscreen own(*this);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size, size);
    if (texture == nullptr) return nullptr;
    // The target and clip are remembered because drawing into the texture replaces them; both are
    // put back before the pixels are looked at, whether or not the drawing worked.
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    bool made = SDL_SetRenderTarget(renderer_, texture) == 0;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    if (made) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        fillCircle({static_cast<float>(size) / 2, static_cast<float>(size) / 2}, r, {1, 1, 1, 1});
        made = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), size * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, screen);
    // SDL reports "no clip" as an empty rectangle, and setting that back as a clip would not mean
    // the same; a null pointer does.
    SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? nullptr : &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (made) {
        // Edge pixels were blended onto clear black: white again, with their coverage as alpha.
        for (uint32_t& p : pixels) p = (p & 0xFF000000u) | 0x00FFFFFFu;
        made = SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4) == 0;
    }
    // The coverage is left untouched on failure, and fillDisc() then draws the circle as a shape.
    if (!made) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    coverage.resize(pixels.size());
    // One alpha byte a pixel, row after row without padding, so that blendDisc() can draw the disc
    // without reading the texture back.
    for (size_t i = 0; i < pixels.size(); ++i) coverage[i] = static_cast<uint8_t>(pixels[i] >> 24);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void Painter::fillDisc(Vec2 centre, float radius, Color color) {
    constexpr int kMostHalfPixels = 192;  // larger circles are filled as shapes
    // Discs are kept by diameter, rounded to whole pixels, one white texture for all colours. A
    // radius of 10.3 gives 20.6, so 21: the disc has index 21, radius 10.5 and a texture of 21 + 2
    // = 23 pixels a side, which leaves a clear margin for the soft edge.
    const float halves = std::round(radius * 2);
    // The finite test comes before the cast to an index, which would be undefined for infinity or
    // NaN.
    if (!std::isfinite(halves) || halves < 3 || halves > kMostHalfPixels || color.a <= 0) {
        fillCircle(centre, radius, color);
        return;
    }
    const size_t index = static_cast<size_t>(halves);
    if (discs_.size() <= index) discs_.resize(index + 1);
    // Taken after the resize, which may move the elements.
    Disc& disc = discs_[index];
    if (disc.texture == nullptr) {
        const float r = halves / 2;
        const int size = static_cast<int>(std::ceil(r * 2)) + 2;
        std::vector<uint8_t> coverage;
        SDL_Texture* texture = makeDisc(r, size, coverage);
        // Nothing is stored for a failed texture, so the next call for this size tries again.
        if (texture == nullptr) {
            fillCircle(centre, radius, color);
            return;
        }
        disc = {texture, size, std::move(coverage)};
    }
    const SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    // The corner is rounded to whole pixels, so the disc is copied one to one and never scaled.
    const SDL_Rect dst{static_cast<int>(std::lround(centre.x - static_cast<float>(disc.size) / 2)),
                       static_cast<int>(std::lround(centre.y - static_cast<float>(disc.size) / 2)), disc.size, disc.size};
    copyDisc(index, dst, c);
}

void Painter::copyDisc(size_t index, const SDL_Rect& dst, SDL_Color c) {
    const Disc& disc = discs_[index];
    // The texture is shared by discs of all colours, so the mods are set before each use. When
    // recording, copy() reads them back into the op, and later discs can change them freely.
    SDL_SetTextureColorMod(disc.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(disc.texture, c.a);
    if (!recording_) {
        if (!blendDisc(disc, dst, c)) SDL_RenderCopy(renderer_, disc.texture, nullptr, &dst);
        return;
    }
    const size_t before = ops_.size();
    copy(disc.texture, nullptr, &dst, static_cast<uint64_t>(index));
    // copy() records nothing for a disc off the target or outside the clip, and the op at the end
    // would then be another one. The index is kept rather than a pointer because discs_ can grow
    // before the replay.
    if (ops_.size() > before) ops_.back().disc = static_cast<int>(index);
}

bool Painter::blendDisc(const Disc& disc, const SDL_Rect& dst, SDL_Color c) {
    // SDL blends a white texture under a colour and alpha mod as
    //   a = cover * modA / 255, rgb = mod * a / 255 (when a < 255),
    //   out = rgb + (255 - a) * dst / 255, outA = a + (255 - a) * dstA / 255,
    // integer divisions throughout; on RGB888 the top byte is written 0. A white,
    // opaque mod takes another path of SDL's, so it stays with SDL.
    if (c.r == 255 && c.g == 255 && c.b == 255) return false;
    // The loop below indexes coverage by the disc's size, so the two have to agree.
    if (disc.coverage.size() != static_cast<size_t>(disc.size) * static_cast<size_t>(disc.size)) return false;
    Raster t;
    if (!ownTarget(t)) return false;
    ++ownWrites_;
    SDL_Rect r;
    if (!intersect(dst, t.area, r)) return true;
    // The colour after the mods, premultiplied, for each coverage.
    uint32_t alphaOf[256], red[256], green[256], blue[256];
    // The colour and alpha mods are the same for the whole disc, so the divisions are done once
    // per coverage value. With c.a = 128 and c.r = 200 a coverage of 128 gives alpha 64 and red
    // 200 * 64 / 255 = 50.
    for (uint32_t cover = 0; cover < 256; ++cover) {
        const uint32_t a = cover * c.a / 255;
        alphaOf[cover] = a;
        red[cover] = a < 255 ? c.r * a / 255 : c.r;
        green[cover] = a < 255 ? c.g * a / 255 : c.g;
        blue[cover] = a < 255 ? c.b * a / 255 : c.b;
    }
    for (int y = 0; y < r.h; ++y) {
        const uint8_t* cover = disc.coverage.data() +
                               static_cast<size_t>(r.y - dst.y + y) * static_cast<size_t>(disc.size) +
                               static_cast<size_t>(r.x - dst.x);
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(r.y + y) * t.pitch + r.x;
        for (int x = 0; x < r.w; ++x) {
            const uint32_t a = alphaOf[cover[x]];
            if (a == 0) continue;
            const uint32_t keep = 255 - a, p = row[x];
            const uint32_t outR = red[cover[x]] + keep * ((p >> 16) & 0xFF) / 255;
            const uint32_t outG = green[cover[x]] + keep * ((p >> 8) & 0xFF) / 255;
            const uint32_t outB = blue[cover[x]] + keep * (p & 0xFF) / 255;
            const uint32_t outA = t.alpha ? a + keep * (p >> 24) / 255 : 0;
            row[x] = outA << 24 | outR << 16 | outG << 8 | outB;
        }
    }
    return true;
}

Vec2 Painter::targetSize() const {
    int w = 0, h = 0;
    // With a texture as the render target SDL gives that texture's size, so shapes drawn by
    // makeDisc() are cut to the disc's texture.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Painter::clear(Color color) {
    SDL_Color c = toSdl(color);
    c.a = 255;
    if (recording_) {
        // As a rectangle: a clear would not keep to the clip of a redrawn area.
        const Vec2 size = targetSize();
        Op op;
        op.kind = Op::Kind::Rect;
        op.area = {0, 0, size.x, size.y};
        op.color = c;
        op.blend = SDL_BLENDMODE_NONE;
        record(op, {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void Painter::fillRect(float x, float y, float w, float h, Color color) {
    if (w <= 0 || h <= 0 || color.a <= 0) return;
    const SDL_Color c = toSdl(color);
    // A small alpha can still round to 0: 0.001 * 255 is 0.255.
    if (c.a == 0) return;
    const SDL_FRect r{x, y, w, h};
    const SDL_BlendMode blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (recording_) {
        Op op;
        op.kind = Op::Kind::Rect;
        op.area = r;
        op.color = c;
        op.blend = blend;
        // The bounds must hold every pixel the op can touch, or a later frame would leave part of
        // it standing. Hence a margin around the rounded edges: x = 10.5 and w = 4 give columns 9
        // to 16.
        const int x0 = static_cast<int>(std::floor(x)) - 1, y0 = static_cast<int>(std::floor(y)) - 1;
        record(op, {x0, y0, static_cast<int>(std::ceil(x + w)) + 2 - x0, static_cast<int>(std::ceil(y + h)) + 2 - y0});
        return;
    }
    fillRectNow(r, c, blend);
}

void Painter::fillRectNow(const SDL_FRect& r, SDL_Color c, SDL_BlendMode blend) {
    Raster t;
    // fillOwn() knows only copying and alpha blending; the other modes are left to SDL.
    if (blend != SDL_BLENDMODE_ADD && blend != SDL_BLENDMODE_MOD && blend != SDL_BLENDMODE_MUL && ownTarget(t)) {
        // Whole pixels as SDL takes them from a rectangle of floats: cut toward zero, at least one.
        auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
        // NaN would pass through the clamp, and casting it to int is undefined.
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return;
        const SDL_Rect rect{whole(r.x), whole(r.y), std::max(whole(r.w), 1), std::max(whole(r.h), 1)};
        fillOwn(t, &rect, 1, c, blend == SDL_BLENDMODE_NONE);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::fillVerticalGradient(float x, float y, float w, float h, Color top, Color bottom) {
    if (w <= 0 || h <= 0) return;
    // Bands no taller than two pixels and never more than one colour step apart.
    const SDL_Color a = toSdl(top), b = toSdl(bottom);
    const int steps = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a), 1});
    // Two bands for each colour step, but at most one for every two pixels of height. A height of
    // 100 with ends ten steps apart gives min(20, 50) = 20 bands of 5 pixels.
    const int bands = std::clamp(std::min(steps * 2, static_cast<int>(h / 2)), 1, 1024);
    const float bandH = h / static_cast<float>(bands);
    for (int i = 0; i < bands; ++i) {
        // Dividing by bands - 1 makes the first band exactly the top colour and the last exactly
        // the bottom one. A single band takes the top colour, which also avoids dividing by zero.
        const float t = bands == 1 ? 0 : static_cast<float>(i) / static_cast<float>(bands - 1);
        // The lower edge of one band and the upper edge of the next are the same sum rounded down,
        // so bands neither leave gaps nor overlap, which would show in a translucent gradient.
        const float y0 = std::floor(y + bandH * static_cast<float>(i));
        const float y1 = std::floor(y + bandH * static_cast<float>(i + 1));
        fillRect(x, y0, w, std::max(1.0f, y1 - y0), Color::lerp(top, bottom, t));
    }
}

// Only collects: a run of w pixels goes to the list of its colour and is drawn by flush().
void Painter::emit(int x, int y, int w, SDL_Color c) {
    if (c.a == 0 || w <= 0) return;
    const uint32_t key = keyOf(c);
    // Neighbouring runs often share a colour, so the last list is remembered to save the lookup.
    // The key is noted in used_ when its list gets its first run, so it appears there once.
    if (lastList_ == nullptr || lastKey_ != key) {
        lastList_ = &batches_[key];
        lastKey_ = key;
        if (lastList_->empty()) used_.push_back(key);
    }
    std::vector<SDL_Rect>& list = *lastList_;
    if (!list.empty()) {
        SDL_Rect& last = list.back();
        // Joined with the run before it in the row, or with the same run in the row above
        // (the inside of a shape): fewer, larger rectangles for the renderer, the same pixels.
        if (last.h == 1 && last.y == y && last.x + last.w == x) {
            last.w += w;
            return;
        }
        // A run at x = 10, y = 5, w = 40 followed by the same run at y = 6 becomes one rectangle 2
        // high. The edge pixels between them do not get in the way unless they have the same
        // colour, since each colour has its own list.
        if (last.x == x && last.w == w && last.y + last.h == y) {
            ++last.h;
            return;
        }
    }
    list.push_back({x, y, w, 1});
}

void Painter::flush() {
    Raster t;
    // Asked once for the whole flush, since it makes SDL finish its queue. Colours are drawn in
    // the order they first came up; within one shape that order does not show, because each of its
    // pixels is emitted at most once.
    const bool own = !used_.empty() && ownTarget(t);
    for (const uint32_t key : used_) {
        std::vector<SDL_Rect>& rects = batches_[key];
        if (rects.empty()) continue;
        const Uint8 alpha = static_cast<Uint8>(key & 0xFF);
        if (own) {
            fillOwn(t, rects.data(), rects.size(),
                    {static_cast<Uint8>(key >> 24), static_cast<Uint8>(key >> 16), static_cast<Uint8>(key >> 8), alpha},
                    alpha == 255);
            rects.clear();
            continue;
        }
        setBlendFor(renderer_, alpha);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(key >> 24), static_cast<Uint8>(key >> 16),
                               static_cast<Uint8>(key >> 8), alpha);
        SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
        rects.clear();
    }
    used_.clear();
    // Emptied lists keep their memory for the next shape; the map is dropped only when it has
    // collected more than 512 colours.
    if (batches_.size() > 512) batches_.clear();
    // Has to be forgotten: the list may just have been destroyed, and even if not, the next run of
    // this colour would skip used_ and never be drawn.
    lastList_ = nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::fillContours(const std::vector<std::vector<Vec2>>& contours, const Shade& shade) {
    // Contours are filled together by the even-odd rule, so one inside another cuts a hole. Only
    // pointers are gathered here; a recorded shape gets its own copy of the points.
    std::vector<const std::vector<Vec2>*> list;
    for (const auto& c : contours) list.push_back(&c);
    rasterize(list.data(), list.size(), shade);
}

void Painter::rasterize(const std::vector<Vec2>* const* contours, size_t count, const Shade& shade) {
    if (shade.from.a <= 0 && shade.to.a <= 0) return;
    if (!recording_) {
        rasterizeNow(contours, count, shade);
        return;
    }
    Op op;
    op.kind = Op::Kind::Shape;
    op.shade = shade;
    // The points go into a shared pool from this position on. Vectors already in the pool are
    // assigned anew, so frames after the first reuse their memory.
    op.first = static_cast<uint32_t>(contoursUsed_);
    Mix m;
    m.add(static_cast<uint64_t>(shade.kind));
    m.add(shade.from), m.add(shade.to);
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (size_t ci = 0; ci < count; ++ci) {
        const std::vector<Vec2>& pts = *contours[ci];
        if (pts.size() < 3) continue;
        for (const Vec2& v : pts) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;  // draws nothing
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
            m.add(v.x), m.add(v.y);
        }
        // The number of points closes each contour in the hash; otherwise the same points divided
        // differently into contours would look unchanged.
        m.add(static_cast<uint64_t>(pts.size()));
        if (contours_.size() <= contoursUsed_) contours_.emplace_back();
        contours_[contoursUsed_++].assign(pts.begin(), pts.end());
        ++op.count;
    }
    // Without a usable contour, or far off any target, nothing is recorded and the pool goes back
    // to where this shape began.
    if (op.count == 0 || maxX < -1e6f || minX > 1e6f || maxY < -1e6f || minY > 1e6f) {
        contoursUsed_ = op.first;
        return;
    }
    op.hash = m.h;
    // The limit of a million keeps the casts and the subtraction below inside an int. The extra
    // pixel on each side covers partly filled edges.
    const int x0 = static_cast<int>(std::floor(std::max(minX, -1e6f))) - 1;
    const int y0 = static_cast<int>(std::floor(std::max(minY, -1e6f))) - 1;
    const int x1 = static_cast<int>(std::ceil(std::min(maxX, 1e6f))) + 1;
    const int y1 = static_cast<int>(std::ceil(std::min(maxY, 1e6f))) + 1;
    const size_t before = ops_.size();
    record(op, {x0, y0, x1 - x0, y1 - y0});
    if (ops_.size() == before) contoursUsed_ = op.first;  // off the target: nothing kept
}

// Fills by sampling: for each sub-row it finds where the edges cross, fills between pairs of
// crossings, adds up the coverage of each pixel over the four sub-rows and emits runs of equal
// coverage.
void Painter::rasterizeNow(const std::vector<Vec2>* const* contours, size_t count, const Shade& shade) {
    edges_.clear();
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (size_t ci = 0; ci < count; ++ci) {
        const std::vector<Vec2>& pts = *contours[ci];
        const size_t n = pts.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            // The last point joins the first, so contours need not repeat it.
            const Vec2 a = pts[i], b = pts[(i + 1) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, a.y);
            // A level edge crosses no sub-row, and its slope would divide by zero.
            if (a.y == b.y) continue;
            // Edges are stored from top to bottom, whichever way the contour runs, so its
            // direction has no effect on what is filled.
            const Vec2 top = a.y < b.y ? a : b, bottom = a.y < b.y ? b : a;
            edges_.push_back({top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)});
        }
    }
    if (edges_.empty()) return;
    // Sorted by top so that nextEdge only moves forward as the rows go down. Edges must not be
    // added after this, because active_ points into the vector.
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
    size_t nextEdge = 0;
    active_.clear();

    // The rows and columns that can show: the target, within the clip.
    const Vec2 size = targetSize();
    int cx0 = 0, cy0 = 0, cx1 = static_cast<int>(size.x), cy1 = static_cast<int>(size.y);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_RectEmpty(&clip)) {
        cx0 = std::max(cx0, clip.x);
        cy0 = std::max(cy0, clip.y);
        cx1 = std::min(cx1, clip.x + clip.w);
        cy1 = std::min(cy1, clip.y + clip.h);
    }
    const int y0 = std::max(cy0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(cy1, static_cast<int>(std::ceil(maxY)));
    const int x0 = std::max(cx0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(cx1, static_cast<int>(std::ceil(maxX)));
    if (y0 >= y1 || x0 >= x1) return;
    // One entry more than the columns is needed, as a span that reaches the right border marks the
    // column just past it; the second is room to spare.
    const size_t width = static_cast<size_t>(x1 - x0) + 2;
    // The buffers are cleared only when they grow. Each row sets the entries it used back to zero,
    // so they are clean for the next row and the next shape.
    if (coverage_.size() < width) {
        coverage_.assign(width, 0);
        runs_.assign(width, 0);
    }

    const float spanX = std::max(1.0f, maxX - minX), spanY = std::max(1.0f, maxY - minY);
    // A horizontal gradient has at most about 48 bands, none narrower than two pixels: a shape 480
    // wide gets bands of 10, one 60 wide gets bands of 2 instead of 1.25.
    const float bandW = std::max(2.0f, spanX / 48);
    // The colours a shape can take, worked out once: 97 steps down a vertical
    // gradient, one per band across a horizontal one.
    palette_.clear();
    if (shade.kind == Shade::Kind::Flat) {
        palette_.push_back(toSdl(shade.from));
    } else if (shade.kind == Shade::Kind::Vertical) {
        for (int i = 0; i <= 96; ++i) palette_.push_back(toSdl(Color::lerp(shade.from, shade.to, static_cast<float>(i) / 96)));
    } else {
        const int bands = static_cast<int>(std::ceil(spanX / bandW)) + 1;
        for (int i = 0; i <= bands; ++i) {
            palette_.push_back(toSdl(Color::lerp(shade.from, shade.to, std::clamp(static_cast<float>(i) * bandW / spanX, 0.0f, 1.0f))));
        }
    }
    auto colourAt = [&](float px, float py) -> SDL_Color {
        switch (shade.kind) {
            case Shade::Kind::Flat:
                return palette_[0];
            case Shade::Kind::Vertical:
                // The row's place in the shape picks the nearest of the 97 colours: halfway down
                // gives 0.5 * 96 + 0.5 = 48.5, so entry 48.
                return palette_[static_cast<size_t>(std::clamp((py - minY) / spanY, 0.0f, 1.0f) * 96 + 0.5f)];
            case Shade::Kind::Horizontal: {
                const size_t band = static_cast<size_t>(std::max(0.0f, std::floor((px - minX) / bandW)));
                return palette_[std::min(band, palette_.size() - 1)];
            }
        }
        return palette_[0];
    };
    auto withCoverage = [](SDL_Color c, float cover) {
        // Partial pixels in sixteen steps of coverage, so they batch.
        const int level = static_cast<int>(cover * 16 + 0.5f);
        // Coverage 0.3 is level 5, and an alpha of 255 becomes (255 * 5 + 8) / 16 = 80. Fewer
        // different alphas mean fewer colours for flush() to draw.
        c.a = static_cast<Uint8>((static_cast<int>(c.a) * level + 8) / 16);
        return c;
    };

    const float xLo = static_cast<float>(x0), xHi = static_cast<float>(x1);
    for (int y = y0; y < y1; ++y) {
        marks_.clear();
        for (int s = 0; s < kSubRows; ++s) {
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
            // The edges that cross this sub-row: add those that start above it, drop those that ended.
            while (nextEdge < edges_.size() && edges_[nextEdge].yTop <= sy) active_.push_back(&edges_[nextEdge++]);
            crossings_.clear();
            size_t kept = 0;
            for (const Edge* e : active_) {
                // An edge counts from its top up to, but not including, its bottom. Where two
                // edges meet at a sub-row, the point is then counted once for a contour that goes
                // on downwards, and crossings stay in pairs.
                if (e->yBottom <= sy) continue;
                // The edges still in use move to the front while the loop reads on; kept is never
                // ahead of the reading position, and the rest is cut off afterwards.
                active_[kept++] = e;
                crossings_.push_back(e->xAtTop + (sy - e->yTop) * e->slope);
            }
            active_.resize(kept);
            if (crossings_.size() < 2) continue;
            std::sort(crossings_.begin(), crossings_.end());
            // Even-odd rule: crossings at 2, 5, 7 and 10 fill 2 to 5 and 7 to 10 and leave the gap
            // open.
            for (size_t k = 0; k + 1 < crossings_.size(); k += 2) {
                // Clamping to the visible columns keeps the indexes below in range; a pair wholly
                // to one side shrinks to nothing and is skipped.
                const float xa = std::clamp(crossings_[k], xLo, xHi), xb = std::clamp(crossings_[k + 1], xLo, xHi);
                if (xb <= xa) continue;
                const float fa = std::floor(xa), fb = std::floor(xb);
                const int ia = static_cast<int>(fa) - x0, ib = static_cast<int>(fb) - x0;
                constexpr float w = 1.0f / kSubRows;
                // A span that begins and ends in one pixel covers just its own width of it.
                if (ia == ib) {
                    coverage_[static_cast<size_t>(ia)] += (xb - xa) * w;
                    marks_.push_back(ia);
                } else {
                    // The end pixels get their part and the whole pixels between are marked only
                    // where they start and stop. From 2.25 to 5.5, with x0 = 0, pixel 2 gets 0.75
                    // / 4, pixel 5 gets 0.5 / 4, and runs_ has +0.25 at 3 and -0.25 at 5, so
                    // pixels 3 and 4 get a full quarter. For neighbouring pixels the two marks
                    // fall together and cancel.
                    coverage_[static_cast<size_t>(ia)] += (fa + 1 - xa) * w;
                    runs_[static_cast<size_t>(ia + 1)] += w;
                    runs_[static_cast<size_t>(ib)] -= w;
                    coverage_[static_cast<size_t>(ib)] += (xb - fb) * w;
                    marks_.insert(marks_.end(), {ia, ia + 1, ib});
                }
            }
        }
        if (marks_.empty()) continue;
        std::sort(marks_.begin(), marks_.end());
        // Sorted and without repeats, the marks are the columns where coverage can change; the
        // pixels between two of them are all alike.
        marks_.erase(std::unique(marks_.begin(), marks_.end()), marks_.end());
        const float py = static_cast<float>(y) + 0.5f;
        // A flat or vertical shade has one colour for the whole row; only a horizontal one looks
        // it up along the row.
        const SDL_Color rowColour = colourAt(0, py);
        auto colourFor = [&](int i) {
            return shade.kind == Shade::Kind::Horizontal ? colourAt(static_cast<float>(i + x0) + 0.5f, py) : rowColour;
        };
        // Pixels [from, to) all with coverage c.
        auto span = [&](int from, int to, float c) {
            // Coverage of 0.02 or less is dropped, and from 0.995 a pixel counts as full and keeps
            // the shade's own alpha.
            if (to <= from || c <= 0.02f) return;
            const bool full = c >= 0.995f;
            if (shade.kind != Shade::Kind::Horizontal) {
                emit(from + x0, y, to - from, full ? rowColour : withCoverage(rowColour, std::min(c, 1.0f)));
                return;
            }
            while (from < to) {
                const float bandIndex = std::floor((static_cast<float>(from + x0) + 0.5f - minX) / bandW);
                // The first pixel whose centre lies in the next band. With minX = 0 and bandW =
                // 10, starting from pixel 7, this is ceil(9.5) = 10. The clamp moves on by at
                // least one pixel, so rounding cannot stall the loop.
                const int bandEnd = static_cast<int>(std::ceil(minX + (bandIndex + 1) * bandW - 0.5f)) - x0;
                const int end = std::clamp(bandEnd, from + 1, to);
                const SDL_Color c0 = colourFor(from);
                emit(from + x0, y, end - from, full ? c0 : withCoverage(c0, std::min(c, 1.0f)));
                from = end;
            }
        };
        float running = 0;
        for (size_t m = 0; m < marks_.size(); ++m) {
            const int i = marks_[m];
            // The sum of runs_ so far is the coverage of whole pixels here. The marked pixel gets
            // it on top of its own part, and the pixels up to the next mark get it alone.
            running += runs_[static_cast<size_t>(i)];
            span(i, i + 1, coverage_[static_cast<size_t>(i)] + running);
            coverage_[static_cast<size_t>(i)] = 0;
            runs_[static_cast<size_t>(i)] = 0;
            // After the last mark every run has ended, so the span that follows is made empty.
            const int next = m + 1 < marks_.size() ? marks_[m + 1] : i + 1;
            span(i + 1, next, running);
        }
    }
    // Flushed for each shape, so that the next one is drawn over it. The returns above come before
    // the first run is emitted and leave nothing waiting.
    flush();
}

void Painter::fillPolygon(const std::vector<Vec2>& points, const Shade& shade) {
    if (points.size() < 3) return;
    const std::vector<Vec2>* one = &points;
    rasterize(&one, 1, shade);
}

std::vector<Vec2> Painter::ellipsePoints(Vec2 c, float rx, float ry, int segments) {
    // Without a given number, the segments grow with the larger radius: 50 gives 45, and the
    // limits are 12 and 128.
    if (segments <= 0) segments = std::clamp(static_cast<int>(std::max(rx, ry) * 0.9f), 12, 128);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    return out;
}

void Painter::fillEllipse(Vec2 centre, float rx, float ry, Color color) {
    if (rx <= 0 || ry <= 0 || color.a <= 0) return;
    fillPolygon(ellipsePoints(centre, rx, ry), color);
}

std::vector<Vec2> Painter::roundedRectPoints(float x, float y, float w, float h, float radius) {
    // At half the shorter side the ends are full half circles; a larger radius would make the
    // corners overlap.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    std::vector<Vec2> out;
    if (r < 0.5f) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // A radius of 20 gives 10 segments, so 11 points for each corner and 44 in all.
    const int seg = std::clamp(static_cast<int>(r * 0.5f), 3, 16);
    const Vec2 centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corners follow clockwise from the top right, each a quarter turn on from the last, in
        // the order of centres. The straight sides come from joining the end of one arc to the
        // start of the next.
        const float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
        for (int i = 0; i <= seg; ++i) {
            const float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(seg);
            out.push_back({centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r});
        }
    }
    return out;
}

void Painter::fillRoundedRect(float x, float y, float w, float h, float radius, Color color) {
    if (w <= 0 || h <= 0 || color.a <= 0) return;
    fillPolygon(roundedRectPoints(x, y, w, h, radius), color);
}

void Painter::fillRoundedRect(float x, float y, float w, float h, float radius, Color top, Color bottom) {
    if (w <= 0 || h <= 0) return;
    fillPolygon(roundedRectPoints(x, y, w, h, radius), Shade::vertical(top, bottom));
}

void Painter::fillPie(Vec2 c, float rx, float ry, float startDeg, float sweepDeg, Color color) {
    if (rx <= 0 || ry <= 0 || sweepDeg <= 0 || color.a <= 0) return;
    // A full turn is drawn as an ellipse, since a pie would still run in to the centre and out
    // again.
    if (sweepDeg >= 360) {
        fillEllipse(c, rx, ry, color);
        return;
    }
    const int seg = std::max(2, static_cast<int>(std::clamp(std::max(rx, ry) * 0.9f, 12.0f, 128.0f) * sweepDeg / 360));
    std::vector<Vec2> pts{c};
    for (int i = 0; i <= seg; ++i) {
        // Taking away 90 degrees puts 0 at the top, and angles grow clockwise because y points
        // down: start 0 with sweep 90 runs from the top to the right.
        const float a = (startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(seg) - 90) * kPi / 180;
        pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    fillPolygon(pts, color);
}

void Painter::fillRing(Vec2 c, float outer, float inner, Color color) {
    if (outer <= 0 || color.a <= 0) return;
    if (inner <= 0) {
        fillCircle(c, outer, color);
        return;
    }
    // Both circles go into one shape, so the even-odd rule leaves the inner one open and what lies
    // behind the ring shows through.
    const std::vector<Vec2> o = ellipsePoints(c, outer, outer), i = ellipsePoints(c, inner, inner);
    const std::vector<Vec2>* both[2] = {&o, &i};
    rasterize(both, 2, Shade::flat(color));
}

void Painter::line(Vec2 a, Vec2 b, float width, Color color) {
    if (color.a <= 0) return;
    const SDL_Color c = toSdl(color);
    if (width <= 1.2f) {
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
        // The line function takes 16-bit whole coordinates, so the ends are rounded and held
        // within 32000, which also leaves room for the margin added below.
        auto px = [](float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -32000.0f, 32000.0f))); };
        const Sint16 xy[4] = {px(a.x), px(a.y), px(b.x), px(b.y)};
        if (!recording_) {
            lineNow(xy, c);
            return;
        }
        Op op;
        op.kind = Op::Kind::Line;
        std::copy(xy, xy + 4, op.line);
        op.color = c;
        const int x0 = std::min(xy[0], xy[2]) - 2, y0 = std::min(xy[1], xy[3]) - 2;
        record(op, {x0, y0, std::max(xy[0], xy[2]) + 3 - x0, std::max(xy[1], xy[3]) + 3 - y0});
        return;
    }
    const Vec2 d = (b - a).normalized();
    if (d.sqrLength() == 0) return;
    // Half the width at a right angle to the line. From (0, 0) to (10, 0) with width 4 it is (0,
    // 2), and the corners are (0, 2), (10, 2), (10, -2) and (0, -2): the ends are cut straight at
    // a and b.
    const Vec2 n{-d.y * width / 2, d.x * width / 2};
    fillPolygon({a + n, b + n, b - n, a - n}, color);
}

void Painter::lineNow(const Sint16* xy, SDL_Color c) {
    aalineRGBA(renderer_, xy[0], xy[1], xy[2], xy[3], c.r, c.g, c.b, c.a);
    // The library's line sets the draw mode for itself, so blending is put back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::outline(const std::vector<Vec2>& points, float width, Color color, bool closed) {
    const size_t n = points.size();
    if (n < 2) return;
    // Each side is a line of its own with no joint between them; where thick translucent sides
    // overlap at a corner, the colour is laid on twice.
    for (size_t i = 0; i + 1 < n; ++i) line(points[i], points[i + 1], width, color);
    // With two points the closing line would only repeat the first.
    if (closed && n > 2) line(points[n - 1], points[0], width, color);
}

void Painter::setClip(std::optional<SDL_Rect> rect) {
    // Remembered as well as given to SDL, because record() stores it with each op and the replay
    // sets clips of its own.
    clip_ = rect;
    applyClip();
}

void Painter::applyClip() {
    if (clip_)
        SDL_RenderSetClipRect(renderer_, &*clip_);
    else SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst, uint64_t content,
                   const Image& image) {
    if (texture == nullptr) return;
    if (!recording_) {
        const Vec2 size = targetSize();
        const SDL_Rect to = dst != nullptr ? *dst : SDL_Rect{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
        if (!copyOwn(texture, image, src, to)) SDL_RenderCopy(renderer_, texture, src, dst);
        return;
    }
    Op op;
    op.kind = Op::Kind::Copy;
    // Only the image's description and the texture pointer are stored, so what they point to is
    // read in endFrame(), as it is then.
    op.image = image;
    op.texture = texture;
    op.hasSrc = src != nullptr;
    if (src != nullptr) op.src = *src;
    const Vec2 size = targetSize();
    op.dst = dst != nullptr ? *dst : SDL_Rect{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    // Mods and blend mode belong to the texture and may be changed for its next use, so the op
    // keeps their values from this moment.
    SDL_GetTextureColorMod(texture, &op.color.r, &op.color.g, &op.color.b);
    SDL_GetTextureAlphaMod(texture, &op.color.a);
    SDL_GetTextureBlendMode(texture, &op.blend);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const int sw = op.hasSrc ? op.src.w : tw, sh = op.hasSrc ? op.src.h : th;
    // Scaled: drawn whole or not at all (see changedAreas).
    op.scaled = sw != op.dst.w || sh != op.dst.h;
    Mix m;
    // The hash takes content, not the texture's address or pixels. When a texture's picture
    // changes, the caller has to pass another value, or the copy counts as unchanged and the old
    // picture stays.
    m.add(content);
    m.add(op.src), m.add(op.dst), m.add(op.color), m.add(static_cast<uint64_t>(op.blend));
    m.add(static_cast<uint64_t>(op.hasSrc));
    op.hash = m.h;
    record(op, op.dst);
}

void Painter::copy(SDL_Texture* texture, const SDL_FRect& dst, uint64_t content) {
    if (texture == nullptr) return;
    if (!recording_) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        return;
    }
    Op op;
    op.kind = Op::Kind::CopyF;
    // A position in fractions of a pixel counts as scaled even at the texture's own size, so the
    // copy is redrawn whole.
    op.scaled = true;
    op.texture = texture;
    op.area = dst;
    SDL_GetTextureColorMod(texture, &op.color.r, &op.color.g, &op.color.b);
    SDL_GetTextureAlphaMod(texture, &op.color.a);
    SDL_GetTextureBlendMode(texture, &op.blend);
    Mix m;
    m.add(content);
    m.add(dst.x), m.add(dst.y), m.add(dst.w), m.add(dst.h), m.add(op.color), m.add(static_cast<uint64_t>(op.blend));
    op.hash = m.h;
    const int x0 = static_cast<int>(std::floor(dst.x)) - 1, y0 = static_cast<int>(std::floor(dst.y)) - 1;
    record(op, {x0, y0, static_cast<int>(std::ceil(dst.x + dst.w)) + 2 - x0,
                static_cast<int>(std::ceil(dst.y + dst.h)) + 2 - y0});
}

void Painter::record(Op op, SDL_Rect bounds) {
    const Vec2 size = targetSize();
    const SDL_Rect target{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    // An op that cannot show is not kept, here or below for the clip; copyDisc() and rasterize()
    // compare the length of ops_ to find out.
    if (!intersect(bounds, target, bounds)) return;
    if (clip_) {
        if (!intersect(bounds, *clip_, bounds)) return;
        op.clipped = true;
        op.clip = *clip_;
    }
    op.bounds = bounds;
    Mix m;
    // Goes on from the hash the caller made of its points or content. Rectangles and lines come
    // with the starting value, and their own data is added further down.
    m.h = op.hash;
    m.add(static_cast<uint64_t>(op.kind));
    m.add(op.bounds);
    if (op.clipped) m.add(op.clip);
    if (op.kind == Op::Kind::Rect) {
        m.add(op.area.x), m.add(op.area.y), m.add(op.area.w), m.add(op.area.h);
        m.add(op.color), m.add(static_cast<uint64_t>(op.blend));
    } else if (op.kind == Op::Kind::Line) {
        for (Sint16 v : op.line) m.add(static_cast<uint64_t>(static_cast<uint16_t>(v)));
        m.add(op.color);
    }
    op.hash = m.h;
    ops_.push_back(op);
}

void Painter::beginFrame() {
    recording_ = true;
    // The previous frame's hashes in last_ stay for the comparison, and the pool of points is only
    // marked as free.
    ops_.clear();
    contoursUsed_ = 0;
}

std::vector<SDL_Rect> Painter::changedAreas(bool targetKept) const {
    const Vec2 size = targetSize();
    const SDL_Rect whole{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    // What the target shows is no longer the last frame, so there is nothing to build on.
    if (!targetKept) return {whole};
    // The same ops in the same order: nothing to draw. Where they differ, what
    // is new or gone, and what now comes before something it came after,
    // is drawn again where it was and where it is.
    size_t same = 0;
    const size_t both = std::min(ops_.size(), last_.size());
    while (same < both && ops_[same].hash == last_[same].hash) ++same;
    if (same == ops_.size() && same == last_.size()) return {};
    std::unordered_map<uint64_t, std::vector<uint32_t>> before;  // the last frame's ops from `same` on, by hash
    // Filled from the end, so that back() is the earliest op with that hash and repeated ops pair
    // up in their old order.
    for (size_t i = last_.size(); i-- > same;) before[last_[i].hash].push_back(static_cast<uint32_t>(i));
    std::vector<char> kept(last_.size(), 0);
    std::vector<SDL_Rect> areas;
    // The highest old position matched so far. An op found at a lower one used to be beneath
    // something it now covers. From A, B, C to B, C, A: B and C match in order, then A's old
    // position 0 lies before 2, and only A's bounds are drawn again.
    long long latest = static_cast<long long>(same) - 1;
    for (size_t i = same; i < ops_.size(); ++i) {
        auto it = before.find(ops_[i].hash);
        if (it == before.end() || it->second.empty()) {
            addArea(areas, ops_[i].bounds);
            continue;
        }
        const uint32_t was = it->second.back();
        it->second.pop_back();
        kept[was] = 1;
        if (static_cast<long long>(was) < latest)
            addArea(areas, ops_[i].bounds);
        else
            latest = was;
    }
    for (size_t i = same; i < last_.size(); ++i) {
        // Ops that found no partner are gone, and their old place has to be drawn without them.
        if (!kept[i]) addArea(areas, last_[i].bounds);
    }
    // A scaled copy is drawn whole or not at all: cut by an area its pixels could differ.
    for (bool grown = true; grown;) {
        grown = false;
        for (const Op& op : ops_) {
            if (!op.scaled) continue;
            for (const SDL_Rect& a : areas) {
                SDL_Rect common;
                if (intersect(op.bounds, a, common) && (common.w != op.bounds.w || common.h != op.bounds.h)) {
                    // The list of areas has just changed under both loops, so the search starts
                    // over. The op now lies whole inside one area and cannot come up again, which
                    // ends the loop.
                    addArea(areas, op.bounds);
                    grown = true;
                    break;
                }
            }
            if (grown) break;
        }
    }
    for (SDL_Rect& a : areas) intersect(a, whole, a);
    return areas;
}

bool Painter::endFrame(bool targetKept) {
    // Recording stops before the replay, which uses the same drawing methods' immediate halves.
    recording_ = false;
    const std::vector<SDL_Rect> areas = changedAreas(targetKept);
    lastDrawnPixels_ = 0;
    for (const SDL_Rect& a : areas) {
        if (a.w <= 0 || a.h <= 0) continue;
        lastDrawnPixels_ += area(a);
        // Within an area every op that meets it is drawn, in recorded order, unchanged ones too,
        // since they may lie under or over the change. The areas do not overlap, so a translucent
        // op is blended once on each pixel.
        for (const Op& op : ops_) {
            SDL_Rect common;
            if (intersect(op.bounds, a, common)) replay(op, a);
        }
    }
    last_.clear();
    last_.reserve(ops_.size());
    // The next comparison needs only hash and bounds; points and textures of this frame are not
    // held on to.
    for (const Op& op : ops_) last_.push_back({op.hash, op.bounds});
    setClip(std::nullopt);
    return lastDrawnPixels_ > 0;
}

void Painter::replay(const Op& op, const SDL_Rect& area) {
    SDL_Rect clip = area;
    // The clip is the redrawn area cut by the op's own clip, so nothing outside the changed area
    // is painted a second time.
    if (op.clipped && !intersect(op.clip, area, clip)) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    switch (op.kind) {
        case Op::Kind::Shape: {
            // Up to 64 contours are listed on the stack; only larger shapes need an allocation.
            const std::vector<Vec2>* list[64];
            std::vector<const std::vector<Vec2>*> many;
            const std::vector<Vec2>* const* contours = list;
            if (op.count <= 64) {
                for (uint32_t i = 0; i < op.count; ++i) list[i] = &contours_[op.first + i];
            } else {
                for (uint32_t i = 0; i < op.count; ++i) many.push_back(&contours_[op.first + i]);
                contours = many.data();
            }
            rasterizeNow(contours, op.count, op.shade);
            break;
        }
        case Op::Kind::Rect:
            fillRectNow(op.area, op.color, op.blend);
            break;
        case Op::Kind::Line:
            lineNow(op.line, op.color);
            break;
        case Op::Kind::Copy:
        case Op::Kind::CopyF:
            if (op.disc >= 0 && blendDisc(discs_[static_cast<size_t>(op.disc)], op.dst, op.color)) break;
            // The texture may have been used with other settings since it was recorded. They are
            // set before copyOwn() as well, because that reads them from the texture.
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            if (op.kind == Op::Kind::Copy && copyOwn(op.texture, op.image, op.hasSrc ? &op.src : nullptr, op.dst))
                break;
            if (op.kind == Op::Kind::Copy)
                SDL_RenderCopy(renderer_, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst);
            else
                SDL_RenderCopyF(renderer_, op.texture, nullptr, &op.area);
            break;
    }
}

Painter::Offscreen::Offscreen(Painter& painter)
    : painter_(painter), recording_(painter.recording_), clip_(painter.clip_) {
    // The guard covers only the Painter's own state. SDL's target and clip are not touched here,
    // so whoever changes them has to put them back, as makeDisc() does.
    painter_.recording_ = false;
    painter_.clip_.reset();
}

Painter::Offscreen::~Offscreen() {
    painter_.recording_ = recording_;
    painter_.clip_ = clip_;
}
