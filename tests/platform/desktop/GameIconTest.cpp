#include <gtest/gtest.h>

#include <cstdint>

#include "platform/desktop/GameIcon.hpp"
#include "platform/desktop/SdlRuntime.hpp"

namespace {

uint32_t alpha(uint32_t p) { return p >> 24; }
uint32_t red(uint32_t p) { return (p >> 16) & 0xFF; }
uint32_t green(uint32_t p) { return (p >> 8) & 0xFF; }
uint32_t blue(uint32_t p) { return p & 0xFF; }

TEST(GameIconTest, ARocketOnANightSquareWithClearCornersAtEverySize) {
    SdlRuntime sdl(0);
    for (int size : {16, 48, 128}) {
        SCOPED_TRACE(size);
        const std::vector<uint32_t> p = GameIcon::pixels(size);
        ASSERT_EQ(p.size(), static_cast<size_t>(size * size));
        auto at = [&](float x, float y) {
            return p[static_cast<size_t>(static_cast<int>(y * static_cast<float>(size))) * static_cast<size_t>(size) +
                     static_cast<size_t>(static_cast<int>(x * static_cast<float>(size)))];
        };
        // The rounded square leaves its corners to the desktop behind it.
        EXPECT_EQ(alpha(p.front()), 0u);
        EXPECT_EQ(alpha(p.back()), 0u);
        // Night sky near the top, blue over red: opaque.
        const uint32_t sky = at(0.5f, 0.08f);
        EXPECT_EQ(alpha(sky), 255u);
        EXPECT_GT(blue(sky), red(sky) + 20);
        // The rocket's white body in the middle.
        const uint32_t body = at(0.5f, 0.55f);
        EXPECT_EQ(alpha(body), 255u);
        EXPECT_GT(red(body) + green(body) + blue(body), 3u * 200);
    }
}

TEST(GameIconTest, EdgePixelsKeepTheirColourWhereTheyFadeOut) {
    // The desktop blends the icon by its alpha: a half-covered edge pixel must
    // carry the sky's own colour, not one darkened by the alpha already.
    SdlRuntime sdl(0);
    const int size = 64;
    const std::vector<uint32_t> p = GameIcon::pixels(size);
    int edges = 0;
    for (uint32_t px : p) {
        if (alpha(px) > 20 && alpha(px) < 200) {
            ++edges;
            EXPECT_GT(blue(px), 60u) << std::hex << px;
        }
    }
    EXPECT_GT(edges, 8);
}

TEST(GameIconTest, TheWindowGetsItAsASurface) {
    SdlRuntime sdl(0);
    SDL_Surface* s = GameIcon::surface(GameIcon::windowSize);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, GameIcon::windowSize);
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    SDL_FreeSurface(s);
}

}  // namespace
