/*
 * Checks how many silo and speed props are left active for given upgrade levels. The fixture tags
 * a holder object, attaches the controller to it and fills both prop lists with ten named objects.
 * A test then writes the static levels in DataController, calls updateProps and counts what is
 * active. Because those levels are static and outlive a test, both are set before any count is
 * read.
 */
#include <gtest/gtest.h>

#include "launch/UpgradesController.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

class UpgradesControllerTest : public BehaviourFixture {
protected:
    UpgradesControllerTest() {
        holder.setTag(UpgradesController::tagName);
        props = &holder.addComponent<UpgradesController>();
        props->upgradeObjectInterval = 5;
        for (int i = 0; i < 10; ++i) {
            props->siloUpgrades.push_back(&object("Silo" + std::to_string(i), &holder));
            props->speedUpgrades.push_back(&object("Speed" + std::to_string(i), &holder));
        }
    }

    static int shown(const std::vector<GameObject*>& items) {
        int n = 0;
        for (GameObject* o : items) n += o->activeSelf() ? 1 : 0;
        return n;
    }

    GameObject& holder = object("UpgradeProps");
    UpgradesController* props = nullptr;
};

TEST_F(UpgradesControllerTest, ShowsOnePropPerIntervalUpToTen) {
    struct Case {
        int interval, siloLevel, speedLevel, silo, speed;
    };
    // The count is the level divided by the interval, cut to the range 0 to 10: 12 / 5 gives 2, 49
    // / 5 gives 9, and 60 / 5 gives 12, held at 10. A zero interval must show nothing instead of
    // dividing. The lowest int over -1 does not fit an int, yet has to come out as 10, while 7
    // over -1 is negative and gives 0.
    for (const Case c :
         {Case{5, 12, 0, 2, 0}, Case{5, 60, 49, 10, 9}, Case{5, 4, 5, 0, 1}, Case{0, 50, 50, 0, 0},
          Case{1, 3, 2147483647, 3, 10}, Case{5, -12, -2147483647 - 1, 0, 0}, Case{-1, -2147483647 - 1, 7, 10, 0}}) {
        props->upgradeObjectInterval = c.interval;
        DataController::siloUpgradeLevel = c.siloLevel;
        DataController::speedUpgradeLevel = c.speedLevel;
        props->updateProps();
        EXPECT_EQ(shown(props->siloUpgrades), c.silo) << c.interval << " " << c.siloLevel;
        EXPECT_EQ(shown(props->speedUpgrades), c.speed) << c.interval << " " << c.speedLevel;
        // The first n are the ones shown.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(props->siloUpgrades[static_cast<size_t>(i)]->activeSelf(), i < c.silo);
    }
}

TEST_F(UpgradesControllerTest, FewerPropsThanTheCountShowsThemAll) {
    props->siloUpgrades.resize(3);
    // A null entry has to be passed over by updateProps. The count for level 40 is 8, more than
    // either list holds. The speed list is checked by element because shown() would dereference
    // the null.
    props->speedUpgrades = {nullptr, props->speedUpgrades[1]};
    DataController::siloUpgradeLevel = 40;
    DataController::speedUpgradeLevel = 40;
    props->updateProps();
    EXPECT_EQ(shown(props->siloUpgrades), 3);
    EXPECT_TRUE(props->speedUpgrades[1]->activeSelf());
}

TEST_F(UpgradesControllerTest, IsFoundByItsTag) {
    EXPECT_EQ(UpgradesController::getInstance(), props);
    // Changing the tag alone must end the lookup, so a pointer remembered from the call above
    // would fail here.
    holder.setTag("Untagged");
    EXPECT_EQ(UpgradesController::getInstance(), nullptr);
}

}  // namespace
