#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vec.hpp"
#include "platform/ui/Rect.hpp"

class Label;
class Widget;

// Where a label's lines go in a window: the one place that decides it, for the
// renderer and for the layout check alike.
//
// A line wider than its box is drawn smaller, but never below the smallest
// readable size (24 canvas units, 12 pixels at 540 x 960) nor below 40 % of its
// own size; what still does not fit is wrapped at its spaces. A label whose own
// size is below the smallest one is drawn at its size (the layout check names it).
namespace TextLayout {

constexpr float kSmallestCanvasSize = 24;

// Width and height in pixels of one line at a font size (pixels) and weight.
using Measure = std::function<Vec2(std::string_view text, int pixelSize, bool bold)>;

struct Line {
    std::string text;
    float x = 0, slotY = 0;       // left edge and top of the line's slot, window pixels
    float width = 0, height = 0;  // of the glyphs as drawn
};

struct Block {
    int pixelSize = 0;     // the size the font is rendered at
    float scale = 1;       // and drawn at pixelSize * scale
    float lineHeight = 0;  // window pixels from one line to the next
    std::vector<Line> lines;

    float drawnSize() const { return static_cast<float>(pixelSize) * scale; }
    // The lines' glyphs as drawn, in window pixels (centre and size, y down); no area when empty.
    Rect windowBox() const;
};

// The label in a window of that size, its rectangle `canvasRect` (canvas units,
// as the caller places it) drawn at `scale` (its parents' scale).
Block layOut(const Label& label, Rect canvasRect, float scale, Vec2 windowSize, const Measure& measure);

// The accumulated scale of the widget's object up to its canvas (always positive).
Vec2 scaleOf(const Widget& widget);
// The clip of the masks and scroll views above the widget, in canvas space; nothing when none.
std::optional<Rect> clipOf(const Widget& widget);

std::vector<std::string> splitLines(const std::string& text);

}  // namespace TextLayout
