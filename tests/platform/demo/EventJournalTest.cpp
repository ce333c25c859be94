/*
 * Tests the process-wide EventJournal: record adds events, takeSinceLastCall returns those
 * gathered since the previous take and empties the journal, and waiting counts them without
 * taking. The journal is static, so the fixture clears it around each test, while LogCapture lets
 * the overflow message be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/demo/EventJournal.hpp"
#include "platform/engine/Log.hpp"

namespace {
class EventJournalTest : public ::testing::Test {
protected:
    EventJournalTest() {
        Log::setEchoToStderr(false);
        EventJournal::clear();
    }
    ~EventJournalTest() override {
        EventJournal::clear();
        Log::setEchoToStderr(true);
    }
    LogCapture log;
};

TEST_F(EventJournalTest, GivesTheEventsSinceTheLastCallInOrderWithParametersInOrder) {
    EventJournal::record("FBController", "go_attempts", {{"player_level", "3"}, {"cash_balance", "10"}, {"gauge", "1"}});
    EventJournal::record("GameAnalytics", "Start:game", {});
    // Comparing the dumped text also pins the order of the keys: player_level, cash_balance and
    // gauge aren't alphabetical.
    EXPECT_EQ(EventJournal::takeSinceLastCall().dump(),
              R"([{"sink":"FBController","name":"go_attempts","params":{"player_level":"3","cash_balance":"10","gauge":"1"}},)"
              R"({"sink":"GameAnalytics","name":"Start:game","params":{}}])");
    EXPECT_EQ(EventJournal::takeSinceLastCall().dump(), "[]");
    EventJournal::record("AppsFlyerController", "af_login", {});
    EXPECT_EQ(EventJournal::takeSinceLastCall().size(), 1u);
}

TEST_F(EventJournalTest, KeepsTheNewestWhenNobodyTakesThemAndSaysSoOnce) {
    for (std::size_t i = 0; i < EventJournal::kCapacity + 5; ++i)
        EventJournal::record("FBController", "e" + std::to_string(i), {});
    // Five events too many, e0 to e4, are pushed out, yet a single line is logged.
    EXPECT_EQ(log.lines().size(), 1u);
    auto taken = EventJournal::takeSinceLastCall();
    ASSERT_EQ(taken.size(), EventJournal::kCapacity);
    EXPECT_EQ(taken.front()["name"], "e5");
    EXPECT_EQ(taken.back()["name"], "e" + std::to_string(EventJournal::kCapacity + 4));
}

// The window turns the journal off: nothing piles up where nobody takes it.
TEST_F(EventJournalTest, OffItKeepsNothing) {
    EventJournal::record("FBController", "before", {});
    EventJournal::setEnabled(false);
    // Turning it off also discards what was already waiting, so "before" is gone for good.
    EXPECT_EQ(EventJournal::waiting(), 0u);
    EventJournal::record("FBController", "while_off", {});
    EXPECT_EQ(EventJournal::waiting(), 0u);
    // The fixture doesn't restore this switch, so the test turns it on again itself for those that
    // follow.
    EventJournal::setEnabled(true);
    EventJournal::record("FBController", "after", {});
    auto taken = EventJournal::takeSinceLastCall();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]["name"], "after");
}
}  // namespace
