/*
 * Drives the engine one step at a time and compares the callbacks that recorder components write
 * to the shared calls list with the exact list expected. The usual path is to attach recorders,
 * call engine.step, then read the log with take(); each later take() shows just the newer entries,
 * so a bare take() drops the noise of set-up. Hooks such as onUpdate run code from inside a
 * callback, which is how creation, destruction and re-entry in mid-frame are covered. Two tests
 * build their own Engine in a block, because construction and teardown are what they check.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/engine/EngineFixture.hpp"

namespace {

using EngineLifecycle = EngineCoreTest;

TEST_F(EngineLifecycle, FrameRunsTasksSwitchAwakeStartUpdateDestroyCommitInThatOrder) {
    engine.setCommitHook([&] { calls.push_back("commit"); });
    engine.scenes().registerScene("Level", [&](Scene& s) {
        calls.push_back("build");
        s.createObject("A").addComponent<LifecycleRecorder>(calls, "A");
        auto& b = s.createObject("B").addComponent<LifecycleRecorder>(calls, "B");
        // The hook runs long after this builder has returned. It reaches the scene through the
        // reference s, so it stays usable for as long as the scene object itself lives.
        b.onUpdate = [&] {
            // Destruction is deferred. In frame 2 A has already updated when B asks for it, and
            // A.onDisable and A.onDestroy are logged after B.update, just before the commit. Frame
            // 3 then has no A at all.
            if (Time::frameCount() == 2) destroy(s.find("A"));
        };
    });
    engine.tasks().post([&] { calls.push_back("task"); });
    // This is a request, not a switch: "build" is logged during the step, after the posted task
    // has run.
    engine.scenes().loadScene("Level");

    engine.step(0.1f);
    // Awake and onEnable run as a pair for each component, while start and update are separate
    // passes over all of them. A start may therefore rely on every component of its scene having
    // awoken.
    EXPECT_EQ(take(), (Calls{"task", "build", "A.awake", "A.onEnable", "B.awake", "B.onEnable", "A.start",
                             "B.start", "A.update", "B.update", "commit"}));
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"A.update", "B.update", "A.onDisable", "A.onDestroy", "commit"}));
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"B.update", "commit"}));
}

TEST_F(EngineLifecycle, EverythingNewAwakesBeforeAnyStartAndLateComersWaitForTheNextFrame) {
    LifecycleRecorder& a = recorded("A");
    LifecycleRecorder& b = recorded("B");
    a.onAwake = [&] { recorded("C"); };  // made during awake: awakes in the same step
    a.onStart = [&] { recorded("D"); };  // made during start: next frame
    // B updates every frame, so without this latch the second step would create another E.
    bool madeE = false;
    b.onUpdate = [&] {  // made during update: next frame
        if (!madeE) recorded("E");
        madeE = true;
    };

    engine.step(0.1f);
    // C joins the end of the running awake pass, so it follows B although A made it. It is then in
    // time for the start and update passes of the same frame.
    EXPECT_EQ(take(), (Calls{"A.awake", "A.onEnable", "B.awake", "B.onEnable", "C.awake", "C.onEnable", "A.start",
                             "B.start", "C.start", "A.update", "B.update", "C.update"}));
    engine.step(0.1f);
    // D was made in the start pass and E in the later update pass, so D comes first here. Both
    // update after the older components.
    EXPECT_EQ(take(), (Calls{"D.awake", "D.onEnable", "E.awake", "E.onEnable", "D.start", "E.start", "A.update",
                             "B.update", "C.update", "D.update", "E.update"}));
}

TEST_F(EngineLifecycle, UpdateFollowsComponentCreationOrderAcrossObjects) {
    GameObject& first = scene().createObject("First");
    GameObject& second = scene().createObject("Second");
    // The order of adding is chosen to tell the rules apart. Going by object creation would give
    // f1, s1, s2, and grouping by object would keep s1 and s2 together; creation order of the
    // components gives s1, f1, s2.
    second.addComponent<LifecycleRecorder>(calls, "s1");
    first.addComponent<LifecycleRecorder>(calls, "f1");
    second.addComponent<LifecycleRecorder>(calls, "s2");
    engine.step(0.1f);
    take();
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"s1.update", "f1.update", "s2.update"}));
}

TEST_F(EngineLifecycle, InactiveObjectGetsNoCallsUntilActivatedThenAwakesOnce) {
    LifecycleRecorder& r = recorded("R");
    // Switched off before the first step, so the component has not awoken yet and the two steps
    // that follow must pass it by.
    r.gameObject().setActive(false);
    engine.step(0.1f);
    engine.step(0.1f);
    EXPECT_EQ(take(), Calls{});

    r.gameObject().setActive(true);  // first time active: awake at once
    EXPECT_EQ(take(), (Calls{"R.awake", "R.onEnable"}));
    // Activation brings awake and onEnable at once, but start still waits for the frame's start
    // pass.
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"R.start", "R.update"}));

    r.gameObject().setActive(false);
    engine.step(0.1f);
    EXPECT_EQ(take(), Calls{"R.onDisable"});

    r.gameObject().setActive(true);  // again: no second awake or start
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"R.onEnable", "R.update"}));
}

TEST_F(EngineLifecycle, ParentActivityReachesTheWholeSubtree) {
    GameObject& parent = scene().createObject("P");
    LifecycleRecorder& child = recorded("C", &parent);
    LifecycleRecorder& grandchild = recorded("G", &child.gameObject());
    LifecycleRecorder& hidden = recorded("H", &child.gameObject());
    // H is off by its own flag before the first step, so it has never awoken when the parent is
    // switched later.
    hidden.gameObject().setActive(false);
    engine.step(0.1f);
    take();

    parent.setActive(false);
    // The two queries differ on purpose: activeSelf is the object's own flag, which the parent
    // leaves alone, while activeInHierarchy also takes the ancestors into account. Keeping the
    // flag is what lets G come back by itself and H stay off.
    EXPECT_FALSE(grandchild.gameObject().activeInHierarchy());
    EXPECT_TRUE(grandchild.gameObject().activeSelf());
    // The calls come from setActive itself, without a step, and go from the upper object to the
    // lower. H was not running, so it has nothing to be told.
    EXPECT_EQ(take(), (Calls{"C.onDisable", "G.onDisable"}));
    engine.step(0.1f);
    EXPECT_EQ(take(), Calls{});

    parent.setActive(true);
    EXPECT_EQ(take(), (Calls{"C.onEnable", "G.onEnable"}));  // H stays inactive and asleep
    // All of H's ancestors are active again by now, so its own flag is the last thing missing and
    // it awakes on the spot.
    hidden.gameObject().setActive(true);
    EXPECT_EQ(take(), (Calls{"H.awake", "H.onEnable"}));
}

TEST_F(EngineLifecycle, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
    GameObject& off = scene().createObject("Off");
    off.setActive(false);
    LifecycleRecorder& r = recorded("R");
    engine.step(0.1f);
    take();

    // The object's own flag does not change here; the new parent alone makes it inactive. The
    // callbacks come during setParent, and moving back to the root does not repeat awake.
    r.gameObject().setParent(&off);
    EXPECT_EQ(take(), Calls{"R.onDisable"});
    r.gameObject().setParent(nullptr);
    EXPECT_EQ(take(), Calls{"R.onEnable"});
}

TEST_F(EngineLifecycle, DisabledComponentAwakesButNeitherEnablesStartsNorUpdates) {
    LifecycleRecorder& r = recorded("R");
    // Awake depends on the object being active, not on the component being enabled. The switch
    // holds back onEnable, start and update only.
    r.setEnabled(false);
    engine.step(0.1f);
    EXPECT_EQ(take(), Calls{"R.awake"});
    EXPECT_FALSE(r.isActiveAndEnabled());

    r.setEnabled(true);
    EXPECT_EQ(take(), Calls{"R.onEnable"});
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"R.start", "R.update"}));

    r.setEnabled(false);
    r.setEnabled(false);  // no change, no call
    EXPECT_EQ(take(), Calls{"R.onDisable"});
    engine.step(0.1f);
    EXPECT_EQ(take(), Calls{});
}

TEST_F(EngineLifecycle, EnablingOnAnInactiveObjectWaitsForTheObject) {
    LifecycleRecorder& r = recorded("R");
    engine.step(0.1f);
    take();
    r.gameObject().setActive(false);
    r.setEnabled(false);
    r.setEnabled(true);
    // One onDisable for three changes: what counts is whether object and component are both on,
    // and that turned false once, with the object. Toggling the component meanwhile does not alter
    // the result, so it is silent.
    EXPECT_EQ(take(), Calls{"R.onDisable"});
    EXPECT_FALSE(r.isActiveAndEnabled());
    r.gameObject().setActive(true);
    EXPECT_EQ(take(), Calls{"R.onEnable"});
}

TEST_F(EngineLifecycle, NothingAwakesWhileASceneIsBuilt) {
    engine.scenes().registerScene("Level", [&](Scene& s) {
        GameObject& panel = s.createObject("Panel");
        panel.addComponent<LifecycleRecorder>(calls, "Panel");
        panel.setActive(false);
        // Outside a builder this call would awake the component at once. During the build it must
        // not, or Panel could run before the objects after it exist; "built" therefore comes first
        // in the log.
        panel.setActive(true);
        GameObject& hidden = s.createObject("Hidden");
        hidden.setActive(false);
        hidden.addComponent<LifecycleRecorder>(calls, "Hidden");
        calls.push_back("built");
    });
    engine.scenes().loadScene("Level");
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"built", "Panel.awake", "Panel.onEnable", "Panel.start", "Panel.update"}));
}

TEST_F(EngineLifecycle, ComponentKnowsItsObjectInsideItsConstructor) {
    struct SelfAware : Component {
        std::string seen;
        // The owner has to be known before the constructor runs. If addComponent set it on the
        // finished component, this initialiser would find no object and gameObject() would throw.
        SelfAware() : seen(gameObject().name()) {}
    };
    GameObject& o = scene().createObject("Holder");
    EXPECT_EQ(o.addComponent<SelfAware>().seen, "Holder");
}

TEST_F(EngineLifecycle, TypeNameIsTheDemangledClassName) {
    EXPECT_EQ(recorded("R").typeName(), "LifecycleRecorder");
}

TEST_F(EngineLifecycle, UnattachedComponentReportsItClearly) {
    struct Loose : Component {};
    // Constructed directly instead of through addComponent, so it has no owner. Asking for the
    // object throws, while asking whether it runs is simply answered with no.
    Loose loose;
    EXPECT_THROW(loose.gameObject(), std::logic_error);
    EXPECT_FALSE(loose.isActiveAndEnabled());
}

TEST_F(EngineLifecycle, AddingComponentsDuringUpdateIsSafe) {
    LifecycleRecorder& r = recorded("R");
    int added = 0;
    r.onUpdate = [&] {
        // Components are added while the update pass is under way, both on new objects and on the
        // one being updated. A pass holding iterators into a growing vector would be broken by
        // this many additions.
        for (int i = 0; i < 64; ++i) scene().createObject("X").addComponent<LifecycleRecorder>(calls, "X");
        for (int i = 0; i < 64; ++i) r.gameObject().addComponent<LifecycleRecorder>(calls, "Y");
        added += 128;
    };
    engine.step(0.1f);
    engine.step(0.1f);
    EXPECT_EQ(added, 256);
    // The recorder itself plus 64 Y components in each of two frames: 1 + 2 * 64 = 129. The X
    // components sit on objects of their own and count in added only.
    EXPECT_EQ(r.gameObject().getComponents<LifecycleRecorder>().size(), 129u);
}

TEST_F(EngineLifecycle, FocusReachesEnabledComponentsOnActiveObjectsThenCommitsOnLoss) {
    engine.setCommitHook([&] { calls.push_back("commit"); });
    recorded("A");
    recorded("Off").gameObject().setActive(false);
    recorded("Disabled").setEnabled(false);
    recorded("B");
    engine.step(0.1f);
    take();

    engine.setApplicationFocus(false);
    // Focus calls go out at once, without a step, and the commit follows them, so whatever a
    // component changes on losing focus is included. Gaining focus commits nothing.
    EXPECT_EQ(take(), (Calls{"A.blur", "B.blur", "commit"}));
    engine.setApplicationFocus(true);
    EXPECT_EQ(take(), (Calls{"A.focus", "B.focus"}));
}

TEST_F(EngineLifecycle, TriggerEnterReachesEnabledComponentsOfAnActiveObject) {
    LifecycleRecorder& r = recorded("R");
    GameObject& other = scene().createObject("Rock");
    engine.step(0.1f);
    take();
    r.gameObject().sendTriggerEnter(other);
    EXPECT_EQ(take(), Calls{"R.trigger:Rock"});
    r.gameObject().setActive(false);
    // Drops the R.onDisable from the line above, so that the last check sees the trigger call
    // alone.
    take();
    r.gameObject().sendTriggerEnter(other);
    EXPECT_EQ(take(), Calls{});
}

TEST_F(EngineLifecycle, QuitCommitsAndAsksToStop) {
    int commits = 0;
    engine.setCommitHook([&] { ++commits; });
    EXPECT_FALSE(engine.quitRequested());
    // Quit commits inside the call, without waiting for a step, and then only raises a flag that
    // the caller's loop has to read.
    engine.quit();
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(EngineLifetime, TeardownDestroysEveryAwokenComponent) {
    // Declared outside the block so that it outlives the engine: the recorders still write to it
    // while the engine is being torn down.
    Calls calls;
    {
        Engine engine;
        Scene& scene = engine.scenes().activeScene();
        scene.createObject("A").addComponent<LifecycleRecorder>(calls, "A");
        GameObject& asleep = scene.createObject("Asleep");
        asleep.setActive(false);
        asleep.addComponent<LifecycleRecorder>(calls, "Asleep");
        engine.step(0.1f);
        calls.clear();
    }
    // Asleep never awoke, so it gets no onDestroy either; the two calls come in pairs.
    EXPECT_EQ(calls, (Calls{"A.onDisable", "A.onDestroy"}));
    EXPECT_FALSE(Engine::exists());
}

TEST(EngineLifetime, OneEngineAtATime) {
    EXPECT_FALSE(Engine::exists());
    EXPECT_THROW(Engine::current(), std::logic_error);
    {
        Engine engine;
        EXPECT_EQ(&Engine::current(), &engine);
        EXPECT_THROW(Engine second, std::logic_error);
        // The refused second engine must not have replaced or cleared the current one on its way
        // out.
        EXPECT_EQ(&Engine::current(), &engine);
    }
    EXPECT_FALSE(Engine::exists());
}

TEST_F(EngineLifecycle, StepRejectsBadFrameTimesAndReentry) {
    LifecycleRecorder& r = recorded("R");
    for (float bad : {-0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(engine.step(bad), std::invalid_argument) << bad;
    }
    // A bad frame time is refused before anything happens: no frame is counted, and R, which was
    // waiting to awake, has logged nothing.
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(take(), Calls{});

    bool threw = false;
    r.onUpdate = [&] {
        // The exception is caught inside the hook, so the outer step finishes normally. The
        // refused inner step does not count, which leaves the frame count at 1.
        try {
            engine.step(0.1f);
        } catch (const std::logic_error&) {
            threw = true;
        }
    };
    engine.step(0.1f);
    EXPECT_TRUE(threw);
    EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
