#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "economy/HardCurrencyController.hpp"
#include "economy/ServerController.hpp"
#include "launch/RocketController.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdk/Attribution.hpp"
#include "platform/sdk/GameAnalytics.hpp"
#include "platform/sdk/SocialNetwork.hpp"
#include "platform/store/Stores.hpp"
#include "scenes/LiveLaunchScreens.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/FBController.hpp"
#include "state/BoostQueries.hpp"
#include "state/ReferenceDataController.hpp"
#include "support/EventRecorder.hpp"

// A real engine for the launch scene's controllers, on a saved game in memory:
// a simulated clock from 3/14/2026 9:30 AM, both analytics sinks writing into
// `analytics`, the launch screens, the boosts' answers, and every scene a launch
// can lead to registered (empty), so a scene change can be watched. No component
// may fail a frame: a test that logs "Exception in" fails.
class LaunchEngineFixture : public ::testing::Test {
protected:
    // Destination thresholds of the test scenes, kilometres.
    static constexpr int64_t spaceKM = 100, moonKM = 1000, marsKM = 10000, plutoKM = 100000, alphaKM = 1000000;

    LaunchEngineFixture() {
        Log::setEchoToStderr(false);
        Stores::resetForTests();
        device = std::make_unique<SimulatedDevice>(DateTime::fromParts(2026, 3, 14, 9, 30, 0));
        engine = std::make_unique<Engine>();
        engine->services().put<Device>(*device);
        engine->services().put<Attribution>(analytics);
        engine->services().put<SocialNetwork>(analytics);
        engine->services().put<GameAnalytics>(analytics);
        engine->services().put<LaunchScreens>(launchScreens);
        engine->services().put<BoostQueries>(HardCurrencyController::boostQueries());
        for (const char* name : {"IntoSpace", "SpaceStation", "LandingMoon", "MoonColony", "LandingMars", "MarsColony",
                                 "LandingPluto", "PlutoBase", "LandingAlpha", "AlphaPlanet"}) {
            emptyScene(name);
        }
    }

    ~LaunchEngineFixture() override {
        engine.reset();
        Stores::resetForTests();
        Log::setEchoToStderr(true);
    }

    void TearDown() override {
        for (const auto& line : log.lines()) EXPECT_EQ(line.find("Exception in"), std::string::npos) << line;
    }

    // A scene `name` holding one object, "Destination".
    void emptyScene(const char* name) {
        engine->scenes().registerScene(name, [](Scene& scene) { scene.createObject("Destination"); });
    }

    // What every launch scene holds besides its screens: the server clock, the two
    // event sinks and the reference tables.
    static void addSceneServices(Scene& scene) {
        scene.createObject("ServerController").addComponent<ServerController>();
        GameObject& sinks = scene.createObject("EventSinks");
        sinks.addComponent<AppsFlyerController>();
        sinks.addComponent<FBController>();
        GameObject& reference = scene.createObject("ReferenceData");
        reference.setTag(ReferenceDataController::tagName);
        reference.addComponent<ReferenceDataController>();
    }

    // The test scenes' destination thresholds on `rocket`.
    static void setDestinations(RocketController& rocket) {
        rocket.gotoSpaceKM = spaceKM;
        rocket.gotoMoonKM = moonKM;
        rocket.gotoMarsKM = marsKM;
        rocket.gotoPlutoKM = plutoKM;
        rocket.gotoAlphaKM = alphaKM;
    }

    void step(int frames = 1, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < frames; ++i) engine->step(dt);
    }

    const std::string& sceneName() const { return engine->scenes().activeSceneName(); }

    LogCapture log;
    EventRecorder analytics;
    LiveLaunchScreens launchScreens;
    std::unique_ptr<SimulatedDevice> device;
    std::unique_ptr<Engine> engine;
};
