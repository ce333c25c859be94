#include <gtest/gtest.h>

#include <optional>

#include "platform/values/DateTime.hpp"
#include "support/DriverFixture.hpp"

// When a game started: the daily rewards count their days from it.
class GameStartTimeTest : public DriverFixture {
protected:
    std::optional<DateTime> savedStart() { return DateTime::parse(run("get newGameStartedAt")); }
    std::optional<DateTime> clockNow() { return DateTime::parse(run("clock")); }
};

TEST_F(GameStartTimeTest, ANewGameSavesWhenItStartedFromTheGameClock) {
    const auto start = savedStart();
    const auto now = clockNow();
    ASSERT_TRUE(start.has_value()) << run("get newGameStartedAt");
    ASSERT_TRUE(now.has_value());
    // Set while the launch scene came up, a few frames after the clock started.
    EXPECT_LE(*start, *now);
    EXPECT_LT((*now - *start).totalSeconds(), 60.0);
    EXPECT_GE(*start, *DateTime::parse("3/14/2026 9:30:00 AM"));
}

TEST_F(GameStartTimeTest, ASaveWithoutAStartGetsOneOnceAndKeepsItAfterwards) {
    ASSERT_EQ(run("set newGameStartedAt"), "ok");
    ASSERT_EQ(run("get newGameStartedAt"), "");
    ASSERT_EQ(run("advance 5"), "ok");
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 5");
    const std::string first = run("get newGameStartedAt");
    ASSERT_TRUE(DateTime::parse(first).has_value()) << first;

    // The next launch scene keeps it: the days go on counting from the same moment.
    ASSERT_EQ(run("clock +7200"), "ok");
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 5");
    EXPECT_EQ(run("get newGameStartedAt"), first);
}
