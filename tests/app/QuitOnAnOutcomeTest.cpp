#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "platform/engine/Log.hpp"
#include "support/CaseName.hpp"
#include "support/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

// A player who quits while a launch's outcome screen is up, or right after
// collecting it, and starts the game again on the same saves: the launch's cash
// is paid exactly once.
class QuitOnAnOutcome : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        open("3/14/2026 9:30:00 AM");
    }
    void TearDown() override {
        driver.reset();
        Log::setEchoToStderr(true);
    }

    void open(const std::string& clock) {
        HeadlessDriver::Options o;
        o.saveDir = folder.string();
        o.clock = clock;
        o.skipIntro = true;
        driver = std::make_unique<HeadlessDriver>(o);
        waitForPad();
    }
    void quitAndComeBack() {
        ok("quit");
        driver.reset();
        // Under a minute later: no offline earnings are due.
        open("3/14/2026 9:30:40 AM");
    }
    void waitForPad() {
        for (int i = 0; i < 600; ++i) {
            if (run("scene") == "Earth" && run("active launchButton") == "true") return;
            // After a level-up the new rocket is presented first.
            if (run("buttons").find("closeNewRocketUI") != std::string::npos) ok("click closeNewRocketUI");
            ok("frames 1");
        }
        FAIL() << "the pad did not come up; scene " << run("scene") << ", buttons " << run("buttons");
    }

    std::string run(const std::string& command) { return driver->execute(command); }
    void ok(const std::string& command) { ASSERT_EQ(run(command), "ok") << command; }
    double number(const std::string& key) { return std::stod(run("get " + key)); }

    TempFolder temp{"rc-outcome-quit"};
    const fs::path folder = temp.path();
    std::unique_ptr<HeadlessDriver> driver;
};

struct Case {
    const char* name;
    const char* gauge;  // 1.0 reaches level 1's goal (level-up screen), 0.6 runs dry (out of fuel)
    bool collect;       // collected before quitting
    bool waitForNextPad;  // quit only once the next launch scene is up
};

class QuitOnAnOutcomeCases : public QuitOnAnOutcome, public ::testing::WithParamInterface<Case> {};

TEST_P(QuitOnAnOutcomeCases, TheLaunchIsPaidOnce) {
    const Case& c = GetParam();
    const double before = number("cash");
    ok(std::string("gauge ") + c.gauge);
    ok("click launchButton");
    ok("advance 12");
    ASSERT_NE(run("buttons").find("restartStageOnClick"), std::string::npos) << run("buttons");
    const double launchCash = number("launchCashEarn");
    ASSERT_GT(launchCash, 0.0);

    if (c.collect) {
        ok("click restartStageOnClick");
        if (c.waitForNextPad) waitForPad();
    }
    quitAndComeBack();
    // `get` answers with 15 significant digits.
    EXPECT_NEAR(number("cash"), before + launchCash, 1e-9 * launchCash);
    EXPECT_EQ(run("get launchCashEarn"), "0");

    // And once more: nothing is paid a second time.
    quitAndComeBack();
    EXPECT_NEAR(number("cash"), before + launchCash, 1e-9 * launchCash);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, QuitOnAnOutcomeCases,
                         ::testing::Values(Case{"quit on the level-up screen", "1.0", false, false},
                                           Case{"quit on the out-of-fuel screen", "0.6", false, false},
                                           Case{"collect and quit at once", "1.0", true, false},
                                           Case{"collect and quit on the next pad", "0.6", true, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return caseName(info.param.name); });

// A balance at the top of the number range: a launch that would carry it past the
// largest number pays nothing (the write is refused), and the balance is still there
// after a restart instead of reading as damaged.
TEST_F(QuitOnAnOutcome, CashPastTheLargestNumberKeepsTheBalance) {
    ok("set cash 1.7e308");
    ok("gauge 1.0");
    ok("click launchButton");
    ok("advance 12");
    ok("set launchCashEarn 1e308");
    ok("click restartStageOnClick");
    waitForPad();
    EXPECT_EQ(run("get cash"), "1.7E+308");
    quitAndComeBack();
    EXPECT_EQ(run("get cash"), "1.7E+308");
    EXPECT_EQ(run("save status").find("damaged"), std::string::npos) << run("save status");
}

}  // namespace
