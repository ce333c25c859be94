#include <gtest/gtest.h>

#include <optional>

#include "economy/ServerController.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"

namespace {

// Reads the clock the way the time-based features do, in its first frame.
class ClockReader : public Component {
public:
    std::optional<DateTime> seen;
    void start() override {
        if (ServerController::available()) seen = ServerController::Instance->serverDateTime;
    }
};

TEST(ServerController, TellsTheRightTimeFromTheFrameItIsCreatedIn) {
    Log::setEchoToStderr(false);
    const DateTime now = DateTime::fromParts(2026, 3, 14, 9, 30, 0);
    SimulatedDevice device(now);
    {
        Engine engine;
        engine.services().put<Device>(device);
        GameObject& holder = engine.scenes().activeScene().createObject("Controllers");
        holder.addComponent<ServerController>();
        auto& reader = holder.addComponent<ClockReader>();
        engine.step(1.0f / 30);
        ASSERT_TRUE(reader.seen.has_value());
        EXPECT_EQ(*reader.seen, now);  // not year 1 while the clock already says it is ready
    }
    Log::setEchoToStderr(true);
}

}  // namespace
