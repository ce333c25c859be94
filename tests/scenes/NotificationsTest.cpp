#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/NotificationController.hpp"
#include "support/DriverFixture.hpp"

namespace {

class NotificationsScene : public DriverFixture {
protected:
    nlohmann::json planned() { return nlohmann::json::parse(run("notifications")); }

    // A tank that is full and a silo that is `litresShort` short of its capacity.
    void siloShortBy(double litresShort) {
        ASSERT_EQ(run("set currentFuel " + run("get maxFuel")), "ok");
        const double maxSilo = std::stod(run("get maxSilo"));
        ASSERT_EQ(run("set currentSilo " + std::to_string(maxSilo - litresShort)), "ok");
    }
};

TEST_F(NotificationsScene, ASiloThatFillsInAnHourPlansOneSiloNoticeAndTheDailyOne) {
    siloShortBy(180);  // at 0.05 L/s: 3,600 s
    ASSERT_EQ(run("advance 5.1"), "ok");  // one re-planning
    for (int round = 0; round < 3; ++round) {
        const nlohmann::json list = planned();
        ASSERT_EQ(list.size(), 2u) << list.dump();
        EXPECT_EQ(list[0]["title"], NotificationController::siloFullTitle);
        EXPECT_EQ(list[0]["message"], NotificationController::siloFullTitle);
        // Planned an hour ahead, at most one re-planning period ago.
        EXPECT_NEAR(list[0]["secondsUntilDue"].get<double>(), 3590.0, 11.0);
        EXPECT_EQ(list[1]["title"], NotificationController::dailyTitle);
        EXPECT_EQ(list[1]["message"], NotificationController::dailyMessage);
        EXPECT_NEAR(list[1]["secondsUntilDue"].get<double>(), 86400.0, 5.0);
        ASSERT_EQ(run("advance 5"), "ok");  // re-planned again: still one of each
    }
}

TEST_F(NotificationsScene, AFullSiloPlansOnlyTheDailyNotice) {
    siloShortBy(0);
    ASSERT_EQ(run("advance 5.1"), "ok");
    const nlohmann::json list = planned();
    ASSERT_EQ(list.size(), 1u) << list.dump();
    EXPECT_EQ(list[0]["title"], NotificationController::dailyTitle);
}

TEST_F(NotificationsScene, ASiloTenSecondsFromFullPlansOnlyTheDailyNotice) {
    siloShortBy(0.5);  // 10 s at 0.05 L/s
    ASSERT_EQ(run("advance 5.1"), "ok");
    EXPECT_EQ(planned().size(), 1u) << run("notifications");
}

TEST_F(NotificationsScene, TheCommandTakesNoArguments) {
    EXPECT_EQ(run("notifications now").rfind("error: ", 0), 0u);
}

}  // namespace
