/*
 * Checks the moving visitors of a colony and the cash they bring: pick-ups, the pad rocket,
 * visitor ships, the loading shuttle and the tappable saucer. TrafficFixture sets the station's
 * income to 1 a second, so a day is worth 86400 and payments read as shares of that. Tests build
 * their objects, drive them with step() and then read the shared DataController balances, the log
 * or a component's status. Frame counts stand for game time, 30 plain steps to a second, so a
 * changed delay or speed needs its counts worked out again.
 */
#include <gtest/gtest.h>

#include "decoration/AutoDestroy.hpp"
#include "decoration/AutoMovement.hpp"
#include "economy/UFO_RV.hpp"
#include "launch/FloatingTextManager.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Random.hpp"
#include "space/CashCollectController.hpp"
#include "space/CollectableItem.hpp"
#include "space/ColonyLaunchPad.hpp"
#include "space/ColonyTraffic.hpp"
#include "space/Shuttle.hpp"
#include "space/SpaceSceneController.hpp"
#include "space/SpaceUIController.hpp"
#include "space/Stage.hpp"
#include "space/VisitorShip.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

// A colony scene in miniature: a station with an income of 1 a second, a
// camera, and a cash pick-up with its two channels.
class TrafficFixture : public BehaviourFixture {
protected:
    TrafficFixture() {
        GameObject& controllers = object("Controllers");
        controllers.addComponent<Stage>().type = Stage::StageType::SpaceStation;
        ui = &controllers.addComponent<SpaceUIController>();
        object("MainCamera").addComponent<Camera>().isMain = true;
        GameObject& pickup = object("CashCollect");
        collect = &pickup.addComponent<CashCollectController>();
        // The three lists grow together, so one index means one channel in all of them: 0 for
        // CashChannel, 1 for GemChannel. iconsPlayed() takes the same index.
        for (const char* name : {"CashChannel", "GemChannel"}) {
            auto& effect = object(name, &pickup).addComponent<CollectEffect>();
            collect->cec.push_back(&effect);
            collect->startPoints.push_back({});
            collect->endPoints.push_back({0, 800});
        }
        // These values belong to DataController and not to the scene, so the starting income and
        // balance are set here, before the first frame runs.
        DataController::spaceStationIncome = 1.0;
        DataController::cash = 0.0;
        step();
    }

    CashCollectController* collect = nullptr;
    SpaceUIController* ui = nullptr;
};

using CashPickUp = TrafficFixture;

TEST_F(CashPickUp, ACollectionIsCreditedWhenReleasedAndTheIconsOnlyShowIt) {
    GameObject& source = object("Payer");
    collect->collectFromWorldObjectPosition(&source, 1000, 0, CollectEffect::CollectionType::Cash);
    // Read with no step() in between: the credit comes with the call itself. The second reading,
    // 60 frames on, shows that the landing icons add nothing.
    EXPECT_EQ(DataController::cash.get(), 1000.0);
    EXPECT_EQ(collect->iconsPlayed(0), 10);
    step(60);  // the icons land
    EXPECT_EQ(DataController::cash.get(), 1000.0);
}

TEST_F(CashPickUp, OverlappingCollectionsEachPayTheirOwnAmount) {
    GameObject& source = object("Payer");
    collect->collectFromWorldObjectPosition(&source, 1000, 0, CollectEffect::CollectionType::Cash);
    step(3);  // the first release is still flying
    // Starts 0.1 s into the flight of the first release. A total of 1000 + 50 shows that neither
    // amount replaces the other or is paid twice.
    collect->collectFromWorldObjectPosition(&source, 50, 0, CollectEffect::CollectionType::Cash);
    step(60);
    EXPECT_EQ(DataController::cash.get(), 1050.0);
}

TEST_F(CashPickUp, GemsPayFiveTreatsEachEvenWithoutAChannelAndTheFailureIsLogged) {
    DataController::hardCurrency = 0;
    // With no channels the icons have nothing to fly along, yet the balance must still rise: 5
    // gems at 5 each give 25. The cash call further down adds a null source to the same state and
    // still pays its 70.
    collect->cec.clear();
    collect->releaseGems(5);
    EXPECT_EQ(DataController::hardCurrency.get(), 25);
    EXPECT_TRUE(log.contains("could not fly")) << "the show's failure is logged, not swallowed";
    collect->collectFromWorldObjectPosition(nullptr, 70, 0, CollectEffect::CollectionType::Cash);
    EXPECT_EQ(DataController::cash.get(), 70.0);
}

TEST_F(CashPickUp, ACashItemPaysItsShareOfTheDayOnceAndGoes) {
    GameObject& item = object("CashItem0");
    auto& c = item.addComponent<CollectableItem>();
    c._quantity = 5;
    c.dailyShare = 0.002;
    step();
    // Both touches fall between two frames, while the item still exists, so the item itself has to
    // ignore the second. The pay comes from dailyShare, 86400 * 0.002 = 172.8; _quantity sets the
    // number of icons.
    c.touched();
    c.touched();
    step();
    EXPECT_DOUBLE_EQ(DataController::cash.get(), 86400 * 0.002);
    EXPECT_EQ(collect->iconsPlayed(1), 5);  // the default channel is the last one
    EXPECT_EQ(scene().find("CashItem0"), nullptr);
}

using LaunchPad = TrafficFixture;

TEST_F(LaunchPad, TheRocketDropsLandsPaysAndClimbsBackAtItsSpeedPerSecond) {
    GameObject& pad = object("Pad");
    GameObject& rocket = object("PadRocket", &pad);
    auto& p = pad.addComponent<ColonyLaunchPad>();
    p.rocket = &rocket;
    p.rocketTopY = 3;
    p.rocketBottomY = 0;
    // Equal bounds take the chance out of the spawn delay, so the frame counts below can be fixed.
    p.minSpawnDelay = p.maxSpawnDelay = 1;
    p.moveSpeed = 3;  // units per second
    step();
    EXPECT_FALSE(rocket.activeSelf());
    step(30);  // the spawn delay
    ASSERT_EQ(p.currentStatus, ColonyLaunchPad::rocketStatus::landing);
    EXPECT_TRUE(rocket.activeSelf());
    // The same drop in game time at 30 and at 120 frames a second.
    step(15);
    // 15 frames are 0.5 s, or 1.5 of the 3 units. The margin is a little over one frame's travel,
    // 3 / 30 = 0.1.
    EXPECT_NEAR(rocket.transform().localPosition.y, 1.5f, 0.11f);
    step(60, 1.0f / 120);
    EXPECT_NEAR(rocket.transform().localPosition.y, 0.0f, 0.06f);
    step(3);
    ASSERT_EQ(p.currentStatus, ColonyLaunchPad::rocketStatus::launchCountDown);
    // Cash started at 0, so the balance is the pay of this one landing. It varies, hence the
    // bounds: 86.4 to 129.6.
    const double paid = DataController::cash;
    EXPECT_GE(paid, 86400 / 1000.0);
    EXPECT_LE(paid, 86400 * 1.5 / 1000.0);
    step(31);
    ASSERT_EQ(p.currentStatus, ColonyLaunchPad::rocketStatus::launching);
    // 15 units a second cover the 3 units in 6 frames, which leaves one to spare. The height is
    // then compared exactly, so the climb has to end on rocketTopY and not beyond it.
    step(7);  // five times as fast up: 3 units in 0.2 s
    EXPECT_EQ(p.currentStatus, ColonyLaunchPad::rocketStatus::spawnCountDown);
    EXPECT_EQ(rocket.transform().localPosition.y, 3.0f);
}

TEST_F(LaunchPad, AColonyWithoutIncomeLandsWithoutTextOrNotes) {
    DataController::spaceStationIncome = 0.0;
    auto& texts = object("FloatingTexts").addComponent<FloatingTextManager>();
    // Gives a text somewhere to appear; if the UI did not know this manager, a count of 0 would
    // prove nothing.
    ui->textManager = &texts;
    GameObject& pad = object("Pad");
    GameObject& rocket = object("PadRocket", &pad);
    auto& p = pad.addComponent<ColonyLaunchPad>();
    p.rocket = &rocket;
    p.rocketTopY = 0.1f;
    p.minSpawnDelay = p.maxSpawnDelay = 0.1f;
    p.moveSpeed = 3;
    step(20);
    // Reaching the countdown proves that the rocket did land, so the two zeros that follow come
    // from the missing income and not from a landing still to come.
    ASSERT_EQ(p.currentStatus, ColonyLaunchPad::rocketStatus::launchCountDown);
    EXPECT_EQ(texts.liveCount(), 0u) << "no \"$0\" over the pad";
    EXPECT_EQ(collect->cec[0]->played(), 0) << "no notes worth nothing";
}

// The view is 9 units wide about the camera (half of 8 tall each way, at 1080 x 1920).
TEST_F(CashPickUp, AFloatingTextNearASideOfTheViewMovesInUntilItIsWhole) {
    Camera::main()->orthographicSize = 8;
    const std::string text = "+$999.9ff";
    // Half the text's width in world units: 9 characters give 0.65 * 52 * 9 + 40 = 344.2 pixels,
    // and 1080 pixels over 9 units make 120 to the unit, so about 1.43. A text at x 4.4 is thus
    // moved to about 3.07.
    const float halfText = (0.65f * 52 * static_cast<float>(text.size()) + 40) / 2 / 120;
    struct Case {
        float x, expected;
    } cases[] = {
        {0, 0},                     // in the middle: where it was
        {4.4f, 4.5f - halfText},    // at the right edge: moved in
        {-4.6f, -4.5f + halfText},  // just past the left edge: moved in
        {40, 40},                   // the camera looks elsewhere: left alone
    };
    for (const Case& c : cases) {
        const Vec3 at = colony_traffic::keepInView({c.x, 2, 1}, text, 52);
        EXPECT_FLOAT_EQ(at.x, c.expected) << "from x " << c.x;
        EXPECT_EQ(at.y, 2);
        EXPECT_EQ(at.z, 1);
    }
}

// The second argument scales the bonus: 86400 / 1000 = 86.4 at 0, and half as much again, 129.6,
// at 1.
TEST(LaunchPadPay, IsAThousandthOfADayUpToHalfAsMuchAgain) {
    EXPECT_DOUBLE_EQ(ColonyLaunchPad::landingPay(86400, 0), 86.4);
    EXPECT_DOUBLE_EQ(ColonyLaunchPad::landingPay(86400, 1), 86.4 * 1.5);
}

struct ShipCase {
    const char* name;
    bool mars;
    double share;
};

// TrafficFixture is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class VisitorShips : public TrafficFixture, public ::testing::WithParamInterface<ShipCase> {};

TEST_P(VisitorShips, LandPayTheirShareWaitAndLeaveAgain) {
    GameObject& obj = object("Ship");
    // The branches yield different pointer types, and the conditional needs one common type, so
    // both are cast to the base.
    VisitorShip* ship = GetParam().mars ? static_cast<VisitorShip*>(&obj.addComponent<MarsSpaceShip>())
                                        : static_cast<VisitorShip*>(&obj.addComponent<SSVisitorShuttle>());
    ship->startPosition = {-4, 4, 0};
    ship->landingTopPosition = {0, 2, 0};
    ship->landingBottomPosition = {0, 0, 0};
    ship->endPosition = {4, 4, 0};
    ship->shipSpeed = 10;
    ship->waitingDuration = 1;
    // The way down is about 4.47 + 2 units, some 0.65 s at a steady 10 a second, so after one
    // second the ship is within its second of waiting.
    step(30);
    ASSERT_EQ(ship->currentStatus, VisitorShip::ShipStatus::waiting);
    EXPECT_DOUBLE_EQ(DataController::cash.get(), 86400 * GetParam().share);
    // The limit of 300 frames, 10 s, turns a ship that gets stuck into a failed check instead of
    // an endless loop.
    int frames = 0;
    while (ship->currentStatus != VisitorShip::ShipStatus::enterring && frames < 300) step(), ++frames;
    EXPECT_EQ(ship->currentStatus, VisitorShip::ShipStatus::enterring) << "it leaves and comes round again";
    EXPECT_EQ(ship->transform().localPosition, ship->startPosition);
    EXPECT_DOUBLE_EQ(DataController::cash.get(), 86400 * GetParam().share) << "one payment per landing";
}

// With a day worth 86400 the shares come to 432 and 1728. The name ends up in the test's name, so
// it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Ships, VisitorShips,
                         ::testing::Values(ShipCase{"VisitorShuttle", false, 0.005}, ShipCase{"MarsShip", true, 0.02}),
                         [](const auto& info) { return std::string(info.param.name); });

class ShuttleAnimation : public BehaviourFixture {
protected:
    ShuttleAnimation() {
        GameObject& body = object("Shuttle");
        shuttle = &body.addComponent<Shuttle>();
        shuttle->leftDoor = &object("LeftDoor", &body);
        shuttle->rightDoor = &object("RightDoor", &body);
        shuttle->armPrivot = &object("Arm", &body);
        step();
    }
    // Frames until the shuttle is idle again (at most a minute).
    int framesToIdle(float dt) {
        // Steps before it looks, so a result is at least 1 and -1 is left to mean that the time
        // ran out. At dt 0.25 the bound is 240 frames.
        for (int i = 1; i < static_cast<int>(60 / dt); ++i) {
            step(1, dt);
            if (shuttle->currentStatus == Shuttle::ShuttleStatus::idle) return i;
        }
        return -1;
    }
    Shuttle* shuttle = nullptr;
};

// The animation ends, at any frame rate, with every part back at 0 (the angles
// the engine reports wrap to about 360 below 0, so it tracks its own).
TEST_F(ShuttleAnimation, RunsThroughEveryPhaseAndEndsIdleAtAnyFrameRate) {
    // One shuttle runs all three rates in turn, so an angle left over from one run would carry
    // into the next. The quarter-second frame tests coarse steps, and the exact zeros below allow
    // no overshoot.
    for (float dt : {1.0f / 30, 1.0f / 144, 0.25f}) {
        shuttle->startLoading();
        const int frames = framesToIdle(dt);
        ASSERT_GT(frames, 0) << "the animation never ended at dt " << dt;
        EXPECT_EQ(shuttle->doorAngle(), 0.0f);
        EXPECT_EQ(shuttle->armAngleX(), 0.0f);
        EXPECT_EQ(shuttle->armAngleY(), 0.0f);
        EXPECT_NEAR(shuttle->leftDoor->transform().localEulerAngles().z, 0.0f, 1e-3f);
    }
}

TEST_F(ShuttleAnimation, ABuildDuringTheAnimationDoesNotRestartIt) {
    shuttle->startLoading();
    step(45);
    const auto phase = shuttle->currentStatus;
    // The first phase must be over by now, or a restart would look the same as a call that was
    // ignored.
    ASSERT_NE(phase, Shuttle::ShuttleStatus::openingDoors);
    shuttle->startLoading();
    EXPECT_EQ(shuttle->currentStatus, phase);
    ASSERT_GT(framesToIdle(1.0f / 30), 0);
    // Once idle, the shuttle accepts the call again and changes its status at once, without a
    // step().
    shuttle->startLoading();
    EXPECT_EQ(shuttle->currentStatus, Shuttle::ShuttleStatus::openingDoors);
}

class Saucer : public TrafficFixture {
protected:
    // No step() here: the saucer has not run a frame yet when a test body sets spaceStationLevel.
    Saucer() {
        GameObject& obj = object("UFO");
        mover = &obj.addComponent<AutoMovement>();
        mover->movement = {1, 0, 0};
        remover = &obj.addComponent<AutoDestroy>();
        remover->destroyAfter = 30;
        ufo = &obj.addComponent<UFO_RV>();
        DataController::randomRVCollectCount = 0;
        DataController::hasShownSpaceRV = false;
    }
    AutoMovement* mover = nullptr;
    AutoDestroy* remover = nullptr;
    UFO_RV* ufo = nullptr;
};

TEST_F(Saucer, StaysPutUntilTheStationHasTwoModules) {
    DataController::spaceStationLevel = 1;
    step(30);
    EXPECT_FALSE(ufo->UFOstarted);
    EXPECT_FALSE(mover->enabled());
    // One frame after the level rises the saucer starts, so the level is looked at again as frames
    // run and not just once at the beginning.
    DataController::spaceStationLevel = 2;
    step();
    EXPECT_TRUE(ufo->UFOstarted);
    EXPECT_TRUE(mover->enabled());
}

TEST_F(Saucer, ATapPaysFivePercentOfADayOnceAndItGoesASecondLater) {
    DataController::spaceStationLevel = 2;
    step();
    ufo->touched();
    ufo->touched();  // ignored: already collected
    const double day = DataController::getTotalOfflineEarning_PerSecond() * 86400;
    // 0.05f widened to double is slightly more than 0.05, a gap too large for EXPECT_DOUBLE_EQ, so
    // the expected value uses the float too.
    EXPECT_DOUBLE_EQ(DataController::cash.get(), day * static_cast<double>(0.05f));
    EXPECT_TRUE(DataController::hasShownSpaceRV.get());
    EXPECT_EQ(DataController::randomRVCollectCount.get(), 1);
    // 25 frames are about 0.83 s and 35 about 1.17 s, so the two lookups sit on either side of the
    // one-second mark.
    step(25);
    EXPECT_NE(scene().find("UFO"), nullptr);
    step(10);
    EXPECT_EQ(scene().find("UFO"), nullptr);
}

TEST_F(Saucer, AVideoRewardForASaucerThatDidNotAskIsLoggedAndSkipped) {
    DataController::spaceStationLevel = 2;
    step();
    // Neither a tap nor ufoRV_Start() came first, so there is no request to reward: the balance
    // stays at 0 and the log says why.
    ufo->ufoRV_Continue();
    EXPECT_EQ(DataController::cash.get(), 0.0);
    EXPECT_TRUE(log.contains("did not ask"));
}

TEST_F(Saucer, WithoutAnAdControllerAVideoTapPaysAtOnce) {
    DataController::spaceStationLevel = 2;
    step();
    ufo->ufoRV_Start();
    // The pay arrives within ufoRV_Start() itself, with no step() and no ufoRV_Continue() from the
    // test, and the saucer's movement stays on.
    EXPECT_GT(DataController::cash.get(), 0.0);
    EXPECT_TRUE(mover->enabled());
}

}  // namespace
