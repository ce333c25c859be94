#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/store/Stores.hpp"
#include "scenes/LiveGameQueries.hpp"
#include "support/FakeGameQueries.hpp"
#include "scenes/LiveLaunchScreens.hpp"

// A real engine with an empty scene, a fresh saved game in memory, a simulated
// device (network up) and the game's own answers to GameQueries, for driving
// small behaviours frame by frame. useFakeQueries() answers them from `queries`.
class BehaviourFixture : public ::testing::Test {
protected:
    BehaviourFixture() {
        Log::setEchoToStderr(false);
        Stores::resetForTests();
        device = std::make_unique<SimulatedDevice>(DateTime::fromParts(2026, 3, 14, 9, 30, 0));
        engine = std::make_unique<Engine>();
        engine->services().put<Device>(*device).put<GameQueries>(liveQueries).put<LaunchScreens>(launchScreens);
    }

    ~BehaviourFixture() override {
        engine.reset();
        Stores::resetForTests();
        Log::setEchoToStderr(true);
    }

    Scene& scene() { return engine->scenes().activeScene(); }

    FakeGameQueries& useFakeQueries() {
        engine->services().put<GameQueries>(queries);
        return queries;
    }

    GameObject& object(std::string name, GameObject* parent = nullptr) {
        return scene().createObject(std::move(name), parent);
    }

    // Runs `frames` frames of dt seconds each.
    void step(int frames = 1, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < frames; ++i) engine->step(dt);
    }

    LogCapture log;
    LiveGameQueries liveQueries;
    LiveLaunchScreens launchScreens;
    FakeGameQueries queries;
    std::unique_ptr<SimulatedDevice> device;
    std::unique_ptr<Engine> engine;
};
