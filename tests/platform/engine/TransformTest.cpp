/*
 * Checks Transform on a three-level chain whose parents turn and scale, so a step skipped or
 * applied in the wrong order shows up as a wrong coordinate. The fixture builds the chain anew for
 * each test through the local fields; tests then read world values, set them and read the local
 * ones back, or move the hand between parents. The expected numbers are worked by hand: the two
 * turns add up to 180 degrees and the scale of 2 comes from the base alone.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineFixture.hpp"
#include "support/VecExpect.hpp"

namespace {

// base at (10, 0, 0) turned 90 degrees right and scaled by 2; arm under it at
// local (1, 0, 0) turned another 90; hand under the arm at local (0, 0, 1).
class EngineTransform : public EngineCoreTest {
protected:
    EngineTransform()
        : base(scene().createObject("Base")), arm(scene().createObject("Arm", &base)),
          hand(scene().createObject("Hand", &arm)) {
        base.transform().localPosition = {10, 0, 0};
        base.transform().localRotation = Quaternion::euler(0, 90, 0);
        base.transform().localScale = {2, 2, 2};
        arm.transform().localPosition = {1, 0, 0};
        arm.transform().localRotation = Quaternion::euler(0, 90, 0);
        hand.transform().localPosition = {0, 0, 1};
    }
    GameObject& base;
    GameObject& arm;
    GameObject& hand;
};

TEST_F(EngineTransform, WorldPositionGoesThroughEveryParent) {
    // The arm: (1,0,0) scaled to (2,0,0), turned right to (0,0,-2), moved to (10,0,-2).
    expectNear(arm.transform().position(), {10, 0, -2});
    // The hand: arm forward after 180 degrees is -z; its (0,0,1) is (0,0,-1), doubled.
    expectNear(hand.transform().position(), {10, 0, -4});
    expectNear(hand.transform().forward(), {0, 0, -1});
    expectNear(hand.transform().right(), {-1, 0, 0});
    expectNear(hand.transform().up(), {0, 1, 0});
    expectNear(hand.transform().eulerAngles(), {0, 180, 0}, 1e-3f);
    expectNear(hand.transform().lossyScale(), {2, 2, 2});
}

TEST_F(EngineTransform, SettingWorldValuesSolvesForTheLocalOnes) {
    hand.transform().setPosition({3, 4, 5});
    expectNear(hand.transform().position(), {3, 4, 5});
    expectNear(base.transform().inverseTransformPoint(base.transform().transformPoint({1, 2, 3})), {1, 2, 3});

    // The parents already turn 180 degrees, so facing world forward takes a local turn that
    // cancels them: -180, which reads back as 180.
    hand.transform().setRotation(Quaternion::identity());
    expectNear(hand.transform().forward(), Vec3::forward());
    expectNear(hand.transform().localEulerAngles(), {0, 180, 0}, 1e-3f);

    hand.transform().setEulerAngles({0, 45, 0});
    expectNear(hand.transform().eulerAngles(), {0, 45, 0}, 1e-3f);
    hand.transform().setLocalEulerAngles({0, 0, 0});
    expectNear(hand.transform().eulerAngles(), {0, 180, 0}, 1e-3f);
}

TEST_F(EngineTransform, ReparentingKeepsLocalOrWorldValuesAsAsked) {
    Vec3 world = hand.transform().position();
    // Without a parent, local and world are the same, so the kept pose must appear in the local
    // fields: position (10, 0, -4) and the base's scale of 2.
    hand.setParent(nullptr, true);
    expectNear(hand.transform().localPosition, world);
    expectNear(hand.transform().forward(), {0, 0, -1});
    expectNear(hand.transform().localScale, {2, 2, 2});

    // Under the arm again the scale is divided out, 2 / 2 = 1, and the local position is back at
    // (0, 0, 1), which the last step relies on.
    hand.setParent(&arm, true);
    expectNear(hand.transform().position(), world);
    expectNear(hand.transform().localScale, {1, 1, 1});

    hand.setParent(nullptr);  // local values stay
    expectNear(hand.transform().position(), {0, 0, 1});
}

TEST_F(EngineTransform, TranslateRotateAndLookAt) {
    Transform& t = scene().createObject("Mover").transform();
    t.setEulerAngles({0, 90, 0});
    t.translate({0, 0, 2});  // along its own forward, which is world right
    expectNear(t.position(), {2, 0, 0});
    t.translate({0, 0, 2}, Space::World);
    expectNear(t.position(), {2, 0, 2});

    t.rotate({0, 90, 0});
    expectNear(t.forward(), {0, 0, -1});
    t.setEulerAngles({0, 0, 0});
    t.rotate({90, 0, 0});  // own right is world right: pitch down
    expectNear(t.forward(), {0, -1, 0});
    // About its own up, which now points to world forward, the same turn would swing the view to
    // (1, 0, 0).
    t.rotate({0, 90, 0}, Space::World);  // about world up: down stays down
    expectNear(t.forward(), {0, -1, 0});

    // The target is straight above (2, 0, 2), so the view runs along the up axis and up cannot
    // settle the roll; only forward is checked.
    t.lookAt({2, 5, 2});
    expectNear(t.forward(), {0, 1, 0});
    t.lookAt({12, 0, 2});
    expectNear(t.forward(), {1, 0, 0});
    expectNear(t.up(), {0, 1, 0});
    t.lookAt(t.position());  // nowhere to look: unchanged
    expectNear(t.forward(), {1, 0, 0});
}

TEST_F(EngineTransform, DirectionsIgnorePositionAndScale) {
    expectNear(hand.transform().transformDirection(Vec3::forward()), {0, 0, -1});
    expectNear(hand.transform().inverseTransformDirection({0, 0, -1}), Vec3::forward());
}

}  // namespace
