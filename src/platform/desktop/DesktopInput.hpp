#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Vec.hpp"
#include "platform/ui/KeyboardFocus.hpp"

class Button;
class Scene;

// Turns the window's events into the game's input:
//  - a left click (press and release over the same button) is a tap and presses
//    the topmost active button under it; a click on empty space presses nothing;
//  - every click is a tap; one that follows the previous tap by less than
//    500 ms is a double tap (the tap after it starts a new pair);
//  - Tab / Shift+Tab and the arrow keys move the keyboard focus over the
//    pressable buttons, Enter presses the focused one;
//  - Space presses the focused button, else the launch button when it can be pressed; Escape presses the
//    topmost visible close or back button; F11 asks for full screen;
//  - losing and regaining focus, and closing the window, go to the handlers.
// The pointer also sets the buttons' hovered and pressed looks.
class DesktopInput {
public:
    struct Handlers {
        std::function<void()> toggleFullscreen;
        std::function<void()> quit;
        std::function<void(bool hasFocus)> focus;
    };

    struct Tap {
        Vec2 canvasPoint;
        uint32_t timeMs = 0;
        bool doubleTap = false;
        bool pressedButton = false;  // the click pressed a button
    };

    static constexpr uint32_t doubleTapMillis = 500;

    explicit DesktopInput(Handlers handlers);

    // The window's size in the units of its mouse events.
    void setWindowSize(Vec2 size) { windowSize_ = size; }
    Vec2 windowSize() const { return windowSize_; }

    // Handles one event on the active scene; false when it is not one of ours.
    bool handle(const SDL_Event& event, Scene& scene);
    // Refreshes hovered/pressed looks for a still pointer over a moving UI.
    void refreshPointer(Scene& scene);

    const KeyboardFocus& keyboardFocus() const { return keyFocus_; }
    int tapCount() const { return tapCount_; }
    const std::optional<Tap>& lastTap() const { return lastTap_; }

    // What Space and Escape do; true when a button was pressed.
    static bool pressLaunchButton(Scene& scene);
    static bool pressCloseButton(Scene& scene);
    // Object names: "launchButton", "LaunchButton", "launch_btn"...; "closeButton",
    // "BackButton", "btn_close"...
    static bool isLaunchButtonName(std::string_view name);
    static bool isCloseOrBackName(std::string_view name);
    // A close or back button: by its object's name, its caption ("BACK",
    // "CLOSE", "X") or its picture (a "close" icon).
    static bool isCloseOrBackButton(const Button& button);

private:
    Vec2 toCanvas(int x, int y) const;
    void click(Scene& scene, Vec2 downPoint, Vec2 upPoint, uint32_t timeMs);

    Handlers handlers_;
    KeyboardFocus keyFocus_;
    Vec2 windowSize_{540, 960};
    std::optional<Vec2> pointer_;  // canvas point of the pointer while it is in the window
    std::optional<Vec2> downAt_;   // where the held left button went down
    std::optional<bool> focus_;
    std::optional<Tap> lastTap_;
    bool lastWasSecond_ = false;
    int tapCount_ = 0;
};
