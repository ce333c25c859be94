#pragma once

#include "platform/engine/Component.hpp"

class GameObject;
class ScrollView;

// Glides a ScrollView until an entry sits in the middle of its viewport (as
// near as the ends of the content allow). Each frame the view covers a share
// (springStrength x frame time) of the way left. The player takes over: a
// scroll by the wheel, a drag or a key while it glides stops it there.
class CenterOnChild : public Component {
public:
    ScrollView* scrollView = nullptr;  // the one on the same object when not set
    float springStrength = 8;          // per second
    float arriveDistance = 0.5f;       // local units: closer than this counts as there

    void centerOn(GameObject& item);
    // Centres on the entry nearest the middle now (after a drag, say).
    void stop() { moving_ = false; }
    bool isMoving() const { return moving_; }
    // The entry it was last asked to centre on (nullptr before, or once it is gone).
    GameObject* centeredObject() const;

    void update(float dt) override;

private:
    ScrollView* view() const;
    GameObject* target_ = nullptr;
    float lastSet_ = 0;
    bool moving_ = false;
};
