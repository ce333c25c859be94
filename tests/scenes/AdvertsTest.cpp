#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/Log.hpp"

namespace {

// The launch scene with an ad network that fills nothing from the start: every
// interstitial and rewarded load fails, both in the same cycle.
class NoFillTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        HeadlessDriver::Options o;
        o.skipIntro = true;
        o.clock = "3/14/2026 9:30:00 AM";
        driver = std::make_unique<HeadlessDriver>(o);
        ASSERT_EQ(run("ads fill off"), "ok");
        for (int i = 0; i < 600 && !(run("scene") == "Earth" && RocketController::Instance); ++i) run("frames 1");
        ASSERT_EQ(run("scene"), "Earth");
        ASSERT_EQ(run("frames 2"), "ok");
    }
    void TearDown() override {
        driver.reset();
        Log::setEchoToStderr(true);
    }
    std::string run(const std::string& command) { return driver->execute(command); }

    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(NoFillTest, AVideoPressedWhileNoneLoadsEndsInTheFailureDialog) {
    ASSERT_EQ(run("gauge 0.9"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 8.5"), "ok");
    ASSERT_EQ(run("active gameOverUI"), "true");

    ASSERT_EQ(run("click watchAdOnClick"), "ok");
    EXPECT_EQ(run("ads showing"), "false");
    EXPECT_EQ(run("active adFailureUI"), "false");
    ASSERT_EQ(run("advance 6"), "ok");  // the next failed load, 3 s after the last plus its load time
    EXPECT_EQ(run("active adFailureUI"), "true");
    EXPECT_EQ(run("label errorDetails"), "Error Code : 204\\nMessage : Rewarded ad failed to load");
    EXPECT_EQ(run("get isPlayingAd"), "False");
}

}  // namespace
