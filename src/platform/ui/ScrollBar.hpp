#pragma once

#include "platform/ui/Button.hpp"

class GameObject;
class ScrollView;

// The vertical bar beside a ScrollView: its handle shows where the view is and
// how much of the content it shows. Its value runs from 0 (top) to 1 (bottom).
// It is a button so the keyboard focus can land on it: while it has the focus,
// Up and Down scroll the view a step (and move the focus on once the view is at
// that end); a press (a click, Enter) goes a page down, and from the bottom
// back to the top.
class ScrollBar : public Button {
public:
    ScrollView* target = nullptr;
    GameObject* handle = nullptr;  // a child, placed and sized along the bar each frame
    float minimumHandle = 60;      // local units
    float keyStep = 0.5f;          // share of the viewport one key step scrolls

    ScrollBar();

    float value() const;
    void setValue(float value);  // clamped to 0 .. 1
    // One key step down (+1) or up (-1); false when the view is already at that end.
    bool step(int direction);
    // A page down, or back to the top from the bottom.
    void page();

    void update(float dt) override;
};
