#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/demo/EventJournal.hpp"
#include "platform/demo/OfflineAnalytics.hpp"
#include "platform/demo/OfflineAttribution.hpp"
#include "platform/demo/OfflineGameAnalytics.hpp"
#include "platform/demo/OfflineSocialNetwork.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdk/Attribution.hpp"
#include "platform/sdk/GameAnalytics.hpp"
#include "platform/sdk/SocialNetwork.hpp"
#include "platform/store/Stores.hpp"
#include "services/EventLogController.hpp"
#include "scenes/LiveLaunchScreens.hpp"

// A real engine with an empty scene, a fresh saved game in memory and the
// offline analytics services installed, recording into the event journal only.
class AnalyticsFixture : public ::testing::Test {
protected:
    AnalyticsFixture() {
        Log::setEchoToStderr(false);
        Stores::resetForTests();
        EventJournal::clear();
        EventLogController::colonyPrices = {};
        device = std::make_unique<SimulatedDevice>(DateTime::fromParts(2026, 3, 14, 9, 30, 0));
        services.put<Device>(*device).put<Attribution>(attribution).put<SocialNetwork>(social);
        services.put<GameAnalytics>(gameAnalytics).put<LaunchScreens>(launchScreens);
        engine = std::make_unique<Engine>(services);
    }

    ~AnalyticsFixture() override {
        engine.reset();
        EventLogController::colonyPrices = {};
        EventJournal::clear();
        Stores::resetForTests();
        Log::setEchoToStderr(true);
    }

    Scene& scene() { return engine->scenes().activeScene(); }
    GameObject& object(std::string name) { return scene().createObject(std::move(name)); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->step(1.0f / 30.0f);
    }

    // The events sent since the last call, as the headless driver shows them.
    nlohmann::ordered_json events() { return EventJournal::takeSinceLastCall(); }

    // "SINK NAME" for each event, in order: the shape of a sequence at a glance.
    std::vector<std::string> sequence() {
        std::vector<std::string> out;
        for (const auto& e : events()) out.push_back(e["sink"].get<std::string>() + " " + e["name"].get<std::string>());
        return out;
    }

    LogCapture log;
    std::unique_ptr<SimulatedDevice> device;
    OfflineAnalytics recorder;  // journal only
    OfflineAttribution attribution{recorder};
    OfflineSocialNetwork social{recorder};
    OfflineGameAnalytics gameAnalytics{recorder};
    LiveLaunchScreens launchScreens;
    ServiceRegistry services;  // what each new engine of the test is given
    std::unique_ptr<Engine> engine;
};
