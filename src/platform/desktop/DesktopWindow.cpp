/*
 * Owns the SDL window and its renderer and keeps the last known windowed rectangle apart from the
 * full-screen state. The constructor picks the renderer and seeds that rectangle, noteWindowed()
 * refreshes it on window events, and placement() joins it with the live full-screen flag. place()
 * goes the other way: it fits a wanted placement to the current displays and applies it.
 */
#include "platform/desktop/DesktopWindow.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/desktop/GameIcon.hpp"
#include "platform/engine/Log.hpp"

DesktopWindow::DesktopWindow(const std::string& title, int width, int height, bool fullscreen, bool accelerated) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_ == nullptr) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // The game's icon in the title bar, the task bar and the window switcher.
    if (SDL_Surface* icon = GameIcon::surface(GameIcon::windowSize)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    // Without `accelerated` renderer_ stays null, so the block below serves both the default case
    // and the fallback from a failed GPU renderer.
    if (accelerated) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        // Straight into the window's own pixels: without this SDL would put a GPU
        // texture behind the software renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        // The message is copied before the next SDL call can replace it. The window is destroyed
        // here because a constructor that throws never runs its destructor.
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot draw in the window: " + error);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The software renderer's present does not wait for the display.
        vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::write(std::string("Window: renderer ") + info.name + (vsync_ ? " with vsync" : ""));
    }
    // Seeds the size first: a window opened in full screen makes noteWindowed() return early, and
    // placement() still needs a size to go back to.
    windowed_.width = width;
    windowed_.height = height;
    noteWindowed();
}

DesktopWindow::~DesktopWindow() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void DesktopWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Vec2 DesktopWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void DesktopWindow::noteWindowed() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // In these states the window's size and corner are not the ones to restore, so the earlier
    // rectangle is kept.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlacement DesktopWindow::placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = isFullscreen();
    return p;
}

void DesktopWindow::place(const WindowPlacement& wanted) {
    std::vector<WindowPlacement::Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        // Prefers the area left free by task bars and docks; the whole display is the fallback,
        // and a display that answers neither call is left out.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) {
            displays.push_back({r.x, r.y, r.w, r.h});
        }
    }
    const WindowPlacement p = wanted.fitTo(displays);
    // Full screen is left first so that the size and position apply to the ordinary window, and
    // entered again last.
    if (isFullscreen()) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, p.width, p.height);
    SDL_SetWindowPosition(window_, p.x, p.y);
    windowed_ = p;
    // The flag is cleared in the stored copy since placement() reads the real state from the
    // window.
    windowed_.fullscreen = false;
    if (p.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}
