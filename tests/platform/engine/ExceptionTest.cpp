/*
 * Checks that an exception thrown by test code inside the engine is caught, logged and kept from
 * stopping the frame. One parameterised test makes a component throw from a chosen lifecycle call
 * and compares the calls its neighbours received with a normal run. The others throw something
 * that is not a std::exception, and throw from a task, a scene builder and the commit hook.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/EngineFixture.hpp"
#include "support/CaseName.hpp"

namespace {

// Throws from the one lifecycle call it is told to.
class Faulty : public Component {
public:
    explicit Faulty(std::string call) : call_(std::move(call)) {}
    void awake() override { fail("awake"); }
    void start() override { fail("start"); }
    void update(float) override { fail("update"); }
    void onEnable() override { fail("onEnable"); }
    void onDisable() override { fail("onDisable"); }
    void onDestroy() override { fail("onDestroy"); }
    void onApplicationFocus(bool) override { fail("onApplicationFocus"); }

private:
    // Each override passes its own name, so just the call that matches call_ throws, and it does
    // so each time it comes. A name that matches none would never throw.
    void fail(const char* call) {
        if (call_ == call) throw std::runtime_error(std::string("broken ") + call);
    }
    std::string call_;
};

// EngineCoreTest is a plain fixture, so the parameter support has to be mixed in for TEST_P to
// work.
class EngineExceptions : public EngineCoreTest, public ::testing::WithParamInterface<const char*> {};

// Whatever call throws, it is logged with both names, the object's own later
// calls still come, and its neighbours see a full, normal lifecycle.
TEST_P(EngineExceptions, AreLoggedPerComponentAndTheFrameGoesOn) {
    const std::string call = GetParam();
    int commits = 0;
    engine.setCommitHook([&] { ++commits; });
    recorded("Before");
    GameObject& bad = scene().createObject("GameController");
    bad.addComponent<Faulty>(call);
    // Added after Faulty on the same object, to show that a throw does not cost its sibling any
    // calls.
    bad.addComponent<LifecycleRecorder>(calls, "Same");
    recorded("After");

    engine.step(0.1f);
    engine.setApplicationFocus(false);
    // Switching off and on takes effect at once, which gives the onDisable and onEnable pair
    // between blur and the next update.
    bad.setActive(false);
    bad.setActive(true);
    engine.step(0.1f);
    destroy(&bad);
    engine.step(0.1f);

    EXPECT_TRUE(log.contains("Exception in Faulty on \"GameController\": broken " + call)) << call;
    // Three steps plus the loss of focus make four commits, whichever call throws.
    EXPECT_EQ(commits, 4);
    Calls expectAfter{"After.awake", "After.onEnable", "After.start", "After.update", "After.blur", "After.update",
                      "After.update"};
    Calls after;
    for (const auto& c : calls) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (c.rfind("After.", 0) == 0) after.push_back(c);
    }
    EXPECT_EQ(after, expectAfter);
    Calls same;
    for (const auto& c : calls) {
        if (c.rfind("Same.", 0) == 0) same.push_back(c);
    }
    // start does not come again after the object is switched back on, and the last step brings no
    // update because the object is already marked.
    EXPECT_EQ(same, (Calls{"Same.awake", "Same.onEnable", "Same.start", "Same.update", "Same.blur", "Same.onDisable",
                           "Same.onEnable", "Same.update", "Same.onDisable", "Same.onDestroy"}));
}

INSTANTIATE_TEST_SUITE_P(EveryCall, EngineExceptions,
                         ::testing::Values("awake", "start", "update", "onEnable", "onDisable", "onDestroy",
                                           "onApplicationFocus"),
                         [](const auto& info) { return caseName(info.param); });

using EngineFaults = EngineCoreTest;

TEST_F(EngineFaults, ANonStandardExceptionIsCaughtToo) {
    struct ThrowsInt : Component {
        // An int has no what(), so the log can only say "unknown exception".
        void update(float) override { throw 42; }
    };
    scene().createObject("Odd").addComponent<ThrowsInt>();
    // Created after Odd, so its update comes after the throw and proves the loop went on.
    LifecycleRecorder& r = recorded("R");
    engine.step(0.1f);
    EXPECT_TRUE(log.contains("Exception in ThrowsInt on \"Odd\": unknown exception"));
    EXPECT_EQ(calls.back(), "R.update");
    (void)r;
}

TEST_F(EngineFaults, ThrowingTasksBuildersAndCommitHooksAreLoggedAndTheFrameGoesOn) {
    engine.tasks().post([] { throw std::runtime_error("task broke"); });
    engine.tasks().post([&] { calls.push_back("second task"); });
    // Throws after one object is built. The scene still becomes active with what it holds, and
    // that object goes through its normal start.
    engine.scenes().registerScene("Broken", [&](Scene& s) {
        s.createObject("Built").addComponent<LifecycleRecorder>(calls, "Built");
        throw std::runtime_error("builder broke");
    });
    engine.scenes().loadScene("Broken");
    engine.setCommitHook([] { throw std::runtime_error("disk full"); });

    engine.step(0.1f);
    EXPECT_TRUE(log.contains("Exception in task: task broke"));
    EXPECT_TRUE(log.contains("Exception while building scene \"Broken\": builder broke"));
    EXPECT_TRUE(log.contains("Exception in commit hook: disk full"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Broken");
    // The second task runs although the first threw, and both come before the new scene wakes.
    EXPECT_EQ(calls, (Calls{"second task", "Built.awake", "Built.onEnable", "Built.start", "Built.update"}));
}

}  // namespace
