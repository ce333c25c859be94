#pragma once

#include <SDL.h>

#include <string>

// A picture in memory with SDL's software renderer drawing into it: no window
// and no video driver needed (screenshots, tests, benchmarks).
class OffscreenTarget {
public:
    // Throws std::runtime_error when the surface or renderer cannot be made.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    Uint32 format() const { return surface_->format->format; }  // SDL_PIXELFORMAT_ARGB8888
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    // The pixel at (x, y) as 0xRRGGBB.
    uint32_t pixel(int x, int y) const;
    // Writes the picture as PNG; "" on success, else what went wrong.
    std::string savePng(const std::string& path) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
