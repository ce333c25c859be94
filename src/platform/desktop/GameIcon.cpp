/*
 * Draws the game's icon into an off-screen picture and hands it out in three forms, each built on
 * the one before: a vector of pixels, an SDL surface filled from that vector, and a PNG written
 * from that surface. Shapes are placed as fractions of the side length, so one drawing routine
 * serves every size. Errors change form on the way up: pixels() throws, surface() turns that into
 * nullptr, and savePng() turns nullptr into a message.
 */
#include "platform/desktop/GameIcon.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/desktop/IconPainter.hpp"
#include "platform/desktop/OffscreenTarget.hpp"
#include "platform/desktop/Painter.hpp"

namespace {

// Later shapes cover earlier ones, so the order is sky, stars, smoke, rocket.
void paint(Painter& p, float s) {
    auto at = [s](float x, float y) { return Vec2{x * s, y * s}; };
    // The night sky, lighter toward the horizon.
    const float margin = 0.03f * s;
    p.fillRoundedRect(margin, margin, s - 2 * margin, s - 2 * margin, 0.2f * s, Color{0.09f, 0.11f, 0.30f, 1},
                      Color{0.30f, 0.22f, 0.58f, 1});
    for (const auto& star :
         {Vec2{0.22f, 0.22f}, Vec2{0.76f, 0.17f}, Vec2{0.83f, 0.46f}, Vec2{0.16f, 0.52f}, Vec2{0.62f, 0.30f}}) {
        // The radius stops shrinking at half a pixel: a 16 pixel icon would give 0.352 and gets
        // 0.5, while 128 pixels give 2.816.
        p.fillCircle(at(star.x, star.y), std::max(0.5f, 0.022f * s), Color{1, 0.95f, 0.75f, 0.9f});
    }
    // Smoke the rocket rises from, at the foot of the square.
    const Color smoke{0.86f, 0.87f, 0.93f, 1};
    for (const auto& puff : {Vec2{0.30f, 0.86f}, Vec2{0.50f, 0.83f}, Vec2{0.70f, 0.86f}}) {
        p.fillCircle(at(puff.x, puff.y), 0.13f * s, smoke);
    }
    // The rocket itself, the one the game draws for "rocket".
    IconPainter::draw(p, nullptr, "rocket", at(0.5f, 0.47f), 0.78f * s, Color{1, 1, 1, 1});
}

}  // namespace

std::vector<uint32_t> GameIcon::pixels(int size) {
    OffscreenTarget target(size, size);
    {
        // Transparent around the shapes (the painter's clear is opaque).
        SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 0);
        SDL_RenderClear(target.renderer());
        Painter painter(target.renderer());
        paint(painter, static_cast<float>(size));
    }
    // SDL may still hold queued drawing; it has to reach the surface before the pixels are read
    // directly.
    SDL_RenderFlush(target.renderer());
    SDL_Surface* surface = target.surface();
    std::vector<uint32_t> out(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int y = 0; y < size; ++y) {
        // The pitch is in bytes and may exceed size * 4, so rows are copied one by one.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(size), row,
                    static_cast<size_t>(size) * sizeof(uint32_t));
    }
    Painter::unpremultiply(out);
    return out;
}

SDL_Surface* GameIcon::surface(int size) {
    std::vector<uint32_t> picture;
    try {
        picture = pixels(size);
    } catch (const std::exception&) {
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        std::memcpy(row, picture.data() + static_cast<size_t>(y) * static_cast<size_t>(size),
                    static_cast<size_t>(size) * sizeof(uint32_t));
    }
    return s;
}

std::string GameIcon::savePng(int size, const std::string& path) {
    SDL_Surface* s = surface(size);
    if (s == nullptr)
        return std::string("cannot draw the icon at ") + std::to_string(size) + " pixels: " + SDL_GetError();
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok ? "" : "cannot write " + path + ": " + IMG_GetError();
}
