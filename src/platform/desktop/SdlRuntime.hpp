#pragma once

#include <SDL.h>

// SDL and SDL_ttf for the length of a run (a window, a screenshot, a test).
class SdlRuntime {
public:
    // Throws std::runtime_error naming what could not start.
    explicit SdlRuntime(Uint32 flags);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;
};
