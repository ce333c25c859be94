/*
 * Checks how a rocket model starts its smoke: startSmoke looks through the direct children by
 * name, switches on and plays the first match, and records the children in FX.
 */
#include <gtest/gtest.h>

#include "launch/Rocket.hpp"
#include "platform/engine/Effect.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

class RocketTest : public BehaviourFixture {
protected:
    GameObject& model = object("Rocket_Level_3");
    Rocket& rocket = model.addComponent<Rocket>();
};

TEST_F(RocketTest, StartSmokeActivatesTheFirstIntroSmokeAndListsTheChildren) {
    GameObject& flame = object("Flame", &model);
    GameObject& smoke = object("Big Intro smoke", &model);
    GameObject& other = object("Intro smoke 2", &model);
    object("Nested Intro smoke", &flame);  // not a direct child
    // Both smokes start switched off, so the one that is active afterwards was switched on by
    // startSmoke.
    smoke.setActive(false);
    other.setActive(false);
    Effect& puff = smoke.addComponent<Effect>();
    step();

    rocket.startSmoke();
    EXPECT_EQ(rocket.introSmoke, &smoke);
    EXPECT_TRUE(smoke.activeSelf());
    EXPECT_FALSE(other.activeSelf());
    EXPECT_EQ(rocket.FX, (std::vector<GameObject*>{&flame, &smoke, &other}));
    EXPECT_EQ(puff.playCount(), 1);

    // Presented again after the puff ended: it puffs again, the list does not grow.
    puff.stop();
    rocket.startSmoke();
    EXPECT_EQ(puff.playCount(), 2);
    EXPECT_EQ(rocket.FX.size(), 3u);
}

TEST_F(RocketTest, AModelWithoutIntroSmokeStaysAsItIs) {
    // Switched off beforehand, so the last check would notice a child being activated without a
    // match.
    object("Flame", &model).setActive(false);
    rocket.startSmoke();
    EXPECT_EQ(rocket.introSmoke, nullptr);
    EXPECT_TRUE(rocket.FX.empty());
    EXPECT_FALSE(model.children()[0]->activeSelf());
}

}  // namespace
