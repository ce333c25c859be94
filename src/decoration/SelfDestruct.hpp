#pragma once

#include <memory>

#include "platform/engine/Component.hpp"

// Removes its object selfdestruct_in seconds after the scene starts (counted
// in frame time, whether or not the component stays enabled). 0 never removes.
class SelfDestruct : public Component {
public:
    float selfdestruct_in = 4;  // seconds

    void start() override;

private:
    // Lives as long as this component; the pending removal checks it so that it
    // never reaches an object that has already gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
