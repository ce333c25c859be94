#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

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

TEST_P(DiscBlendTest, DiscsLookAsSDLBlendsThem) {
    const Uint32 format = GetParam().format;
    SDL_Surface* bySdl = noise(format, 11);
    SDL_Surface* byPainter = noise(format, 11);
    SDL_Renderer* a = SDL_CreateSoftwareRenderer(bySdl);
    SDL_Renderer* b = SDL_CreateSoftwareRenderer(byPainter);
    {
        Painter sdl(a), own(b);
        sdl.setOwnDiscBlending(false);
        own.setTargetFormat(format);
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
    SDL_RenderFlush(a);
    SDL_RenderFlush(b);
    const auto* p = static_cast<const uint32_t*>(bySdl->pixels);
    const auto* q = static_cast<const uint32_t*>(byPainter->pixels);
    const uint32_t mask = format == SDL_PIXELFORMAT_RGB888 ? 0xFFFFFFu : 0xFFFFFFFFu;
    int differing = 0, first = -1;
    for (int i = 0; i < bySdl->w * bySdl->h; ++i) {
        if ((p[i] & mask) != (q[i] & mask)) {
            if (first < 0) first = i;
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "first at x " << first % 320 << " y " << first / 320;
    SDL_DestroyRenderer(a);
    SDL_DestroyRenderer(b);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byPainter);
}

INSTANTIATE_TEST_SUITE_P(Targets, DiscBlendTest,
                         ::testing::Values(Target{"Picture_ARGB8888", SDL_PIXELFORMAT_ARGB8888},
                                           Target{"Window_RGB888", SDL_PIXELFORMAT_RGB888}),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
