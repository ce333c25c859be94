/*
 * Posts callbacks to the engine's task queue, steps frames by a chosen delta time and checks when
 * and in what order the callbacks run. Tasks run inside `step`, so a test posts first, steps, and
 * then looks at what ran. Order is recorded in the fixture's `calls` list and fetched with
 * `take()`; the timing and thread tests record into their own locals.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/EngineFixture.hpp"

namespace {

using EngineTasks = EngineCoreTest;

TEST_F(EngineTasks, PostedTaskRunsAtStepOneOfTheNextFrameBeforeUpdates) {
    recorded("R");
    engine.tasks().post([&] {
        calls.push_back("task");
        engine.tasks().post([&] { calls.push_back("posted by a task"); });  // waits a frame
    });
    EXPECT_EQ(engine.tasks().pending(), 1u);
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"task", "R.awake", "R.onEnable", "R.start", "R.update"}));
    engine.step(0.1f);
    EXPECT_EQ(take(), (Calls{"posted by a task", "R.update"}));
    EXPECT_EQ(engine.tasks().pending(), 0u);
}

TEST_F(EngineTasks, DelayedTaskWaitsForThatMuchFrameTime) {
    struct Case {
        float delay;
        float dt;
        int frame;  // the frame it runs in
    };
    // The task runs in the first frame whose summed dt reaches the delay: for 1.0 at 0.3, three
    // frames give 0.9 and the fourth 1.2. A dt of 0 never moves time on, so that case stays at -1.
    const Case cases[] = {{0.0f, 0.1f, 1}, {1.0f, 0.25f, 4}, {1.0f, 0.3f, 4}, {3.0f, 1.0f / 30, 90}, {0.7f, 0.7f, 1},
                          {0.5f, 0.0f, -1}};
    for (const Case& c : cases) {
        int ranAt = -1;
        int frame = 0;
        // The callback refers to this iteration's locals, so the queue has to be emptied before
        // they go out of scope.
        engine.tasks().postDelayed(c.delay, [&] { ranAt = frame; });
        for (frame = 1; frame <= 200 && ranAt < 0; ++frame) engine.step(c.dt);
        EXPECT_EQ(ranAt, c.frame) << "delay " << c.delay << " dt " << c.dt;
        while (engine.tasks().pending() > 0) engine.step(1.0f);  // clear the one that never ran
    }
}

TEST_F(EngineTasks, DueTasksRunInDueOrderThenPostingOrder) {
    engine.tasks().postDelayed(0.3f, [&] { calls.push_back("late"); });
    engine.tasks().postDelayed(0.1f, [&] { calls.push_back("early"); });
    engine.tasks().post([&] { calls.push_back("now 1"); });
    engine.tasks().postDelayed(0.1f, [&] { calls.push_back("early too"); });
    engine.tasks().post([&] { calls.push_back("now 2"); });
    // One long step makes all five due together, so due times and posting order decide, not
    // separate frames.
    engine.step(0.5f);
    EXPECT_EQ(take(), (Calls{"now 1", "now 2", "early", "early too", "late"}));
}

TEST_F(EngineTasks, WorkerThreadsCanPostWhileFramesRun) {
    std::atomic<int> ran{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) engine.tasks().post([&] { ++ran; });
        });
    }
    for (int i = 0; i < 50; ++i) engine.step(0.01f);
    for (auto& w : workers) w.join();
    // Tasks posted after the last of the 50 frames are still queued; this step brings the count to
    // 4 * 250 = 1000.
    engine.step(0.01f);
    EXPECT_EQ(ran.load(), 1000);
}

TEST_F(EngineTasks, BadTasksAreRejected) {
    EXPECT_THROW(engine.tasks().post(nullptr), std::invalid_argument);
    EXPECT_THROW(engine.tasks().postDelayed(-1, [] {}), std::invalid_argument);
    // NaN compares false with everything, so a check for a negative delay alone would let it in.
    EXPECT_THROW(engine.tasks().postDelayed(std::numeric_limits<float>::quiet_NaN(), [] {}), std::invalid_argument);
    EXPECT_EQ(engine.tasks().pending(), 0u);
}

}  // namespace
