/*
 * Checks when AutoDestroy and SelfDestruct remove their objects, by stepping the scene and looking
 * the objects up by name. A step without a frame time is 1/30 s, so the frame counts stop shortly
 * before and shortly after each deadline. The two differ when disabled: AutoDestroy pauses, while
 * SelfDestruct's removal stays due.
 */
#include <gtest/gtest.h>

#include "decoration/AutoDestroy.hpp"
#include "decoration/SelfDestruct.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

class RemovalTest : public BehaviourFixture {
protected:
    // Inactive objects count as existing, so one that was merely switched off does not pass for
    // removed.
    bool exists(const char* name) { return scene().findIncludingInactive(name) != nullptr; }
};

TEST_F(RemovalTest, AutoDestroyRemovesItsObjectAfterItsTime) {
    object("Smoke").addComponent<AutoDestroy>().destroyAfter = 2;
    step(57);  // 1.9 s
    EXPECT_TRUE(exists("Smoke"));
    step(6);  // 2.1 s
    EXPECT_FALSE(exists("Smoke"));
}

TEST_F(RemovalTest, DisablingAutoDestroyPausesTheCount) {
    AutoDestroy& remover = object("Saucer").addComponent<AutoDestroy>();
    remover.destroyAfter = 2;
    step(30);
    remover.setEnabled(false);
    step(60);  // two seconds paused: it would have gone by now
    EXPECT_TRUE(exists("Saucer"));
    // The time left is kept in destroyAfter itself: 30 frames took one of its two seconds.
    EXPECT_NEAR(remover.destroyAfter, 1.0f, 1e-4f);
    remover.setEnabled(true);
    step(27);
    EXPECT_TRUE(exists("Saucer"));
    step(6);
    EXPECT_FALSE(exists("Saucer"));
}

TEST_F(RemovalTest, AutoDestroyWithNoTimeNeverRemoves) {
    object("Zero").addComponent<AutoDestroy>().destroyAfter = 0;
    object("Negative").addComponent<AutoDestroy>().destroyAfter = -1;
    step(300);
    EXPECT_TRUE(exists("Zero"));
    EXPECT_TRUE(exists("Negative"));
}

TEST_F(RemovalTest, SelfDestructRemovesItsObjectAfterItsTimeEvenWhenDisabledMeanwhile) {
    SelfDestruct& fuse = object("Debris").addComponent<SelfDestruct>();
    EXPECT_EQ(fuse.selfdestruct_in, 4.0f);
    fuse.selfdestruct_in = 1;
    // One frame has to run first so that the removal is already pending when the component is
    // disabled.
    step();
    fuse.setEnabled(false);
    step(27);  // 0.93 s
    EXPECT_TRUE(exists("Debris"));
    step(4);
    EXPECT_FALSE(exists("Debris"));
}

TEST_F(RemovalTest, SelfDestructWithZeroNeverRemoves) {
    object("Keep").addComponent<SelfDestruct>().selfdestruct_in = 0;
    step(300);
    EXPECT_TRUE(exists("Keep"));
}

TEST_F(RemovalTest, SelfDestructOfAnObjectAlreadyGoneIsHarmless) {
    GameObject& debris = object("Debris");
    debris.addComponent<SelfDestruct>().selfdestruct_in = 1;
    object("Other");
    // This step starts the countdown, so the object is destroyed with its removal still due.
    step();
    destroy(&debris);
    step(60);  // the pending removal finds nothing to remove
    EXPECT_FALSE(exists("Debris"));
    EXPECT_TRUE(exists("Other"));
    EXPECT_FALSE(log.contains("Exception"));
}

}  // namespace
