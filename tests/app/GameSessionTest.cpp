/*
 * Checks how a game session starts and ends, and how the registry hands services to it. Services
 * go into the options before the session or driver is built, and a required one that is absent
 * makes the build throw MissingService. Where the end matters, an inner block destroys the session
 * or driver, and the checks after it read objects declared outside that block.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameSession.hpp"
#include "app/HeadlessDriver.hpp"
#include "platform/demo/DesktopAnalytics.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/demo/TestCollectors.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/ServiceRegistry.hpp"
#include "support/EventRecorder.hpp"
#include "support/TempFolder.hpp"

namespace {

// Notes, as the engine tears its scene down, whether the uploader still runs: its
// worker hands reports to the engine's task queue, which is going away.
struct TeardownProbe : Component {
    // Both pointers are borrowed, and onDestroy follows them without a null check, so they must be
    // set before the scene is torn down.
    const EventUploader* uploader = nullptr;
    bool* uploadingAtTeardown = nullptr;
    void onDestroy() override { *uploadingAtTeardown = uploader->uploading(); }
};

TEST(GameSessionTest, TheUploaderStopsBeforeTheEngineGoes) {
    Log::setEchoToStderr(false);
    TempFolder folder;
    HttpCollector collector;
    collector.listen();
    ::setenv("RC_EVENT_COLLECTOR_URL", collector.url().c_str(), 1);
    // Starts as true, so a probe whose onDestroy never ran fails the test too.
    bool uploadingAtTeardown = true;
    {
        // Declared before the session, so it is destroyed after it; the registry refers to the
        // device rather than copying it.
        SimulatedDevice device(DateTime::fromParts(2026, 3, 14, 9, 30, 0));
        GameSession::Options o;
        o.saveDir = folder.path().string();
        o.services.put<Device>(device);
        GameSession session(o);
        session.step(1.0f / 30.0f);
        ASSERT_NE(session.analytics(), nullptr);
        const EventUploader* uploader = session.analytics()->uploader();
        ASSERT_NE(uploader, nullptr);
        // Without this, the false expected at the end could come from an uploader that never ran.
        ASSERT_TRUE(uploader->uploading());
        auto& probe = session.engine().scenes().activeScene().createObject("teardownProbe").addComponent<TeardownProbe>();
        probe.uploader = uploader;
        probe.uploadingAtTeardown = &uploadingAtTeardown;
        session.step(1.0f / 30.0f);
    }
    ::unsetenv("RC_EVENT_COLLECTOR_URL");
    Log::setEchoToStderr(true);
    EXPECT_FALSE(uploadingAtTeardown);
}

struct Unused {
    virtual ~Unused() = default;
};

TEST(ServiceRegistry, AMissingServiceIsNamedAndAPutOneIsFound) {
    ServiceRegistry services;
    EXPECT_EQ(services.find<Device>(), nullptr);
    try {
        services.get<Device>();
        FAIL() << "a missing service was served";
    } catch (const MissingService& e) {
        EXPECT_NE(std::string(e.what()).find("no Device service"), std::string::npos) << e.what();
    }
    try {
        // Unlike get, require checks several types and names all the missing ones in a single
        // message, in the order of the template arguments.
        services.require<Device, Unused>();
        FAIL() << "require let missing services through";
    } catch (const MissingService& e) {
        EXPECT_NE(std::string(e.what()).find("Device, (anonymous namespace)::Unused"), std::string::npos) << e.what();
    }
    Unused one, other;
    services.put<Unused>(one);
    EXPECT_EQ(&services.get<Unused>(), &one);
    services.put<Unused>(other);  // a later put replaces
    EXPECT_EQ(&services.get<Unused>(), &other);
    services.remove<Unused>();
    EXPECT_FALSE(services.has<Unused>());
}

TEST(GameSession, StartingWithoutADeviceIsAClearErrorAndLeavesNothingInstalled) {
    Log::setEchoToStderr(false);
    try {
        // Throws in the constructor, so the session's destructor never runs; an engine left behind
        // would show in the exists check below.
        GameSession session(GameSession::Options{});
        FAIL() << "the session started without a device";
    } catch (const MissingService& e) {
        EXPECT_EQ(std::string(e.what()), "the game cannot start: no service is set up for Device");
    }
    Log::setEchoToStderr(true);
    EXPECT_FALSE(Engine::exists());
}

TEST(GameSession, AServiceTheSetUpHandsInIsTheOneTheGameTalksTo) {
    Log::setEchoToStderr(false);
    EventRecorder analytics;
    HeadlessDriver::Options o;
    o.skipIntro = true;
    o.clock = "3/14/2026 9:30:00 AM";
    // One recorder stands behind three interfaces. It outlives the driver, so its events can still
    // be read after the driver is gone.
    o.services.put<Attribution>(analytics).put<SocialNetwork>(analytics).put<GameAnalytics>(analytics);
    {
        HeadlessDriver driver(o);
        ASSERT_EQ(driver.execute("frames 120"), "ok");
        EXPECT_EQ(driver.execute("scene"), "Earth");
        EXPECT_NE(driver.session().adNetwork(), nullptr);  // the session's own ad network serves the rest
    }
    Log::setEchoToStderr(true);
    EXPECT_FALSE(analytics.named("af_login").empty());
}

}  // namespace
