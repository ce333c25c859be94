#include <gtest/gtest.h>

#include "launch/CameraLerp.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

class CameraLerpTest : public BehaviourFixture {
protected:
    CameraLerpTest() {
        rig.setTag(CameraLerp::tagName);
        rig.transform().localPosition = Vec3{0, 0, -10};
        lerp = &rig.addComponent<CameraLerp>();
        lerp->stoppingDistance = 0.05f;
        lerp->moveSpeed = 3;
        lerp->rotateSpeed = 3;
        view.transform().localPosition = Vec3{10, 0, -10};
        view.transform().localRotation = Quaternion::euler(0, 0, 20);
        step(1, 0.0f);  // wake the scene
    }

    GameObject& rig = object("HomeCamera");
    GameObject& view = object("View");
    CameraLerp* lerp = nullptr;
};

TEST_F(CameraLerpTest, GlidesAShareOfTheWayEachFrameThenArrivesExactly) {
    lerp->updateCameraTarget(&view);
    step(1, 0.1f);
    // A tenth of a second at speed 3 covers 30% of the way.
    EXPECT_NEAR(rig.transform().position().x, 3.0f, 1e-4f);
    EXPECT_EQ(lerp->currentTarget(), &view);

    step(60, 0.1f);
    EXPECT_EQ(rig.transform().position(), view.transform().position());
    EXPECT_LT(Quaternion::angle(rig.transform().rotation(), view.transform().rotation()), 0.01f);
    EXPECT_EQ(lerp->currentTarget(), nullptr);  // arrived: it lets the viewpoint go

    // Without a target it stays put even when the viewpoint moves on.
    view.transform().localPosition = Vec3{-5, 0, -10};
    step(5, 0.1f);
    EXPECT_EQ(rig.transform().position().x, 10.0f);
}

TEST_F(CameraLerpTest, ALongFrameDoesNotOvershoot) {
    lerp->updateCameraTarget(&view);
    step(1, 2.0f);  // 2 s x 3 is more than the whole way
    EXPECT_EQ(rig.transform().position(), view.transform().position());
}

TEST_F(CameraLerpTest, IsFoundByItsTagOnEveryCall) {
    EXPECT_EQ(CameraLerp::getInstance(), lerp);
    rig.setTag("Untagged");
    EXPECT_EQ(CameraLerp::getInstance(), nullptr);
    rig.setTag(CameraLerp::tagName);
    rig.setActive(false);
    EXPECT_EQ(CameraLerp::getInstance(), nullptr);  // only active objects are searched
}

}  // namespace
