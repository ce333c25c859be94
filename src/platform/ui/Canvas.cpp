/*
 * Gathers canvases and their widgets by walking the object tree depth first, and converts points
 * between window pixels, camera viewport and canvas units. Both walks drop a whole subtree at the
 * first object that is inactive or being destroyed. The window conversions share one scale, so
 * they stay inverse to each other while it is above zero.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/engine/Scene.hpp"
#include "platform/ui/Widget.hpp"

namespace {

bool shown(const GameObject& object) { return object.activeInHierarchy() && !object.isDestroyed(); }

void collectWidgets(const GameObject& object, const GameObject& root, std::vector<Widget*>& out) {
    if (!shown(object)) return;
    // The starting object carries a Canvas itself, so without the root test the walk would end at
    // once. A disabled nested canvas still cuts off its subtree here.
    if (&object != &root && object.getComponent<Canvas>() != nullptr) return;  // drawn by its own canvas
    for (Widget* w : object.getComponents<Widget>()) {
        if (w->enabled()) out.push_back(w);
    }
    for (const GameObject* child : object.children()) collectWidgets(*child, root, out);
}

void collectCanvases(const GameObject& object, std::vector<Canvas*>& out) {
    if (!shown(object)) return;
    for (Canvas* c : object.getComponents<Canvas>()) {
        if (c->enabled()) out.push_back(c);
    }
    for (const GameObject* child : object.children()) collectCanvases(*child, out);
}

}  // namespace

std::vector<Widget*> Canvas::widgetsInDrawOrder() const {
    std::vector<Widget*> out;
    if (!isActiveAndEnabled() || isDestroyed()) return out;
    collectWidgets(gameObject(), gameObject(), out);
    return out;
}

std::vector<Canvas*> Canvas::inDrawOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    for (const GameObject* root : scene.roots()) collectCanvases(*root, out);
    // Stability keeps canvases with equal sortOrder in the order the walk found them.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

float Canvas::windowScale(Vec2 windowSize) {
    const Vec2 ref = referenceSize();
    // The smaller ratio lets both sides fit: a 540 x 1920 window gives min(0.5, 1) = 0.5.
    return std::max(0.0f, std::min(windowSize.x / ref.x, windowSize.y / ref.y));
}

Vec2 Canvas::windowToCanvasPoint(Vec2 pixel, Vec2 windowSize) {
    const float scale = windowScale(windowSize);
    // A window without area has scale 0, which would divide by zero below.
    if (scale <= 0) return Vec2::zero();
    return {(pixel.x - windowSize.x / 2) / scale, (windowSize.y / 2 - pixel.y) / scale};
}

Vec2 Canvas::canvasToWindowPoint(Vec2 canvasPoint, Vec2 windowSize) {
    const float scale = windowScale(windowSize);
    return {windowSize.x / 2 + canvasPoint.x * scale, windowSize.y / 2 - canvasPoint.y * scale};
}

Vec2 Canvas::viewportToCanvasPoint(Vec2 viewport) {
    const Vec2 ref = referenceSize();
    return {(viewport.x - 0.5f) * ref.x, (viewport.y - 0.5f) * ref.y};
}
