/*
 * Checks that the notice fills its #level and #cash placeholders from the current level and the
 * launch's cash, without levelling up.
 */
#include <gtest/gtest.h>

#include "launch/UIController_BaseUpgradeRequired.hpp"
#include "state/OtherUtilities.hpp"
#include "support/OutcomeFixture.hpp"

namespace {

class BaseUpgradeRequiredTest : public OutcomeFixture {
protected:
    BaseUpgradeRequiredTest() {
        notice = &controllers->addComponent<UIController_BaseUpgradeRequired>();
        notice->description = label("description");
        start();
    }
    UIController_BaseUpgradeRequired* notice = nullptr;
};

TEST_F(BaseUpgradeRequiredTest, FillsLevelAndCashWhateverTheBaseSize) {
    DataController::level = 15;
    // Exactly the distance level 15 asks for, so a level-up would be due if refresh carried one
    // out.
    game->currentDistance = game->getLevelUpRequirement(15);
    const std::string cash = OtherUtilities::addCommaToValue(game->calculateCashEarn());
    for (int size : {1, 2}) {
        // Set again for each size, because refresh overwrites the template. #level stands in it
        // twice to show that both places are replaced.
        notice->description->text = "Level #level: $#cash (#level)";
        notice->refresh(size);
        EXPECT_EQ(notice->description->text, "Level 15: $" + cash + " (15)") << size;
    }
    EXPECT_EQ(DataController::level, 15);  // the notice levels nothing up
}

TEST_F(BaseUpgradeRequiredTest, ATextWithoutPlaceholdersStaysAsItIs) {
    notice->description->text = "Upgrade your base";
    notice->refresh(1);
    EXPECT_EQ(notice->description->text, "Upgrade your base");
}

}  // namespace
