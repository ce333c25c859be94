/*
 * Steps behaviours that turn their object and checks the orientation that results, then covers two
 * small components that start an animation and open a link. Turns are mostly checked through the
 * forward and up vectors, or the angle between two rotations, because different Euler angles can
 * describe the same orientation. The link tests share a static opener in URL_Link, which their
 * fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoration/Animation.hpp"
#include "decoration/AutoRotate.hpp"
#include "decoration/Billboard.hpp"
#include "decoration/CanvasRotation.hpp"
#include "decoration/PlaySingleLoopAnimation.hpp"
#include "decoration/RotatingScript.hpp"
#include "decoration/RotationScript.hpp"
#include "decoration/URL_Link.hpp"
#include "platform/engine/Camera.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

// Turns are checked to a thousandth.
void expectTurnedNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

TEST_F(BehaviourFixture, AutoRotateTurnsAboutItsOwnAxesPerSecond) {
    GameObject& parent = object("Tilted");
    parent.transform().localRotation = Quaternion::euler(0, 0, 90);  // the child's up is the world's -x
    GameObject& planet = object("Planet", &parent);
    planet.addComponent<AutoRotate>().rotateSpeed = {0, 90, 0};
    // Ten frames at 90 degrees a second add up to 90 degrees. Turning about its own up takes the
    // planet's forward to its parent's right, which is the world's up here; turning about the
    // world's up would give the world's +x instead.
    step(10, 0.1f);  // a quarter turn about its own up
    expectTurnedNear(planet.transform().forward(), parent.transform().rotation() * Vec3::right());
}

TEST_F(BehaviourFixture, RotatingScriptTurnsAFixedAnglePerFrame) {
    for (float dt : {1.0f / 30, 1.0f / 60}) {
        GameObject& gear = object("Gear");
        gear.transform().setLocalEulerAngles({0, 30, 0});
        RotatingScript& spin = gear.addComponent<RotatingScript>();
        EXPECT_EQ(spin.SpeedRotation, 5.0f);
        spin.yRotation = 1;
        // Each frame adds SpeedRotation times yRotation, 5 * 1 degrees, so twelve frames add 60 to
        // the initial 30 and the gear faces 90. startAngles must still hold the 30 it began with.
        step(12, dt);  // 60 degrees whatever the frame time
        EXPECT_NEAR(spin.startAngles.y, 30, 1e-3f);
        expectTurnedNear(gear.transform().forward(), Quaternion::euler(0, 90, 0) * Vec3::forward());
        destroy(&gear);
        step(1, 0.0f);
    }
}

// With no axis set, the default speed of 5 has nothing to act on, so the rotation must stay
// exactly the identity.
TEST_F(BehaviourFixture, RotatingScriptWithoutAnAxisStaysPut) {
    GameObject& gear = object("Gear");
    gear.addComponent<RotatingScript>();
    step(5);
    EXPECT_EQ(gear.transform().rotation(), Quaternion::identity());
}

TEST_F(BehaviourFixture, RotationScriptTurnsAboutUpThenLeft) {
    GameObject& rock = object("Asteroid");
    rock.addComponent<RotationScript>().speed = 90;
    // One long frame applies each 90 degree turn once. Shorter frames would interleave the two
    // turns and end in another orientation, and so would the opposite order: left first and then
    // its own up would leave forward on +x.
    step(1, 1.0f);
    // Up by 90 turns forward to the right; then about its own left by 90 turns it up.
    expectTurnedNear(rock.transform().forward(), Vec3::up());
    expectTurnedNear(rock.transform().up(), -Vec3::right());
}

TEST_F(BehaviourFixture, BillboardFacesTheMainCameraWithTheWorldsUp) {
    GameObject& cameraObject = object("MainCamera");
    cameraObject.transform().setPosition({0, 0, -10});
    cameraObject.addComponent<Camera>().isMain = true;
    GameObject& sign = object("Sign");
    sign.transform().setPosition({10, 0, 0});
    // A tilt on all three axes, to show that the billboard replaces the old rotation and does not
    // add to it.
    sign.transform().setEulerAngles({30, 40, 50});
    Billboard& billboard = sign.addComponent<Billboard>();

    step();
    EXPECT_EQ(billboard.camera(), cameraObject.getComponent<Camera>());
    // From the sign at (10, 0, 0) to the camera at (0, 0, -10) is (-10, 0, -10). Forward points at
    // the camera's position, whatever way the camera itself is facing.
    expectTurnedNear(sign.transform().forward(), Vec3{-10, 0, -10}.normalized());
    expectTurnedNear(sign.transform().up(), Vec3::up());

    // Moving the camera straight in front of the sign shows that the direction is worked out again
    // on a later frame, not just once.
    cameraObject.transform().setPosition({10, 0, -10});
    step();
    expectTurnedNear(sign.transform().forward(), {0, 0, -1});
}

TEST_F(BehaviourFixture, BillboardWithoutACameraDoesNothing) {
    GameObject& sign = object("Sign");
    sign.transform().setEulerAngles({0, 40, 0});
    sign.addComponent<Billboard>();
    step();
    expectTurnedNear(sign.transform().eulerAngles(), {0, 40, 0});
}

// The label would inherit the rocket's turn as its child, so its world rotation has to be reset
// after the rocket moves. The second pose shows that this goes on beyond the first frame.
TEST_F(BehaviourFixture, CanvasRotationKeepsItsObjectUpright) {
    GameObject& rocket = object("Rocket");
    GameObject& label = object("NameTag", &rocket);
    label.addComponent<CanvasRotation>();
    rocket.transform().setEulerAngles({0, 0, 35});
    step();
    EXPECT_NEAR(Quaternion::angle(label.transform().rotation(), Quaternion::identity()), 0, 0.05f);
    rocket.transform().setEulerAngles({10, 0, -80});
    step();
    EXPECT_NEAR(Quaternion::angle(label.transform().rotation(), Quaternion::identity()), 0, 0.05f);
}

TEST_F(BehaviourFixture, PlaySingleLoopAnimationStartsTheAnimationWithItsWrapMode) {
    GameObject& flag = object("Flag");
    Animation& wave = flag.addComponent<Animation>();
    PlaySingleLoopAnimation& player = flag.addComponent<PlaySingleLoopAnimation>();
    // Set before the first step, since that is when the player passes the mode to the Animation on
    // the same object and starts it.
    player.wrapMode = Animation::WrapMode::PingPong;
    EXPECT_FALSE(wave.isPlaying());
    step();
    EXPECT_TRUE(wave.isPlaying());
    EXPECT_EQ(wave.wrapMode, Animation::WrapMode::PingPong);

    object("Bare").addComponent<PlaySingleLoopAnimation>();  // nothing to play: nothing happens
    step();
    EXPECT_FALSE(log.contains("Exception"));
}

class URLLinkTest : public BehaviourFixture {
protected:
    // The opener is static and outlives a test, and the one set below captures a local vector by
    // reference. Clearing it keeps later tests from calling into a vector that is gone.
    ~URLLinkTest() override { URL_Link::setOpener(nullptr); }
};

TEST_F(URLLinkTest, OpensItsURLThroughThePlatform) {
    std::vector<std::string> opened;
    URL_Link::setOpener([&](const std::string& url) { opened.push_back(url); });
    URL_Link& link = object("PrivacyPolicy").addComponent<URL_Link>();
    link.URL = "https://example.com/privacy";
    link.openURL();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy"}));

    // An empty URL is reported in the log and must not reach the opener, so the count stays at 1.
    link.URL.clear();
    link.openURL();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(log.contains("URL_Link : no URL to open"));
}

// No opener is set here, so openURL() has nothing to hand the address to and logs it instead. This
// relies on the fixture having cleared any opener from an earlier test.
TEST_F(URLLinkTest, SaysSoWhenItCannotOpen) {
    URL_Link& link = object("PrivacyPolicy").addComponent<URL_Link>();
    link.URL = "https://example.com/privacy";
    link.openURL();
    EXPECT_TRUE(log.contains("URL_Link : cannot open https://example.com/privacy"));
}

}  // namespace
