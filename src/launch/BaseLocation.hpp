#pragma once

#include "platform/engine/Component.hpp"

// Places the launch base and cameras for the saved base.
// Only what the launch scene calls so far; the screen itself grows here.
class BaseLocation : public Component {
public:
    void initialise() {}
};
