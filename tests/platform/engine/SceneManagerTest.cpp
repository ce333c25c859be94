/*
 * Checks how scenes are registered, requested and switched. A load call only records a request; a
 * later step, after its tasks, destroys the old scene, builds the new one and then awakes, starts
 * and updates it, all in one frame. An asynchronous load takes the same path but first spreads its
 * progress over several frames and may be held back by the caller. The recorders' entries in calls
 * show the order, and the captured log shows the messages for refused requests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/EngineFixture.hpp"

namespace {

class EngineScenes : public EngineCoreTest {
protected:
    EngineScenes() {
        // Each scene holds one recorded object named after the scene.
        for (const char* name : {"Loading", "Earth", "Moon"}) {
            // The builder runs later, inside a step, so it keeps its own copy of name; the text is
            // a literal and outlives the loop. A reference to the loop variable would dangle by
            // then.
            engine.scenes().registerScene(name, [this, name](Scene& s) {
                calls.push_back(std::string("build ") + name);
                s.createObject(name).addComponent<LifecycleRecorder>(calls, name);
            });
        }
    }
};

TEST_F(EngineScenes, SwitchHappensAtStepTwoOfTheNextFrame) {
    EXPECT_EQ(engine.scenes().activeSceneName(), "");
    engine.scenes().loadScene("Earth");
    EXPECT_EQ(engine.scenes().activeSceneName(), "");  // not yet
    // Tasks run before the switch, so this one still sees the empty name of the starting scene and
    // logs "task sees " with nothing after it.
    engine.tasks().post([&] { calls.push_back("task sees " + engine.scenes().activeSceneName()); });
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"task sees ", "build Earth", "Earth.awake", "Earth.onEnable", "Earth.start",
                             "Earth.update"}));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Earth");
    EXPECT_EQ(engine.scenes().activeScene().name(), "Earth");
    ASSERT_NE(engine.scenes().activeScene().find("Earth"), nullptr);
}

TEST_F(EngineScenes, OldSceneIsDestroyedBeforeTheNewOneIsBuilt) {
    engine.scenes().loadScene("Earth");
    engine.step(0.1f);
    take();
    engine.scenes().loadScene("Moon");
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"Earth.onDisable", "Earth.onDestroy", "build Moon", "Moon.awake", "Moon.onEnable",
                             "Moon.start", "Moon.update"}));
    // Searching inactive objects as well proves that Earth is gone and not merely switched off.
    EXPECT_EQ(engine.scenes().activeScene().findIncludingInactive("Earth"), nullptr);
}

TEST_F(EngineScenes, LoadingTheActiveSceneRebuildsIt) {
    engine.scenes().loadScene("Earth");
    engine.step(0.1f);
    take();
    // Asking for the scene that is already active is not skipped: it is torn down and built anew,
    // and the single root counted below shows that the two copies do not pile up.
    engine.scenes().loadScene("Earth");
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"Earth.onDisable", "Earth.onDestroy", "build Earth", "Earth.awake", "Earth.onEnable",
                             "Earth.start", "Earth.update"}));
    EXPECT_EQ(engine.scenes().activeScene().roots().size(), 1u);
}

TEST_F(EngineScenes, UnknownSceneIsLoggedAndChangesNothing) {
    engine.scenes().loadScene("Earth");
    engine.step(0.1f);
    engine.scenes().loadScene("Moon");
    engine.scenes().loadScene("Mars");  // the request for "Moon" stands
    EXPECT_TRUE(log.contains("Scene \"Mars\" is not registered"));
    EXPECT_FALSE(engine.scenes().hasScene("Mars"));
    engine.step(0.1f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Moon");
}

TEST_F(EngineScenes, LaterRequestReplacesAnEarlierOne) {
    engine.scenes().loadScene("Earth");
    // There is one pending request, not a queue. Earth is dropped before it is built, so it leaves
    // no entry in the log.
    engine.scenes().loadScene("Moon");
    engine.step(0.1f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Moon");
    EXPECT_EQ(take(), (Calls{"build Moon", "Moon.awake", "Moon.onEnable", "Moon.start", "Moon.update"}));
}

TEST_F(EngineScenes, DontDestroyOnLoadKeepsTheRootAndItsSubtreeRunning) {
    engine.scenes().loadScene("Loading");
    engine.step(0.1f);
    Scene& loading = engine.scenes().activeScene();
    LifecycleRecorder& holder = loading.createObject("NoDestroy").addComponent<LifecycleRecorder>(calls, "Holder");
    GameObject& ads = loading.createObject("Ads", &holder.gameObject());
    LifecycleRecorder& inside = ads.addComponent<LifecycleRecorder>(calls, "Ads");
    GameObject& child = loading.createObject("Child", loading.find("Loading"));
    engine.scenes().dontDestroyOnLoad(holder.gameObject());
    // Only roots can be kept, because a child would otherwise lose its parent when the old scene
    // goes. The refusal changes nothing else.
    engine.scenes().dontDestroyOnLoad(child);  // not a root: logged, dies with the scene
    EXPECT_TRUE(log.contains("dontDestroyOnLoad: \"Child\" is not a root object"));
    engine.step(0.1f);
    take();

    engine.scenes().loadScene("Earth");
    engine.step(0.1f);
    // The kept objects get no onDisable or second awake; they just go on updating. They come
    // before Earth because their components are older.
    EXPECT_EQ(take(), (Calls{"Loading.onDisable", "Loading.onDestroy", "build Earth", "Earth.awake", "Earth.onEnable",
                             "Earth.start", "Holder.update", "Ads.update", "Earth.update"}));
    Scene& earth = engine.scenes().activeScene();
    // The address is unchanged, so the object was moved to the new scene and not copied.
    // References held elsewhere stay good, and scene() now answers with the new scene for the
    // whole subtree.
    EXPECT_EQ(earth.find("NoDestroy"), &holder.gameObject());
    EXPECT_EQ(&holder.gameObject().scene(), &earth);
    EXPECT_EQ(&inside.gameObject().scene(), &earth);
    EXPECT_EQ(earth.findIncludingInactive("Child"), nullptr);

    engine.scenes().loadScene("Moon");  // and the next change too
    engine.step(0.1f);
    EXPECT_EQ(engine.scenes().activeScene().find("Ads"), &inside.gameObject());
}

TEST_F(EngineScenes, AsyncLoadRisesToNineTenthsHoldsThereThenActivatesTheFrameAfterItIsAllowed) {
    engine.scenes().loadScene("Loading");
    engine.step(0.1f);
    engine.scenes().setLoadSeconds(0.5f);
    AsyncLoad& load = engine.scenes().loadSceneAsync("Earth");
    load.allowSceneActivation = false;
    EXPECT_EQ(load.sceneName(), "Earth");
    EXPECT_FLOAT_EQ(load.progress(), 0.0f);

    // Loading fills the first 0.9 of the progress, so a step of 0.1 s out of 0.5 s adds 0.9 * 0.1
    // / 0.5 = 0.18. After five steps it holds at 0.9 until activation is allowed.
    const float expected[] = {0.18f, 0.36f, 0.54f, 0.72f, 0.9f, 0.9f, 0.9f};
    for (float p : expected) {
        engine.step(0.1f);
        EXPECT_NEAR(load.progress(), p, 1e-5) << "frame " << Time::frameCount();
        EXPECT_FALSE(load.isDone());
        EXPECT_EQ(engine.scenes().activeSceneName(), "Loading");
    }
    // Setting the flag does nothing by itself; the next step reads it and makes the switch.
    load.allowSceneActivation = true;
    EXPECT_FALSE(load.isDone());
    take();
    engine.step(0.1f);
    // The handle is still read after the switch, so it has to outlive the load it describes.
    EXPECT_TRUE(load.isDone());
    EXPECT_FALSE(load.failed());
    EXPECT_FLOAT_EQ(load.progress(), 1.0f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Earth");
    EXPECT_EQ(take(), (Calls{"Loading.onDisable", "Loading.onDestroy", "build Earth", "Earth.awake",
                             "Earth.onEnable", "Earth.start", "Earth.update"}));
}

TEST_F(EngineScenes, AsyncLoadAllowedFromTheStartActivatesRightAfterLoading) {
    engine.scenes().setLoadSeconds(0.25f);
    AsyncLoad& load = engine.scenes().loadSceneAsync("Moon");
    int frames = 0;
    // The cap of 100 frames ends the test with a failure if the load never completes, where it
    // would otherwise hang.
    while (!load.isDone() && frames < 100) {
        engine.step(0.05f);
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // 0.9 after five frames of 0.05 s, active on the sixth
    EXPECT_EQ(engine.scenes().activeSceneName(), "Moon");
}

TEST_F(EngineScenes, AsyncLoadOfAnUnknownOrReplacedSceneFails) {
    AsyncLoad& unknown = engine.scenes().loadSceneAsync("Mars");
    // An unknown name fails inside the call, without a step. A handle is returned all the same, so
    // callers need to look at failed() and not wait for isDone().
    EXPECT_TRUE(unknown.failed());
    EXPECT_TRUE(log.contains("Scene \"Mars\" is not registered"));

    AsyncLoad& replaced = engine.scenes().loadSceneAsync("Earth");
    engine.step(0.1f);
    // A plain request also replaces an asynchronous one in progress, as both compete for the same
    // pending switch.
    engine.scenes().loadScene("Moon");
    EXPECT_TRUE(log.contains("Scene load of \"Earth\" replaced by \"Moon\""));
    // Two seconds is four times the default load time, so the replaced load would have taken over
    // by now if it were still running.
    for (int i = 0; i < 20; ++i) engine.step(0.1f);
    EXPECT_TRUE(replaced.failed());
    EXPECT_FALSE(replaced.isDone());
    EXPECT_EQ(engine.scenes().activeSceneName(), "Moon");
}

TEST_F(EngineScenes, BadSettingsAreRejected) {
    EXPECT_THROW(engine.scenes().setLoadSeconds(-1), std::invalid_argument);
    EXPECT_THROW(engine.scenes().registerScene("Empty", nullptr), std::invalid_argument);
    // The rejected value has not been stored; this is still the default.
    EXPECT_FLOAT_EQ(engine.scenes().loadSeconds(), 0.5f);
}

TEST_F(EngineScenes, ObjectsMadeInTheOldScenesOnDestroyDoNotLeakIntoTheNewOne) {
    engine.scenes().loadScene("Earth");
    engine.step(0.1f);
    LifecycleRecorder* earth = engine.scenes().activeScene().find("Earth")->getComponent<LifecycleRecorder>();
    // Runs in the middle of the switch, when the old scene is being destroyed and the new one is
    // not yet built. An object made at this point must go with the old scene, without ever
    // awaking.
    earth->onDestroyed = [&] {
        engine.scenes().activeScene().createObject("Late").addComponent<LifecycleRecorder>(calls, "Late");
    };
    engine.scenes().loadScene("Moon");
    engine.step(0.1f);
    EXPECT_EQ(engine.scenes().activeScene().findIncludingInactive("Late"), nullptr);
    // Searching backwards from position 0 can only match at the very start, so this tests whether
    // an entry begins with "Late." and expects that none does.
    for (const auto& c : calls) EXPECT_EQ(c.rfind("Late.", 0), std::string::npos) << c;
}

}  // namespace
