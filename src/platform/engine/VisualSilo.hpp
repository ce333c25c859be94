#pragma once

#include "platform/engine/Visual.hpp"

// A fuel silo: a round-topped tank on legs with a gauge window that shows how
// full it is. The visual's origin is the centre of its foot.
class VisualSilo : public Visual {
public:
    Vec2 size{1.3f, 2.6f};  // local units
    Color shell{0.90f, 0.91f, 0.93f, 1};
    Color band{0.25f, 0.45f, 0.80f, 1};
    Color fuel{1.0f, 0.62f, 0.15f, 1};
    float fill = 1;  // 0..1 shown in the gauge window (held to that range)
};
