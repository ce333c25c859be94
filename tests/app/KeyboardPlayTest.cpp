#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

TEST_F(KeyboardPlayTest, BadKeysAndPressesWithoutFocusSaySo) {
    EXPECT_EQ(run("key Enter").rfind("error: no button has the focus", 0), 0u);
    EXPECT_EQ(run("key F13").rfind("error: unknown key F13", 0), 0u);
    EXPECT_EQ(run("key").rfind("error: usage: key NAME", 0), 0u);
}

}  // namespace
