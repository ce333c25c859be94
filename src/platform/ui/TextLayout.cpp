/*
 * Turns a label's text into placed lines in window pixels, and works out the scale and clip a
 * widget takes from the objects above it. layOut splits the text at line breaks, measures it at
 * the rendered font size, shrinks it towards the box width, wraps what is still too wide and
 * stacks the lines around the box's centre. Measured widths are unscaled, so they are multiplied
 * by the block's scale before they are compared with the box.
 */
#include "platform/ui/TextLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/VisualMask.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"

namespace TextLayout {

namespace {

// Greedy wrap of one line at its spaces so that each piece measures at most `width`.
std::vector<std::string> wrap(const std::string& line, float width, int px, bool bold, const Measure& measure) {
    std::vector<std::string> out;
    std::string current;
    size_t i = 0;
    while (i < line.size()) {
        size_t space = line.find(' ', i);
        if (space == std::string::npos) space = line.size();
        const std::string word = line.substr(i, space - i);
        i = space + 1;
        if (word.empty()) continue;
        const std::string joined = current.empty() ? word : current + " " + word;
        // A word wider than `width` is not cut: with `current` empty it is taken whole, and no
        // empty piece is pushed before it.
        if (!current.empty() && measure(joined, px, bold).x > width) {
            out.push_back(current);
            current = word;
        } else {
            current = joined;
        }
    }
    // A line that is empty or all spaces still gives one empty piece, so a blank line keeps its
    // slot when the text is wrapped.
    if (!current.empty() || out.empty()) out.push_back(current);
    return out;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        // A trailing break gives an empty last entry, and empty text gives one empty entry, so the
        // result has at least one line.
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

Rect Block::windowBox() const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Line& l : lines) {
        if (l.width <= 0 || l.height <= 0) continue;
        // The glyphs sit in the middle of their slot: with a lineHeight of 24 and a height of 20
        // they start 2 pixels below slotY.
        const float top = l.slotY + (lineHeight - l.height) / 2;
        if (!any) {
            x0 = l.x, y0 = top, x1 = l.x + l.width, y1 = top + l.height;
            any = true;
        } else {
            x0 = std::min(x0, l.x), y0 = std::min(y0, top);
            x1 = std::max(x1, l.x + l.width), y1 = std::max(y1, top + l.height);
        }
    }
    if (!any) return {};
    return {{(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}};
}

Block layOut(const Label& label, Rect r, float scale, Vec2 windowSize, const Measure& measure) {
    Block b;
    const float canvasScale = Canvas::windowScale(windowSize);
    // Rendered at the label's own size and scaled with its parents (panel motion).
    b.pixelSize = std::max(4, static_cast<int>(std::lround(label.fontSize * canvasScale)));
    b.scale = scale;
    std::vector<std::string> lines = splitLines(label.text);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, measure(line, b.pixelSize, label.bold).x);
    const float boxW = r.size.x * canvasScale;
    if (boxW > 1 && widest * b.scale > boxW) {
        // Smaller to fit, down to 40 % of its size and never below the smallest readable one.
        const float smallest = kSmallestCanvasSize * canvasScale / static_cast<float>(b.pixelSize);
        // With a 40-unit font and a canvasScale of 0.5, pixelSize is 20 and smallest is 12 / 20 =
        // 0.6, so at scale 1 the floor is 0.6. The outer min keeps a label already under the
        // smallest size from being enlarged.
        const float floor = std::min(b.scale, std::max(b.scale * 0.4f, smallest));
        b.scale = std::max(floor, boxW / widest);
        // The half pixel absorbs rounding, so a line just shrunk to the box width is not wrapped.
        if (widest * b.scale > boxW + 0.5f) {
            std::vector<std::string> wrapped;
            for (const std::string& line : lines) {
                // wrap measures unscaled text, so the box is divided by the scale: 100 pixels at
                // 0.6 leave about 166 to fill.
                for (std::string& piece : wrap(line, boxW / b.scale, b.pixelSize, label.bold, measure))
                    wrapped.push_back(std::move(piece));
            }
            lines = std::move(wrapped);
        }
    }
    b.lineHeight = static_cast<float>(b.pixelSize) * 1.18f * b.scale;
    const Vec2 centre = Canvas::canvasToWindowPoint(r.center, windowSize);
    float y = centre.y - b.lineHeight * static_cast<float>(lines.size()) / 2;
    for (std::string& text : lines) {
        const Vec2 size = measure(text, b.pixelSize, label.bold);
        Line line;
        line.width = size.x * b.scale;
        line.height = size.y * b.scale;
        line.x = centre.x - line.width / 2;
        if (boxW > 1) {
            if (label.align == Label::Align::Left) line.x = centre.x - boxW / 2;
            if (label.align == Label::Align::Right) line.x = centre.x + boxW / 2 - line.width;
        }
        line.slotY = y;
        line.text = std::move(text);
        b.lines.push_back(std::move(line));
        y += b.lineHeight;
    }
    return b;
}

Vec2 scaleOf(const Widget& w) {
    Vec2 s{1, 1};
    // The walk ends at the canvas object without multiplying in its own scale.
    for (const GameObject* o = &w.gameObject(); o != nullptr && o->getComponent<Canvas>() == nullptr; o = o->parent()) {
        s.x *= o->transform().localScale.x;
        s.y *= o->transform().localScale.y;
    }
    return {std::fabs(s.x), std::fabs(s.y)};
}

std::optional<Rect> clipOf(const Widget& w) {
    std::optional<Rect> clip;
    // Starts at the parent, so a mask or scroll view does not clip a widget on its own object.
    for (const GameObject* o = w.gameObject().parent(); o != nullptr; o = o->parent()) {
        const VisualMask* mask = o->getComponent<VisualMask>();
        if (mask != nullptr && !mask->enabled()) mask = nullptr;
        // A scroll view clips its content to its viewport.
        const ScrollView* view = o->getComponent<ScrollView>();
        if (view != nullptr && !view->enabled()) view = nullptr;
        if (mask != nullptr || view != nullptr) {
            if (const Widget* area = view != nullptr ? view : o->getComponent<Widget>()) {
                Rect r = area->canvasRect();
                const float padding = mask != nullptr ? mask->padding : 0.0f;
                r.size = r.size + Vec2{padding * 2, padding * 2};
                if (clip) {
                    const float x0 = std::max(clip->xMin(), r.xMin()), x1 = std::min(clip->xMax(), r.xMax());
                    const float y0 = std::max(clip->yMin(), r.yMin()), y1 = std::min(clip->yMax(), r.yMax());
                    // Areas that do not overlap give a zero size, which differs from nullopt (no
                    // clip): spans 0..100 and 150..300 give -50, held to 0.
                    r = {{(x0 + x1) / 2, (y0 + y1) / 2}, {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
                }
                clip = r;
            }
        }
        // Tested after the mask, so one on the canvas object itself still counts.
        if (o->getComponent<Canvas>() != nullptr) break;
    }
    return clip;
}

}  // namespace TextLayout
