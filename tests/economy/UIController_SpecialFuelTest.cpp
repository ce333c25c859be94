/*
 * Tests the limit of four special fuel fills within 24 hours. The saved record is a
 * comma-separated text of fill times; refreshing reads it, drops entries that are unreadable or
 * outside the window, and writes the rest back. The uses left are four minus the entries kept, so
 * a refresh has to come before the count is read. The fixture's clock decides what is recent, and
 * without a time the record must stay as it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/UIController_SpecialFuel.hpp"
#include "platform/engine/Log.hpp"
#include "state/DataController.hpp"
#include "support/ClockFixture.hpp"

namespace {

class SpecialFuelRecordTest : public ClockFixture {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        ClockFixture::SetUp();
        sf = &engine->scenes().activeScene().createObject("SpecialFuel").addComponent<UIController_SpecialFuel>();
        // Lets the component start before a test calls it.
        engine->step(1.0f / 30.0f);
    }
    void TearDown() override {
        ClockFixture::TearDown();
        Log::setEchoToStderr(true);
    }

    // A record entry `secondsAgo` before the clock's now (negative: in the future).
    std::string ago(double secondsAgo) const { return now().addSeconds(-secondsAgo).toString(); }

    // Owned by the scene, so it is valid only while the fixture's engine exists.
    UIController_SpecialFuel* sf = nullptr;
};

struct RecordCase {
    const char* name;
    std::vector<double> secondsAgo;
    // Four minus the fills that count; it goes below zero when the record holds more than four.
    int usesLeft;
};

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class SpecialFuelWindowTest : public SpecialFuelRecordTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(SpecialFuelWindowTest, CountsTheFillsOfTheLast24Hours) {
    std::string record;
    // A comma goes before each entry except the first.
    for (double s : GetParam().secondsAgo) record += (record.empty() ? "" : ",") + ago(s);
    DataController::lastSpecialFuelBoostTimeStamps = record;
    sf->refreshUsageTimeStampsList();
    EXPECT_EQ(sf->getBoostLeft(), GetParam().usesLeft);
    // The kept list must agree with the count: -1 use left means five entries.
    EXPECT_EQ(sf->pastUsagesDateTimeList.size(), static_cast<size_t>(4 - GetParam().usesLeft));
}

// The window's edges: an age of exactly 86400 s no longer counts, 86340 s still does. An entry an
// hour ahead counts, one more than a day ahead does not. In the last case only 60, 600 and 3600
// are recent enough, so 4 - 3 = 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialFuelWindowTest,
    ::testing::Values(RecordCase{"Empty", {}, 4}, RecordCase{"OneHourOld", {3600}, 3},
                      RecordCase{"Exactly24HoursOldNoLongerCounts", {86400}, 4},
                      RecordCase{"TwentyThreeHours59MinutesOldStillCounts", {86340}, 3},
                      RecordCase{"AnHourAheadCounts", {-3600}, 3},
                      RecordCase{"MoreThanADayAheadIsDropped", {-86401}, 4},
                      RecordCase{"FourFillsLeaveNone", {60, 600, 3600, 7200}, 0},
                      RecordCase{"FiveFillsGoBelowNone", {60, 600, 3600, 7200, 9000}, -1},
                      RecordCase{"OnlyTheRecentOfFiveCount", {60, 100000, 600, 200000, 3600}, 1}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST_F(SpecialFuelRecordTest, UnreadableAndExpiredEntriesAreDroppedFromTheSavedRecord) {
    const std::string recent = ago(60);
    // 90000 s is 25 hours, just expired. The trailing commas add empty entries, which must vanish
    // as well.
    DataController::lastSpecialFuelBoostTimeStamps = "not a time," + ago(90000) + "," + recent + ",,";
    sf->refreshUsageTimeStampsList();
    EXPECT_EQ(DataController::lastSpecialFuelBoostTimeStamps.get(), recent);
    EXPECT_EQ(sf->getBoostLeft(), 3);
}

TEST_F(SpecialFuelRecordTest, TheFifthFillReturns24HoursAfterTheFirstOfFour) {
    // Deliberately out of order: the oldest fill, five hours ago, is second in the list and has to
    // be found by its time.
    DataController::lastSpecialFuelBoostTimeStamps = ago(3600) + "," + ago(5 * 3600) + "," + ago(60) + "," + ago(600);
    sf->refreshUsageTimeStampsList();
    ASSERT_EQ(sf->getBoostLeft(), 0);
    // The oldest fill leaves the window after 24 - 5 = 19 hours.
    EXPECT_FLOAT_EQ(sf->hoursUntilUseReturns(), 19.0f);
    // One second past that moment. The fill that was an hour old is now 20 hours and a second old,
    // which leaves just under four hours.
    advance(19 * 3600 + 1);
    sf->refreshUsageTimeStampsList();
    EXPECT_EQ(sf->getBoostLeft(), 1);
    EXPECT_NEAR(sf->hoursUntilUseReturns(), 4.0f, 0.001f) << "the next is the fill that was an hour old";
}

TEST_F(SpecialFuelRecordTest, AFillIsRecordedWithTheClocksTime) {
    sf->specialFuelRV_Continue();
    EXPECT_EQ(DataController::specialFuelReserve.get(), 1);
    EXPECT_EQ(DataController::lastSpecialFuelBoostTimeStamps.get(), now().toString());
    sf->recordSpecialFuelUsed();
    // Two fills in the same second stay two entries; merging them would give back a use.
    EXPECT_EQ(DataController::lastSpecialFuelBoostTimeStamps.get(), now().toString() + "," + now().toString());
}

TEST_F(SpecialFuelRecordTest, WithoutATimeYetNothingIsRecordedAndTheRecordIsKept) {
    const std::string record = ago(60);
    DataController::lastSpecialFuelBoostTimeStamps = record;
    ServerController::Instance->serverDateTime = DateTime();  // as before the clock's first frame
    sf->recordSpecialFuelUsed();
    sf->refreshUsageTimeStampsList();
    // Measured against a clock without a time, a recent entry could pass for one too far ahead and
    // be deleted, which would hand the player a free use.
    EXPECT_EQ(DataController::lastSpecialFuelBoostTimeStamps.get(), record);
}

}  // namespace
