#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vec.hpp"
#include "platform/desktop/KeyCommands.hpp"

class Button;
class ScrollView;
class Scene;

// Turns the window's events into the game's input:
//  - a left click (press and release over the same button) is a tap and presses
//    the topmost active button under it; a click on empty space presses nothing;
//  - every click is a tap; one that follows the previous tap by less than
//    500 ms is a double tap (the tap after it starts a new pair);
//  - the keys and a game controller's buttons go to KeyCommands by name (Tab,
//    the arrows, Enter, Space, Escape, the direct keys U R S D C; the pad's
//    d-pad and left stick, A and B); F11 asks for full screen; the backquote key
//    (the key left of 1, whatever the layout prints on it) goes to consoleKey;
//  - game controllers are opened as they are plugged in and closed when they go;
//  - the mouse wheel scrolls the scroll view under the pointer; a press that
//    moves more than dragThreshold up or down over a scroll view drags it (and
//    presses nothing when it is let go);
//  - losing and regaining focus, and closing the window, go to the handlers.
// The pointer also sets the buttons' hovered and pressed looks.
class DesktopInput {
public:
    struct Handlers {
        std::function<void()> toggleFullscreen;
        std::function<void()> quit;
        std::function<void(bool hasFocus)> focus;
        std::function<void()> consoleKey;  // the backquote key (the key left of 1)
    };

    struct Tap {
        Vec2 canvasPoint;
        uint32_t timeMs = 0;
        bool doubleTap = false;
        bool pressedButton = false;  // the click pressed a button
    };

    static constexpr uint32_t doubleTapMillis = 500;
    static constexpr float dragThreshold = 24;  // canvas units

    explicit DesktopInput(Handlers handlers);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // The window's size in the units of its mouse events.
    void setWindowSize(Vec2 size) { windowSize_ = size; }
    Vec2 windowSize() const { return windowSize_; }

    // Handles one event on the active scene; false when it is not one of ours.
    bool handle(const SDL_Event& event, Scene& scene);
    // Refreshes hovered/pressed looks for a still pointer over a moving UI.
    void refreshPointer(Scene& scene);

    const KeyboardFocus& keyboardFocus() const { return keys_.focus(); }
    KeyCommands& keys() { return keys_; }
    // The name KeyCommands knows a key by ("Tab", "Shift+Tab", "U"), or "" for one it does not take.
    static std::string keyName(const SDL_Keysym& key);
    // The name of a controller button ("PadA", "PadUp"), or "" for one it does not take.
    static std::string padButtonName(int button);
    int controllerCount() const { return static_cast<int>(controllers_.size()); }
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
    void stick(Scene& scene, int axis, int value);

    struct Stick {
        int x = 0, y = 0;  // -1, 0, 1: where the stick leans past the press threshold
    };

    Handlers handlers_;
    KeyCommands keys_;
    std::vector<SDL_GameController*> controllers_;
    Stick stick_;
    int stickPress_ = 20000, stickRelease_ = 9000;
    Vec2 windowSize_{540, 960};
    std::optional<Vec2> pointer_;  // canvas point of the pointer while it is in the window
    std::optional<Vec2> downAt_;   // where the held left button went down
    ScrollView* dragView_ = nullptr;  // the scroll view under the press, while it is held
    bool dragging_ = false;           // the held press is dragging that view
    std::optional<bool> focus_;
    std::optional<Tap> lastTap_;
    bool lastWasSecond_ = false;
    int tapCount_ = 0;
};
