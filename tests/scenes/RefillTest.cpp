#include <gtest/gtest.h>

#include <string>

#include "support/DriverFixture.hpp"

namespace {

// The silo running dry and the tank filling up again, on the real launch scene.
class RefillTest : public DriverFixture {
protected:
    // A fresh launch scene on a dry silo and a tank just short of full.
    void dryPad() {
        ASSERT_EQ(run("set currentSilo 0"), "ok");
        ASSERT_EQ(run("set currentFuel 19.999"), "ok");
        ASSERT_EQ(run("load Earth"), "ok");
        ASSERT_EQ(run("frames 2"), "ok");
        ASSERT_TRUE(waitForScene("Earth"));
        ASSERT_EQ(run("frames 2"), "ok");
        ASSERT_EQ(run("active refillUI"), "true");
        ASSERT_EQ(run("active launchButton"), "false");
    }

    // The next launch at a full gauge flies. A gauge marker left hidden under the
    // refill screen stops nowhere, and the rocket tips over as on an empty gauge.
    void expectAFullGaugeLaunchToFly() {
        EXPECT_EQ(run("active launchGaugeMarker"), "true");
        ASSERT_EQ(run("gauge 1.0"), "ok");
        ASSERT_EQ(run("click launchButton"), "ok");
        ASSERT_EQ(run("advance 5"), "ok");
        EXPECT_EQ(run("active badLaunchUI"), "false");
    }
};

struct RefillCase {
    const char* name;
    bool closeBeforeTheTankFills;  // else the tank fills while the refill screen shows
};

class DrySiloTest : public RefillTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(DrySiloTest, AFullTankBringsTheLaunchButtonBack) {
    dryPad();
    if (GetParam().closeBeforeTheTankFills) {
        ASSERT_EQ(run("click closeRefillUI"), "ok");
    }
    // One refill step of a frame's length (0.05 L/s x 1/30 s) tops the tank up.
    ASSERT_EQ(run("frames 31"), "ok");
    ASSERT_EQ(run("get currentFuel"), "20");
    if (!GetParam().closeBeforeTheTankFills) {
        ASSERT_EQ(run("click closeRefillUI"), "ok");
    }
    ASSERT_EQ(run("frames 1"), "ok");

    EXPECT_EQ(run("active launchButton"), "true");
    EXPECT_EQ(run("active notEnoughFuelButton"), "false");
    EXPECT_EQ(run("active launchGauge"), "true");
    expectAFullGaugeLaunchToFly();
}

INSTANTIATE_TEST_SUITE_P(Refill, DrySiloTest,
                         ::testing::Values(RefillCase{"ClosedFirst", true}, RefillCase{"FilledWhileOpen", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefillTest, AWatchedRefillVideoLeavesTheGaugeReadyForTheNextLaunch) {
    dryPad();
    ASSERT_EQ(run("frames 150"), "ok");  // a video has loaded
    ASSERT_EQ(run("click noFuelWatchAdOnClick"), "ok");
    ASSERT_EQ(run("ads watch"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    ASSERT_EQ(run("get currentFuel"), "20");
    EXPECT_EQ(run("active refillUI"), "false");
    EXPECT_EQ(run("active launchButton"), "true");
    expectAFullGaugeLaunchToFly();
}

TEST_F(RefillTest, TheMinutesCaptionSaysWhatItCounts) {
    dryPad();
    // (20 L - 0 L in the silo) / 0.05 L/s: the time until the silo holds a tank's worth.
    EXPECT_EQ(run("label rocketRefillTimeLabel"), "6.7");
    EXPECT_EQ(run("label rocketRefillCaption"), "Silo holds a tank in (min)");
}

}  // namespace
