#pragma once

#include <SDL.h>

#include <string>

#include "platform/desktop/WindowPlacement.hpp"
#include "platform/engine/Vec.hpp"

// The game's window: portrait, resizable, with an SDL renderer. By default
// SDL's software renderer drawing straight into the window (the game's
// drawing is made for it: light on memory and the same picture everywhere);
// `accelerated` asks for the GPU renderer with vsync instead, falling back to
// software. Needs SDL_INIT_VIDEO.
class DesktopWindow {
public:
    // Throws std::runtime_error when no window or renderer can be made.
    DesktopWindow(const std::string& title, int width, int height, bool fullscreen, bool accelerated = false);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    bool software() const { return software_; }

    void toggleFullscreen();
    bool isFullscreen() const;
    Vec2 windowSize() const;  // in the units of mouse events

    // Where the window is: the size and corner it has out of full screen (kept
    // while it is full screen) and whether it is full screen.
    WindowPlacement placement() const;
    // Moves the window there, fitted to the displays there are now.
    void place(const WindowPlacement& placement);
    // Gives the window its usual size at that interface size in percent (see
    // WindowPlacement::scaledTo), fitted to its display; full screen stays.
    void setInterfaceScale(int percent) { place(placement().scaledTo(percent)); }
    // Call on window events: remembers the windowed size and corner.
    void noteWindowed();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
    WindowPlacement windowed_;
};
