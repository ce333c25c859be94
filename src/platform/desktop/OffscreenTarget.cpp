/*
 * Owns a 32-bit surface and the software renderer that draws into it, reads single pixels back and
 * saves the picture as a PNG by way of a temporary file.
 */
#include "platform/desktop/OffscreenTarget.hpp"

#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

OffscreenTarget::OffscreenTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        throw std::runtime_error("picture size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is outside 1..8192");
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) throw std::runtime_error(std::string("cannot make the picture: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        // The destructor does not run when a constructor throws, so the surface is freed by hand.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
    }
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

uint32_t OffscreenTarget::pixel(int x, int y) const {
    // Outside the picture the answer is 0, the same as a black pixel; the mask below drops the
    // alpha byte.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
}

std::string OffscreenTarget::savePng(const std::string& path) const {
    if (path.empty()) return "no file name given";
    // Into a file of its own first, so a failed or killed write leaves what was there.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    if (IMG_SavePNG(surface_, tmp.c_str()) != 0) {
        const std::string why = "cannot write " + path + ": " + IMG_GetError();
        ::unlink(tmp.c_str());
        return why;
    }
    // The temporary name extends the path, so both lie in one directory and the rename replaces
    // the old file in one step.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        // The message is built before unlink(), which may overwrite errno.
        const std::string why = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return why;
    }
    return "";
}
