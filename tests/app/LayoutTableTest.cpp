#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/demo/DemoAdNetwork.hpp"
#include "scenes/ColonyScene.hpp"
#include "support/CaseName.hpp"
#include "support/DriverFixture.hpp"

// Every screen of the game at the stages a player meets it, each drawn without a
// layout problem: texts inside the window and their panels, none covered, none too
// small, panels opaque, the focus on the main button of a screen that takes every click.
namespace {

struct Screen {
    const char* name;
    std::vector<std::string> open;   // what a player does to reach it
    std::vector<std::string> close;  // and to leave it again
    bool optional = false;           // not offered at every stage (its button may be hidden)
    const char* shows = nullptr;     // the screen's object, when it may not come
};

struct Stage {
    const char* name;
    std::vector<std::string> setUp;  // the saved game of that stage
    // Every colony at this stage: modules built, its system's level, income a second.
    int modules = 0;
    int systemLevel = 0;
    const char* income = "0";
};

// Every destination visited and every colony at the stage's figures.
std::vector<std::string> colonyStage(const Stage& s) {
    std::vector<std::string> c;
    for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto", "landedAlpha"}) {
        c.push_back(std::string("set ") + flag + " true");
    }
    for (const char* key :
         {"spaceStationLevel", "moonColonyLevel", "marsColonyLevel", "plutoStationLevel", "alphaTroopLevel"}) {
        c.push_back(std::string("set ") + key + " " + std::to_string(s.modules));
    }
    for (const char* key :
         {"systemCoreLevel", "moonSystemLevel", "marsSystemLevel", "plutoSystemLevel", "alphaSystemLevel"}) {
        c.push_back(std::string("set ") + key + " " + std::to_string(s.systemLevel));
    }
    for (const char* key : {"spaceStationIncome", "moonIncome", "marsIncome", "plutoIncome", "alphaIncome"}) {
        c.push_back(std::string("set ") + key + " " + s.income);
    }
    return c;
}

const std::vector<std::string> kCloseTop{"key Escape", "frames 40"};

// The launch scene's screens, each opened from the launch pad and closed back to it.
const std::vector<Screen>& earthScreens() {
    static const std::vector<Screen> screens{
        {"launch pad", {}, {}},
        {"upgrades", {"click upgradeButton"}, kCloseTop},
        {"rockets", {"click showRocketUI"}, kCloseTop},
        {"daily rewards", {"click dailyRewardButton"}, kCloseTop},
        {"settings", {"click showSettingsUI"}, kCloseTop},
        {"keys", {"click showSettingsUI", "frames 30", "click showKeysUI"}, {"key Escape", "frames 30", "key Escape"}},
        {"saved game",
         {"click showSettingsUI", "frames 30", "click showSaveUI"},
         {"key Escape", "frames 30", "key Escape"}},
        {"store", {"click openUI"}, kCloseTop},
        {"restore purchases",
         {"click openUI", "frames 30", "click tempRestorePurchase"},
         {"key Escape", "frames 30", "key Escape"}},
        {"out of fuel", {"gauge 0.9", "key Space", "advance 8.5"}, {"key C", "advance 3"}},
        {"level up", {"gauge 1.0", "key Space", "advance 40"}, {"key C", "advance 3"}},
        {"new rocket", {"active closeNewRocketUI"}, {"key Escape"}, true, "newRocketUI"},
        // Offered once a launch has ended.
        {"time machine", {"frames 60", "click timeTravelButton"}, kCloseTop, true},
        {"special fuel", {"frames 60", "click specialFuelButton"}, kCloseTop, true},
        {"offline earnings",
         {"focus off", "clock +7200", "focus on", "frames 30"},
         {"key Space"},
         true,
         "offlineEarningUI"},
    };
    return screens;
}

class LayoutTableTest : public DriverFixture, public ::testing::WithParamInterface<Stage> {
protected:
    // The problems of the frame once the screen has settled; "" when there are none.
    std::string problemsOf(const std::string& what) {
        run("frames 45");
        const std::string answer = run("layout");
        return answer == "[]" ? "" : what + ": " + answer;
    }

    // Whether the buttons a command names ("active NAME") can be pressed now.
    bool pressable(const std::vector<std::string>& commands) {
        for (const std::string& c : commands) {
            if (c.rfind("active ", 0) == 0 && !contains(run("buttons"), c.substr(7))) return false;
        }
        return true;
    }
    static bool contains(const std::string& words, const std::string& word) {
        return (" " + words + " ").find(" " + word + " ") != std::string::npos;
    }

    // Runs the commands; false when one of them could not be done.
    bool perform(const std::vector<std::string>& commands) {
        for (const std::string& c : commands) {
            const std::string answer = run(c);
            if (answer.rfind("error", 0) == 0) return false;
            run("frames 5");
        }
        return true;
    }
};

TEST_P(LayoutTableTest, EveryScreenIsClean) {
    for (const std::string& c : GetParam().setUp) ASSERT_EQ(run(c), "ok") << c;
    run("frames 30");
    for (const Screen& s : earthScreens()) {
        SCOPED_TRACE(s.name);
        const bool shown = s.shows == nullptr || run(std::string("active ") + s.shows) == "true";
        if (!perform(s.open) || !shown || !pressable(s.open)) {
            EXPECT_TRUE(s.optional) << s.name << " could not be opened";
            continue;
        }
        EXPECT_EQ(problemsOf(s.name), "");
        ASSERT_TRUE(perform(s.close)) << s.name << " could not be closed";
        ASSERT_TRUE(waitForScene("Earth"));
        run("frames 30");
    }
    // Every colony at the stage, outside and (once something is built) inside. A finished
    // game opens Alpha with its finish screen, closed by its focused button.
    for (const std::string& c : colonyStage(GetParam())) ASSERT_EQ(run(c), "ok") << c;
    for (const char* colony : ColonyScene::names()) {
        SCOPED_TRACE(colony);
        ASSERT_EQ(run(std::string("load ") + colony), "ok");
        ASSERT_TRUE(waitForScene(colony));
        run("frames 75");
        // The colonies' income for the time since the last scene is welcomed first.
        if (run("active offlineEarningUI") == "true") {
            ASSERT_EQ(run("key Space"), "ok");
            run("frames 30");
        }
        if (run("active gameFinishPanel") == "true") {
            EXPECT_EQ(problemsOf(std::string(colony) + " finish"), "");
            ASSERT_EQ(run("key Enter"), "ok") << "the finish screen's button has the focus";
        }
        EXPECT_EQ(problemsOf(colony), "");
        if (GetParam().modules == 0) continue;
        ASSERT_EQ(run("click moveInsideSpaceStation"), "ok");
        EXPECT_EQ(problemsOf(std::string(colony) + " inside"), "");
    }
}

const std::vector<std::string> kLate{"set level 30", "set hardCurrency 5000", "set cash_Double 1e25"};
const char* const kLargest = "1.79769313486232E+308";

INSTANTIATE_TEST_SUITE_P(
    Stages, LayoutTableTest,
    ::testing::Values(
        Stage{"a new game", {}}, Stage{"level 10", {"set level 10", "set cash_Double 5e6"}, 10, 10, "500"},
        Stage{"late game with 105 modules", kLate, 105, 100, "1e12"},
        Stage{"cash 1e13", {"set level 20", "set cash_Double 1e13"}, 105, 30, "1e9"},
        Stage{"cash 1e40", {"set level 30", "set cash_Double 1e40"}, 105, 100, "1e40"},
        Stage{"cash 1e80", {"set level 30", "set cash_Double 1e80"}, 60, 30, "1e80"},
        Stage{"the largest cash", {"set level 30", std::string("set cash_Double ") + kLargest}, 105, 100, kLargest}),
    [](const auto& info) { return caseName(info.param.name); });

}  // namespace

namespace {

// The introduction of a new game: each tutorial panel over the screen it explains.
class LayoutIntroTest : public DriverFixture {
protected:
    bool skipIntro() const override { return false; }
};

TEST_F(LayoutIntroTest, EveryTutorialPanelIsClean) {
    int panels = 0;
    for (int step = 0; step < 40 && run("active 7 Timing") != "true"; ++step) {
        const std::string buttons = " " + run("buttons") + " ";
        std::string press;
        for (const char* b :
             {"tutorialNextButtonOnClick", "sf_LaunchTutorialOnClick", "sf_UpgradeOnClick", "sf_SpeedUpgradeOnClick",
              "restartStageOnClick", "closeNewRocketUI", "backToLaunchOnClick"}) {
            if (buttons.find(std::string(" ") + b + " ") != std::string::npos) {
                press = b;
                break;
            }
        }
        if (press.empty()) {
            run("frames 30");
            continue;
        }
        if (press.rfind("tutorial", 0) == 0 || press.rfind("sf_", 0) == 0) {
            ++panels;
            run("frames 45");
            EXPECT_EQ(run("layout"), "[]") << "panel before " << press;
        }
        ASSERT_EQ(run("click " + press), "ok");
        run(press == "sf_LaunchTutorialOnClick" ? "advance 12" : "frames 40");
    }
    run("frames 45");
    EXPECT_EQ(run("layout"), "[]") << "the timing panel";
    EXPECT_GE(panels, 5);
}

class LayoutConsoleTest : public DriverFixture {
protected:
    bool console() const override { return true; }
};

TEST_F(LayoutConsoleTest, TheConsoleIsClean) {
    ASSERT_EQ(run("key backquote"), "ok");
    run("frames 45");
    ASSERT_EQ(run("active consolePanel"), "true");
    EXPECT_EQ(run("layout"), "[]");
}

// The loading scene with the consent questions over it, on a first start where they apply.
TEST(LayoutConsentTest, TheLoadingSceneAndTheConsentQuestionsAreClean) {
    Log::setEchoToStderr(false);
    HeadlessDriver::Options o;
    o.clock = "3/14/2026 9:30:00 AM";
    HeadlessDriver driver(o);
    driver.session().adNetwork()->setConsent(ConsentDialogState::Applies);
    ASSERT_EQ(driver.execute("frames 10"), "ok");
    ASSERT_EQ(driver.execute("scene"), "Loading");
    EXPECT_EQ(driver.execute("layout"), "[]") << "loading";
    for (int i = 0; i < 600 && driver.execute("active GDPR_UI") != "true"; ++i) driver.execute("frames 1");
    ASSERT_EQ(driver.execute("active GDPR_UI"), "true");
    driver.execute("frames 45");
    EXPECT_EQ(driver.execute("layout"), "[]") << "consent";
    Log::setEchoToStderr(true);
}

}  // namespace
