#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vec.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/TextLayout.hpp"

class Button;
class Scene;

// The rules every frame's widgets keep, checked on the frame as it is drawn in a
// window of the reference shape (540 x 960 unless told):
//  - "offscreen": every text lies inside the window;
//  - "outside": and inside the panel or button that holds it (the nearest button or
//    visible sprite on its object or above it);
//  - "covered": no text is covered by another text or by an opaque shape drawn after it;
//  - "touching": two texts on one line keep 8 pixels apart, a text and a shape beside
//    it drawn later 4;
//  - "behind": nor drawn over part of a shape that is not its panel (an icon under it);
//  - "number": no text reads Infinity or NaN;
//  - "small": no text is drawn below 12 pixels at 540 x 960 (24 canvas units);
//  - "seeThrough": a panel that holds text is opaque;
//  - "undimmed": a screen that takes every click (a sprite over the whole window)
//    dims what lies under it;
//  - "tappable": a world object the player can tap lies clear of every button;
//  - "focus": a screen that takes every click and has buttons opens with the focus
//    on one of them (its main button, see Button::main).
// What lies under a shape over the whole window (a backdrop, a dimmer) is not seen
// and not checked.
class LayoutCheck {
public:
    struct Problem {
        std::string kind;
        std::string path;  // the object's full path
        std::string detail;
    };
    struct Text {
        std::string path;
        std::string text;
        Rect box;      // window pixels: centre and size, y down
        float px = 0;  // the drawn height of its font
    };

    // focus: the button the keyboard is on (nullptr: none).
    LayoutCheck(const Scene& scene, TextLayout::Measure measure, const Button* focus = nullptr,
                Vec2 windowSize = {540, 960});

    // Every text a player can see, in drawing order.
    const std::vector<Text>& texts() const { return texts_; }
    const std::vector<Problem>& problems() const { return problems_; }

private:
    std::vector<Text> texts_;
    std::vector<Problem> problems_;
};
