#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"
#include "platform/ui/Rect.hpp"

class Scene;
class Widget;

// The root of a screen's widgets: every Widget in this object's subtree (down to
// a nested Canvas, which holds its own subtree) belongs to it.
//
// Canvas space: the reference area of 1080 x 1920 units (portrait) with the
// origin at its centre, x right and y up, so it spans x -540..540 and
// y -960..960. The canvas object's own transform is not used; the window scales
// the whole area uniformly to fit and centres it (letterboxing the rest).
//
// Draw order: canvases by sortOrder (lower first; equal ones in scene order),
// then each canvas's objects depth first in children order, an object's widgets
// in the order they were added. Later widgets draw on top and are hit first.
class Canvas : public Component {
public:
    int sortOrder = 0;

    static constexpr Vec2 referenceSize() { return {1080, 1920}; }
    static constexpr Rect referenceRect() { return {Vec2::zero(), referenceSize()}; }

    // The visible widgets of this canvas in draw order: on active objects, enabled,
    // not being destroyed. Empty while the canvas itself is inactive or disabled.
    std::vector<Widget*> widgetsInDrawOrder() const;

    // The active, enabled canvases of the scene in draw order.
    static std::vector<Canvas*> inDrawOrder(const Scene& scene);

    // Uniform scale from canvas units to window pixels for a window of that size.
    static float windowScale(Vec2 windowSize);
    // Window pixels (origin top left, y down) to canvas space and back.
    static Vec2 windowToCanvasPoint(Vec2 pixel, Vec2 windowSize);
    static Vec2 canvasToWindowPoint(Vec2 canvasPoint, Vec2 windowSize);
    // A viewport point of a camera (0..1 across the view, y up) to canvas space.
    static Vec2 viewportToCanvasPoint(Vec2 viewport);
};
