#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/KeyboardFocus.hpp"
#include "support/DriverFixture.hpp"

namespace {

class KeyboardPlayTest : public DriverFixture {
protected:
    // Tabs round the focus ring once: the names in order, stopping where it began.
    std::vector<std::string> ring() {
        std::vector<std::string> names{run("key Tab")};
        for (int i = 0; i < 60; ++i) {
            const std::string next = run("key Tab");
            if (next == names.front()) return names;
            names.push_back(next);
        }
        ADD_FAILURE() << "the focus never came back to " << names.front();
        return names;
    }
    Scene& scene() { return driver->session().engine().scenes().activeScene(); }

    // The buttons the focus can go to now that lie outside the object of that name.
    std::vector<std::string> focusableOutside(const std::string& root) {
        std::vector<std::string> outside;
        const GameObject* screen = scene().findIncludingInactive(root);
        if (screen == nullptr) return {"(no object " + root + ")"};
        for (const Button* b : KeyboardFocus::readingOrder(scene())) {
            const GameObject* o = &b->gameObject();
            while (o != nullptr && o != screen) o = o->parent();
            if (o == nullptr) outside.push_back(b->gameObject().name());
        }
        return outside;
    }
    bool inRing(const std::string& name) {
        const std::vector<std::string> names = ring();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Tabs until the named button has the focus.
    bool tabTo(const std::string& name) {
        for (int i = 0; i < 60; ++i) {
            if (run("key Tab") == name) return true;
        }
        return false;
    }
};

TEST_F(KeyboardPlayTest, TabVisitsEachPressableButtonOnceAndWraps) {
    const std::vector<std::string> names = ring();
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a button came twice in one round";
    const std::string pressable = run("buttons");
    for (const std::string& n : names) EXPECT_NE(pressable.find(n), std::string::npos) << n << " is not pressable";
    EXPECT_TRUE(unique.count("upgradeButton")) << "the upgrade screen is reachable";
    // Shift+Tab walks the same ring backwards.
    if (names.size() >= 2) {
        EXPECT_EQ(run("key Shift+Tab"), names.back());
        EXPECT_EQ(run("key Tab"), names.front());
    }
}

TEST_F(KeyboardPlayTest, EnterOpensAScreenWhoseButtonsAloneTakeTheFocusAndEscapeClosesIt) {
    ASSERT_TRUE(tabTo("upgradeButton"));
    ASSERT_EQ(run("key Enter"), "ok");
    run("frames 10");
    ASSERT_EQ(run("active upgradeUI"), "true");
    const std::vector<std::string> names = ring();
    for (const std::string& n : names) {
        EXPECT_NE(n, "upgradeButton") << "a button under the upgrade screen took the focus";
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "upgradeSiloOnClick"), names.end());
    // Buying by keyboard alone.
    ASSERT_TRUE(tabTo("upgradeSiloOnClick"));
    ASSERT_EQ(run("key Enter"), "ok");
    EXPECT_EQ(run("get cash"), "350");  // $650 of $1000
    ASSERT_EQ(run("key Escape"), "ok");
    run("frames 30");
    EXPECT_EQ(run("active upgradeUI"), "false");
}

TEST_F(KeyboardPlayTest, ArrowsMoveToTheNearestButtonThatWay) {
    ASSERT_TRUE(tabTo("upgradeButton"));
    ASSERT_EQ(run("key Enter"), "ok");
    run("frames 10");
    ASSERT_TRUE(tabTo("upgradeSiloOnClick"));
    EXPECT_EQ(run("key Down"), "upgradeSpeedOnClick");
    EXPECT_EQ(run("key Down"), "upgradeOfflineIdleEarningOnClick");
    EXPECT_EQ(run("key Up"), "upgradeSpeedOnClick");
}

// A whole launch cycle without the mouse: launch, collect, buy an upgrade, launch again.
TEST_F(KeyboardPlayTest, AWholeLaunchCycleByKeyboardAlone) {
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("key Space"), "ok");  // nothing has the focus: Space launches
    ASSERT_EQ(run("advance 9"), "ok");
    ASSERT_EQ(run("active levelUpUI"), "true");
    ASSERT_EQ(run("key C"), "ok");  // collect
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 30");
    EXPECT_EQ(run("get level"), "2");
    // The new rocket is shown first; Escape closes it.
    ASSERT_EQ(run("active newRocketUI"), "true");
    ASSERT_EQ(run("key Escape"), "ok");
    run("frames 30");
    const std::string cash = run("get cash");
    ASSERT_EQ(run("key U"), "ok");
    run("frames 10");
    ASSERT_EQ(run("active upgradeUI"), "true");
    ASSERT_TRUE(tabTo("upgradeSiloOnClick"));
    ASSERT_EQ(run("key Enter"), "ok");
    EXPECT_NE(run("get cash"), cash);
    ASSERT_EQ(run("key Escape"), "ok");
    run("frames 30");
    ASSERT_EQ(run("active upgradeUI"), "false");
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_TRUE(tabTo("launchButton"));
    ASSERT_EQ(run("key Enter"), "ok");
    run("frames 30");
    EXPECT_EQ(run("active launchButton"), "false") << "the rocket is on its way";
}

// A screen that ends a launch opens with the focus on collect, the new rocket's on its
// close button: Space and Enter act at once, without Tab first.
TEST_F(KeyboardPlayTest, TheScreensAfterALaunchTakeSpaceAndEnterAtOnce) {
    ASSERT_EQ(run("gauge 0.9"), "ok");
    ASSERT_EQ(run("key Space"), "ok");
    ASSERT_EQ(run("advance 8.5"), "ok");
    ASSERT_EQ(run("active gameOverUI"), "true");
    ASSERT_EQ(run("key Enter"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 30");
    ASSERT_EQ(run("active gameOverUI"), "false");
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("key Space"), "ok");  // the pad has no main button: Space launches
    ASSERT_EQ(run("advance 9"), "ok");
    ASSERT_EQ(run("active levelUpUI"), "true");
    ASSERT_EQ(run("key Space"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 30");
    EXPECT_EQ(run("get level"), "2");
    ASSERT_EQ(run("active newRocketUI"), "true");
    ASSERT_EQ(run("key Space"), "ok");
    run("frames 30");
    EXPECT_EQ(run("buttons").find("closeNewRocketUI"), std::string::npos) << "the new rocket's screen closed";
    EXPECT_EQ(run("layout"), "[]");
}

// The same cycle with a game controller: the d-pad or stick moves, A presses, B goes back.
TEST_F(KeyboardPlayTest, AWholeLaunchCycleByGameController) {
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("key PadA"), "ok");  // nothing has the focus: A launches
    ASSERT_EQ(run("advance 9"), "ok");
    ASSERT_EQ(run("active levelUpUI"), "true");
    // The first d-pad press lands on a button of the level-up screen; A on collect.
    std::string at = run("key PadDown");
    for (int i = 0; i < 10 && at != "restartStageOnClick"; ++i) at = run("key PadDown");
    ASSERT_EQ(at, "restartStageOnClick");
    ASSERT_EQ(run("key PadA"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 30");
    EXPECT_EQ(run("get level"), "2");
    ASSERT_EQ(run("active newRocketUI"), "true");
    ASSERT_EQ(run("key PadB"), "ok");
    run("frames 30");
    // Into the upgrade screen and out again with B.
    // Down to the bottom row, then left to the corner where the upgrade button is.
    for (int i = 0; i < 12; ++i) at = run("key PadDown");
    for (int i = 0; i < 6 && at != "upgradeButton"; ++i) at = run("key PadLeft");
    ASSERT_EQ(at, "upgradeButton");
    ASSERT_EQ(run("key PadA"), "ok");
    run("frames 10");
    ASSERT_EQ(run("active upgradeUI"), "true");
    EXPECT_EQ(focusableOutside("upgradeUI"), std::vector<std::string>{});
    ASSERT_EQ(run("key PadB"), "ok");
    run("frames 30");
    EXPECT_EQ(run("active upgradeUI"), "false");
}

// Each direct key opens its screen from the launch pad and does nothing while another screen is on top.
TEST_F(KeyboardPlayTest, DirectKeysOpenTheirScreens) {
    struct Case {
        const char* key;
        const char* screen;
    };
    for (const Case& c : {Case{"U", "upgradeUI"}, Case{"R", "rocketsUI"}, Case{"S", "IAPUI"}, Case{"D", "dailyRewardUI"},
                         Case{"u", "upgradeUI"}}) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(run(std::string("key ") + c.key), "ok");
        run("frames 10");
        EXPECT_EQ(focusableOutside(c.screen), std::vector<std::string>{}) << "the screen is on top";
        // Another direct key presses nothing under it.
        const std::string other = std::string(c.key) == "S" ? "key U" : "key S";
        EXPECT_EQ(run(other).rfind("error: ", 0), 0u);
        ASSERT_EQ(run("key Escape"), "ok");
        run("frames 30");
        EXPECT_TRUE(inRing("launchButton")) << "back on the launch pad";
    }
    // C has nothing to collect on the launch pad.
    EXPECT_EQ(run("key C").rfind("error: C (Collect", 0), 0u);
}

// Every screen of the launch scene: the focus stays on its own buttons, and Escape goes back
// (C collects on a screen whose only way out is collecting).
TEST_F(KeyboardPlayTest, EveryScreenKeepsTheFocusToItselfAndEscapeGoesBack) {
    struct Case {
        const char* name;
        std::vector<std::string> open;  // driver commands
        const char* screen;             // the object holding the screen's buttons
        const char* backTo;             // a button the focus reaches again after leaving
        const char* leave = "key Escape";
    };
    const Case cases[] = {
        {"upgrades", {"click upgradeButton"}, "upgradeUI", "launchButton"},
        {"rockets", {"click showRocketUI"}, "rocketsUI", "launchButton"},
        {"store", {"click openUI"}, "IAPUI", "launchButton"},
        {"settings", {"click showSettingsUI"}, "settingsUI", "launchButton"},
        {"saved game", {"click showSettingsUI", "frames 10", "click showSaveUI"}, "saveUI", "showSaveUI"},
        {"special fuel", {"set level 4", "load Earth", "frames 150", "click specialFuelButton"}, "specialFuelUI",
         "launchButton"},
        {"time travel", {"set level 8", "load Earth", "frames 150", "click timeTravelButton"}, "timeTravelUI",
         "launchButton"},
        {"offline earnings", {"set spaceStationIncome_Double 100", "focus off", "clock +3600", "focus on", "frames 30"},
         "offlineEarningUI", "launchButton", "key C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& command : c.open) ASSERT_NE(run(command).rfind("error", 0), 0u) << command;
        run("frames 10");
        ASSERT_EQ(run(std::string("active ") + c.screen), "true");
        ASSERT_NE(run("key Tab"), "none") << "a button to go to";
        EXPECT_EQ(focusableOutside(c.screen), std::vector<std::string>{});
        ASSERT_EQ(run(c.leave), "ok");
        run("frames 30");
        EXPECT_TRUE(inRing(c.backTo));
        // Back to the launch pad for the next case.
        while (run("key Escape") == "ok") run("frames 30");
        ASSERT_TRUE(waitForScene("Earth"));
    }
}

TEST_F(KeyboardPlayTest, BadKeysAndPressesWithoutFocusSaySo) {
    EXPECT_EQ(run("key Enter").rfind("error: no button has the focus", 0), 0u);
    EXPECT_EQ(run("key F13").rfind("error: unknown key F13", 0), 0u);
    EXPECT_EQ(run("key").rfind("error: usage: key NAME", 0), 0u);
}

}  // namespace
