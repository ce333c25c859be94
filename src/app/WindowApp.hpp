#pragma once

#include "app/SaveProblemDialog.hpp"

#include <iostream>
#include <string>

// Playing in a window, and pictures of a scene without one.

struct WindowOptions {
    std::string saveDir;            // empty: the player's save folder (or memory, below)
    bool useDefaultSaveDir = true;  // with an empty saveDir: false keeps the saves in memory only
    int width = 540;                // window size in screen points (portrait 9:16 by default)
    int height = 960;
    bool fullscreen = false;
    // Open where the window was left (size, corner, full screen, kept in the plain
    // store) and keep where it is at close; off when the size or full screen was asked for.
    bool rememberPlacement = true;
    bool accelerated = false;  // the GPU renderer with vsync instead of SDL's software renderer
    bool sound = true;
    std::string scene;  // start in this scene instead of the game's first one (testing, demos)
    int maxFrames =
        0;  // close after this many frames drawn (or found the same as the last); 0: until the player closes the window
    bool startNewGame = false;  // over a saved game whose key is missing (see GameSession)
    bool skipIntro = false;     // a new game starts past the tutorial and today's daily reward
    bool console = false;       // the debug console may be opened (the backquote key)
};

struct ScreenshotOptions {
    std::string file;          // the PNG to write
    double afterSeconds = 2;   // game time to run first, at 30 frames per second (0..600)
    std::string scene;         // the scene to show; empty: the game as it starts
    int width = 540;           // picture size in pixels
    int height = 960;
};

// Opens the window and plays until it is closed (or the game quits). Saved
// values are committed on close. Returns the exit code: 0 done, 1 the game
// could not start, 3 no display (one line on err saying how to play headless).
int runWindow(const WindowOptions& options, std::ostream& err = std::cerr);

// Renders a scene offscreen with SDL's software renderer (no display needed)
// and writes a PNG. Saves stay in memory; the player's saved game is never
// touched. Returns 0 on success, 1 when the render or the file fails, 2 for bad
// options; errors go to err as one line.
int renderScreenshot(const ScreenshotOptions& options, std::ostream& err = std::cerr);

// Whether a window can be opened here: a display (DISPLAY or WAYLAND_DISPLAY),
// or an SDL video driver asked for by SDL_VIDEODRIVER.
bool hasDisplay();
