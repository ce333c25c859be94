#pragma once

#include <vector>

#include "platform/engine/Vec.hpp"
#include "platform/ui/Widget.hpp"

class GameObject;
class Scene;

// A window onto content taller than itself. The widget's rectangle is the
// viewport: what lies outside it is neither drawn nor clicked. The content
// object (a child of this one) slides up and down under it; its origin sits at
// the viewport's top edge when the view is at the top, and a Grid on it gives
// the content's height (else contentSize does).
//
// The offset is how far the content has moved up, in this object's local
// units, from 0 (top) to maxOffset() (the last of it at the bottom edge). The
// window scrolls a view by the mouse wheel and by dragging it; the keyboard
// scrolls it through its ScrollBar.
class ScrollView : public Widget {
public:
    GameObject* content = nullptr;
    Vec2 contentSize;        // used when the content has no Grid
    float wheelStep = 120;   // local units per wheel notch

    ScrollView();

    // Keeps the offset within bounds when the content grows or shrinks.
    void update(float dt) override;

    float contentHeight() const;
    float maxOffset() const;  // 0 when the content fits
    bool canScroll() const { return maxOffset() > 0; }
    float offset() const { return offset_; }
    void setOffset(float offset);  // clamped to 0 .. maxOffset()
    // 0 at the top, 1 at the bottom; 0 while the content fits.
    float normalizedPosition() const;
    void setNormalizedPosition(float position);  // clamped to 0 .. 1
    // Positive goes down the content. Returns whether the view moved.
    bool scrollBy(float units);
    // Share of the content the viewport shows (1 when it all fits).
    float visibleFraction() const;

    // The laid-out entries of the content (the Grid's items, else its active children).
    std::vector<GameObject*> items() const;
    // The offset that puts the object's centre at the viewport's centre (clamped).
    float offsetCentering(const GameObject& item) const;
    // The entry whose centre is nearest the viewport's centre; nullptr when empty.
    GameObject* itemNearestCentre() const;
    // Whether the object's centre lies inside the viewport now.
    bool shows(const GameObject& item) const;

    // The scroll view under a canvas point (through what is drawn there); nullptr when none.
    static ScrollView* at(const Scene& scene, Vec2 canvasPoint);
    // False when a scroll view above the object hides the canvas point (it lies
    // outside that viewport): a click there does not reach the object.
    static bool reaches(const GameObject& object, Vec2 canvasPoint);
    // Canvas units per local unit of this view (its parents' scale).
    float canvasScale() const;

private:
    void apply();
    float centreOf(const GameObject& item) const;  // item's centre y in this object's space
    float offset_ = 0;
};
