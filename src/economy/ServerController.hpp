#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "platform/values/DateTime.hpp"

#include <vector>

class ServerWorker;

// The game's clock. Every time-based feature asks it for "now"; it follows the
// device's local clock and refreshes every frame.
class ServerController : public Component, public Published<ServerController> {
public:
    bool isReady = false;
    DateTime serverDateTime;  // the device's clock, from awake on
    // The scene's time-server workers. The clock does not read them: their times
    // serve only callers that ask a worker directly.
    std::vector<ServerWorker*> workers;

    void awake() override;
    void update(float dt) override;

    // True when a controller exists and is ready: the test every consumer makes first.
    static bool available() { return Instance != nullptr && Instance->isReady; }
};
