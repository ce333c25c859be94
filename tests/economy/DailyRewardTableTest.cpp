/*
 * Checks how the daily reward table is validated and how a start time becomes a day number. Table
 * rows are texts of the form type, amount, label, keyed by day; the checker throws an AssetError
 * for the first group of cases and accepts the shipped table. The day number comes from the start
 * time as text and the present time, and is empty when no day can be given. Both parts use
 * parameter tables, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "economy/DailyRewardController.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/values/DateTime.hpp"
#include "state/ReferenceDataController.hpp"
#include "platform/engine/AssetLoader.hpp"

namespace {

struct BadRow {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* vals;
    const char* mentions;  // what the error must say
};

class BadRewardRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadRewardRow, IsAnAssetErrorNamingTheTableTheDayAndTheKey) {
    // Day 0 is valid, so the error must come from day 1 and say so.
    const std::map<int32_t, std::string> rows = {{0, "0,1000,Credit +1000"}, {1, GetParam().vals}};
    try {
        DailyRewardController::checkRewardTable(rows, "daily reward document");
        // Reached only if nothing was thrown. FAIL records the failure and returns, and an
        // exception of another type also fails the test.
        FAIL() << "accepted " << GetParam().vals;
    } catch (const AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("daily reward document: day 1, key 'vals'"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().mentions), std::string::npos) << what;
    }
}

// Each row breaks one rule. Type 3 takes a base from 1 to 3, type 0 a cash amount of 0 or more and
// type 1 a whole number; 7 is no known type. A row needs all three fields.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadRewardRow,
    ::testing::Values(BadRow{"BaseZero", "3,0,Launch base", "base 1 to 3"},
                      BadRow{"BaseFour", "3,4,Launch base", "base 1 to 3"},
                      BadRow{"BaseNotANumber", "3,big,Launch base", "whole number"},
                      BadRow{"UnknownType", "7,10,Mystery", "the type must be"},
                      BadRow{"TwoFields", "0,1000", "three fields"},
                      BadRow{"NegativeCash", "0,-5,Debt", "0 or more"},
                      BadRow{"CashNotANumber", "0,lots,Credit", "amount"},
                      BadRow{"FractionalSpeed", "1,2.5,Speed +2.5", "whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DailyRewardTable, TheShippedTablePassesAndEveryBaseFromOneToThreeIsAccepted) {
    ReferenceDataController table;
    table.loadRewardXML(AssetLoader().text(ReferenceDataController::dailyRewardsFile).c_str());
    // Runs the same check on the real data file, so a bad edit to that file fails here.
    EXPECT_NO_THROW(DailyRewardController::checkRewardTable(table.rewards, "daily reward document"));
    for (const char* base : {"3,1,Small base", "3,2,Medium base", "3,3,Large base"}) {
        EXPECT_NO_THROW(DailyRewardController::checkRewardTable({{0, base}}, "t")) << base;
    }
    // Day 14's amount is past any 64-bit integer and still reads as cash.
    const auto last = DailyRewardController::parseReward(table.rewards.at(14));
    // Stops the test before an empty result is dereferenced below.
    ASSERT_TRUE(last);
    EXPECT_EQ(last->type, 0);
    EXPECT_EQ(last->label, "Credit +1cc");
}

TEST(DailyRewardTable, AGapInTheDaysIsAnError) {
    try {
        // Both rows are valid by themselves; only the jump from 0 to 2 is wrong. The days must
        // follow each other without a hole.
        DailyRewardController::checkRewardTable({{0, "0,1,a"}, {2, "0,1,b"}}, "daily reward document");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("day 1 is missing"), std::string::npos) << e.what();
    }
}

// The start is kept as text because that is what dayNumber takes; the present time is parsed by
// the test first.
struct Span {
    const char* name;
    const char* started;
    const char* now;
    // An empty value means there is no day number, which is different from day 0.
    std::optional<int> day;
};

class RewardDay : public ::testing::TestWithParam<Span> {};

TEST_P(RewardDay, CountsWholeDaysOfTwentyFourHoursFromTheStart) {
    // Dereferenced without a check, so the present time in each row must be a readable date.
    const DateTime now = *DateTime::parse(GetParam().now);
    EXPECT_EQ(DailyRewardController::dayNumber(GetParam().started, now), GetParam().day);
}

// Only full 24-hour periods count: 47 hours / 24 gives 1, 48 gives 2, and two hours across
// midnight give 0. 27 February to 14 March is 1 + 14 = 15 days. A start in the future must give no
// day: plain integer division would turn one hour ahead into 0, a valid day, and 30 hours ahead
// into -1.
INSTANTIATE_TEST_SUITE_P(
    Spans, RewardDay,
    ::testing::Values(Span{"TwoHoursIn", "3/14/2026 7:30:00 AM", "3/14/2026 9:30:00 AM", 0},
                      Span{"FortySevenHours", "3/12/2026 10:30:00 AM", "3/14/2026 9:30:00 AM", 1},
                      Span{"FortyEightHours", "3/12/2026 9:30:00 AM", "3/14/2026 9:30:00 AM", 2},
                      Span{"PastMidnightIsNotANewDay", "3/14/2026 11:00:00 PM", "3/15/2026 1:00:00 AM", 0},
                      Span{"FifteenDays", "2/27/2026 9:30:00 AM", "3/14/2026 9:30:00 AM", 15},
                      Span{"AnHourAhead", "3/14/2026 10:30:00 AM", "3/14/2026 9:30:00 AM", std::nullopt},
                      Span{"ThirtyHoursAhead", "3/15/2026 3:30:00 PM", "3/14/2026 9:30:00 AM", std::nullopt},
                      Span{"NoStart", "", "3/14/2026 9:30:00 AM", std::nullopt},
                      Span{"UnreadableStart", "yesterday", "3/14/2026 9:30:00 AM", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
