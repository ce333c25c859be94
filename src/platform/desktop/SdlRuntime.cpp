/*
 * Starts SDL, then SDL_ttf, and stops them in reverse order.
 */
#include "platform/desktop/SdlRuntime.hpp"

#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

SdlRuntime::SdlRuntime(Uint32 flags) {
    if (SDL_Init(flags) != 0) throw std::runtime_error(SDL_GetError());
    if (TTF_Init() != 0) {
        // Copied before SDL shuts down. SDL is stopped by hand because a throwing constructor gets
        // no destructor call.
        const std::string error = TTF_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot start the font library: " + error);
    }
}

SdlRuntime::~SdlRuntime() {
    TTF_Quit();
    SDL_Quit();
}
