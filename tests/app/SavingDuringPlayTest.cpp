#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/Stores.hpp"
#include "support/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

// The real game on its desktop saves in a temporary folder, with the commit
// timer's clock held by the test: which parts of play save at once and which
// wait for the timer.
class SavingDuringPlay : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        HeadlessDriver::Options o;
        o.skipIntro = true;
        o.saveDir = folder.string();
        o.clock = "3/14/2026 9:30:00 AM";
        driver = std::make_unique<HeadlessDriver>(o);
        driver->session().engine().setCommitClock([this] { return now; });
        ok("frames 120");
        ASSERT_EQ(run("scene"), "Earth");
        ok("set level 5");
        ok("set maxFuel 60");
        ok("set currentFuel 60");
        ok("set currentSilo 100");
        ok("set siloSpeed 2");
        ok("load Earth");
        ok("frames 30");
    }
    void TearDown() override {
        driver.reset();
        Log::setEchoToStderr(true);
    }

    std::string run(const std::string& command) { return driver->execute(command); }
    void ok(const std::string& command) { ASSERT_EQ(run(command), "ok") << command; }
    // Frames of play as the window runs them (a driver command that answers ok
    // has always committed).
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            driver->device().advanceSeconds(HeadlessDriver::frameSeconds);
            driver->session().step(HeadlessDriver::frameSeconds);
        }
    }

    TempFolder temp{"rc-saving"};
    const fs::path folder = temp.path();
    double now = 0;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(SavingDuringPlay, AFlightAndTheSiloFillingWaitForTheTimerAndTheOutcomeSavesAtOnce) {
    PreferencesStore& saved = Stores::game();
    ok("gauge 0.5");
    ok("click launchButton");
    EXPECT_EQ(saved.pendingChanges(), 0u) << "the launch is a player action: saved before ok";

    // During the flight only the fuel changes, frame after frame, and waits.
    const std::string fuelAtLaunch = run("get currentFuel");
    play(60);
    EXPECT_NE(run("get currentFuel"), fuelAtLaunch);
    EXPECT_GT(saved.pendingChanges(), 0u);
    EXPECT_FALSE(saved.hasUrgentChanges()) << "a value other than the fuel changes during the flight";

    // 0.1 s of real time later the next frame saves it.
    now += 0.1;
    play(1);
    EXPECT_EQ(saved.pendingChanges(), 0u);

    // The flight ends: the outcome screen's values are saved with their frame.
    play(240);
    ASSERT_NE(run("buttons").find("restartStageOnClick"), std::string::npos) << run("buttons");
    EXPECT_FALSE(saved.hasUrgentChanges());
    ok("click restartStageOnClick");
    EXPECT_EQ(saved.pendingChanges(), 0u);

    // Back on the pad the silo fills: routine again. So is the time last played,
    // saved every few seconds while the game runs.
    const std::string lastPlayed = run("get lastTimestamp");
    play(900);
    EXPECT_NE(run("get lastTimestamp"), lastPlayed);
    EXPECT_FALSE(saved.hasUrgentChanges());
    ok("focus off");
    EXPECT_EQ(saved.pendingChanges(), 0u) << "losing focus saves everything";
}

}  // namespace
