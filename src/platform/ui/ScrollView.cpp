/*
 * Scrolls content by moving its local y position under a fixed viewport. One offset is the only
 * scroll state: the setters clamp it against the current content height and apply writes it to the
 * content, again on each update so that a change in height is picked up. Item queries measure
 * centres in this view's local space, where y 0 is the middle of the viewport. The static
 * functions walk up the parents to find the view at a point or to tell whether a view hides it.
 */
#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/UIInput.hpp"

ScrollView::ScrollView() { raycastTarget = true; }

void ScrollView::update(float /*dt*/) { apply(); }

float ScrollView::contentHeight() const {
    if (content != nullptr) {
        // The content's own scale converts the grid's height into this view's units; the absolute
        // value keeps a mirrored content's height positive.
        if (const Grid* grid = content->getComponent<Grid>()) return grid->contentSize().y * std::fabs(content->transform().localScale.y);
    }
    return contentSize.y;
}

float ScrollView::maxOffset() const { return std::max(0.0f, contentHeight() - size.y); }

void ScrollView::setOffset(float offset) {
    // NaN passes through std::clamp unchanged and would stay in the offset, so anything not finite
    // goes to the top.
    if (!std::isfinite(offset)) offset = 0;
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    apply();
}

float ScrollView::normalizedPosition() const {
    const float range = maxOffset();
    return range > 0 ? std::clamp(offset_ / range, 0.0f, 1.0f) : 0.0f;
}

void ScrollView::setNormalizedPosition(float position) {
    if (!std::isfinite(position)) position = 0;
    setOffset(std::clamp(position, 0.0f, 1.0f) * maxOffset());
}

bool ScrollView::scrollBy(float units) {
    const float before = offset_;
    setOffset(offset_ + units);
    // Compared after clamping, so a push against either end reports false; the keyboard focus
    // relies on that to move on.
    return offset_ != before;
}

float ScrollView::visibleFraction() const {
    const float h = contentHeight();
    // A viewport of 600 over content of 2400 gives 0.25.
    return h > size.y && h > 0 ? size.y / h : 1.0f;
}

void ScrollView::apply() {
    offset_ = std::clamp(offset_, 0.0f, maxOffset());
    if (content == nullptr) return;
    Vec3& p = content->transform().localPosition;
    // The content's origin starts at the top edge, half the height above the centre: with a
    // viewport of 600, offset 0 puts it at 300 and offset 100 at 400.
    p.y = size.y / 2 + offset_;
}

std::vector<GameObject*> ScrollView::items() const {
    std::vector<GameObject*> out;
    if (content == nullptr) return out;
    if (const Grid* grid = content->getComponent<Grid>()) return grid->items();
    for (GameObject* child : content->children()) {
        if (child->activeSelf() && !child->isDestroyed()) out.push_back(child);
    }
    return out;
}

float ScrollView::centreOf(const GameObject& item) const {
    // Up the parents to this object: each offset is scaled by what lies above it.
    float y = 0;
    for (const GameObject* o = &item; o != nullptr && o != &gameObject(); o = o->parent()) {
        const Transform& t = o->transform();
        // An item at -50 in content scaled by 2 and placed at 300 gives -50 * 2 + 300 = 200.
        // Rotation is not taken into account.
        y = y * t.localScale.y + t.localPosition.y;
    }
    return y;
}

float ScrollView::offsetCentering(const GameObject& item) const {
    // Moving the content up by d moves the item up by d.
    const float target = offset_ - centreOf(item);
    return std::clamp(target, 0.0f, maxOffset());
}

GameObject* ScrollView::itemNearestCentre() const {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* item : items()) {
        const float d = std::fabs(centreOf(*item));
        // On equal distances the earlier item wins.
        if (d < bestDistance) bestDistance = d, best = item;
    }
    return best;
}

bool ScrollView::shows(const GameObject& item) const { return std::fabs(centreOf(item)) <= size.y / 2; }

float ScrollView::canvasScale() const {
    // Falls back to 1 when either height is not positive, which also avoids dividing by zero.
    const float s = canvasRect().size.y;
    return size.y > 0 && s > 0 ? s / size.y : 1.0f;
}

ScrollView* ScrollView::at(const Scene& scene, Vec2 canvasPoint) {
    const Widget* hit = UIInput::raycast(scene, canvasPoint);
    if (hit == nullptr) return nullptr;
    for (const GameObject* o = &hit->gameObject(); o != nullptr; o = o->parent()) {
        if (ScrollView* view = o->getComponent<ScrollView>(); view != nullptr && view->isVisible()) return view;
        // Checked after the view, so a scroll view on the canvas object itself still counts.
        if (o->getComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

bool ScrollView::reaches(const GameObject& object, Vec2 canvasPoint) {
    // Starts at the parent, so a view is not tested against its own viewport. With nested views
    // the point must lie inside each enabled one up to the canvas.
    for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        if (const ScrollView* view = o->getComponent<ScrollView>(); view != nullptr && view->enabled()) {
            if (!view->containsCanvasPoint(canvasPoint)) return false;
        }
        if (o->getComponent<Canvas>() != nullptr) break;
    }
    return true;
}
