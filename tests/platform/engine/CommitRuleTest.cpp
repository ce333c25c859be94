#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/engine/EngineFixture.hpp"
#include "platform/store/MemoryStore.hpp"
#include "platform/ui/Button.hpp"

namespace {

// The engine's end-of-frame commit under the real-time rule, with a clock the
// test moves: which frames commit and why.
class CommitRuleTest : public EngineCoreTest {
public:
    CommitRuleTest() {
        engine.setCommitHook([this] {
            ++commits;
            store.commit();
        });
        Engine::CommitRule rule;
        rule.urgent = [this] { return store.hasUrgentChanges(); };
        rule.realSeconds = [this] {
            ++clockReads;
            return now;
        };
        engine.setCommitRule(rule);
        store.addRoutineKeys({"currentFuel", "currentSilo"});
    }

    // One frame that takes `seconds` of real time and writes what `write` writes.
    void frame(double seconds, const std::function<void()>& write = {}) {
        if (write) write();
        now += seconds;
        engine.step(1.0f / 30.0f);
    }

    using EngineCoreTest::scene;

    MemoryStore store;
    double now = 100;
    int commits = 0;
    int clockReads = 0;
};

TEST_F(CommitRuleTest, RoutineChangesWaitForTheIntervalAndNeverLonger) {
    // About 30 frames a second (34 ms each), the fuel changing in every one.
    float fuel = 60;
    int firstCommitFrame = 0;
    for (int i = 1; i <= 12 && commits == 0; ++i) {
        frame(0.034, [&] { store.setFloat("currentFuel", fuel -= 0.25f); });
        if (commits > 0) firstCommitFrame = i;
    }
    // Frames end at 34, 68 and 102 ms: the change of the first frame must be
    // saved at 68 ms, as the next frame would end past 100 ms.
    EXPECT_EQ(firstCommitFrame, 2);
    EXPECT_EQ(store.pendingChanges(), 0u);

    // Over a long flight: one commit every two frames at most, none longer apart than 0.1 s.
    commits = 0;
    for (int i = 0; i < 300; ++i) frame(0.034, [&] { store.setFloat("currentSilo", static_cast<float>(i)); });
    EXPECT_EQ(commits, 150);

    // Headless, thousands of frames a second: a commit per 0.1 s, not per frame.
    commits = 0;
    for (int i = 0; i < 10000; ++i) frame(0.00001, [&] { store.setFloat("currentFuel", static_cast<float>(i)); });
    EXPECT_EQ(commits, 1);  // 10,000 frames of 10 us: 0.1 s
}

// Headless frames of microseconds read the clock only every few frames; the
// window's frames, and any frame near the end of the interval, at every frame.
// Either way a routine change never waits past the interval.
TEST_F(CommitRuleTest, FastFramesReadTheClockEveryFewFramesAndNoChangeWaitsLonger) {
    struct Case {
        const char* what;
        std::function<double(int frame)> seconds;  // how long each frame takes
        int frames;
        double mostReadsPerFrame, leastReadsPerFrame;
    };
    const Case cases[] = {
        {"headless, 10 us frames", [](int) { return 0.00001; }, 30000, 0.15, 0.0},
        {"the window, 16 ms frames", [](int) { return 0.016; }, 300, 1.0, 1.0},
        {"headless frames slowing down a hundred times", [](int i) { return i < 5000 ? 0.00001 : 0.001; }, 5600, 1.0,
         0.0},
        {"alternating fast and slow frames", [](int i) { return i % 2 ? 0.00001 : 0.004; }, 600, 1.0, 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.commit();
        frame(0.001);
        frame(0.001);
        clockReads = 0;
        double pendingSince = -1, longest = 0;
        float fuel = 60;
        for (int i = 0; i < c.frames; ++i) {
            const double writtenAt = now;
            const int before = commits;
            frame(c.seconds(i), [&] {
                store.setFloat("currentFuel", fuel -= 0.001f);
                if (pendingSince < 0) pendingSince = writtenAt;
            });
            if (commits > before) {
                longest = std::max(longest, now - pendingSince);
                pendingSince = -1;
            }
        }
        EXPECT_LE(longest, 0.1 + 1e-9);
        EXPECT_GT(longest, 0.05) << "committed far more often than needed";
        EXPECT_LE(clockReads, c.mostReadsPerFrame * c.frames + commits + 2);
        EXPECT_GE(clockReads, c.leastReadsPerFrame * c.frames);
    }
}

TEST_F(CommitRuleTest, AFrameThatDestroysSomethingReadsTheClock) {
    for (int i = 0; i < 100; ++i) frame(0.00001);  // a fast pace: reads every few frames
    GameObject& doomed = scene().createObject("doomed");
    frame(0.00001);
    clockReads = 0;
    frame(0.00001, [&] { destroy(&doomed); });
    EXPECT_EQ(clockReads, 1);
}

TEST_F(CommitRuleTest, UrgentChangesAndPlayerActionsCommitWithTheirFrame) {
    struct Case {
        const char* what;
        std::function<void(CommitRuleTest&)> act;
        bool commitsAtOnce;
    };
    const Case cases[] = {
        {"a routine value", [](CommitRuleTest& t) { t.store.setFloat("currentFuel", 3); }, false},
        {"cash", [](CommitRuleTest& t) { t.store.setDouble("cash_Double", 10); }, true},
        {"a removed value", [](CommitRuleTest& t) { t.store.remove("level"); }, true},
        {"a routine value with a level-up",
         [](CommitRuleTest& t) {
             t.store.setFloat("currentFuel", 30);
             t.store.setInt("level", 2);
         },
         true},
        {"a button press that writes a routine value",
         [](CommitRuleTest& t) {
             Button& b = t.scene().createObject("refill").addComponent<Button>();
             b.onClick = [&t] { t.store.setFloat("currentFuel", 60); };
             b.press();
         },
         true},
        {"the same value written again", [](CommitRuleTest& t) { t.store.setInt("level", 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.setInt("level", 1);
        store.commit();
        frame(1.0 / 30);  // a fresh commit window
        frame(1.0 / 30);
        frame(1.0 / 30);
        commits = 0;
        frame(0.001, [&] { c.act(*this); });
        EXPECT_EQ(commits, c.commitsAtOnce ? 1 : 0);
        if (c.commitsAtOnce) {
            EXPECT_EQ(store.pendingChanges(), 0u);
        }
    }
}

TEST_F(CommitRuleTest, FocusLossAndQuitAlwaysCommit) {
    frame(0.001);
    store.setFloat("currentFuel", 5);
    commits = 0;
    engine.setApplicationFocus(true);
    EXPECT_EQ(commits, 0) << "gaining focus saves nothing";
    engine.setApplicationFocus(false);
    EXPECT_EQ(commits, 1);
    store.setFloat("currentFuel", 4);
    engine.quit();
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(store.pendingChanges(), 0u);
}

}  // namespace
