/*
 * Places a widget on its canvas by walking up the parents anew on each call, so a moved or
 * rescaled parent counts at once.
 */
#include "platform/ui/Widget.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Canvas.hpp"

Rect Widget::canvasRect() const {
    // Walk up to the canvas: each object's offset is scaled by everything above it.
    Vec2 center = Vec2::zero();
    Vec2 scale = Vec2::one();
    // Stops below the canvas object, whose own transform is therefore left out.
    for (const GameObject* o = &gameObject(); o != nullptr && o->getComponent<Canvas>() == nullptr; o = o->parent()) {
        const Transform& t = o->transform();
        // Scale comes before offset: a child at x 10 under a parent at x 100 with scale 2 ends at
        // 10 * 2 + 100 = 120.
        center =
            Vec2{center.x * t.localScale.x, center.y * t.localScale.y} + Vec2{t.localPosition.x, t.localPosition.y};
        scale = Vec2{scale.x * t.localScale.x, scale.y * t.localScale.y};
    }
    return {center, {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)}};
}

bool Widget::containsCanvasPoint(Vec2 point) const { return canvasRect().contains(point); }

Canvas* Widget::canvas() const {
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        if (Canvas* c = o->getComponent<Canvas>()) return c;
    }
    return nullptr;
}

bool Widget::isVisible() const {
    if (!isActiveAndEnabled() || isDestroyed()) return false;
    const Canvas* c = canvas();
    return c != nullptr && c->enabled();
}
