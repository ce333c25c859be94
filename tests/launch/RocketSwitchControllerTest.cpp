/*
 * Checks that, of a list of rocket models ordered by level, only the one for the saved level is
 * switched on, including at and beyond the ends of the range.
 */
#include <gtest/gtest.h>

#include "launch/RocketSwitchController.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

class RocketSwitchControllerTest : public BehaviourFixture {
protected:
    RocketSwitchControllerTest() {
        switcher = &parent.addComponent<RocketSwitchController>();
        // The position in the list is the level minus one, which shownLevels turns back: index 6
        // is reported as level 7.
        for (int level = 1; level <= 30; ++level) {
            switcher->rockets.push_back(&object("Rocket_Level_" + std::to_string(level), &parent));
        }
    }

    std::vector<int> shownLevels() const {
        std::vector<int> levels;
        for (size_t i = 0; i < switcher->rockets.size(); ++i) {
            if (switcher->rockets[i]->activeSelf()) levels.push_back(static_cast<int>(i) + 1);
        }
        return levels;
    }

    GameObject& parent = object("rocketsParent");
    RocketSwitchController* switcher = nullptr;
};

TEST_F(RocketSwitchControllerTest, ItsFirstFrameShowsTheModelOfTheSavedLevel) {
    DataController::level = 7;
    step();
    EXPECT_EQ(RocketSwitchController::Instance, switcher);
    EXPECT_EQ(shownLevels(), std::vector<int>{7});
}

TEST_F(RocketSwitchControllerTest, LevelsOutsideTheModelsShowTheNearestEnd) {
    struct Case {
        int level;
        std::vector<int> shown;
    };
    // Levels 0 and 35 are pulled to the nearest model, while -3 shows none. It comes last, with
    // model 30 still on from the case before, so the empty result proves that the old model was
    // hidden.
    for (const Case& c : {Case{0, {1}}, Case{1, {1}}, Case{30, {30}}, Case{35, {30}}, Case{-3, {}}}) {
        DataController::level = c.level;
        switcher->refreshRocket();
        EXPECT_EQ(shownLevels(), c.shown) << c.level;
    }
}

TEST_F(RocketSwitchControllerTest, FewerModelsThanLevelsDoNotFail) {
    // Level 35 leads to model 30, which a list of ten does not reach, so nothing shows.
    switcher->rockets.resize(10);
    DataController::level = 35;
    switcher->refreshRocket();
    EXPECT_TRUE(shownLevels().empty());
}

}  // namespace
