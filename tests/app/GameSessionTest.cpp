#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameSession.hpp"
#include "platform/demo/DemoTestFiles.hpp"
#include "platform/demo/DesktopAnalytics.hpp"
#include "platform/demo/TestCollectors.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"

namespace {

// Notes, as the engine tears its scene down, whether the uploader still runs: its
// worker hands reports to the engine's task queue, which is going away.
struct TeardownProbe : Component {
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
    bool uploadingAtTeardown = true;
    {
        GameSession::Options o;
        o.saveDir = folder.path().string();
        GameSession session(o);
        session.step(1.0f / 30.0f);
        ASSERT_NE(session.analytics(), nullptr);
        const EventUploader* uploader = session.analytics()->uploader();
        ASSERT_NE(uploader, nullptr);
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

}  // namespace
