#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vec.hpp"

class Button;
class Scene;
class Widget;

// Hit testing and clicks on the canvases of a scene; shared by the window's
// input and the headless driver. Points are in canvas space (see Canvas).
class UIInput {
public:
    // Every visible widget of the scene, bottom first (canvases by sortOrder).
    static std::vector<Widget*> drawOrder(const Scene& scene);

    // The topmost visible raycast target whose rectangle contains the point.
    static Widget* raycast(const Scene& scene, Vec2 canvasPoint);

    // The button a click at the point presses: the nearest active, enabled Button
    // on the topmost raycast target's object or above it (up to its canvas), when
    // it is interactable; else nullptr (a non-interactable button swallows the click).
    static Button* topmostButtonAt(const Scene& scene, Vec2 canvasPoint);

    // Every button a click could press now, in draw order: active, enabled,
    // interactable, bound, and topmost at its own centre (the topmost raycast target
    // there is the button itself or inside its subtree).
    static std::vector<Button*> pressableButtons(const Scene& scene);

    // Why the button cannot be clicked now, or "" when it can.
    static std::string whyNotPressable(const Scene& scene, const Button& button);

    // Presses the button on the object with that name, or at that path of names
    // ("levelUpUI/restartStageOnClick", see ObjectPath). Returns "" on success, else
    // the reason: "no button named X", "button X is not active", "button X is not
    // on a canvas", "button X is not interactable", "button X has no size on
    // screen", "button X is not a raycast target", "button X is covered by Y",
    // "button X has no onClick handler". With several objects of that name the
    // first that can be pressed wins; if none can, the reason of the one that came
    // closest is given.
    static std::string clickByName(const Scene& scene, std::string_view objectName);

    // Sets hovered and pressed of every button of the scene for a pointer at the
    // point (nothing when it is outside the window) with its button held or not.
    static void updatePointer(const Scene& scene, std::optional<Vec2> canvasPoint, bool buttonDown);
};
