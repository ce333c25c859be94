#pragma once

#include <string>
#include <vector>

class Button;
class Scene;

// Which button the keyboard (or a game controller) is on. Only buttons a click
// could press now take the focus, so a screen on top keeps it to its own
// buttons. Tab order is reading order: rows from the top, left to right.
// On a ScrollBar, Up and Down scroll its view until it reaches that end.
// A screen that opens with a main button (Button::isMain, or one of the names
// given to setMainButtons) puts the focus on it, so Space and Enter act at once.
class KeyboardFocus {
public:
    enum class Move { Next, Previous, Up, Down, Left, Right };

    // The pressable buttons in reading order.
    static std::vector<Button*> readingOrder(const Scene& scene);

    // The focused button, or nullptr when it can no longer be pressed (or none is).
    // A main button that has become pressable since the last call takes the focus.
    Button* focused(const Scene& scene) const;
    // Moves the focus and returns the button it is on. With nothing focused,
    // Previous goes to the last button and every other move to the first.
    // Next and Previous wrap around; an arrow with no button that way stays.
    Button* move(const Scene& scene, Move move);
    // Presses the focused button; false when there is none to press.
    bool press(const Scene& scene);
    void clear() { focused_ = nullptr; }
    // Object names of buttons that count as their screen's main button (or of an
    // object every button under which does).
    void setMainButtons(std::vector<std::string> names) { mainNames_ = std::move(names); }
    bool isMain(const Button& button) const;

private:
    mutable Button* focused_ = nullptr;         // compared with the pressable buttons before use
    mutable const Button* lastMain_ = nullptr;  // the main button that took the focus last
    std::vector<std::string> mainNames_;
};
