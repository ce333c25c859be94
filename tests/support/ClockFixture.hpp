#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "economy/HardCurrencyController.hpp"
#include "economy/ServerController.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/store/Stores.hpp"
#include "state/BoostQueries.hpp"

// A fresh saved game in memory, a simulated device clock and an engine with a
// scene holding the game's clock (ServerController), already ticked once. The
// saved game's sums see the boosts as the session's do.
class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Stores::resetForTests();
        device = std::make_unique<SimulatedDevice>(DateTime::fromParts(2026, 3, 14, 9, 30, 0));
        engine = std::make_unique<Engine>();
        engine->services().put<Device>(*device).put<BoostQueries>(HardCurrencyController::boostQueries());
        engine->scenes().registerScene("Test", [](Scene& scene) {
            scene.createObject("ServerController").addComponent<ServerController>();
        });
        engine->scenes().loadScene("Test");
        engine->step(1.0f / 30.0f);
    }

    void TearDown() override {
        engine.reset();
        Stores::resetForTests();
    }

    DateTime now() const { return ServerController::Instance->serverDateTime; }

    // Moves the clock and lets the controller pick it up.
    void advance(double seconds) {
        device->advanceSeconds(seconds);
        engine->step(1.0f / 30.0f);
    }

    std::unique_ptr<SimulatedDevice> device;
    std::unique_ptr<Engine> engine;
};
