#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// The game's icon, drawn from shapes by the painter: the rocket of the game's
// pictures lifting off from a cloud of smoke into a starry night, on a rounded
// square. The window shows it, and the installed icons (rc-make-icons) are
// made from it at each size.
class GameIcon {
public:
    static constexpr int windowSize = 128;  // the picture the window hands the desktop

    // size x size pixels, row by row, as 0xAARRGGBB with plain (not
    // premultiplied) alpha; transparent around the rounded square.
    static std::vector<uint32_t> pixels(int size);
    // The same picture as a new ARGB8888 surface (the caller frees it);
    // nullptr when it cannot be made.
    static SDL_Surface* surface(int size);
    // Writes it as a PNG file; "" on success, else what went wrong.
    static std::string savePng(int size, const std::string& path);
};
