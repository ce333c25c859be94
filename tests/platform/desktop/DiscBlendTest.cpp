#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/DesktopWindow.hpp"
#include "platform/desktop/Painter.hpp"

namespace {

// Discs (the puffs of smoke and flames) are blended by the painter's own code
// on the software renderer; the pixels must be SDL's own, on either kind of
// 32-bit target, clipped or not, wherever on it the disc lies.
struct Target {
    const char* name;
    Uint32 format;
};

class DiscBlendTest : public ::testing::TestWithParam<Target> {};

SDL_Surface* noise(Uint32 format, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, format);
    std::mt19937 rng(seed);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) px[i] = rng();
    return s;
}

// Where two pictures of 320 x 240 differ, in the bits that `mask` keeps: "" when nowhere.
std::string difference(const SDL_Surface* a, const SDL_Surface* b, uint32_t mask) {
    int differing = 0, first = -1;
    for (int y = 0; y < 240; ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* q = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < 320; ++x) {
            if ((p[x] & mask) == (q[x] & mask)) continue;
            if (first < 0) first = y * 320 + x;
            ++differing;
        }
    }
    if (differing == 0) return "";
    const auto pa =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + first / 320 * a->pitch)[first % 320];
    const auto pb =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + first / 320 * b->pitch)[first % 320];
    char values[64];
    std::snprintf(values, sizeof values, ": %08x against %08x", pa, pb);
    return std::to_string(differing) + " pixels differ, the first at x " + std::to_string(first % 320) + " y " +
           std::to_string(first / 320) + values;
}

// Two pictures of the same noise, each with a software renderer: one for SDL's
// own drawing, one for the painter's.
struct TwoPictures {
    explicit TwoPictures(Uint32 format, uint32_t seed)
        : bySdl(noise(format, seed)),
          byPainter(noise(format, seed)),
          sdl(SDL_CreateSoftwareRenderer(bySdl)),
          own(SDL_CreateSoftwareRenderer(byPainter)) {}
    ~TwoPictures() {
        SDL_DestroyRenderer(sdl);
        SDL_DestroyRenderer(own);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byPainter);
    }
    TwoPictures(const TwoPictures&) = delete;
    TwoPictures& operator=(const TwoPictures&) = delete;
    // Where the two differ once both renderers are done ("" when nowhere).
    std::string differences() {
        SDL_RenderFlush(sdl);
        SDL_RenderFlush(own);
        return difference(bySdl, byPainter, 0xFFFFFFFFu);
    }
    SDL_Surface* bySdl;
    SDL_Surface* byPainter;
    SDL_Renderer* sdl;
    SDL_Renderer* own;
};

TEST_P(DiscBlendTest, DiscsLookAsSDLBlendsThem) {
    TwoPictures pictures(GetParam().format, 11);
    {
        Painter sdl(pictures.sdl), own(pictures.own);
        sdl.setOwnPixels(false);
        own.setTargetSurface(pictures.byPainter);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(0, 1);
        for (int i = 0; i < 400; ++i) {
            const Vec2 at{u(rng) * 380 - 30, u(rng) * 300 - 30};  // some partly off the target
            const float radius = 1.5f + u(rng) * u(rng) * 95;
            Color c{u(rng), u(rng), u(rng), u(rng)};
            if (i % 17 == 0) c = {1, 1, 1, u(rng)};  // white: SDL's other path
            if (i % 23 == 0) c.a = 1;
            if (i % 50 == 10) {
                const SDL_Rect clip{static_cast<int>(u(rng) * 200), static_cast<int>(u(rng) * 150), 90, 70};
                sdl.setClip(clip), own.setClip(clip);
            } else if (i % 50 == 30) {
                sdl.setClip(std::nullopt), own.setClip(std::nullopt);
            }
            sdl.fillDisc(at, radius, c);
            own.fillDisc(at, radius, c);
        }
    }
    EXPECT_EQ(pictures.differences(), "");
}

const auto kTargets = ::testing::Values(Target{"Picture_ARGB8888", SDL_PIXELFORMAT_ARGB8888},
                                        Target{"Window_RGB888", SDL_PIXELFORMAT_RGB888});
std::string targetName(const ::testing::TestParamInfo<Target>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Targets, DiscBlendTest, kTargets, targetName);

// Fills (a shape's runs, rectangles of any size and place, gradients) are
// written by the painter's own code on the software renderer; the pixels must
// be those SDL's own fills give, on either kind of 32-bit target and in the
// window, clipped or not.
void drawFills(Painter& p) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 300; ++i) {
        const float x = u(rng) * 400 - 40, y = u(rng) * 320 - 40, w = u(rng) * 150 - 5, h = u(rng) * 120 - 5;
        Color c{u(rng), u(rng), u(rng), u(rng) < 0.3f ? 1.0f : u(rng)};
        if (i % 40 == 5) {
            p.setClip(SDL_Rect{static_cast<int>(u(rng) * 200), static_cast<int>(u(rng) * 150), 100, 80});
        } else if (i % 40 == 25) {
            p.setClip(std::nullopt);
        }
        switch (i % 5) {
            case 0:  // rectangles that start and end within pixels, some of no width
                p.fillRect(x, y, w, h, c);
                break;
            case 1:
                p.fillPolygon({{x, y}, {x + w, y + h * 0.3f}, {x + w * 0.4f, y + h}}, c);
                break;
            case 2:
                p.fillRoundedRect(x, y, std::fabs(w), std::fabs(h), 9, c, Color{c.b, c.r, c.g, 1});
                break;
            case 3:
                p.fillVerticalGradient(x, y, std::fabs(w), std::fabs(h), c, Color{c.g, c.b, c.r, c.a});
                break;
            default:
                p.fillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}},
                              Painter::Shade::horizontal(c, Color{c.b, c.g, c.r, 0.5f}));
                break;
        }
    }
    p.setClip(std::nullopt);
}

class OwnFillTest : public ::testing::TestWithParam<Target> {};

TEST_P(OwnFillTest, FillsLookAsSDLFillsThem) {
    TwoPictures pictures(GetParam().format, 3);
    {
        Painter sdl(pictures.sdl), own(pictures.own);
        sdl.setOwnPixels(false);
        own.setTargetSurface(pictures.byPainter);
        drawFills(sdl);
        drawFills(own);
        EXPECT_EQ(sdl.ownWrites(), 0);
        EXPECT_GT(own.ownWrites(), 0) << "the painter wrote the pixels itself";
    }
    EXPECT_EQ(pictures.differences(), "");
}

INSTANTIATE_TEST_SUITE_P(Targets, OwnFillTest, kTargets, targetName);

// Textures whose pixels their makers keep (texts, the interface's kept looks,
// the backdrop) are copied by the painter's own code: the pixels must be SDL's
// own blit's, with or without colour and alpha mods, plainly copied or blended,
// clipped or partly off the target.
TEST_P(OwnFillTest, CopiesLookAsSDLCopiesThem) {
    const Uint32 format = GetParam().format;
    TwoPictures pictures(format, 21);
    {
        Painter sdl(pictures.sdl), own(pictures.own);
        sdl.setOwnPixels(false);
        own.setTargetSurface(pictures.byPainter);
        std::mt19937 rng(17);
        std::uniform_real_distribution<float> u(0, 1);
        for (int i = 0; i < 120; ++i) {
            const int w = 1 + static_cast<int>(u(rng) * 90), h = 1 + static_cast<int>(u(rng) * 70);
            const bool plain = i % 6 == 5;  // a backdrop: the target's own format, copied as it is
            const Uint32 pixelFormat = plain ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
            // Clear, opaque and partly covered pixels in runs, as texts and looks have them.
            std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (size_t p = 0; p < pixels.size(); ++p) {
                const uint32_t kind = (p / 5 + static_cast<size_t>(i)) % 3;
                pixels[p] = (rng() & 0xFFFFFFu) | (kind == 0 ? 0u : kind == 1 ? 0xFF000000u : rng() & 0xFF000000u);
            }
            SDL_Texture* ta = SDL_CreateTexture(pictures.sdl, pixelFormat, SDL_TEXTUREACCESS_STATIC, w, h);
            SDL_Texture* tb = SDL_CreateTexture(pictures.own, pixelFormat, SDL_TEXTUREACCESS_STATIC, w, h);
            const SDL_Rect dst{static_cast<int>(u(rng) * 360) - 30, static_cast<int>(u(rng) * 280) - 30, w, h};
            const SDL_Color mod = i % 4 == 1   ? SDL_Color{200, 120, 40, 255}
                                  : i % 4 == 2 ? SDL_Color{255, 255, 255, 130}
                                  : i % 4 == 3 ? SDL_Color{90, 255, 200, 70}
                                               : SDL_Color{255, 255, 255, 255};
            if (i % 30 == 7) {
                const SDL_Rect clip{static_cast<int>(u(rng) * 200), static_cast<int>(u(rng) * 150), 110, 90};
                sdl.setClip(clip), own.setClip(clip);
            } else if (i % 30 == 20) {
                sdl.setClip(std::nullopt), own.setClip(std::nullopt);
            }
            for (auto [texture, painter] : {std::pair{ta, &sdl}, std::pair{tb, &own}}) {
                SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
                SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                if (!plain)
                    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b), SDL_SetTextureAlphaMod(texture, mod.a);
                painter->copy(texture, nullptr, &dst, static_cast<uint64_t>(i), {pixels.data(), w, h, w, pixelFormat});
            }
            SDL_RenderFlush(pictures.sdl);
            SDL_DestroyTexture(ta);
            SDL_DestroyTexture(tb);
        }
        EXPECT_EQ(sdl.ownWrites(), 0);
        EXPECT_GT(own.ownWrites(), 0) << "the painter copied the pixels itself";
    }
    EXPECT_EQ(pictures.differences(), "");
}

// The game's window (SDL's dummy video driver: a window of its own pixels
// without a display) drawn by the painter's own code, as SDL draws a picture.
TEST(OwnFillWindowTest, TheWindowGetsTheSamePixelsAsSDLWouldDraw) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string before = old != nullptr ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        DesktopWindow window("test", 320, 240, false);
        SDL_Surface* shown = SDL_GetWindowSurface(window.window());
        ASSERT_NE(shown, nullptr);
        SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, shown->format->format);
        SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(bySdl);
        {
            Painter sdl(sdlRenderer), own(window.renderer());
            sdl.setOwnPixels(false);
            for (Painter* p : {&sdl, &own}) {
                p->clear({0.2f, 0.3f, 0.4f, 1});
                drawFills(*p);
                p->fillDisc({100, 80}, 30, {0.9f, 0.5f, 0.1f, 0.6f});
            }
            EXPECT_GT(own.ownWrites(), 0) << "the painter wrote the window's pixels itself";
        }
        SDL_RenderFlush(sdlRenderer);
        SDL_RenderFlush(window.renderer());
        const uint32_t mask = SDL_ISPIXELFORMAT_ALPHA(shown->format->format) ? 0xFFFFFFFFu : 0xFFFFFFu;
        EXPECT_EQ(difference(bySdl, SDL_GetWindowSurface(window.window()), mask), "");
        SDL_DestroyRenderer(sdlRenderer);
        SDL_FreeSurface(bySdl);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (old != nullptr)
        setenv("SDL_VIDEODRIVER", before.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
